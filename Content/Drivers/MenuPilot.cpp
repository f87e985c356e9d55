/*
 * Plays the front menu and the lobby through a local player's pad, one tap or stick push at a
 * time. The input phase calls FlyThisFrame, which waits out a drawn think time and then hands over
 * to FlyMenu or FlyLobby, depending on the controller's class. Those two read the screen's current
 * state afresh at each call and report whether they pressed something; only a press starts the
 * next wait. The plan held in the pilot's fields is used up as it is carried out, so its detours
 * end.
 */
#include "Drivers/MenuPilot.h"

#include "Combatants/Characters/InputNames.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Math/GameRand.h"
#include "Menus/Lobby.h"
#include "Menus/MainMenu.h"

namespace
{
int32 GPlayersAtTheMachine = 4;
} // namespace

void UMenuPilot::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(ThinkTime), EditRW)
        .Property(REFLECT_MEMBER(ThinkSpread), EditRW)
        .Property(REFLECT_MEMBER(MenuLooks), EditRW)
        .Property(REFLECT_MEMBER(OptionPick), EditRW)
        .Property(REFLECT_MEMBER(HeroLooks), EditRW)
        .Property(REFLECT_MEMBER(LookStep), EditRW)
        .Property(REFLECT_MEMBER(bJoinTwice), EditRW)
        .Property(REFLECT_MEMBER(bLeaveAndRejoin), EditRW)
        .Property(REFLECT_MEMBER(PartySize), EditRW)
        .Property(REFLECT_MEMBER(Presses), CPF_VisibleAnywhere);
}

UMenuPilot::UMenuPilot()
{
    PrimaryComponentTick.bCanEverTick = false;
}

int32 UMenuPilot::GetPlayers()
{
    return GPlayersAtTheMachine;
}

void UMenuPilot::SetPlayers(int32 Players)
{
    // Zero is a valid count; 7 becomes 4 and -1 becomes 0.
    GPlayersAtTheMachine = FMath::Clamp(Players, 0, 4);
}

int32 UMenuPilot::DrawIndex(int32 Count)
{
    // The guard keeps the modulo from dividing by zero, and an empty choice takes no draw from the
    // random sequence. A draw of 17 among 5 gives index 2.
    return Count < 1 ? 0 : FGameRand::Rand() % Count;
}

UMenuPilot* UMenuPilot::Seat(APlayerController* Controller)
{
    if (!IsValid(Controller))
        return nullptr;
    if (UMenuPilot* Existing = Controller->FindComponentByClass<UMenuPilot>())
        return Existing;
    UMenuPilot* Pilot = NewObject<UMenuPilot>(Controller, nullptr, FName(TEXT("MenuPilot")));
    Pilot->RegisterComponent();
    return Pilot;
}

void UMenuPilot::BeginPlay()
{
    Super::BeginPlay();
    InputSeat.Take(this, &UMenuPilot::FlyThisFrame);
}

void UMenuPilot::EndPlay(EEndPlayReason EndPlayReason)
{
    InputSeat.Leave();
    Super::EndPlay(EndPlayReason);
}

void UMenuPilot::BeginDestroy()
{
    // Covers a pilot destroyed without an end play; after one, the seat is already empty and this
    // does nothing.
    InputSeat.Leave();
    Super::BeginDestroy();
}

void UMenuPilot::FlyThisFrame()
{
    if (!InputSeat.MayFly(*this))
        return;
    APlayerController* Controller = Cast<APlayerController>(GetOwner());
    ULocalPlayer* Pad = Controller ? Controller->GetLocalPlayer() : nullptr;
    if (!Pad)
        return;
    Hands.SetPad(Pad);
    // A push lasts one frame: the stick is back at rest before anything else is pressed.
    if (bStickPushed)
    {
        // Returning gives the release a frame of its own, so two pushes stay apart even when the
        // think time is zero.
        Hands.SetStick(0.f, 0.f);
        bStickPushed = false;
        return;
    }
    const float Now = GetWorld()->GetTimeSeconds();
    // A player reads the screen before the first press too.
    if (!bLooked)
    {
        bLooked = true;
        NextPressTime = Now + ThinkWhile();
    }
    if (Now < NextPressTime)
        return;
    bool bPressed = false;
    if (AFrontMenuController* Menu = Cast<AFrontMenuController>(Controller))
        bPressed = FlyMenu(*Menu);
    else if (ALocalLobbyController* Lobby = Cast<ALocalLobbyController>(Controller))
        bPressed = FlyLobby(*Lobby);
    // Without a press the old time stays in the past, so the screen is asked again next frame
    // rather than after another wait.
    if (!bPressed)
        return;
    ++Presses;
    NextPressTime = Now + ThinkWhile();
}

float UMenuPilot::ThinkWhile() const
{
    // A draw of 0 gives ThinkTime and 32767 gives ThinkTime plus ThinkSpread.
    return ThinkTime + ThinkSpread * static_cast<float>(FGameRand::Rand()) / 32767.f;
}

void UMenuPilot::Push(float Forward, float Right)
{
    Hands.SetStick(Forward, Right);
    bStickPushed = true;
}

void UMenuPilot::Tap(const TCHAR* Input)
{
    Hands.Tap(FName(Input));
}

bool UMenuPilot::FlyMenu(AFrontMenuController& Menu)
{
    const TArray<FName> Entries = Menu.GetEntries();
    if (Menu.GetPage() != FName(SkarnMenu::MainPage))
    {
        // The option of its plan, once; then back to the main page.
        if (Entries.IsValidIndex(OptionPick) && Entries[OptionPick] != FName(SkarnMenu::Back))
        {
            const FName Option = Entries[OptionPick];
            // Steer is about to tap the highlighted option, so the plan is cleared now; until then
            // each call only moves the highlight.
            if (Menu.GetHighlighted() == Option)
                OptionPick = -1;
            Steer(Menu, Option);
            return true;
        }
        // Also drops a pick that is out of range or lands on Back; otherwise the main page would
        // steer to the options again.
        OptionPick = -1;
        Tap(SkarnInput::GrowWeapon);
        return true;
    }
    const int32 At = Entries.IndexOfByKey(Menu.GetHighlighted());
    // Looking stops at the last entry even with looks left over: with 4 entries and the highlight
    // at 3, 4 < 4 fails. The flag set below then keeps a return from the options from starting it
    // again.
    if (!bLookedDown && MenuLooks > 0 && At + 1 < Entries.Num())
    {
        --MenuLooks;
        Push(-1.f, 0.f);
        return true;
    }
    bLookedDown = true;
    Steer(Menu, FName(OptionPick >= 0 ? SkarnMenu::Options : SkarnMenu::Play));
    return true;
}

void UMenuPilot::Steer(AFrontMenuController& Menu, FName Entry)
{
    const TArray<FName> Entries = Menu.GetEntries();
    const int32 At = Entries.IndexOfByKey(Menu.GetHighlighted());
    const int32 To = Entries.IndexOfByKey(Entry);
    // One step a call: from entry 3 to entry 1 it pushes forward, and the next call reads the
    // highlight anew.
    if (To == INDEX_NONE || At == To)
        Tap(SkarnInput::Dodge);
    else
        // Forward moves up the menu.
        Push(To < At ? 1.f : -1.f, 0.f);
}

bool UMenuPilot::FlyLobby(ALocalLobbyController& Pad)
{
    ALocalLobbyGameMode* Lobby = Pad.GetLobby();
    if (!Lobby || Lobby->IsLeaving())
        return false;
    // Asked before the pad's own state, so an open back confirmation is answered first whatever
    // this pad is doing.
    if (Lobby->LobbyGMStateEnum == ELobbyGMState::GMSE_BackConfirmState)
    {
        Tap(SkarnInput::GrowWeapon);
        return true;
    }
    switch (Pad.LobbyPCStateEnum)
    {
    case ELobbyPCState::SE_IdleState:
        Tap(SkarnInput::Pause);
        return true;
    case ELobbyPCState::SE_CharacterSelectState:
        // The detours run in this order, each flag cleared as it is acted on, and only then is the
        // hero taken. After leaving, the idle case above does the rejoining.
        if (bJoinTwice)
        {
            bJoinTwice = false;
            Tap(SkarnInput::Pause);
        }
        else if (bLeaveAndRejoin)
        {
            bLeaveAndRejoin = false;
            Tap(SkarnInput::GrowWeapon);
        }
        else if (HeroLooks > 0)
        {
            --HeroLooks;
            Push(0.f, LookStep < 0 ? -1.f : 1.f);
        }
        else
            Tap(SkarnInput::Dodge);
        return true;
    case ELobbyPCState::SE_CharacterLockedState:
        // Only the pad that locked first starts the game, and only once PartySize players have
        // joined; the empty check must come before reading the first element. The others press
        // nothing and ask again each frame.
        if (Lobby->LobbyGMStateEnum == ELobbyGMState::GMSE_StartConfirmState && !Lobby->LockOrder.IsEmpty() &&
            Lobby->LockOrder[0] == Pad.GetLocalControllerIndex() && Lobby->GetNumPlayersJoined() >= PartySize)
        {
            Tap(SkarnInput::Pause);
            return true;
        }
        return false;
    default:
        return false;
    }
}
