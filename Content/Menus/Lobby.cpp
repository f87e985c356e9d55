/*
 * Runs the local lobby, where up to four pads join, choose different heroes, lock them in and
 * start the level together. Each pad's controller turns presses into calls on the game mode,
 * choosing the call by the pad's own state and the lobby's. The game mode checks each call again,
 * changes the state, broadcasts it and works out afresh whether a start can be offered. Hero locks
 * live in AvailableCharacters, where -1 means free and other values are the holder's pad. Once
 * bLeaving is set, pad actions are refused until a travel fails. The widget only reads this state,
 * on each tick.
 */
#include "Menus/Lobby.h"

#include "Combatants/Characters/InputNames.h"
#include "Components/InputComponent.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Drivers/MenuPilot.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Flow/LevelUtilities.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnUserWidget.h"
#include "Menus/MainMenu.h"
#include "SkarnholdContent.h"

namespace
{
// Heroes are the enumerators 0 to 3; the wrap-around in MoveToFreeHero and the bots' draws rely on
// them being consecutive from 0.
constexpr int32 NumHeroes = 4;

bool IsPlayable(ECharacterType Hero)
{
    return static_cast<int32>(Hero) < NumHeroes;
}

TArray<int32> PadsAtTheMachine(const UWorld* World)
{
    TArray<int32> Pads;
    if (const UGameInstance* Instance = World ? World->GetGameInstance() : nullptr)
        for (const ULocalPlayer* Player : Instance->GetLocalPlayers())
            if (Player)
                Pads.Add(Player->GetControllerId());
    return Pads;
}
} // namespace

// ---- The game mode

void ALocalLobbyGameMode::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(LockOrder), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
}

void ALocalLobbyGameMode::BeginPlay()
{
    Super::BeginPlay();
    UWorld* World = GetWorld();
    UGameInstance* Instance = World ? World->GetGameInstance() : nullptr;
    if (!Instance)
        return;
    if (USkarnGameInstance* Skarn = Cast<USkarnGameInstance>(Instance))
        Skarn->CleanupLobbyInfoArray();
    // The letting go expects all four pads, and any of them may join.
    for (int32 Pad = 0; Pad < NumPlayerNumbers; ++Pad)
        if (!Instance->FindLocalPlayerFromControllerId(Pad))
        {
            FString Error;
            // The last argument asks for a player controller at once: the bots are seated on it
            // further down, and a pad needs one to send its presses.
            Instance->CreateLocalPlayer(Pad, Error, true);
        }
    SwitchSplit(true);

    // The bots who play take the seats of pads drawn from the four, each with its plan.
    const int32 Players = UMenuPilot::GetPlayers();
    if (Players == 0)
        return;
    TArray<int32> Free = {0, 1, 2, 3};
    TArray<int32> Playing;
    for (int32 i = 0; i < Players && !Free.IsEmpty(); ++i)
    {
        // Drawing removes the pad, so none is seated twice. With two bots, picking index 2 from
        // {0, 1, 2, 3} takes pad 2 and leaves {0, 1, 3}, where index 2 then means pad 3.
        const int32 Pick = UMenuPilot::DrawIndex(Free.Num());
        Playing.Add(Free[Pick]);
        Free.RemoveAt(Pick);
    }
    // Sorted so that the draws below are handed out in pad order, whatever order the seats were
    // drawn in.
    Playing.Sort();
    TArray<UMenuPilot*> Pilots;
    for (int32 Pad : Playing)
    {
        const ULocalPlayer* Player = Instance->FindLocalPlayerFromControllerId(Pad);
        UMenuPilot* Pilot = Player ? UMenuPilot::Seat(Player->PlayerController) : nullptr;
        if (!Pilot)
            continue;
        Pilot->HeroLooks = UMenuPilot::DrawIndex(NumHeroes);
        Pilot->LookStep = UMenuPilot::DrawIndex(2) == 0 ? 1 : -1;
        Pilot->PartySize = Playing.Num();
        Pilots.Add(Pilot);
    }
    if (Pilots.IsEmpty())
        return;
    // The two quirks are drawn separately, each when a draw from three gives 0, so one bot may get
    // both, or none may get either.
    if (UMenuPilot::DrawIndex(3) == 0)
        Pilots[UMenuPilot::DrawIndex(Pilots.Num())]->bJoinTwice = true;
    if (UMenuPilot::DrawIndex(3) == 0)
        Pilots[UMenuPilot::DrawIndex(Pilots.Num())]->bLeaveAndRejoin = true;
}

// Gives -1 for a null or dying controller. The callers test this before they touch Pad, so the
// order of their conditions matters.
int32 ALocalLobbyGameMode::PadOf(ALocalLobbyController* Pad)
{
    return IsValid(Pad) ? Pad->GetLocalControllerIndex() : -1;
}

// -1 stands both for a free hero and for one that cannot be held at all, so a caller about to
// write the lock has to check the index itself, as LockIn does.
int32 ALocalLobbyGameMode::LockedBy(ECharacterType Hero) const
{
    const int32 Index = static_cast<int32>(Hero);
    return IsPlayable(Hero) && AvailableCharacters.IsValidIndex(Index) ? AvailableCharacters[Index] : -1;
}

void ALocalLobbyGameMode::Join(ALocalLobbyController* Pad)
{
    const int32 Slot = PadOf(Pad);
    if (bLeaving || Slot < 0 || LobbyGMStateEnum == ELobbyGMState::GMSE_BackConfirmState ||
        Pad->LobbyPCStateEnum == ELobbyPCState::SE_CharacterLockedState)
        return;
    // A pad that is still choosing may join again: AddPlayer runs and listeners are told it is a
    // repeat, but its hero is left alone.
    const bool bAgain = Pad->LobbyPCStateEnum == ELobbyPCState::SE_CharacterSelectState;
    const int32 Number = AddPlayer(Slot);
    if (Number < 0)
        return;
    Pad->LobbyPCStateEnum = ELobbyPCState::SE_CharacterSelectState;
    OnPadJoined.Broadcast(Slot, Number, bAgain);
    if (!bAgain)
    {
        // The hero it shows is its own from the start; one another pad has locked in is passed over.
        Pad->UpdateGameInstanceSelectedCharacter();
        // The pad's present hero is tried first and kept if free. MoveToFreeHero then returns
        // without writing to the game instance, which is why the update comes before it.
        MoveToFreeHero(Pad, 1, true);
    }
    UpdateStartOffer();
}

// A locked pad has to unlock first. Leaving can bring up the start offer: with two joined and one
// locked, the undecided pad's leaving makes it one of one.
void ALocalLobbyGameMode::Leave(ALocalLobbyController* Pad)
{
    const int32 Slot = PadOf(Pad);
    if (bLeaving || Slot < 0 || Pad->LobbyPCStateEnum != ELobbyPCState::SE_CharacterSelectState)
        return;
    const int32 Number = RemovePlayer(Slot);
    if (Number < 0)
        return;
    Pad->LobbyPCStateEnum = ELobbyPCState::SE_IdleState;
    OnPadLeft.Broadcast(Slot, Number);
    UpdateStartOffer();
}

void ALocalLobbyGameMode::Browse(ALocalLobbyController* Pad, int32 Step)
{
    if (bLeaving || PadOf(Pad) < 0 || Pad->LobbyPCStateEnum != ELobbyPCState::SE_CharacterSelectState || Step == 0)
        return;
    MoveToFreeHero(Pad, Step > 0 ? 1 : -1, false);
}

// Tries heroes in the direction of Step until one is free or held by this pad. The own hero is
// tried first when bIncludeOwn is set, otherwise last, after a full circle. A pad without a
// playable hero begins at hero 0. If nothing is found, the selection stays as it was.
void ALocalLobbyGameMode::MoveToFreeHero(ALocalLobbyController* Pad, int32 Step, bool bIncludeOwn)
{
    const int32 Slot = PadOf(Pad);
    const ECharacterType Was = Pad->SelectedCharacter;
    const int32 From = IsPlayable(Was) ? static_cast<int32>(Was) : 0;
    for (int32 Tries = bIncludeOwn || !IsPlayable(Was) ? 0 : 1; Tries <= NumHeroes; ++Tries)
    {
        // The remainder of a negative number is negative in C++, so NumHeroes is added and the
        // remainder taken again. From hero 0 a step of -1 gives -1, then 3; from hero 3 a step of
        // 1 gives 4, then 0.
        const ECharacterType Candidate =
            static_cast<ECharacterType>(((From + Step * Tries) % NumHeroes + NumHeroes) % NumHeroes);
        const int32 Holder = LockedBy(Candidate);
        if (Holder != -1 && Holder != Slot)
            continue;
        // Either the own hero is free or the search has come full circle; nothing changed, so
        // nothing is told.
        if (Candidate == Was)
            return;
        Pad->SelectedCharacter = Candidate;
        Pad->UpdateGameInstanceSelectedCharacter();
        OnHeroSelected.Broadcast(Slot, Candidate);
        return;
    }
}

// The first pad to lock a hero gets it. The last condition is needed because LockedBy also answers
// -1 for an index outside the array, which the write below would then overrun.
void ALocalLobbyGameMode::LockIn(ALocalLobbyController* Pad)
{
    const int32 Slot = PadOf(Pad);
    const ECharacterType Hero = Pad ? Pad->SelectedCharacter : ECharacterType::Unassigned;
    if (bLeaving || Slot < 0 || Pad->LobbyPCStateEnum != ELobbyPCState::SE_CharacterSelectState ||
        LobbyGMStateEnum == ELobbyGMState::GMSE_BackConfirmState || !IsPlayable(Hero) || LockedBy(Hero) != -1 ||
        !AvailableCharacters.IsValidIndex(static_cast<int32>(Hero)))
        return;
    // The lock is written before the other pads are moved, since MoveToFreeHero reads it to pass
    // over this hero.
    AvailableCharacters[static_cast<int32>(Hero)] = Slot;
    Pad->LobbyPCStateEnum = ELobbyPCState::SE_CharacterLockedState;
    LockOrder.Add(Slot);
    OnHeroLocked.Broadcast(Slot, Hero, true);
    // Whoever else was on that hero moves on to a free one.
    for (TActorIterator<ALocalLobbyController> Other(GetWorld()); Other; ++Other)
        if (*Other != Pad && Other->LobbyPCStateEnum == ELobbyPCState::SE_CharacterSelectState &&
            Other->SelectedCharacter == Hero)
            MoveToFreeHero(*Other, 1, false);
    UpdateStartOffer();
}

void ALocalLobbyGameMode::Unlock(ALocalLobbyController* Pad)
{
    const int32 Slot = PadOf(Pad);
    if (bLeaving || Slot < 0 || Pad->LobbyPCStateEnum != ELobbyPCState::SE_CharacterLockedState)
        return;
    const ECharacterType Hero = Pad->SelectedCharacter;
    // The lock is released only if this pad holds it. SelectedCharacter is kept, so the pad goes
    // on choosing from the same hero.
    if (LockedBy(Hero) == Slot)
        AvailableCharacters[static_cast<int32>(Hero)] = -1;
    Pad->LobbyPCStateEnum = ELobbyPCState::SE_CharacterSelectState;
    LockOrder.Remove(Slot);
    OnHeroLocked.Broadcast(Slot, Hero, false);
    UpdateStartOffer();
}

// While the lobby asks about going back, any pad may answer, joined or not. A start can only be
// confirmed by a pad that has joined.
void ALocalLobbyGameMode::Confirm(ALocalLobbyController* Pad)
{
    if (bLeaving || PadOf(Pad) < 0)
        return;
    if (LobbyGMStateEnum == ELobbyGMState::GMSE_BackConfirmState)
        GoBack();
    else if (LobbyGMStateEnum == ELobbyGMState::GMSE_StartConfirmState &&
             Pad->LobbyPCStateEnum != ELobbyPCState::SE_IdleState)
        Start();
}

// Going back is offered only while nobody has joined, so one pad cannot take the others out of the
// lobby.
void ALocalLobbyGameMode::AskBack(ALocalLobbyController* Pad)
{
    if (bLeaving || PadOf(Pad) < 0 || LobbyGMStateEnum != ELobbyGMState::GMSE_IdleState ||
        Pad->LobbyPCStateEnum != ELobbyPCState::SE_IdleState || GetNumPlayersJoined() > 0)
        return;
    SetLobbyState(ELobbyGMState::GMSE_BackConfirmState);
}

void ALocalLobbyGameMode::CancelBack(ALocalLobbyController* Pad)
{
    if (bLeaving || PadOf(Pad) < 0 || LobbyGMStateEnum != ELobbyGMState::GMSE_BackConfirmState)
        return;
    // The state has to leave BackConfirm first, because UpdateStartOffer does nothing while that
    // question is open.
    SetLobbyState(ELobbyGMState::GMSE_IdleState);
    UpdateStartOffer();
}

// Called after each change to who has joined or locked in. Three joined with two locked gives the
// idle state, three of three the start offer. The test for more than zero keeps an empty lobby,
// where 0 equals 0, from offering a start.
void ALocalLobbyGameMode::UpdateStartOffer()
{
    if (bLeaving || LobbyGMStateEnum == ELobbyGMState::GMSE_BackConfirmState)
        return;
    const int32 Joined = GetNumPlayersJoined();
    SetLobbyState(Joined > 0 && GetNumPlayersLockedIn() == Joined ? ELobbyGMState::GMSE_StartConfirmState
                                                                  : ELobbyGMState::GMSE_IdleState);
}

void ALocalLobbyGameMode::SetLobbyState(ELobbyGMState State)
{
    // UpdateStartOffer often arrives at the state already in force; listeners hear only real
    // changes.
    if (LobbyGMStateEnum == State)
        return;
    LobbyGMStateEnum = State;
    OnLobbyState.Broadcast(State);
}

void ALocalLobbyGameMode::SwitchSplit(bool bSplit)
{
    if (bSplit)
        EnableSplitScreen();
    else
        DisableSplitScreen();
    OnSplitScreen.Broadcast(bSplit);
}

// Finds out who was removed by comparing the pads before and after Remove runs. With {0, 1, 2, 3}
// before and {0, 2} after, listeners are told {1, 3}; if nobody went, they are told nothing.
template <typename FRemove> void ALocalLobbyGameMode::RemovePadsTelling(FRemove&& Remove)
{
    const TArray<int32> Before = PadsAtTheMachine(GetWorld());
    Remove();
    const TArray<int32> After = PadsAtTheMachine(GetWorld());
    TArray<int32> Gone;
    for (int32 Pad : Before)
        if (!After.Contains(Pad))
            Gone.Add(Pad);
    if (!Gone.IsEmpty())
        OnPadsRemoved.Broadcast(Gone);
}

void ALocalLobbyGameMode::Start()
{
    // Set before players are removed, so that a press arriving during the departure cannot change
    // the joined pads or the locks. TravelTo clears it again if no travel is pending.
    bLeaving = true;
    RemovePadsTelling([this] { RemoveExcessPlayers(); });
    if (USkarnGameInstance* Instance = Cast<USkarnGameInstance>(GetWorld()->GetGameInstance()))
        Instance->LoadedFromLobby = true;
    SwitchSplit(false);
    TravelTo(TEXT("/Game/Maps/Level1"));
}

void ALocalLobbyGameMode::GoBack()
{
    bLeaving = true;
    RemovePadsTelling([this] { RemoveSplitscreenPlayers(); });
    // The menu is one player's again, over the whole screen.
    SwitchSplit(false);
    TravelTo(TEXT("/Game/Maps/MainMenu"));
}

void ALocalLobbyGameMode::TravelTo(const TCHAR* URL)
{
    ULevelUtilities::SeamlessTravel(this, URL, true, FGuid());
    // A travel the engine refused leaves the lobby open to whoever is still in it.
    if (!GetWorld()->GetPendingTravel())
        bLeaving = false;
}

// ---- The pads' controller

void ALocalLobbyController::Reflect(FClassBuilder& Class)
{
    // LobbyGameMode() passes this property's name as text along with the widget class, so the two
    // spellings must stay the same.
    Class.Property(REFLECT_MEMBER(SlotWidgetClass), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(SlotWidget), CPF_BlueprintReadOnly | CPF_Transient);
}

void ALocalLobbyController::BeginPlay()
{
    Super::BeginPlay();
    SlotWidget = CreateWidget<ULobbyWidget>(this, SlotWidgetClass.Get());
    if (SlotWidget)
        SlotWidget->AddToViewport();
}

void ALocalLobbyController::SetupInputComponent()
{
    // The base call creates InputComponent, so the bindings have to follow it.
    Super::SetupInputComponent();
    InputComponent->BindAction(FName(SkarnInput::Pause), IE_Pressed, this, &ThisClass::OnStart);
    InputComponent->BindAction(FName(SkarnInput::Dodge), IE_Pressed, this, &ThisClass::OnAccept);
    InputComponent->BindAction(FName(SkarnInput::GrowWeapon), IE_Pressed, this, &ThisClass::OnBack);
    InputComponent->BindAxis(FName(SkarnInput::MoveRight), this, &ThisClass::OnMoveRight);
}

ALocalLobbyGameMode* ALocalLobbyController::GetLobby() const
{
    const UWorld* World = GetWorld();
    return World ? Cast<ALocalLobbyGameMode>(World->GetAuthGameMode()) : nullptr;
}

// Only a locked pad starts the game with this button. During the offer a pad that has not joined
// joins instead, which withdraws the offer until it has locked in too. A locked pad pressing early
// reaches Join, which refuses it.
void ALocalLobbyController::OnStart()
{
    ALocalLobbyGameMode* Lobby = GetLobby();
    if (!Lobby)
        return;
    if (Lobby->LobbyGMStateEnum == ELobbyGMState::GMSE_StartConfirmState &&
        LobbyPCStateEnum == ELobbyPCState::SE_CharacterLockedState)
        Lobby->Confirm(this);
    else
        Lobby->Join(this);
}

// In either confirm state the press answers the lobby's question; otherwise it locks the hero,
// which LockIn refuses unless the pad is choosing.
void ALocalLobbyController::OnAccept()
{
    ALocalLobbyGameMode* Lobby = GetLobby();
    if (!Lobby)
        return;
    if (Lobby->LobbyGMStateEnum != ELobbyGMState::GMSE_IdleState)
        Lobby->Confirm(this);
    else
        Lobby->LockIn(this);
}

// Undoes one step per press: locked, choosing, not joined, then the question about going back. The
// open question is checked first because the pads are idle then and would otherwise ask again.
void ALocalLobbyController::OnBack()
{
    ALocalLobbyGameMode* Lobby = GetLobby();
    if (!Lobby)
        return;
    if (Lobby->LobbyGMStateEnum == ELobbyGMState::GMSE_BackConfirmState)
        Lobby->CancelBack(this);
    else if (LobbyPCStateEnum == ELobbyPCState::SE_CharacterLockedState)
        Lobby->Unlock(this);
    else if (LobbyPCStateEnum == ELobbyPCState::SE_CharacterSelectState)
        Lobby->Leave(this);
    else
        Lobby->AskBack(this);
}

void ALocalLobbyController::OnMoveRight(float Value)
{
    // The stick is read before the lobby is looked up, so it sees each axis value even when there
    // is no lobby to browse.
    const int32 Steps = Stick.Step(Value);
    if (ALocalLobbyGameMode* Lobby = GetLobby(); Lobby && Steps)
        Lobby->Browse(this, Steps);
}

// ---- The content's classes and the map

FString SkarnholdContent::LobbyStateText(const ALocalLobbyController* Pad)
{
    if (!Pad)
        return FString();
    switch (Pad->LobbyPCStateEnum)
    {
    case ELobbyPCState::SE_CharacterSelectState:
        return TEXT("Choose your hero");
    case ELobbyPCState::SE_CharacterLockedState:
        return TEXT("Ready");
    default:
        return TEXT("Press Start to join");
    }
}

FString SkarnholdContent::HeroName(ECharacterType Hero)
{
    // The text is the enumerator's own name, so renaming a hero in the enum changes what the lobby
    // shows.
    return StaticEnum<ECharacterType>()->GetNameStringByValue(static_cast<int64>(Hero));
}

namespace
{
// The widget's construction and its tick share these names. A text block that is not found under
// its name is passed over without a message by SetTextOf.
const FName PadText(TEXT("Pad"));
const FName StateText(TEXT("State"));
const FName HeroText(TEXT("Hero"));
const FName PromptText(TEXT("Prompt"));

void SetTextOf(UUserWidget* Widget, FName Name, const FString& Text)
{
    if (UTextBlock* Block = Cast<UTextBlock>(Widget->GetWidgetFromName(Name)))
        Block->SetText(FText::FromString(Text));
}

// What the whole lobby asks of every pad, shown in each quarter.
FString PromptOf(const ALocalLobbyGameMode* Lobby)
{
    if (!Lobby)
        return FString();
    switch (Lobby->LobbyGMStateEnum)
    {
    case ELobbyGMState::GMSE_StartConfirmState:
        return TEXT("Press Start to begin");
    case ELobbyGMState::GMSE_BackConfirmState:
        return TEXT("Back to the menu?");
    default:
        return FString();
    }
}
} // namespace

UClass* SkarnholdContent::LobbySlotWidgetClass()
{
    static UClass* const Class =
        FScriptClassBuilder(TEXT("WBP_LobbySlot"), ULobbyWidget::StaticClass())
            .Construction(
                [](ULobbyWidget* Self)
                {
                    UWidgetTree* Tree = Self->WidgetTree;
                    auto* Frame = Tree->ConstructWidget<UPanelWidget>(UPanelWidget::StaticClass(), TEXT("Slot"));
                    for (const FName& Name : {PadText, StateText, HeroText, PromptText})
                        Frame->AddChild(Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), Name));
                    Tree->RootWidget = Frame;
                })
            // The pad's state as it stands, over its player's quarter of the screen.
            .Override(TEXT("Tick"),
                      [](ULobbyWidget* Self, FGeometry, float)
                      {
                          const ALocalLobbyController* Pad = Cast<ALocalLobbyController>(Self->GetOwningPlayer());
                          if (!Pad)
                              return;
                          const ULocalPlayer* Player = Pad->GetLocalPlayer();
                          // Controller ids count from 0 and the display from 1, so id 0 reads "Pad
                          // 1"; "Pad 0" means the controller has no local player.
                          SetTextOf(Self, PadText,
                                    FString::Printf(TEXT("Pad %d"), Player ? Player->GetControllerId() + 1 : 0));
                          SetTextOf(Self, StateText, LobbyStateText(Pad));
                          // The controller has a SelectedCharacter even before it joins, so the
                          // hero is left blank while the pad is idle.
                          SetTextOf(Self, HeroText,
                                    Pad->LobbyPCStateEnum == ELobbyPCState::SE_IdleState
                                        ? FString()
                                        : HeroName(Pad->SelectedCharacter));
                          SetTextOf(Self, PromptText, PromptOf(Pad->GetLobby()));
                          FIntRect View;
                          if (const UGameViewportClient* Viewport = GEngine ? GEngine->GameViewport : nullptr;
                              Viewport && Viewport->GetPlayerViewRect(Player, View))
                          {
                              // Set again on each tick, so the widget follows its quarter when the
                              // split changes. The false keeps the position as given, without
                              // removing the DPI scale from it.
                              Self->SetPositionInViewport(FVector2D(View.Min.X, View.Min.Y), false);
                              Self->SetDesiredSizeInViewport(FVector2D(View.Width(), View.Height()));
                          }
                      })
            .Build();
    return Class;
}

namespace
{
// The map refers to its game mode by name only, so the class built below and LobbyMap must use the
// same text.
const TCHAR* const LobbyGameModeName = TEXT("BP_LobbyGameMode");
} // namespace

UClass* SkarnholdContent::LobbyGameMode()
{
    static UClass* const Class =
        MakeMenuGameMode(LobbyGameModeName, ALocalLobbyGameMode::StaticClass(), TEXT("BP_LobbyController"),
                         ALocalLobbyController::StaticClass(), TEXT("SlotWidgetClass"), LobbySlotWidgetClass());
    return Class;
}

FMapDefinition SkarnholdContent::LobbyMap()
{
    return {FName(TEXT("Lobby")), TEXT("Pads join, pick their heroes and lock them in"), nullptr, LobbyGameModeName, 4};
}
