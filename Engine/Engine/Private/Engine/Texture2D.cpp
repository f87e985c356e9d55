/*
 * Registers the texture's two size fields as properties editable anywhere.
 */
#include "Engine/Texture2D.h"

void UTexture2D::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(SizeX), CPF_EditAnywhere).Property(REFLECT_MEMBER(SizeY), CPF_EditAnywhere);
}
