/*
 * Builds the classes and the running game that the player-controller tests work on, and turns
 * input events into strings that can be compared. SetUp makes the script classes for each test,
 * StartGame brings up the world with its players, and the spawn helpers place instances of those
 * classes in it. A test must therefore have a Game before it spawns anything, because the helpers
 * go through World(), which is null until then. The recording manager and the request recorder
 * both word a request through DescribeRequest, so expectations read alike for either.
 */
#include "Source/Combatants/Characters/PlayerControllerTestTypes.h"
#include "ActionSlots.h"
#include "AttackBoxes.h"
#include "Fighters.h"
#include "HurtBoxes.h"

#include "Camera/CameraComponent.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/BaseTeam.h"
#include "Components/InputComponent.h"
#include "Components/SphereComponent.h"
#include "GameFramework/WorldSettings.h"
#include "Support/Game/AnimDriver.h"

// The enum value doubles as the index into the enum's names, which fits as long as the entries
// count up from zero without gaps. A custom press gives "AT_Custom pressed 'GrowWeapon'"; an empty
// name still leaves its quotes: "AT_Block released ''".
std::string DescribeRequest(EActionType Type, bool bPressed, const FString& Name)
{
    return StaticEnum<EActionType>()->GetNameStringByIndex(static_cast<int32>(Type)).ToUtf8() +
           (bPressed ? " pressed '" : " released '") + Name.ToUtf8() + "'";
}

void URecordingActionManager::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

bool URecordingActionManager::ActionMoveForward_Implementation(float axis)
{
    // Written before the base class runs, so the entry is there whatever the base answers.
    // SanitizeFloat keeps one decimal on whole numbers: 0 is written "Forward 0.0", 0.5 "Forward
    // 0.5".
    Heard.push_back("Forward " + FString::SanitizeFloat(axis).ToUtf8());
    return Super::ActionMoveForward_Implementation(axis);
}

bool URecordingActionManager::ActionMoveSide_Implementation(float axis)
{
    Heard.push_back("Side " + FString::SanitizeFloat(axis).ToUtf8());
    return Super::ActionMoveSide_Implementation(axis);
}

bool URecordingActionManager::ActionStart_Implementation(EActionType type, bool pressed, const FString& actionName)
{
    Heard.push_back("Start " + DescribeRequest(type, pressed, actionName));
    // The base's answer is passed on unchanged, so recording does not alter what the caller sees.
    return Super::ActionStart_Implementation(type, pressed, actionName);
}

std::vector<std::string> URecordingActionManager::HeardOf(const std::string& Prefix) const
{
    std::vector<std::string> Out;
    // rfind with position 0 can match at the start of the entry only, so "Side" does not pick up
    // an entry that merely contains it. Order is kept, and an empty prefix returns the whole log.
    for (const std::string& Entry : Heard)
        if (Entry.rfind(Prefix, 0) == 0)
            Out.push_back(Entry);
    return Out;
}

AInputTestFighter::AInputTestFighter()
{
    ActionManager = CreateDefaultSubobject<URecordingActionManager>(TEXT("ActionManager"));
}

void AInputTestFighter::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(ActionManager), CPF_None);
}

void AInputEchoFighter::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void AInputEchoFighter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    // Only presses are bound, so a release leaves no echo.
    PlayerInputComponent->BindAction(FName(TEXT("AttackFocus")), IE_Pressed, this,
                                     &AInputEchoFighter::HeardAttackFocus);
    PlayerInputComponent->BindAction(FName(TEXT("Shield")), IE_Pressed, this, &AInputEchoFighter::HeardShield);
    PlayerInputComponent->BindAction(FName(TEXT("Bypass")), IE_Pressed, this, &AInputEchoFighter::HeardBypass);
}

void UActionRequestRecorder::Reflect(FClassBuilder& Class)
{
    // AddDynamic in Watch binds by function name, so OnAttempt has to be registered here to be
    // callable.
    Class.Function(REFLECT_MEMBER(OnAttempt),
                   {TEXT("ActionManager"), TEXT("OldAction"), TEXT("NewActionID"), TEXT("Pressed")});
}

void UActionRequestRecorder::OnAttempt(UActionManager* ActionManager, const FAttackCreationDataGroup& OldAction,
                                       const FActionIdentifier& NewActionID, bool Pressed)
{
    (void)OldAction;
    // A request without a manager, or from a manager without an owner, is logged under "nobody"
    // rather than dropped.
    const AActor* Owner = ActionManager ? ActionManager->GetOwner() : nullptr;
    Heard.push_back((Owner ? Owner->GetName().ToUtf8() : std::string("nobody")) + ": " +
                    DescribeRequest(NewActionID.ActionType, Pressed, NewActionID.CustomAction));
}

void UActionRequestRecorder::Watch(UActionManager* Manager)
{
    // Adds to the delegate without replacing its other listeners. One recorder may watch several
    // managers, since each entry begins with the owner's name.
    Manager->OnAttemptActionStart.AddDynamic(this, &UActionRequestRecorder::OnAttempt);
}

namespace
{
FAttackCreationDataGroup SlotOf(EActionType Type, const TCHAR* Name, UClass* Box)
{
    return SkarnholdContent::MakeSlot({.Type = Type, .Name = Name, .Box = Box});
}
} // namespace

void PlayerControllerFixture::SetUp()
{
    // The teams come first: the hurt boxes belong to them and the sweep names Monsters as its
    // target.
    Heroes = FScriptClassBuilder(TEXT("BP_Heroes"), UBaseTeam::StaticClass()).Build();
    Monsters = FScriptClassBuilder(TEXT("BP_Monsters"), UBaseTeam::StaticClass()).Build();
    auto HurtBox = [](const TCHAR* Name, UClass* Team, float Health)
    {
        return SkarnholdContent::HurtBoxBuilder(Name, Team, Health, 40.f)
            .Default(TEXT("HurtBoxStats.BlockJuice.Max"), 50.f)
            .Default(TEXT("HurtBoxStats.BlockJuice.Current"), 50.f)
            .Build();
    };
    HeroHurtBox = HurtBox(TEXT("BP_HeroHurtBox"), Heroes, 100.f);
    MonsterHurtBox = HurtBox(TEXT("BP_MonsterHurtBox"), Monsters, 60.f);
    Sweep = SkarnholdContent::AttackBoxBuilder(
                TEXT("BP_PlayerSweep"), ABaseAttackBox::StaticClass(),
                {.Radius = 50.f, .Targets = {Monsters}, .Damage = 10.f, .BlockDamage = 10.f, .DestroyTimer = 0.2f})
                .Build();
    // Two slots share AT_Block, one unnamed and one called GrowWeapon, so a test can tell a lookup
    // by name from one by type. Slots with a null box have no attack box class to spawn.
    TArray<FAttackCreationDataGroup> Slots;
    Slots.Add(SlotOf(EActionType::AT_AttackSweep, TEXT(""), Sweep));
    Slots.Add(SlotOf(EActionType::AT_AttackFocus, TEXT(""), nullptr));
    Slots.Add(SlotOf(EActionType::AT_AttackSpell, TEXT(""), nullptr));
    Slots.Add(SlotOf(EActionType::AT_Dash, TEXT(""), nullptr));
    Slots.Add(SlotOf(EActionType::AT_Block, TEXT(""), nullptr));
    Slots.Add(SlotOf(EActionType::AT_Block, TEXT("GrowWeapon"), nullptr));
    PlayerClass =
        SkarnholdContent::FighterBuilder(TEXT("BP_ControlledPlayer"), ABasicPlayer::StaticClass(), HeroHurtBox, Slots)
            .Build();
    EnemyClass = FScriptClassBuilder(TEXT("BP_Dummy"), ABasicEnemy::StaticClass())
                     .Default(TEXT("HurtBoxType"), MonsterHurtBox)
                     .Default(TEXT("HurtBoxLocation"), EAttachLocation::SnapToTarget)
                     .Build();
    // A bare AActor has no root component and so nowhere to keep a location; the construction step
    // gives it one.
    CheckPointClass =
        FScriptClassBuilder(TEXT("BP_CheckPoint"), ACheckPoint::StaticClass())
            .Construction([](ACheckPoint* Self)
                          { Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); })
            .Build();
    // With the camera as root, the yaw passed to SpawnCamera is the camera's own yaw.
    CameraClass =
        FScriptClassBuilder(TEXT("BP_TestCamera"), AActor::StaticClass())
            .Construction([](AActor* Self)
                          { Self->SetRootComponent(Self->CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"))); })
            .Build();
}

void PlayerControllerFixture::TearDown()
{
    // Ends the game before the fixture's members go. A test that never started one resets an empty
    // pointer, which does nothing.
    Game.reset();
}

void PlayerControllerFixture::StartGame(std::vector<int32> ControllerIds, std::function<void(UWorld*)> Build)
{
    FTestGame::FOptions Options;
    // The position in this list is the index that Controller and the spawn helpers take, not the
    // id: with {3, 0}, Controller(0) has id 3.
    Options.ControllerIds = std::move(ControllerIds);
    Options.PlayerControllerClass = APrimaryPlayerController::StaticClass();
    // Build is captured by copy, so the callable outlives this function's parameter. The ground
    // plane is set first, and a map's own Build may still change it.
    Options.Build = [Build](UWorld* InWorld)
    {
        if (AWorldSettings* Settings = InWorld->GetWorldSettings())
        {
            Settings->bHasGroundPlane = true;
            Settings->GroundPlaneZ = 0.f;
        }
        if (Build)
            Build(InWorld);
    };
    Game = std::make_unique<FTestGame>(Options);
}

APrimaryPlayerController* PlayerControllerFixture::Controller(int32 Index) const
{
    return Game ? Game->GetController<APrimaryPlayerController>(Index) : nullptr;
}

ABasicPlayer* PlayerControllerFixture::SpawnPlayerFor(int32 Index, const FVector& Location, float Yaw)
{
    return SpawnPawnFor<ABasicPlayer>(Index, PlayerClass, Location, Yaw);
}

ABasicEnemy* PlayerControllerFixture::SpawnEnemy(const FVector& Location, float Yaw)
{
    return World()->SpawnActor<ABasicEnemy>(EnemyClass, Location, FRotator(0.f, Yaw, 0.f));
}

ACheckPoint* PlayerControllerFixture::SpawnCheckPoint(int32 Number, const FVector& Location, UWorld* InWorld)
{
    // Game is assigned only once FTestGame's constructor has returned, so a Build callback run
    // from there has to pass its own world.
    ACheckPoint* CheckPoint =
        (InWorld ? InWorld : World())->SpawnActor<ACheckPoint>(CheckPointClass, Location, FRotator::ZeroRotator);
    if (CheckPoint)
        CheckPoint->CheckPointNumber = Number;
    return CheckPoint;
}

AActor* PlayerControllerFixture::SpawnCamera(float Yaw)
{
    return World()->SpawnActor<AActor>(CameraClass, FVector(0, 0, 500), FRotator(0.f, Yaw, 0.f));
}
