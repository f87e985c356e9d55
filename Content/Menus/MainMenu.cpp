/*
 * Runs the title menu from one table of pages and entries, which both the widget tree and the
 * controller read. The controller keeps the only menu state used here, a page index and a
 * highlight index; the stick and buttons change these, and Refresh then copies them onto the
 * widgets, found by name. Accepting an entry hands its name to the game mode's Choose, which acts
 * on it, calls back into ShowPage when the page has to change, and broadcasts the choice last. The
 * functions at the end build the widget, controller and game mode classes and describe the map
 * that names the game mode.
 */
#include "Menus/MainMenu.h"

#include "Combatants/Characters/InputNames.h"
#include "Components/Image.h"
#include "Components/InputComponent.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Drivers/MenuPilot.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Flow/LevelUtilities.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnUserWidget.h"
#include "ReturnToMenu.h"
#include "SkarnholdContent.h"

namespace SkarnMenu
{
// The order matters to callers: the game mode reads index 1 as the options page and counts on
// "Back" being its last entry. Adding an entry here gives it a row, a label and a marker, but it
// does nothing when accepted until Choose has a branch for its name.
const TArray<FMenuPage>& Pages()
{
    static const TArray<FMenuPage> Made = {
        {MainPage, {{Play, TEXT("Play")}, {Options, TEXT("Options")}, {Quit, TEXT("Quit")}}},
        {OptionsPage,
         {{Res800x600, TEXT("800 x 600")},
          {Res1280x720, TEXT("1280 x 720")},
          {Res1920x1080, TEXT("1920 x 1080")},
          {Fullscreen, TEXT("Full screen")},
          {MuteAudio, TEXT("Mute sound")},
          {MuteMusic, TEXT("Mute music")},
          {Back, TEXT("Back")}}},
    };
    return Made;
}

FName LabelOf(FName Entry)
{
    return FName(*(Entry.ToString() + TEXT("Label")));
}

// Both the widget construction and Refresh get the name from here, so the two cannot drift apart.
// The suffix also keeps the marker's name different from its row's, which is the bare entry name.
FName MarkerOf(FName Entry)
{
    return FName(*(Entry.ToString() + TEXT("Marker")));
}
} // namespace SkarnMenu

// ---- The game mode

void AFrontMenuGameMode::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void AFrontMenuGameMode::BeginPlay()
{
    // Runs first because the parent lets the other players go, so the first player controller
    // asked for below is the one that stays.
    Super::BeginPlay();
    UWorld* World = GetWorld();
    // Done ahead of the early return, so the flag is cleared whether or not bots play.
    if (USkarnGameInstance* Instance = World ? Cast<USkarnGameInstance>(World->GetGameInstance()) : nullptr)
        Instance->LoadedFromLobby = false;
    if (!World || UMenuPilot::GetPlayers() == 0)
        return;
    if (UMenuPilot* Pilot = UMenuPilot::Seat(World->GetFirstPlayerController()))
    {
        Pilot->MenuLooks = UMenuPilot::DrawIndex(3);
        // Now and then the bot changes an option (any but "Back") before it plays.
        const int32 Options = SkarnMenu::Pages()[1].Entries.Num() - 1;
        // With seven entries on the options page, Options is 6, so the draw is over the six
        // entries before "Back". A pick of -1 means the bot changes no option.
        Pilot->OptionPick = UMenuPilot::DrawIndex(3) == 0 ? UMenuPilot::DrawIndex(Options) : -1;
    }
}

// Dispatches on the entry's name alone, without checking that the entry is on the page shown. An
// unknown name returns before the broadcast, so listeners hear only of names handled here.
void AFrontMenuGameMode::Choose(AFrontMenuController* Chooser, FName Entry)
{
    if (!IsValid(Chooser))
        return;
    USkarnGameInstance* Instance = GetWorld() ? Cast<USkarnGameInstance>(GetWorld()->GetGameInstance()) : nullptr;
    const FString Name = Entry.ToString();
    if (Name == SkarnMenu::Play)
        ULevelUtilities::SeamlessTravel(this, TEXT("/Game/Maps/Lobby"), true, FGuid());
    else if (Name == SkarnMenu::Options)
        Chooser->ShowPage(FName(SkarnMenu::OptionsPage));
    else if (Name == SkarnMenu::Back)
        Chooser->ShowPage(FName(SkarnMenu::MainPage));
    else if (Name == SkarnMenu::Quit)
    {
        if (GEngine)
            GEngine->RequestExit();
    }
    else if (Name == SkarnMenu::Res800x600)
        SetRes800x600();
    else if (Name == SkarnMenu::Res1280x720)
        SetRes1280x720();
    else if (Name == SkarnMenu::Res1920x1080)
        SetRes1920x1080();
    else if (Name == SkarnMenu::Fullscreen)
        ToggleFullscreen();
    else if (Name == SkarnMenu::MuteAudio)
    {
        // Without a game instance of this type the toggle is skipped, but the choice is still
        // broadcast below.
        if (Instance)
            Instance->ToggleAudioMute(Chooser);
    }
    else if (Name == SkarnMenu::MuteMusic)
    {
        if (Instance)
            Instance->ToggleMusicMute(Chooser);
    }
    else
        return;
    OnMenuChoice.Broadcast(Chooser, Entry);
}

// ---- The controller

void AFrontMenuController::Reflect(FClassBuilder& Class)
{
    // Registered under its member name, which is how MainMenuGameMode sets the widget class as a
    // default on the controller's script class. Renaming the member means changing the string
    // passed there too.
    Class.Property(REFLECT_MEMBER(MenuWidgetClass), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(MenuWidget), CPF_BlueprintReadOnly | CPF_Transient);
}

void AFrontMenuController::BeginPlay()
{
    Super::BeginPlay();
    MenuWidget = CreateWidget<UMainMenuWidget>(this, MenuWidgetClass.Get());
    if (MenuWidget)
        MenuWidget->AddToViewport();
    // Comes after the widget is made, since Refresh does nothing without one. If no widget could
    // be made, the page and highlight are still set and the buttons still work on them.
    ShowPage(FName(SkarnMenu::MainPage));
}

void AFrontMenuController::SetupInputComponent()
{
    // The engine's version creates InputComponent, so it has to run before the bindings.
    Super::SetupInputComponent();
    // An axis binding fires every frame with the stick's current value, so OnMoveForward relies on
    // Stick to turn a held push into a single step.
    InputComponent->BindAxis(FName(SkarnInput::MoveForward), this, &ThisClass::OnMoveForward);
    InputComponent->BindAction(FName(SkarnInput::Dodge), IE_Pressed, this, &ThisClass::Accept);
    InputComponent->BindAction(FName(SkarnInput::Pause), IE_Pressed, this, &ThisClass::Accept);
    InputComponent->BindAction(FName(SkarnInput::GrowWeapon), IE_Pressed, this, &ThisClass::GoBack);
}

FName AFrontMenuController::GetPage() const
{
    const TArray<SkarnMenu::FMenuPage>& Pages = SkarnMenu::Pages();
    return Pages.IsValidIndex(PageIndex) ? FName(Pages[PageIndex].Name) : NAME_None;
}

TArray<FName> AFrontMenuController::GetEntries() const
{
    TArray<FName> Names;
    const TArray<SkarnMenu::FMenuPage>& Pages = SkarnMenu::Pages();
    if (Pages.IsValidIndex(PageIndex))
        for (const SkarnMenu::FMenuEntry& Entry : Pages[PageIndex].Entries)
            Names.Add(FName(Entry.Name));
    return Names;
}

FName AFrontMenuController::GetHighlighted() const
{
    const TArray<FName> Entries = GetEntries();
    // An index outside the page, such as the INDEX_NONE of a failed search, gives NAME_None, which
    // Accept ignores.
    return Entries.IsValidIndex(HighlightIndex) ? Entries[HighlightIndex] : NAME_None;
}

void AFrontMenuController::MoveHighlight(int32 Steps)
{
    const int32 Count = GetEntries().Num();
    // An empty page would make the upper bound of the clamp below -1, under its lower bound of 0.
    if (Count == 0)
        return;
    // On the options page, with entries 0 to 6, moving 3 from entry 5 gives 8, which is held at 6;
    // the highlight does not wrap round.
    HighlightIndex = FMath::Clamp(HighlightIndex + Steps, 0, Count - 1);
    Refresh();
}

void AFrontMenuController::Accept()
{
    const FName Entry = GetHighlighted();
    // The engine keeps the game mode on the authority only, so elsewhere this is null and
    // accepting does nothing.
    AFrontMenuGameMode* GameMode = GetWorld() ? Cast<AFrontMenuGameMode>(GetWorld()->GetAuthGameMode()) : nullptr;
    if (GameMode && Entry != NAME_None)
        GameMode->Choose(this, Entry);
}

void AFrontMenuController::GoBack()
{
    if (GetPage() == FName(SkarnMenu::OptionsPage))
    {
        // As choosing "Back" does, so it is told alike.
        HighlightIndex = GetEntries().IndexOfByKey(FName(SkarnMenu::Back));
        Accept();
    }
}

void AFrontMenuController::ShowPage(FName Page)
{
    // The search finishes before anything is written, so an unknown name leaves both the page and
    // the highlight as they were.
    const int32 Index =
        SkarnMenu::Pages().IndexOfByPredicate([Page](const SkarnMenu::FMenuPage& P) { return FName(P.Name) == Page; });
    if (Index == INDEX_NONE)
        return;
    PageIndex = Index;
    // Reset along with the page, since an index from a longer page may not exist on a shorter one:
    // entry 6 of the options page has no match among the main page's three.
    HighlightIndex = 0;
    Refresh();
}

// A step of 1 becomes a move of -1, for example from entry 2 to entry 1, because entries are
// numbered from the top. A step of 0 leaves the widget untouched.
void AFrontMenuController::OnMoveForward(float Value)
{
    // Forward moves up the menu, towards its first entry.
    if (const int32 Steps = Stick.Step(Value))
        MoveHighlight(-Steps);
}

// Sets every panel and marker afresh from the two indices, so callers need not know what was shown
// before. A widget that is not found by name is skipped.
void AFrontMenuController::Refresh()
{
    if (!MenuWidget)
        return;
    const TArray<SkarnMenu::FMenuPage>& Pages = SkarnMenu::Pages();
    for (int32 Page = 0; Page < Pages.Num(); ++Page)
    {
        // Collapsed panels take up no room in the layout, so the page shown does not sit beside a
        // gap left by the other.
        if (UWidget* Panel = MenuWidget->GetWidgetByName(FName(Pages[Page].Name)))
            Panel->SetVisibility(Page == PageIndex ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
        // Markers are Hidden rather than Collapsed, which keeps their space, so labels do not
        // shift as the highlight moves. The page test matters too: with highlight 0, only the
        // shown page's first marker is visible.
        for (int32 Entry = 0; Entry < Pages[Page].Entries.Num(); ++Entry)
            if (UWidget* Marker =
                    MenuWidget->GetWidgetByName(SkarnMenu::MarkerOf(FName(Pages[Page].Entries[Entry].Name))))
                Marker->SetVisibility(Page == PageIndex && Entry == HighlightIndex ? ESlateVisibility::Visible
                                                                                   : ESlateVisibility::Hidden);
    }
}

// ---- The content's classes and the map

UClass* SkarnholdContent::MainMenuWidgetClass()
{
    // The static makes the class once, on the first call; later calls return the same one.
    static UClass* const Class =
        FScriptClassBuilder(TEXT("WBP_MainMenu"), UMainMenuWidget::StaticClass())
            .Construction(
                [](UMainMenuWidget* Self)
                {
                    UWidgetTree* Tree = Self->WidgetTree;
                    auto* Menu = Tree->ConstructWidget<UPanelWidget>(UPanelWidget::StaticClass(), TEXT("Menu"));
                    for (const SkarnMenu::FMenuPage& Page : SkarnMenu::Pages())
                    {
                        // The panel takes the page's own name and each row the entry's, which is
                        // what lets Refresh and other code find them with GetWidgetByName.
                        auto* Panel = Tree->ConstructWidget<UPanelWidget>(UPanelWidget::StaticClass(), Page.Name);
                        for (const SkarnMenu::FMenuEntry& Entry : Page.Entries)
                        {
                            auto* Row = Tree->ConstructWidget<UPanelWidget>(UPanelWidget::StaticClass(), Entry.Name);
                            auto* Label = Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(),
                                                                            SkarnMenu::LabelOf(FName(Entry.Name)));
                            Label->SetText(FText::FromString(Entry.Label));
                            auto* Marker = Tree->ConstructWidget<UImage>(UImage::StaticClass(),
                                                                         SkarnMenu::MarkerOf(FName(Entry.Name)));
                            // All markers start hidden; the controller's first Refresh shows the
                            // highlighted one.
                            Marker->SetVisibility(ESlateVisibility::Hidden);
                            // Added ahead of the label, so the marker is the row's first child.
                            Row->AddChild(Marker);
                            Row->AddChild(Label);
                            Panel->AddChild(Row);
                        }
                        Menu->AddChild(Panel);
                    }
                    Tree->RootWidget = Menu;
                })
            .Build();
    return Class;
}

namespace
{
// Shared by the class and the map definition, which refers to its game mode by this name, so the
// two have to stay equal.
const TCHAR* const MainMenuGameModeName = TEXT("BP_MainMenuGameMode");
} // namespace

UClass* SkarnholdContent::MakeMenuGameMode(const TCHAR* Name, UClass* Parent, const TCHAR* ControllerName,
                                           UClass* ControllerParent, const TCHAR* WidgetProperty, UClass* Widget)
{
    // The controller class is built first because the game mode's default below points at it.
    // WidgetProperty has to name a property that ControllerParent reflects. Nothing is cached
    // here, so callers keep the result, as MainMenuGameMode does in a static.
    UClass* Controller =
        FScriptClassBuilder(ControllerName, ControllerParent).Default(FString(WidgetProperty), Widget).Build();
    return FScriptClassBuilder(Name, Parent).Default(TEXT("PlayerControllerClass"), Controller).Build();
}

UClass* SkarnholdContent::MainMenuGameMode()
{
    static UClass* const Class =
        MakeMenuGameMode(MainMenuGameModeName, AFrontMenuGameMode::StaticClass(), TEXT("BP_MainMenuController"),
                         AFrontMenuController::StaticClass(), TEXT("MenuWidgetClass"), MainMenuWidgetClass());
    return Class;
}

// Gives the game mode by name only, so calling this does not itself build the class;
// MainMenuGameMode does that.
FMapDefinition SkarnholdContent::MainMenuMap()
{
    return {FName(MainMenuMapName), TEXT("The title menu: play, options, quit"), nullptr, MainMenuGameModeName, 4};
}
