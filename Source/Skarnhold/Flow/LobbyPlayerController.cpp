/*
 * Ties the controller to its lobby record through the local controller id, which serves as the
 * index into PlayerLobbyInfoArray. Changing SelectedCharacter alone does not reach the record;
 * UpdateGameInstanceSelectedCharacter must be called afterwards.
 */
#include "Flow/LobbyPlayerController.h"

#include "Engine/World.h"
#include "Flow/SkarnGameInstance.h"

void ALobbyPlayerController::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Final;
    Class.Property(REFLECT_MEMBER(LobbyPCStateEnum), EditRW)
        .Property(REFLECT_MEMBER(LobbyPCStateEnum_KB), EditRW)
        .Property(REFLECT_MEMBER(SelectedCharacter), EditRW)
        .Function(REFLECT_MEMBER(GetLocalControllerIndex), {}, Callable)
        .Function(REFLECT_MEMBER(UpdateGameInstanceSelectedCharacter), {}, Callable);
}

int32 ALobbyPlayerController::GetLocalControllerIndex()
{
    const UWorld* World = GetWorld();
    if (!World || !World->GetGameInstance())
        return -1;
    return USkarnGameInstance::ControllerToLocalControllerIndex(this);
}

void ALobbyPlayerController::UpdateGameInstanceSelectedCharacter()
{
    const UWorld* World = GetWorld();
    USkarnGameInstance* Instance = World ? Cast<USkarnGameInstance>(World->GetGameInstance()) : nullptr;
    if (!Instance)
        return;
    const int32 Index = GetLocalControllerIndex();
    // An id of -1 fails this test, so nothing is written. Only the character is copied: Active and
    // PlayerNumber are left to the lobby game mode, which sets them on joining and leaving.
    if (Instance->PlayerLobbyInfoArray.IsValidIndex(Index))
        Instance->PlayerLobbyInfoArray[Index].CharacterType = SelectedCharacter;
}
