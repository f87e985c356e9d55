#include "Combatants/Waves/EnemyWaveGenerator.h"

#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Flow/MissionSequenceController.h"

#include <cstdint>

namespace
{
const FName AggroDistanceKey(TEXT("AggroDistance"));
// The game's draws are scaled by this, the float nearest to 1/32767, as the C library's rand() was.
constexpr float RandUnit = 1.0f / 32767.0f;
// The radius within which enemies sent to the move destination stop.
constexpr float MoveAcceptanceRadius = 100.0f;

float DrawUnit()
{
    return static_cast<float>(FMath::Rand()) * RandUnit;
}

bool IsLiveActor(const AActor* Actor)
{
    return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

// Whether an entry that has spawned Spawned of Target is done. A target that is not a number, or one so large that
// the count no longer grows, counts as reached, so no entry can hold a tick for ever.
bool EntryDone(float Spawned, float Target)
{
    return !(Spawned < Target) || Spawned + 1.f == Spawned;
}
} // namespace

void FSpawnData::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(SpawnPawn), EditRW)
        .Property(REFLECT_FIELD(NextSpawnDelay), EditRW)
        .Property(REFLECT_FIELD(Count), EditRW)
        .Property(REFLECT_FIELD(AdditionalSpawnsPerWave), EditRW);
}

void FWave::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(WaveCompleteDelay), EditRW)
        .Property(REFLECT_FIELD(WaveSpawnDelay), EditRW)
        .Property(REFLECT_FIELD(KillCompletionPercentage), EditRW)
        .Property(REFLECT_FIELD(MaxEnemiesAtOnce), EditRW)
        .Property(REFLECT_FIELD(SpawnList), EditRW)
        .Property(REFLECT_FIELD(WaveGenerator), CPF_Transient);
}

void AEnemyWaveGenerator::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(InitialWaveDelay), EditRW)
        .Property(REFLECT_MEMBER(WaveListRepeatDelay), EditRW)
        .Property(REFLECT_MEMBER(SpawnRadius), EditRW)
        .Property(REFLECT_MEMBER(EnemyVisionRadius), EditRW)
        .Property(REFLECT_MEMBER(EnemyMoveDestination), EditRW)
        .Property(REFLECT_MEMBER(MoveDestinationRadius), EditRW)
        .Property(REFLECT_MEMBER(WaveList), EditRW)
        .Property(REFLECT_MEMBER(ProgressMissionSequence), EditRW)
        .Property(REFLECT_MEMBER(WaveListRepeatCount), EditRW)
        .Property(REFLECT_MEMBER(SpawnArea), CPF_Transient | CPF_InstancedReference)
        .Property(REFLECT_MEMBER(SpawnedEnemies), CPF_Transient);
}

// ---- The wave

float FWave::TotalToSpawn() const
{
    float Total = 0.f;
    for (const FSpawnData& Entry : SpawnList)
        Total += Entry.TargetCount(TimesStarted);
    return Total;
}

void FWave::Tick(float DeltaTime)
{
    if (!Started || Finished)
        return;
    if (SpawnEntryIndex >= SpawnList.Num())
    {
        CompleteCountdown -= DeltaTime;
        CheckCompletion();
        return;
    }
    SpawnCountdown -= DeltaTime;
    if (SpawnCountdown <= 0.f)
        SpawnEnemies();
}

void FWave::SpawnEnemies()
{
    AEnemyWaveGenerator* const Generator = WaveGenerator;
    if (!IsValid(Generator))
        return;
    // Where this wave sits in its generator's list: a spawned enemy's begin play may change the list, and a wave
    // that has been moved or dropped must not go on.
    const std::uintptr_t Self = reinterpret_cast<std::uintptr_t>(this);
    const std::uintptr_t First = reinterpret_cast<std::uintptr_t>(Generator->WaveList.GetData());
    const int32 Slot = Self >= First && Self < First + Generator->WaveList.Num() * sizeof(FWave)
                           ? static_cast<int32>((Self - First) / sizeof(FWave))
                           : INDEX_NONE;
    auto StillInPlace = [Generator, Slot, this]()
    { return Slot == INDEX_NONE || (Generator->WaveList.IsValidIndex(Slot) && &Generator->WaveList[Slot] == this); };
    while (Generator->SpawnedEnemies.Num() < MaxEnemiesAtOnce && SpawnEntryIndex < SpawnList.Num() &&
           SpawnCountdown <= 0.f)
    {
        // A copy: the spawn runs the enemy's begin play, which may change the lists.
        const FSpawnData Entry = SpawnList[SpawnEntryIndex];
        if (EntryDone(SpawnedFromEntry, Entry.TargetCount(TimesStarted)))
        {
            SpawnedFromEntry = 0.f;
            ++SpawnEntryIndex;
            continue;
        }
        // The attempt is counted before the spawn, so a copy of the wave made meanwhile is up to date; a failed
        // spawn counts too, so a bad class cannot stall the wave.
        SpawnCountdown = Entry.NextSpawnDelay;
        SpawnedFromEntry += 1.f;
        Generator->SpawnEnemy(Entry);
        if (!StillInPlace())
            return;
    }
}

void FWave::CheckCompletion()
{
    const float Total = TotalToSpawn();
    const int32 Alive = IsValid(WaveGenerator) ? WaveGenerator->SpawnedEnemies.Num() : 0;
    bool bDone = KillCompletionPercentage == 0.f && WaveCompleteDelay == 0.f;
    if (!bDone)
    {
        // None alive is no share at all, even of a wave that spawns none.
        const double AliveShare = Alive == 0 ? 0.0 : static_cast<double>(Alive) / static_cast<double>(Total);
        bDone = AliveShare <= 1.0 - static_cast<double>(KillCompletionPercentage);
    }
    if (CompleteCountdown < 0.f && WaveCompleteDelay > 0.f)
        bDone = true;
    if (bDone)
    {
        Finished = true;
        SpawnEntryIndex = 0;
    }
}

// ---- The generator

AEnemyWaveGenerator::AEnemyWaveGenerator()
{
    SpawnArea = CreateDefaultSubobject<USphereComponent>(TEXT("SpawnRadius"));
    RootComponent = SpawnArea;
    SpawnArea->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    SpawnArea->SphereRadius = 40.0f;
    PrimaryActorTick.bCanEverTick = true;
}

void AEnemyWaveGenerator::PostLoad()
{
    Super::PostLoad();
    // Shows the spawn disc in the editor.
    ShowSpawnRadius();
}

void AEnemyWaveGenerator::BeginPlay()
{
    Super::BeginPlay();
    WaveCountdown = InitialWaveDelay;
    ShowSpawnRadius();
}

void AEnemyWaveGenerator::ShowSpawnRadius()
{
    if (!SpawnArea)
        return;
    if (FMath::IsFinite(SpawnRadius))
        SpawnArea->SphereRadius = SpawnRadius;
    else
    {
        // The disc the enemies will come from: its centre.
        WarnUnusableSpawnRadius();
        SpawnArea->SphereRadius = 0.f;
    }
}

void AEnemyWaveGenerator::WarnUnusableSpawnRadius() const
{
    if (bWarnedSpawnRadius)
        return;
    bWarnedSpawnRadius = true;
    if (GEngine)
        GEngine->AddOnScreenDebugMessage(
            -1, 5.f, FColor::Red,
            FString::Printf(TEXT("%s: a SpawnRadius of %f cannot be used; its enemies appear at its centre"),
                            *GetName(), static_cast<double>(SpawnRadius)));
}

void AEnemyWaveGenerator::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
    Super::TickActor(DeltaTime, TickType, ThisTickFunction);
    if (TickType != LEVELTICK_All || !IsLiveActor(this))
        return;
    WaveCountdown -= DeltaTime;
    if (WaveCountdown > 0.f || WaveList.Num() == 0)
        return;
    if (CurrentWaveIndex >= WaveList.Num())
        EndOfWaveList(); // the list was shortened under the cursor
    else
    {
        FWave& Wave = WaveList[CurrentWaveIndex];
        if (!Wave.Started)
        {
            // The spawn countdown keeps its value, never above 0 here: the first enemy comes next tick.
            ++Wave.TimesStarted;
            Wave.WaveGenerator = this;
            Wave.SpawnedFromEntry = 0.f;
            Wave.SpawnEntryIndex = 0;
            Wave.Started = true;
            Wave.Finished = false;
            Wave.CompleteCountdown = Wave.WaveCompleteDelay;
            OnWaveStarted.Broadcast(this, CurrentWaveIndex);
        }
        else
            Wave.Tick(DeltaTime);
        if (CurrentWaveIndex < WaveList.Num() && WaveList[CurrentWaveIndex].Finished)
        {
            OnWaveCompleted.Broadcast(this, CurrentWaveIndex);
            NextWave();
        }
    }
    PruneSpawnedEnemies();
}

void AEnemyWaveGenerator::NextWave()
{
    WaveCountdown = WaveList.IsValidIndex(CurrentWaveIndex) ? WaveList[CurrentWaveIndex].WaveSpawnDelay : 0.f;
    ++CurrentWaveIndex;
    if (CurrentWaveIndex >= WaveList.Num())
        EndOfWaveList();
}

void AEnemyWaveGenerator::EndOfWaveList()
{
    ++CompletedPasses;
    CurrentWaveIndex = 0;
    WaveCountdown += WaveListRepeatDelay;
    if (WaveListRepeatCount != 0 && CompletedPasses == WaveListRepeatCount)
    {
        GenerationComplete();
        CompletedPasses = 0;
        return;
    }
    // Another pass; TimesStarted stays, so each entry spawns more.
    for (FWave& Wave : WaveList)
    {
        Wave.Started = false;
        Wave.Finished = false;
    }
}

void AEnemyWaveGenerator::GenerationComplete()
{
    SetActorEnableCollision(false);
    PrimaryActorTick.SetTickFunctionEnable(false);
    for (UActorComponent* Component : TArray<UActorComponent*>(GetOwnedComponents()))
        if (IsValid(Component))
        {
            Component->PrimaryComponentTick.SetTickFunctionEnable(false);
            Component->SetComponentTickEnabled(false);
        }
    bGenerationComplete = true;
    OnLastWaveDone.Broadcast(this);
    if (ProgressMissionSequence)
        if (UMissionSequenceController* Controller = FindComponentByClass<UMissionSequenceController>())
            Controller->ProgressSequence();
}

void AEnemyWaveGenerator::PruneSpawnedEnemies()
{
    for (int32 i = SpawnedEnemies.Num() - 1; i >= 0; --i)
        if (!IsLiveActor(SpawnedEnemies[i]))
            SpawnedEnemies.RemoveAt(i);
}

FVector AEnemyWaveGenerator::GetSpawnLocation() const
{
    const USceneComponent* Root = GetRootComponent();
    const FVector Centre = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
    // Both draws are made whatever the radius, so a radius that cannot be used moves no later draw.
    const float Distance = DrawUnit() * SpawnRadius;
    const float Angle = DrawUnit() * 360.0f;
    FVector Location = Centre + FVector(0.f, Distance, 0.f).RotateAngleAxis(Angle, FVector(0.f, 0.f, 1.f));
    Location.Z += 100.0f;
    // A radius that is not a number, infinite, or so large that the point leaves the float range, puts the enemy
    // nowhere: it comes at the centre instead.
    if (Location.ContainsNaN())
    {
        WarnUnusableSpawnRadius();
        Location = Centre + FVector(0.f, 0.f, 100.0f);
    }
    return Location;
}

ABasicEnemy* AEnemyWaveGenerator::SpawnEnemy(const FSpawnData& Entry)
{
    const FVector Location = GetSpawnLocation();
    UWorld* const World = GetWorld();
    UClass* const Class = Entry.SpawnPawn.Get();
    if (!Class || !World)
        return nullptr;
    FActorSpawnParameters Params;
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
    Params.bNoFail = true;
    ABasicEnemy* const Enemy = World->SpawnActor<ABasicEnemy>(Class, Location, FRotator::ZeroRotator, Params);
    if (!IsLiveActor(Enemy))
        return nullptr;
    SpawnedEnemies.Add(Enemy);
    if (IsValid(Enemy->ChargerBlackboard) && EnemyVisionRadius != 0.f)
        Enemy->ChargerBlackboard->SetValueAsFloat(AggroDistanceKey, EnemyVisionRadius);
    if (IsLiveActor(EnemyMoveDestination))
        if (AAIController* AI = Cast<AAIController>(Enemy->GetController()))
        {
            const float R = MoveDestinationRadius;
            const float R1 = DrawUnit();
            const float R2 = DrawUnit();
            const USceneComponent* DestinationRoot = EnemyMoveDestination->GetRootComponent();
            const FVector Destination = DestinationRoot ? DestinationRoot->GetComponentLocation() : FVector::ZeroVector;
            AI->MoveToLocation(
                FVector(Destination.X + R2 * 2.f * R - R, Destination.Y + R1 * 2.f * R - R, Destination.Z),
                MoveAcceptanceRadius);
        }
    return Enemy;
}
