// The map "Arena": two fighters and a director that plays the part of the level script, starting their
// actions on a schedule drawn from the game's random seam. Everything here is content: script classes of the
// game's classes with their defaults, and one map function.
#include "SkarnholdContent.h"

#include "AkAudioEvent.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Components/SphereComponent.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"

namespace
{
void DirectFighters(AActor* Director);

struct FArenaClasses
{
    UClass* Heroes = nullptr;
    UClass* Monsters = nullptr;
    UClass* Fighter = nullptr;
    UClass* KnightHurtBox = nullptr;
    UClass* GolemHurtBox = nullptr;
    UClass* Sweep = nullptr;
    UClass* Strike = nullptr;
    UClass* Director = nullptr;
};

template <typename T> void AddSphere(T* Self, float Radius)
{
    USphereComponent* Sphere = Self->template CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
    Sphere->SetSphereRadius(Radius, false);
    Self->SetRootComponent(Sphere);
}

FAttackCreationDataGroup GroupOf(EActionType Type, UClass* Box, float Cooldown, float MaxCharge, FAttackScalars Charged)
{
    FAttackCreationDataGroup Group;
    Group.ActionType = Type;
    Group.Cooldown = Cooldown;
    Group.MaxChargeTime = MaxCharge;
    FAttackCreationData Entry;
    Entry.LookupClass = Box;
    Entry.ChargedParameters = Charged;
    Entry.ShouldAttemptSnap = true;
    Entry.LocalCreationOffset = FVector(80, 0, 0);
    Group.AttackCreationData.Add(Entry);
    return Group;
}

const FArenaClasses& Classes()
{
    static const FArenaClasses C = []
    {
        FArenaClasses Out;
        Out.Heroes = FScriptClassBuilder(TEXT("BP_TeamHeroes"), UBaseTeam::StaticClass()).Build();
        Out.Monsters = FScriptClassBuilder(TEXT("BP_TeamMonsters"), UBaseTeam::StaticClass()).Build();
        Out.Fighter =
            FScriptClassBuilder(TEXT("BP_ArenaFighter"), AActor::StaticClass())
                .Construction([](AActor* Self)
                              { Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); })
                .Build();
        auto HurtBox = [&](const TCHAR* Name, UClass* Team, float Health, float Block)
        {
            return FScriptClassBuilder(Name, ABaseHurtBox::StaticClass())
                .Construction([](ABaseHurtBox* Self) { AddSphere(Self, 60.f); })
                .Default(TEXT("HurtBoxTeam"), Team)
                .Default(TEXT("HurtBoxStats.HealthJuice.Max"), Health)
                .Default(TEXT("HurtBoxStats.HealthJuice.Current"), Health)
                .Default(TEXT("HurtBoxStats.HealthJuice.RegenRate"), 2.f)
                .Default(TEXT("HurtBoxStats.BlockJuice.Max"), Block)
                .Default(TEXT("HurtBoxStats.BlockJuice.Current"), Block)
                .Default(TEXT("HurtBoxStats.BlockJuice.RegenRate"), 5.f)
                .Default(TEXT("HurtBoxStats.MaxPerfectBlockTime"), 0.2f)
                .Build();
        };
        Out.KnightHurtBox = HurtBox(TEXT("BP_KnightHurtBox"), Out.Heroes, 120.f, 40.f);
        Out.GolemHurtBox = HurtBox(TEXT("BP_GolemHurtBox"), Out.Monsters, 160.f, 20.f);
        auto AttackBox = [&](const TCHAR* Name, float Damage, float BlockDamage)
        {
            const TArray<TSubclassOf<UBaseTeam>> Targets{Out.Heroes, Out.Monsters};
            return FScriptClassBuilder(Name, ABaseAttackBox::StaticClass())
                .Construction([](ABaseAttackBox* Self) { AddSphere(Self, 70.f); })
                .Defaults([Targets](ABaseAttackBox* Defaults) { Defaults->AttackBoxTargetTeams = Targets; })
                .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::Timer)
                .Default(TEXT("DestroyTimer"), 0.25f)
                .Default(TEXT("MaximumHitsPerHurtBox"), 1)
                .Default(TEXT("DamageToHealthJuice"), Damage)
                .Default(TEXT("DamageToBlockJuice"), BlockDamage)
                .Build();
        };
        Out.Sweep = AttackBox(TEXT("BP_Sweep"), 12.f, 8.f);
        Out.Strike = AttackBox(TEXT("BP_ChargedStrike"), 20.f, 15.f);
        Out.Director = FScriptClassBuilder(TEXT("BP_ArenaDirector"), AActor::StaticClass())
                           .Construction([](AActor* Self) { Self->PrimaryActorTick.bCanEverTick = true; })
                           .Override(TEXT("ReceiveTick"), [](AActor* Self, float) { DirectFighters(Self); })
                           .Build();
        return Out;
    }();
    return C;
}
} // namespace

namespace
{
// The director's schedule for one fighter.
struct FFighterPlan
{
    ABaseHurtBox* HurtBox = nullptr;
    float NextActionTime = 0.f;
    float BlockEndsAt = -1.f;
};

// One director per world: it stands in for the level script until characters and AI exist.
TMap<UWorld*, TArray<FFighterPlan>>& Plans()
{
    static auto* Instance = new TMap<UWorld*, TArray<FFighterPlan>>();
    return *Instance;
}

void DirectFighters(AActor* Director)
{
    UWorld* World = Director->GetWorld();
    if (!World)
        return;
    const FArenaClasses& C = Classes();
    TArray<FFighterPlan>& Fighters = Plans().FindOrAdd(World);
    if (Fighters.IsEmpty())
        for (TActorIterator<ABaseHurtBox> It(World); It; ++It)
            Fighters.Add({*It, 0.5f + 0.5f * FMath::FRand(), -1.f});
    const float Now = World->GetTimeSeconds();
    for (FFighterPlan& Plan : Fighters)
    {
        ABaseHurtBox* Box = Plan.HurtBox;
        if (!IsValid(Box) || Box->Dead)
            continue;
        if (Plan.BlockEndsAt >= 0.f && Now >= Plan.BlockEndsAt)
        {
            Box->SetHitBoxType(EHitBoxType::DEF_Damageable);
            Plan.BlockEndsAt = -1.f;
        }
        if (Now < Plan.NextActionTime || Plan.BlockEndsAt >= 0.f)
            continue;
        // Three ways to act, chosen by the game's random seam: a quick sweep, a charged strike or a block.
        switch (FMath::Rand() % 3)
        {
        case 0:
            Box->StartAttacks(GroupOf(EActionType::AT_AttackSweep, C.Sweep, 0.4f, 0.f, FAttackScalars()), 0.f);
            break;
        case 1:
        {
            FAttackScalars Charged;
            Charged.DamageMultiplier = 2.f;
            Box->StartAttacks(GroupOf(EActionType::AT_AttackFocus, C.Strike, 1.5f, 1.f, Charged), FMath::FRand());
            break;
        }
        default:
            Box->SetHitBoxType(EHitBoxType::DEF_Block);
            Plan.BlockEndsAt = Now + 0.4f;
            break;
        }
        Plan.NextActionTime = Now + 0.5f + FMath::FRand();
    }
}

void BuildArena(UWorld* World)
{
    const FArenaClasses& C = Classes();
    Plans().Remove(World);
    struct FSide
    {
        const TCHAR* Name;
        UClass* HurtBox;
        FVector Location;
        FRotator Rotation;
        const TCHAR* HurtSound;
    };
    const FSide Sides[] = {
        {TEXT("Knight"), C.KnightHurtBox, FVector(-60, 0, 0), FRotator(0, 0, 0), TEXT("Play_Knight_Hurt")},
        {TEXT("Golem"), C.GolemHurtBox, FVector(60, 0, 0), FRotator(0, 180, 0), TEXT("Play_Golem_Hurt")},
    };
    for (const FSide& Side : Sides)
    {
        FActorSpawnParameters Params;
        Params.Name = FName(Side.Name);
        AActor* Fighter = World->SpawnActor<AActor>(C.Fighter, Side.Location, Side.Rotation, Params);
        // Hurt boxes are made at begin play in a character; here the map makes them at once.
        if (ABaseHurtBox* Box =
                ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Fighter, Side.HurtBox, EAttachLocation::SnapToTarget))
            Box->HurtSoundEvent = NewObject<UAkAudioEvent>(Box, nullptr, FName(Side.HurtSound));
    }
    World->SpawnActor<AActor>(C.Director, FVector::ZeroVector, FRotator::ZeroRotator);
}

FMapRegistrant GArena({FName(TEXT("Arena")), TEXT("Knight against Golem, directed by the seeded random seam"),
                       &BuildArena});
} // namespace
