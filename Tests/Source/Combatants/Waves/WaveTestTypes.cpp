/*
 * Builds the enemies, waves and generators the wave tests run, and records when enemies arrive.
 * SetUp makes two script enemy classes whose begin-play override appends to the static Arrivals,
 * stamped with the static Frame. Frames raises that counter with each step of the world, so tests
 * must advance time through it for the stamps to be right. ArrivalFrames then sums the record up
 * by frame.
 */
#include "Source/Combatants/Waves/WaveTestTypes.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BlackboardData.h"
#include "Enemies/EnemyAI.h"
#include "Engine/Engine.h"

std::vector<WaveFixture::FArrival> WaveFixture::Arrivals;
int32 WaveFixture::Frame = 0;

void WaveFixture::SetUp()
{
    CharacterFixture::SetUp();
    // With a collection every frame, an object that nothing references is lost within a step, so a
    // missing reference shows up quickly.
    GEngine->bCollectGarbageEveryFrame = true;
    Arrivals.clear();
    Frame = 0;
    Board = SkarnholdContent::MakeEnemyBlackboard(TEXT("BB_Wave"), false);
    Tree = SkarnholdContent::MakeEnemyTree(TEXT("BT_Wave"), Board);
    auto Note = [](ABasicEnemy* Self) { Arrivals.push_back({Frame, Self->GetActorLocation(), Self}); };
    // The assets are held by the class defaults only.
    FScriptClassBuilder Enemy(TEXT("BP_WaveEnemy"), EnemyClass);
    AIEnemy = SkarnholdContent::UnderAI(Enemy, AAIController::StaticClass(), Tree, Board)
                  .Default(TEXT("AggroDistance"), 750.f)
                  .Override(TEXT("ReceiveBeginPlay"), Note)
                  .Build();
    PlainEnemy =
        FScriptClassBuilder(TEXT("BP_PlainWaveEnemy"), EnemyClass).Override(TEXT("ReceiveBeginPlay"), Note).Build();
}

FSpawnData WaveFixture::EntryOf(UClass* Class, float Count, float NextSpawnDelay, float Additional)
{
    FSpawnData Entry;
    Entry.SpawnPawn = Class;
    Entry.Count = Count;
    Entry.NextSpawnDelay = NextSpawnDelay;
    Entry.AdditionalSpawnsPerWave = Additional;
    return Entry;
}

FWave WaveFixture::WaveOf(std::vector<FSpawnData> Entries, float KillShare, float CompleteDelay, float SpawnDelay,
                          int32 MaxAtOnce)
{
    FWave Wave;
    for (const FSpawnData& Entry : Entries)
        Wave.SpawnList.Add(Entry);
    Wave.KillCompletionPercentage = KillShare;
    Wave.WaveCompleteDelay = CompleteDelay;
    Wave.WaveSpawnDelay = SpawnDelay;
    Wave.MaxEnemiesAtOnce = MaxAtOnce;
    return Wave;
}

FWave WaveFixture::MarkerWave(float SpawnDelay)
{
    return WaveOf({}, 0.f, 0.f, SpawnDelay);
}

AEnemyWaveGenerator* WaveFixture::SpawnGenerator(std::function<void(AEnemyWaveGenerator*)> Configure, const FVector& At)
{
    // The counter runs on across tests, so each generator class gets a name of its own:
    // BP_Waves_0, BP_Waves_1 and so on.
    static int32 Made = 0;
    UClass* Class =
        FScriptClassBuilder(FString::Printf(TEXT("BP_Waves_%d"), Made++), AEnemyWaveGenerator::StaticClass())
            .Defaults([Configure](AEnemyWaveGenerator* Defaults) { Configure(Defaults); })
            .Build();
    return World->SpawnActor<AEnemyWaveGenerator>(Class, At, FRotator::ZeroRotator);
}

void WaveFixture::Frames(int32 Count, float Delta)
{
    for (int32 i = 0; i < Count; ++i)
    {
        // Raised before the step, so arrivals during the first step count as frame 1 and those
        // before any step as frame 0.
        ++Frame;
        Step(1, Delta);
    }
}

std::vector<std::pair<int32, int32>> WaveFixture::ArrivalFrames() const
{
    std::vector<std::pair<int32, int32>> Out;
    for (const FArrival& A : Arrivals)
    {
        // Arrivals are recorded in frame order, so comparing with the last group is enough: frames
        // 1, 1, 3 give {1, 2}, {3, 1}. Frames without arrivals are left out.
        if (Out.empty() || Out.back().first != A.Frame)
            Out.push_back({A.Frame, 0});
        ++Out.back().second;
    }
    return Out;
}

void WaveFixture::Kill(AEnemyWaveGenerator* Generator, int32 Count)
{
    for (ABasicEnemy* Enemy : Generator->SpawnedEnemies)
        if (Count > 0 && IsValid(Enemy) && !Enemy->IsActorBeingDestroyed())
        {
            Enemy->Destroy();
            --Count;
        }
}
