// The map "Arena": a Knight (a player character) and a Golem (an enemy), each acting through its action manager
// with the anim driver as its animation graph, and a director that stands in for the players' pads and the
// enemy's behaviour tree: it presses their actions on a schedule drawn from the game's random seam and steers
// them towards each other. The map's game mode gives each local player a primary player controller, and the
// first of them the Knight; the director plays a possessed Knight through its local player's input, by action
// and axis names, and the Golem (or a Knight nobody plays) through its action manager. Walking speed is each
// character's own business. Everything here is content: script classes of the game's classes with their defaults,
// a game mode, and one map function.
#include "ActionSlots.h"
#include "Enemies/EnemyAI.h"
#include "Fighters.h"
#include "HurtBoxes.h"
#include "KnightAttacks.h"
#include "MatchRules.h"
#include "PlayersGameMode.h"
#include "SkarnholdContent.h"
#include "Teams.h"

#include "AIController.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Items/Collector.h"
#include "Drivers/AnimDriver.h"
#include "Drivers/BotHands.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"

using namespace SkarnholdContent;

namespace
{
void DirectFighters(AActor* Director, float DeltaSeconds);

struct FArenaClasses
{
    UClass* Heroes = nullptr;
    UClass* Monsters = nullptr;
    UClass* Knight = nullptr;
    UClass* Golem = nullptr;
    UClass* KnightHurtBox = nullptr;
    UClass* GolemHurtBox = nullptr;
    UClass* Sweep = nullptr;
    UClass* Strike = nullptr;
    UClass* Shield = nullptr;
    UClass* Axe = nullptr;
    UClass* Director = nullptr;
    // The director's state, script variables of its class: the collector sees them, so a fallen fighter's entry
    // reads as null once its hurt box is collected.
    FProperty* DirectorFighters = nullptr;
    FProperty* DirectorNextActionTimes = nullptr;
    // The time at which each fighter lets go of a held button; 0 while none is held.
    FProperty* DirectorReleaseTimes = nullptr;
};

const FArenaClasses& Classes()
{
    static const FArenaClasses C = []
    {
        FArenaClasses Out;
        Out.Heroes = HeroesTeam();
        Out.Monsters = MonstersTeam();
        const FKnightAttacks& Knight = KnightAttacks();
        Out.Sweep = Knight.Sweep;
        Out.Strike = Knight.Strike;
        Out.Shield = Knight.Shield;
        Out.Axe = Knight.Axe;
        // Both fall for good: their hurt boxes take their owners with them.
        Out.KnightHurtBox = MakeHurtBox({TEXT("BP_KnightHurtBox"), Out.Heroes, 120.f, 40.f, TEXT("Play_Knight_Hurt")});
        Out.GolemHurtBox = MakeHurtBox({TEXT("BP_GolemHurtBox"), Out.Monsters, 160.f, 20.f, TEXT("Play_Golem_Hurt")});

        // The fighters: their four actions are slots of their action managers, and the anim driver plays them.
        const TArray<FAttackCreationDataGroup> Slots = {
            MakeSlot({.Type = EActionType::AT_AttackSweep, .Box = Out.Sweep, .Cooldown = 0.4f}),
            MakeSlot({.Type = EActionType::AT_AttackFocus,
                      .Box = Out.Strike,
                      .Cooldown = 1.5f,
                      .MaxCharge = 1.f,
                      .ChargedDamage = 2.f}),
            MakeSlot(
                {.Type = EActionType::AT_AttackSpell, .Box = Out.Axe, .Cooldown = 3.f, .Offset = FVector(40, 0, 0)}),
            MakeSlot({.Type = EActionType::AT_Block, .Box = Out.Shield, .Cooldown = 1.f, .bAttached = true}),
        };
        auto Fighter = [&](const TCHAR* Name, UClass* Parent, UClass* HurtBoxClass)
        { return FighterBuilder(Name, Parent, HurtBoxClass, Slots); };
        Out.Knight =
            Fighter(TEXT("BP_ArenaKnight"), ABasicPlayer::StaticClass(), Out.KnightHurtBox)
                .Construction(
                    [](ABasicPlayer* Self) {
                        Self->CreateDefaultSubobject<UCollector>(TEXT("Collector"))->AttachTo(Self->GetRootComponent());
                    })
                .Default(TEXT("CharacterType"), ECharacterType::Knight)
                .Build();
        // The Golem runs under an AI controller with the enemies' blackboard; its tree starts, though the director
        // still does its thinking.
        UBlackboardData* Blackboard = MakeEnemyBlackboard(TEXT("BB_Enemy"), false);
        UBehaviorTree* Tree = MakeEnemyTree(TEXT("BT_Golem"), Blackboard);
        FScriptClassBuilder Golem = Fighter(TEXT("BP_ArenaGolem"), ABasicEnemy::StaticClass(), Out.GolemHurtBox);
        Out.Golem = UnderAI(Golem, AAIController::StaticClass(), Tree, Blackboard).Build();

        Out.Director = FScriptClassBuilder(TEXT("BP_ArenaDirector"), AActor::StaticClass())
                           .Variable<TArray<ABaseHurtBox*>>(TEXT("Fighters"))
                           .Variable<TArray<float>>(TEXT("NextActionTimes"))
                           .Variable<TArray<float>>(TEXT("ReleaseTimes"))
                           .Construction([](AActor* Self) { Self->PrimaryActorTick.bCanEverTick = true; })
                           .Override(TEXT("ReceiveTick"),
                                     [](AActor* Self, float DeltaSeconds) { DirectFighters(Self, DeltaSeconds); })
                           .Build();
        Out.DirectorFighters = Out.Director->FindPropertyByName(FName(TEXT("Fighters")));
        Out.DirectorNextActionTimes = Out.Director->FindPropertyByName(FName(TEXT("NextActionTimes")));
        Out.DirectorReleaseTimes = Out.Director->FindPropertyByName(FName(TEXT("ReleaseTimes")));
        return Out;
    }();
    return C;
}

void DirectFighters(AActor* Director, float DeltaSeconds)
{
    (void)DeltaSeconds;
    UWorld* World = Director->GetWorld();
    if (!World)
        return;
    const FArenaClasses& C = Classes();
    // The schedule: each fighter's hurt box, the time of its next action and of its held button's release.
    UObject* Self = Director;
    TArray<ABaseHurtBox*>& Fighters = *C.DirectorFighters->ContainerPtrToValuePtr<TArray<ABaseHurtBox*>>(Self);
    TArray<float>& NextActionTimes = *C.DirectorNextActionTimes->ContainerPtrToValuePtr<TArray<float>>(Self);
    TArray<float>& ReleaseTimes = *C.DirectorReleaseTimes->ContainerPtrToValuePtr<TArray<float>>(Self);
    if (Fighters.IsEmpty())
        for (TActorIterator<ABaseDamageableCharacter> It(World); It; ++It)
            if (It->HurtBox)
            {
                Fighters.Add(It->HurtBox);
                NextActionTimes.Add(0.5f + 0.5f * FMath::FRand());
                ReleaseTimes.Add(0.f);
            }
    const float Now = World->GetTimeSeconds();
    for (int32 Index = 0; Index < Fighters.Num() && Index < NextActionTimes.Num() && Index < ReleaseTimes.Num();
         ++Index)
    {
        // A fallen fighter stays in the schedule; its entry is null once its hurt box has been collected.
        ABaseHurtBox* Box = Fighters[Index];
        if (!IsValid(Box) || Box->Dead)
            continue;
        ABaseDamageableCharacter* Fighter =
            IsValid(Box->HitBoxOwner) ? Cast<ABaseDamageableCharacter>(Box->HitBoxOwner) : nullptr;
        UActionManager* Manager = Fighter ? Fighter->ActionManager : nullptr;
        if (!Manager)
            continue;
        // A fighter a local player plays is played on that player's pad: its controller hears the input in the
        // next frame's input pass and passes it to the action manager. Hands made afresh each frame send the stick
        // every frame.
        const APlayerController* Controller = Cast<APlayerController>(Fighter->GetController());
        ULocalPlayer* Pad = Controller ? Controller->GetLocalPlayer() : nullptr;
        FBotHands Hands = Pad ? FBotHands(Pad) : FBotHands(Manager);
        // The stick: fighters close in, through their action managers, which refuse to move them while they act.
        FVector Stick = FVector::ZeroVector;
        for (ABaseHurtBox* Other : Fighters)
            if (Other != Box && IsValid(Other) && IsValid(Other->HitBoxOwner))
            {
                FVector Towards = Other->HitBoxOwner->GetActorLocation() - Fighter->GetActorLocation();
                Towards.Z = 0.f;
                if (Towards.Size() > 130.f)
                    Stick += Towards.GetSafeNormal();
                Fighter->SetActorRotation(Towards.Rotation());
            }
        // A pad's stick stays where it was put, so it is let go once the fighters are close; a manager's is pushed
        // only while they are apart. There is no camera in the arena: forward is the world's X.
        Hands.SetStick(Stick.X, Stick.Y);
        // A held button is let go when its time comes.
        if (ReleaseTimes[Index] > 0.f && Now >= ReleaseTimes[Index])
        {
            ReleaseTimes[Index] = 0.f;
            Hands.Press(EActionType::AT_AttackFocus, false);
        }
        if (Now < NextActionTimes[Index] || !Box->Can_Attack() || !Manager->CanAttack())
            continue;
        // Four ways to act, chosen by the game's random seam: a sweep, a charged strike, the shield or a throw.
        static const EActionType Choices[] = {EActionType::AT_AttackSweep, EActionType::AT_AttackFocus,
                                              EActionType::AT_AttackSpell, EActionType::AT_Block};
        const EActionType Choice = Choices[FMath::Rand() % 4];
        Hands.Press(Choice, true);
        if (Choice == EActionType::AT_AttackFocus)
            // The strike charges while its button is held, up to the anim driver's wind-up.
            ReleaseTimes[Index] = Now + FMath::FRand();
        else
            Hands.Press(Choice, false);
        NextActionTimes[Index] = Now + 0.5f + FMath::FRand();
    }
}

void BuildArena(UWorld* World)
{
    const FArenaClasses& C = Classes();
    if (AWorldSettings* Settings = World->GetWorldSettings())
    {
        Settings->bHasGroundPlane = true;
        Settings->GroundPlaneZ = 0.f;
    }
    struct FSide
    {
        const TCHAR* Name;
        UClass* Class;
        FVector Location;
        FRotator Rotation;
    };
    // Each makes its hurt box when play begins.
    const FSide Sides[] = {
        {TEXT("Knight"), C.Knight, FVector(-60, 0, 90), FRotator(0, 0, 0)},
        {TEXT("Golem"), C.Golem, FVector(60, 0, 90), FRotator(0, 180, 0)},
    };
    for (const FSide& Side : Sides)
    {
        FActorSpawnParameters Params;
        Params.Name = FName(Side.Name);
        World->SpawnActor<AActor>(Side.Class, Side.Location, Side.Rotation, Params);
    }
    World->SpawnActor<AActor>(C.Director, FVector::ZeroVector, FRotator::ZeroRotator);
}

const TCHAR* const ArenaGameModeName = TEXT("BP_ArenaGameMode");
} // namespace

FMapDefinition SkarnholdContent::ArenaMap()
{
    return {FName(TEXT("Arena")), TEXT("Knight against Golem, directed by the seeded random seam"), &BuildArena,
            ArenaGameModeName};
}

UClass* SkarnholdContent::ArenaGameMode()
{
    static UClass* const Class = MakePlayersGameMode(ArenaGameModeName, ADuelGameMode::StaticClass());
    return Class;
}
