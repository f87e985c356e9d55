/*
 * Registers the portrait and name as properties that content can edit and scripts can write.
 */
#include "Flow/CinematicInfo.h"

#include "Engine/Texture2D.h"

void UCinematicInfo::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(Portrait), EditRW).Property(REFLECT_MEMBER(Name), EditRW);
}
