/*
 * Reflects the local player's id as a read-only value with a getter, along with its controller
 * link.
 */
#include "Engine/LocalPlayer.h"

#include "GameFramework/PlayerController.h"

void ULocalPlayer::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(ControllerId), CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(PlayerController), CPF_None)
        .Function(REFLECT_MEMBER(GetControllerId), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
