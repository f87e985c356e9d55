/*
 * Builds the pause menu and drives it from input components pushed onto the player controllers.
 * Each UPauseMenuInput turns its player's presses into TogglePause, Choose or MoveSelection on one
 * shared menu. Those lead to Open and Close, which keep the world's pause, the viewport, the input
 * blocking and the audio in step with bOpen. The script class's Tick rewrites the entries from
 * Selected, so changing Selected is enough to move the mark.
 */
#include "PauseMenu.h"

#include "Combatants/Characters/InputNames.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "Flow/GameplayGameMode.h"
#include "Flow/SkarnGameInstance.h"
#include "GameFramework/PlayerController.h"
#include "ReturnToMenu.h"

namespace
{
// A stick pushed this far moves the highlight; it is at rest again below the second.
constexpr float StickPush = 0.5f;
// Lower than StickPush, so a stick wavering about half way steps once: after a step at 0.6, going
// to 0.4 and back to 0.6 does nothing.
constexpr float StickRest = 0.25f;

const FVector2D MenuSize(320.f, 160.f);
const FName TitleName(TEXT("Title"));
// Widget names, indexed by ResumeEntry and QuitEntry. The construction and Tick both use them, so
// their order must match those constants.
const FName EntryNames[UPauseMenu::NumEntries] = {FName(TEXT("Resume")), FName(TEXT("Quit"))};

// The faces of the pad, in the project's input names: any of them picks the highlighted entry.
const TCHAR* const FaceButtons[] = {SkarnInput::AttackFocus, SkarnInput::AttackSweep, SkarnInput::Dodge,
                                    SkarnInput::GrowWeapon};

USkarnGameInstance* GameInstanceOf(const UWorld* World)
{
    return World ? Cast<USkarnGameInstance>(World->GetGameInstance()) : nullptr;
}
} // namespace

void UPauseMenu::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Selected), CPF_Transient)
        .Property(REFLECT_MEMBER(OpenedBy), CPF_Transient)
        .Property(REFLECT_MEMBER(Inputs), CPF_Transient)
        .Property(REFLECT_MEMBER(bOpen), CPF_Transient);
}

const TCHAR* UPauseMenu::EntryName(int32 Entry)
{
    return Entry == QuitEntry ? TEXT("Quit") : TEXT("Resume");
}

void UPauseMenu::TogglePause(APlayerController* By)
{
    if (IsOpen())
        Close(By, EPauseMenuClose::PausePressed);
    else
        Open(By);
}

void UPauseMenu::Open(APlayerController* By)
{
    UWorld* World = GetWorld();
    if (IsOpen() || !World)
        return;
    // Set before the rest, so a call to Open from an OnOpened listener returns at once.
    bOpen = true;
    World->SetPaused(true);
    Selected = ResumeEntry;
    OpenedBy = By;
    AddToViewport(10);
    SetInputsTaken(true);
    OnOpened.Broadcast(this, By);
    if (USkarnGameInstance* Instance = GameInstanceOf(World))
        Instance->PauseMenuAudioAdjust(World);
}

void UPauseMenu::Close(APlayerController* By, EPauseMenuClose How)
{
    UWorld* World = GetWorld();
    if (!IsOpen() || !World)
        return;
    // Told while bOpen, OpenedBy and the pause still stand, so listeners see the menu as it was
    // when the player closed it.
    OnClosed.Broadcast(this, By, How);
    bOpen = false;
    RemoveFromViewport();
    SetInputsTaken(false);
    OpenedBy = nullptr;
    World->SetPaused(false);
    if (USkarnGameInstance* Instance = GameInstanceOf(World))
        Instance->PauseMenuAudioReset(World);
    // Unpaused first: a way back the engine refuses leaves the level playing.
    if (How == EPauseMenuClose::Quit)
        OnLeaving.Broadcast(this, SkarnholdContent::ReturnToMainMenu(By ? By : GetOwningPlayer()));
}

void UPauseMenu::MoveSelection(int32 Steps)
{
    // Held at the ends, not wrapped: up from Resume gives -1 and stays 0, down from Quit gives 2
    // and stays 1.
    Selected = FMath::Clamp(Selected + Steps, 0, NumEntries - 1);
}

void UPauseMenu::Choose(APlayerController* By)
{
    if (IsOpen())
        Close(By, Selected == QuitEntry ? EPauseMenuClose::Quit : EPauseMenuClose::Resume);
}

void UPauseMenu::SetInputsTaken(bool bTaken)
{
    for (UPauseMenuInput* Input : Inputs)
        if (IsValid(Input))
        {
            // The bindings consume nothing, so this flag alone keeps presses from the components
            // lower in the controller's stack while the menu shows.
            Input->bBlockInput = bTaken;
            Input->Disarm();
        }
}

UPauseMenuInput* UPauseMenu::ListenTo(APlayerController* Controller)
{
    if (!IsValid(Controller))
        return nullptr;
    // Asking twice for one controller neither pushes nor lists a second input; the one found stays
    // bound to the menu it already has.
    if (UPauseMenuInput* Existing = Controller->FindComponentByClass<UPauseMenuInput>())
        return Existing;
    UPauseMenuInput* Input = NewObject<UPauseMenuInput>(Controller, nullptr, FName(TEXT("PauseMenuInput")));
    Input->RegisterComponent();
    Input->BindTo(this);
    Controller->PushInputComponent(Input);
    Inputs.Add(Input);
    return Input;
}

void UPauseMenuInput::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Menu), CPF_Transient);
}

// Meant to run once per component: a second call would add every binding again, and one "Pause"
// press would then toggle the menu twice.
void UPauseMenuInput::BindTo(UPauseMenu* InMenu)
{
    Menu = InMenu;
    BindAction(FName(SkarnInput::Pause), IE_Pressed, this, &UPauseMenuInput::PausePressed).bConsumeInput = false;
    for (const TCHAR* Face : FaceButtons)
        BindAction(FName(Face), IE_Pressed, this, &UPauseMenuInput::FacePressed).bConsumeInput = false;
    BindAxis(FName(SkarnInput::MoveForward), this, &UPauseMenuInput::Forward).bConsumeInput = false;
}

APlayerController* UPauseMenuInput::Player() const
{
    // The owner is the controller ListenTo made the component in, which is how the menu learns who
    // pressed.
    return Cast<APlayerController>(GetOwner());
}

void UPauseMenuInput::PausePressed()
{
    if (IsValid(Menu))
        Menu->TogglePause(Player());
}

void UPauseMenuInput::FacePressed()
{
    if (IsValid(Menu) && Menu->IsOpen())
        Menu->Choose(Player());
}

// Opened with the stick at 0.8, nothing moves, since Open disarmed it; 0.1 arms it, 0.7 then moves
// the highlight up one and disarms it again. Each player's component keeps its own armed state,
// while the highlight is shared.
void UPauseMenuInput::Forward(float Value)
{
    if (!IsValid(Menu) || !Menu->IsOpen())
        return;
    if (FMath::Abs(Value) < StickRest)
    {
        bStickAtRest = true;
        return;
    }
    if (!bStickAtRest || FMath::Abs(Value) < StickPush)
        return;
    // Forward is up the list.
    bStickAtRest = false;
    Menu->MoveSelection(Value > 0.f ? -1 : 1);
}

UClass* SkarnholdContent::PauseMenuClass()
{
    // Built on the first call and kept, so later calls return the same class.
    static UClass* const Class =
        FScriptClassBuilder(TEXT("WBP_PauseMenu"), UPauseMenu::StaticClass())
            .Construction(
                [](UPauseMenu* Self)
                {
                    UWidgetTree* Tree = Self->WidgetTree;
                    auto* Frame = Tree->ConstructWidget<UPanelWidget>(UPanelWidget::StaticClass(), TEXT("Frame"));
                    auto* Title = Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TitleName);
                    Title->SetText(FText::FromString(TEXT("Paused")));
                    Frame->AddChild(Title);
                    for (const FName& Entry : EntryNames)
                        Frame->AddChild(Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), Entry));
                    Tree->RootWidget = Frame;
                    Self->SetDesiredSizeInViewport(MenuSize);
                })
            // The entries as they read, the highlighted one marked.
            .Override(TEXT("Tick"),
                      [](UPauseMenu* Self, FGeometry, float)
                      {
                          // With Selected at 1 the texts read "  Resume" and "> Quit"; an entry
                          // whose text block is not found is skipped.
                          for (int32 i = 0; i < UPauseMenu::NumEntries; ++i)
                              if (UTextBlock* Entry = Cast<UTextBlock>(Self->GetWidgetFromName(EntryNames[i])))
                                  Entry->SetText(
                                      FText::FromString(FString(i == Self->Selected ? TEXT("> ") : TEXT("  ")) +
                                                        UPauseMenu::EntryName(i)));
                      })
            .Build();
    return Class;
}

UPauseMenu* SkarnholdContent::SetUpPauseMenu(AGameplayGameMode* GameMode)
{
    UWorld* World = GameMode ? GameMode->GetWorld() : nullptr;
    APlayerController* First = World ? World->GetFirstPlayerController() : nullptr;
    UPauseMenu* Menu = First ? CreateWidget<UPauseMenu>(First, PauseMenuClass()) : nullptr;
    if (!Menu)
        return nullptr;
    GameMode->PauseMenu = Menu;
    // Covers the controllers in the world at this moment; one that joins later needs its own
    // ListenTo call.
    for (APlayerController* Controller : World->GetPlayerControllers())
        Menu->ListenTo(Controller);
    return Menu;
}
