#include "MatchRules.h"

#include "Combat/BaseHurtBox.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Engine/World.h"

void AWatchfulGameMode::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void FActorWatch::Begin(UWorld* World, std::function<void(AActor*)> Meet)
{
    if (!World)
        return;
    for (AActor* Actor : TArray<AActor*>(World->GetActorList()))
        if (IsValid(Actor))
            Meet(Actor);
    SpawnHandle = World->AddOnActorSpawnedHandler(UWorld::FOnActorSpawned::FDelegate::CreateLambda(std::move(Meet)));
}

void FActorWatch::End(UWorld* World)
{
    if (World)
        World->RemoveOnActorSpawnedHandler(SpawnHandle);
    SpawnHandle.Reset();
}

void AWatchfulGameMode::BeginPlay()
{
    Super::BeginPlay();
    Watch.Begin(GetWorld(), [this](AActor* Actor) { Meet(Actor); });
}

void AWatchfulGameMode::EndPlay(EEndPlayReason EndPlayReason)
{
    Watch.End(GetWorld());
    Super::EndPlay(EndPlayReason);
}

void AWatchfulGameMode::Meet(AActor* Actor)
{
    (void)Actor;
}

void ADuelGameMode::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Fighters), CPF_Transient);
}

void ADuelGameMode::Meet(AActor* Actor)
{
    if (ABaseHurtBox* Box = Cast<ABaseHurtBox>(Actor); Box && !Fighters.Contains(Box))
        Fighters.Add(Box);
}

bool ADuelGameMode::ReadyToEndMatch_Implementation()
{
    if (Fighters.Num() < 2)
        return false;
    const ABaseHurtBox* Standing = nullptr;
    int32 NumStanding = 0;
    for (const ABaseHurtBox* Box : Fighters)
        if (IsValid(Box) && !Box->Dead)
        {
            Standing = Box;
            ++NumStanding;
        }
    if (NumStanding > 1)
        return false;
    const AActor* Winner = Standing ? Standing->HitBoxOwner : nullptr;
    MatchOutcome =
        FString::Printf(TEXT("%s wins"), Winner ? *Winner->GetName() : (Standing ? TEXT("someone") : TEXT("nobody")));
    return true;
}

void AWaveLevelGameMode::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Party), CPF_Transient).Property(REFLECT_MEMBER(Generators), CPF_Transient);
}

void AWaveLevelGameMode::BeginPlay()
{
    Super::BeginPlay();
    Watch.Begin(GetWorld(), [this](AActor* Actor) { Meet(Actor); });
}

void AWaveLevelGameMode::EndPlay(EEndPlayReason EndPlayReason)
{
    Watch.End(GetWorld());
    Super::EndPlay(EndPlayReason);
}

void AWaveLevelGameMode::Meet(AActor* Actor)
{
    if (ABasicPlayer* Player = Cast<ABasicPlayer>(Actor))
    {
        if (!Party.Contains(Player))
            Party.Add(Player);
    }
    else if (AEnemyWaveGenerator* Generator = Cast<AEnemyWaveGenerator>(Actor);
             Generator && !Generators.Contains(Generator))
        Generators.Add(Generator);
}

bool AWaveLevelGameMode::ReadyToEndMatch_Implementation()
{
    // Down for good or gone, every one of them: no player can act any more.
    bool bPartyDown = !Party.IsEmpty();
    for (const ABasicPlayer* Player : Party)
        if (IsValid(Player) && !Player->IsDownForGood())
            bPartyDown = false;
    if (bPartyDown)
    {
        MatchOutcome = TEXT("every player is down");
        return true;
    }
    bool bWavesDone = !Generators.IsEmpty();
    for (const AEnemyWaveGenerator* Generator : Generators)
        if (IsValid(Generator) && !Generator->IsGenerationComplete())
            bWavesDone = false;
    if (bWavesDone)
        MatchOutcome = TEXT("the waves are done");
    return bWavesDone;
}
