#include "SkarnholdContent.h"

#include "Combatants/Characters/InputNames.h"
#include "Drivers/AnimDriver.h"
#include "Drivers/BotPilot.h"
#include "Drivers/MenuPilot.h"
#include "Enemies/BTTask_ChaseTarget.h"
#include "Engine/CollisionProfile.h"
#include "GameFramework/InputSettings.h"
#include "GameMapsSettings.h"
#include "MatchRules.h"
#include "Menus/Lobby.h"
#include "Menus/MainMenu.h"
#include "PauseMenu.h"

namespace
{
// The project's input configuration: every action and axis of the game's input table on the keyboard and mouse
// (controller 0) and on a gamepad (each player's own).
void FillInputSettings()
{
    FInputSettings& Input = FInputSettings::Get();
    Input.Empty();
    const struct
    {
        const TCHAR* Action;
        const TCHAR* Key;
        const TCHAR* Button;
    } Actions[] = {
        {SkarnInput::AttackFocus, TEXT("LeftMouseButton"), TEXT("Gamepad_FaceButton_Left")},
        {SkarnInput::AttackSweep, TEXT("RightMouseButton"), TEXT("Gamepad_FaceButton_Top")},
        {SkarnInput::CastSpell, TEXT("Q"), TEXT("Gamepad_RightShoulder")},
        {SkarnInput::Dodge, TEXT("SpaceBar"), TEXT("Gamepad_FaceButton_Bottom")},
        {SkarnInput::Shield, TEXT("LeftShift"), TEXT("Gamepad_LeftShoulder")},
        {SkarnInput::GrowWeapon, TEXT("E"), TEXT("Gamepad_FaceButton_Right")},
        {SkarnInput::Pause, TEXT("Escape"), TEXT("Gamepad_Special_Right")},
        {SkarnInput::Bypass, TEXT("Enter"), TEXT("Gamepad_Special_Left")},
    };
    for (const auto& Action : Actions)
    {
        Input.AddActionMapping(FName(Action.Action), Action.Key);
        Input.AddActionMapping(FName(Action.Action), Action.Button);
    }
    const FName MoveForward(SkarnInput::MoveForward);
    Input.AddAxisMapping(MoveForward, TEXT("W"), 1.f);
    Input.AddAxisMapping(MoveForward, TEXT("S"), -1.f);
    Input.AddAxisMapping(MoveForward, TEXT("Gamepad_LeftY"), 1.f);
    const FName MoveRight(SkarnInput::MoveRight);
    Input.AddAxisMapping(MoveRight, TEXT("D"), 1.f);
    Input.AddAxisMapping(MoveRight, TEXT("A"), -1.f);
    Input.AddAxisMapping(MoveRight, TEXT("Gamepad_LeftX"), 1.f);
}

// The project's own object channels and the profiles that use them: pickups and collectors touch each other, item
// passers touch each other, and none of them touches or blocks anything else, so traces and moves never meet them.
constexpr ECollisionChannel PickupChannel = ECollisionChannel::ECC_GameTraceChannel1;
constexpr ECollisionChannel CollectorChannel = ECollisionChannel::ECC_GameTraceChannel2;
constexpr ECollisionChannel ItemPasserChannel = ECollisionChannel::ECC_GameTraceChannel3;

void FillCollisionProfiles()
{
    auto Profile = [](const TCHAR* Name, ECollisionChannel ObjectType, ECollisionChannel Overlaps)
    {
        FCollisionResponseTemplate Template;
        Template.Name = FName(Name);
        Template.CollisionEnabled = ECollisionEnabled::QueryOnly;
        Template.ObjectType = ObjectType;
        Template.ResponseToChannels.SetAllChannels(ECR_Ignore);
        Template.ResponseToChannels.SetResponse(Overlaps, ECR_Overlap);
        UCollisionProfile::Get()->AddProfile(Template);
    };
    Profile(TEXT("Pickup"), PickupChannel, CollectorChannel);
    Profile(TEXT("Collector"), CollectorChannel, PickupChannel);
    Profile(TEXT("ItemPasser"), ItemPasserChannel, ItemPasserChannel);
}
} // namespace

// Queued before the program starts, after the game module's; the object system builds the package when it starts.
static FDeferredPackageRegistration GSkarnholdContentTypes(SkarnholdContent::PackagePath,
                                                           &SkarnholdContent::RegisterTypes);

void SkarnholdContent::RegisterTypes(FPackageRegistrar& Types)
{
    // The maps' rules.
    Types.Class<AWatchfulGameMode>().Class<ADuelGameMode>().Class<AWaveLevelGameMode>();
    // The fighters' animation graph, the bots and the enemies' chase.
    Types.Class<UAnimDriverInstance>().Class<UBotPilot>().Class<UBTTask_ChaseTarget>();
    // The menus: the title menu's and the lobby's rules and controllers, and the bots at them.
    Types.Class<AFrontMenuGameMode>()
        .Class<AFrontMenuController>()
        .Class<ALocalLobbyGameMode>()
        .Class<ALocalLobbyController>()
        .Class<UMenuPilot>();
    // The levels' pause menu and the players' input for it.
    Types.Class<UPauseMenu>().Class<UPauseMenuInput>();
}

void SkarnholdContent::Load()
{
    InitUObject();
    // Before the game's classes make their parts, which name these profiles.
    FillCollisionProfiles();
    FModuleManager::Get().LoadModule(FName(TEXT("Skarnhold")));
    // The project's configuration: the engine makes its game instance and game viewport of these classes.
    FGameMapsSettings::Get().GameInstanceClass = TEXT("/Script/Skarnhold.SkarnGameInstance");
    FGameMapsSettings::Get().GameViewportClientClass = TEXT("/Script/Skarnhold.SkarnGameViewportClient");
    // A game started without a map of its own starts at the title menu.
    FGameMapsSettings::Get().GameDefaultMap = TEXT("/Game/Maps/MainMenu");
    FillInputSettings();
    // Every player at the machine is a bot's until someone says otherwise.
    UMenuPilot::SetPlayers(4);
    ArenaGameMode();
    HeroTrialGameMode();
    Level1GameMode();
    MainMenuGameMode();
    LobbyGameMode();
    // Each map in its place: registering a map again replaces it where it stands.
    FMapRegistry::Register(ArenaMap());
    FMapRegistry::Register(HeroTrialMap());
    FMapRegistry::Register(Level1Map());
    FMapRegistry::Register(MainMenuMap());
    FMapRegistry::Register(LobbyMap());
}
