// The account's telling of the menus: the main menu's choices and the lobby's steps, heard from their game modes.
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Flow/SkarnGameInstance.h"
#include "GameFramework/GameUserSettings.h"
#include "Menus/Lobby.h"
#include "Menus/MainMenu.h"
#include "PlayAccount.h"

namespace
{
using SkarnholdContent::HeroName;

// "slot 2", "slots 1 and 3".
FString Slots(const TArray<int32>& Numbers)
{
    TArray<FString> Each;
    for (int32 Number : Numbers)
        Each.Add(FString::FromInt(Number));
    // Only a list of exactly one number takes the singular, so an empty list is worded with
    // "slots" too.
    return (Numbers.Num() == 1 ? TEXT("slot ") : TEXT("slots ")) + JoinAnd(Each);
}

// Searches the pages in order and returns the first match, so an entry that stands on two pages is
// told with the earlier page's label. A name found on no page is returned as it is, which keeps
// the choice readable in the account.
FString EntryLabel(FName Entry)
{
    for (const SkarnMenu::FMenuPage& Page : SkarnMenu::Pages())
        for (const SkarnMenu::FMenuEntry& Known : Page.Entries)
            if (FName(Known.Name) == Entry)
                return Known.Label;
    return Entry.ToString();
}

FString WindowMode(EWindowMode::Type Mode)
{
    switch (Mode)
    {
    case EWindowMode::Fullscreen:
        return TEXT("full screen");
    case EWindowMode::WindowedFullscreen:
        return TEXT("windowed full screen");
    // Plain windowed mode lands here, as does any value not named above.
    default:
        return TEXT("windowed");
    }
}

// What a choice left behind: the display it asked for, or the sound it switched.
FString Aftermath(const UWorld* World, FName Entry)
{
    const FString Name = Entry.ToString();
    // The size is read from the engine's current resolution, not from the entry's name, so the
    // choice must have taken effect before this runs. At 1280 by 720 in a window the result is ":
    // the display shows 1280 x 720 windowed".
    if (Name == SkarnMenu::Res800x600 || Name == SkarnMenu::Res1280x720 || Name == SkarnMenu::Res1920x1080 ||
        Name == SkarnMenu::Fullscreen)
        return FString::Printf(TEXT(": the display shows %d x %d %s"), GSystemResolution.ResX, GSystemResolution.ResY,
                               *WindowMode(GSystemResolution.WindowMode));
    // Without a world, or with a game instance of another class, the mute entries fall through to
    // the empty string, like entries that have no aftermath.
    const USkarnGameInstance* Instance = World ? Cast<USkarnGameInstance>(World->GetGameInstance()) : nullptr;
    if (Instance && Name == SkarnMenu::MuteAudio)
        return Instance->IsAudioMuted ? TEXT(": sound muted") : TEXT(": sound on");
    if (Instance && Name == SkarnMenu::MuteMusic)
        return Instance->IsMusicMuted ? TEXT(": music muted") : TEXT(": music on");
    return FString();
}
} // namespace

// World must be set before the call, since it is used unchecked. Call this once for each game
// mode: AddUObject does not look for an earlier binding, so a second call would tell every event
// twice.
void UPlayAccount::ListenToMenus()
{
    AGameMode* GameMode = World->GetAuthGameMode();
    if (AFrontMenuGameMode* Menu = Cast<AFrontMenuGameMode>(GameMode))
        Menu->OnMenuChoice.AddUObject(this, &UPlayAccount::OnMenuChoice);
    // The cast also gives null when the world has no game mode, so such a world binds nothing and
    // ends here.
    ALocalLobbyGameMode* Lobby = Cast<ALocalLobbyGameMode>(GameMode);
    if (!Lobby)
        return;
    Lobby->OnPadJoined.AddUObject(this, &UPlayAccount::OnPadJoined);
    Lobby->OnPadLeft.AddUObject(this, &UPlayAccount::OnPadLeft);
    Lobby->OnHeroSelected.AddUObject(this, &UPlayAccount::OnHeroSelected);
    Lobby->OnHeroLocked.AddUObject(this, &UPlayAccount::OnHeroLocked);
    Lobby->OnLobbyState.AddUObject(this, &UPlayAccount::OnLobbyState);
    Lobby->OnSplitScreen.AddUObject(this, &UPlayAccount::OnSplitScreen);
    Lobby->OnPadsRemoved.AddUObject(this, &UPlayAccount::OnPadsRemoved);
    // The handlers hear only what happens from now on; the opening has to be read from the lobby's
    // present state instead.
    TellLobbyOpening(Lobby);
}

// What the lobby's begin play did before the account met it: the pads it seated and the split.
void UPlayAccount::TellLobbyOpening(const ALocalLobbyGameMode* Lobby)
{
    TArray<int32> Seated;
    // Slots are controller ids, which count from 0, so players on ids 0 and 2 read as "slots 0 and
    // 2". Controllers without a local player are skipped.
    for (const APlayerController* Controller : World->GetPlayerControllers())
        if (const ULocalPlayer* Player = Controller ? Controller->GetLocalPlayer() : nullptr)
            Seated.Add(Player->GetControllerId());
    const UGameViewportClient* Viewport = GEngine ? GEngine->GameViewport : nullptr;
    // Only the four-player layout counts as split; any other layout, or no viewport at all, is
    // told as one view.
    const bool bSplit = Viewport && Viewport->GetCurrentSplitscreenConfiguration() == ESplitScreenType::FourPlayer;
    Line(FString::Printf(TEXT("the lobby opens with %s, the screen %s"), *Slots(Seated),
                         bSplit ? TEXT("split four ways") : TEXT("one view")));
    // Gives OnLobbyState a state to compare with, so that the first change after the opening can
    // already be told as something taken back.
    LobbyState = Lobby->LobbyGMStateEnum;
}

void UPlayAccount::OnMenuChoice(AFrontMenuController* Chooser, FName Entry)
{
    // No space stands between the last two parts because Aftermath brings its own colon, or is
    // empty.
    Line(FString::Printf(TEXT("player %d chooses %s%s"), PlayerNumber(Chooser), *EntryLabel(Entry),
                         *Aftermath(World, Entry)));
}

void UPlayAccount::OnPadJoined(int32 Slot, int32 Number, bool bAgain)
{
    Line(bAgain ? FString::Printf(TEXT("slot %d presses join again and keeps number %d"), Slot, Number)
                : FString::Printf(TEXT("slot %d joins as number %d"), Slot, Number));
}

void UPlayAccount::OnPadLeft(int32 Slot, int32 Number)
{
    Line(FString::Printf(TEXT("slot %d leaves, number %d free again"), Slot, Number));
}

void UPlayAccount::OnHeroSelected(int32 Slot, ECharacterType Hero)
{
    Line(FString::Printf(TEXT("slot %d picks %s"), Slot, *HeroName(Hero)));
}

void UPlayAccount::OnHeroLocked(int32 Slot, ECharacterType Hero, bool bLocked)
{
    Line(FString::Printf(TEXT("slot %d %s %s"), Slot, bLocked ? TEXT("locks in") : TEXT("unlocks"), *HeroName(Hero)));
}

void UPlayAccount::OnLobbyState(ELobbyGMState State)
{
    // The old state is kept before it is overwritten, because the last two branches depend on
    // which state was left.
    const ELobbyGMState Was = LobbyState;
    LobbyState = State;
    // The state entered is tested before the state left. Going straight from the start
    // confirmation to the back confirmation therefore tells only that going back is asked, and a
    // change that touches neither confirmation tells nothing.
    if (State == ELobbyGMState::GMSE_StartConfirmState)
        Line(TEXT("starting is offered"));
    else if (State == ELobbyGMState::GMSE_BackConfirmState)
        Line(TEXT("going back to the menu is asked"));
    else if (Was == ELobbyGMState::GMSE_StartConfirmState)
        Line(TEXT("starting is taken back"));
    else if (Was == ELobbyGMState::GMSE_BackConfirmState)
        Line(TEXT("going back is taken back"));
}

void UPlayAccount::OnSplitScreen(bool bSplit)
{
    Line(bSplit ? TEXT("the screen is split four ways") : TEXT("the screen is one view again"));
}

void UPlayAccount::OnPadsRemoved(const TArray<int32>& Removed)
{
    Line(FString::Printf(TEXT("%s let go"), *Slots(Removed)));
}
