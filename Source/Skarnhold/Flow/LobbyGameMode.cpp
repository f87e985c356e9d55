/*
 * Joining and leaving keep three things in step: the taken flags, the slot beside each flag and
 * the game instance's record of that slot. AddPlayer and RemovePlayer write them together, and
 * NumberHeldBy looks a slot up in the first two. RemoveExcessPlayers picks players by the records'
 * Active flags, so joins should be settled before it runs. Releasing players and switching the
 * screen change no numbers here.
 */
#include "Flow/LobbyGameMode.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Flow/LobbyPlayerController.h"
#include "Flow/LocalPlayerRelease.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnGameViewportClient.h"
#include "Kismet/GameplayStatics.h"

void ALobbyGameMode::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Final;
    Class.Property(REFLECT_MEMBER(LobbyGMStateEnum), EditRW)
        .Property(REFLECT_MEMBER(AvailableCharacters), EditRW)
        .Function(REFLECT_MEMBER(AddPlayer), {TEXT("ControllerSlot")}, Callable)
        .Function(REFLECT_MEMBER(RemovePlayer), {TEXT("ControllerSlot")}, Callable)
        .Function(REFLECT_MEMBER(GetNumPlayersJoined), {}, Callable)
        .Function(REFLECT_MEMBER(GetNumPlayersLockedIn), {}, Callable)
        .Function(REFLECT_MEMBER(EnableSplitScreen), {}, Callable)
        .Function(REFLECT_MEMBER(DisableSplitScreen), {}, Callable)
        .Function(REFLECT_MEMBER(RemoveExcessPlayers), {}, Callable)
        .Function(REFLECT_MEMBER(RemoveSplitscreenPlayers), {}, Callable);
}

ALobbyGameMode::ALobbyGameMode()
{
    // The arrays get their full length here, because the loops below index 0 to 3 without checking
    // and the search for a free number finds only entries that exist.
    AvailableCharacters.Init(-1, NumPlayerNumbers);
    PlayerSlotTaken.Init(0, NumPlayerNumbers);
    SlotOfPlayerNumber.Init(-1, NumPlayerNumbers);
}

USkarnGameInstance* ALobbyGameMode::GetSkarnGameInstance() const
{
    const UWorld* World = GetWorld();
    // A game instance of another class gives null here, which callers treat like a missing one.
    return World ? Cast<USkarnGameInstance>(World->GetGameInstance()) : nullptr;
}

int32 ALobbyGameMode::NumberHeldBy(int32 ControllerSlot) const
{
    // The flag must be tested as well as the slot: free numbers store -1, so a ControllerSlot of
    // -1 would otherwise match the first free number.
    for (int32 Number = 0; Number < NumPlayerNumbers; ++Number)
        if (PlayerSlotTaken[Number] != 0 && SlotOfPlayerNumber[Number] == ControllerSlot)
            return Number;
    return INDEX_NONE;
}

// ---- Joining and leaving

int32 ALobbyGameMode::AddPlayer(int32 ControllerSlot)
{
    USkarnGameInstance* Instance = GetSkarnGameInstance();
    // Join pressed again: the slot keeps its number, and its record shows it again should a script have reset it.
    if (const int32 Held = NumberHeldBy(ControllerSlot); Held != INDEX_NONE)
    {
        if (Instance && Instance->PlayerLobbyInfoArray.IsValidIndex(ControllerSlot))
        {
            Instance->PlayerLobbyInfoArray[ControllerSlot].Active = true;
            Instance->PlayerLobbyInfoArray[ControllerSlot].PlayerNumber = Held;
        }
        return Held;
    }
    // The first 0 is the lowest free number: with 0 and 2 taken the flags are 1, 0, 1, 0 and the
    // join gets 1. A full lobby is answered before the game instance is checked, so it gives -1
    // even without one.
    const int32 Number = PlayerSlotTaken.Find(0);
    if (Number == INDEX_NONE)
        return -1;
    if (!Instance)
        return -2;
    // A slot the records do not know (a controller without a local player asks with -1) joins nobody.
    if (!Instance->PlayerLobbyInfoArray.IsValidIndex(ControllerSlot))
        return -1;
    // Each refusal has returned by now, so a failed join never leaves a number taken.
    PlayerSlotTaken[Number] = 1;
    SlotOfPlayerNumber[Number] = ControllerSlot;
    FPlayerLobbyInfo& Record = Instance->PlayerLobbyInfoArray[ControllerSlot];
    Record.Active = true;
    Record.PlayerNumber = Number;
    return Number;
}

int32 ALobbyGameMode::RemovePlayer(int32 ControllerSlot)
{
    USkarnGameInstance* Instance = GetSkarnGameInstance();
    // Leaving before the lookup means that without the game instance the number stays taken.
    if (!Instance)
        return -2;
    // Only what this lobby gave the slot: a record left from an earlier visit may name a number someone holds now.
    const int32 Number = NumberHeldBy(ControllerSlot);
    if (Number == INDEX_NONE)
        return -1;
    // The other players keep their numbers: if 0, 1 and 2 are held and 1 is freed, the next new
    // slot gets 1, not 3.
    PlayerSlotTaken[Number] = 0;
    SlotOfPlayerNumber[Number] = -1;
    // The number is freed even when the slot no longer has a record to clear.
    if (Instance->PlayerLobbyInfoArray.IsValidIndex(ControllerSlot))
    {
        FPlayerLobbyInfo& Record = Instance->PlayerLobbyInfoArray[ControllerSlot];
        Record.Active = false;
        Record.PlayerNumber = -1;
    }
    return Number;
}

// ---- Counts

int32 ALobbyGameMode::GetNumPlayersJoined()
{
    int32 Count = 0;
    for (int32 Number = 0; Number < NumPlayerNumbers; ++Number)
        Count += PlayerSlotTaken[Number] != 0 ? 1 : 0;
    return Count;
}

int32 ALobbyGameMode::GetNumPlayersLockedIn()
{
    TArray<AActor*> Controllers;
    // The controllers are searched afresh on each call, so a script can change a controller's
    // state without telling the game mode.
    UGameplayStatics::GetAllActorsOfClass(this, ALobbyPlayerController::StaticClass(), Controllers);
    int32 Count = 0;
    for (AActor* Actor : Controllers)
        if (const ALobbyPlayerController* Controller = Cast<ALobbyPlayerController>(Actor))
            Count += Controller->LobbyPCStateEnum == ELobbyPCState::SE_CharacterLockedState ? 1 : 0;
    return Count;
}

// ---- The screen

void ALobbyGameMode::SetForcedSplitscreen(uint8 SplitscreenType)
{
    const UWorld* World = GetWorld();
    USkarnGameViewportClient* Viewport = World ? Cast<USkarnGameViewportClient>(World->GetGameViewport()) : nullptr;
    if (!Viewport)
        return;
    Viewport->ForcedSplitscreenType = static_cast<ESplitScreenType::Type>(SplitscreenType);
    // Updates the active layout and gives the players their areas of it now, not at the next frame's layout.
    Viewport->LayoutPlayers();
}

void ALobbyGameMode::EnableSplitScreen()
{
    SetForcedSplitscreen(ESplitScreenType::FourPlayer);
}

void ALobbyGameMode::DisableSplitScreen()
{
    SetForcedSplitscreen(ESplitScreenType::None);
}

// ---- Letting players go

UWorld* ALobbyGameMode::GetViewportWorld()
{
    UGameViewportClient* Viewport = GEngine ? GEngine->GameViewport : nullptr;
    return Viewport ? Viewport->GetWorld() : nullptr;
}

void ALobbyGameMode::RemoveExcessPlayers()
{
    // The walk covers the world on the viewport, while the players are removed from the game
    // instance of this game mode's own world.
    UWorld* Shown = GetViewportWorld();
    USkarnGameInstance* Instance = GetSkarnGameInstance();
    if (!Shown || !Instance)
        return;
    SkarnLocalPlayers::ReleaseSecondaryPlayers(
        Shown, Instance,
        [Instance](APlayerController* Controller)
        {
            // True means the player goes. The index is tested first, so an id of -1 qualifies
            // without the array being read.
            const int32 Index = USkarnGameInstance::ControllerToLocalControllerIndex(Controller);
            return !Instance->PlayerLobbyInfoArray.IsValidIndex(Index) || !Instance->PlayerLobbyInfoArray[Index].Active;
        });
}

void ALobbyGameMode::RemoveSplitscreenPlayers()
{
    UWorld* Shown = GetViewportWorld();
    const UWorld* World = GetWorld();
    if (!Shown || !World)
        return;
    // No condition is passed, so joined players go too. No records are read, so a game instance of
    // any class will do.
    SkarnLocalPlayers::ReleaseSecondaryPlayers(Shown, World->GetGameInstance());
}
