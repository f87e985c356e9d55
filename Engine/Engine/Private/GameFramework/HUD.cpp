/*
 * Exposes the HUD's visibility flag and its owning controller to reflection, the owner read-only.
 */
#include "GameFramework/HUD.h"

#include "GameFramework/PlayerController.h"

void AHUD::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(bShowHUD), CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(PlayerOwner), CPF_BlueprintReadOnlyAccess);
}
