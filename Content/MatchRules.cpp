/*
 * Decides when a map's play is over. An FActorWatch hands a game mode the actors already in the
 * world and then each one spawned, and Meet keeps those its rules need. The duel mode only looks
 * at its fighters when ReadyToEndMatch asks. The wave level mostly reacts: Meet subscribes to
 * players, generators and missions, their callbacks lead to Decide, and Decide records the first
 * outcome and starts the way back to the menu. Watching begins at begin play and must end at end
 * play, since the spawn handler holds a pointer to the game mode.
 */
#include "MatchRules.h"

#include "Combat/BaseHurtBox.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Engine/World.h"
#include "Flow/MatineeManager.h"
#include "Flow/MissionSequence.h"
#include "Matinee/MatineeActor.h"
#include "ReturnToMenu.h"
#include "UObject/UObjectIterator.h"

void AWatchfulGameMode::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void FActorWatch::Begin(UWorld* World, std::function<void(AActor*)> Meet)
{
    if (!World)
        return;
    // The loop runs over a copy of the list, so a Meet that adds or removes actors does not
    // disturb the iteration.
    for (AActor* Actor : TArray<AActor*>(World->GetActorList()))
        if (IsValid(Actor))
            Meet(Actor);
    // Meet is moved only here, after the loop has finished calling it; moved earlier, it would be
    // empty there.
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
    // A fighter listed twice would count as two standing and the duel would never end on it, so
    // duplicates are kept out.
    if (ABaseHurtBox* Box = Cast<ABaseHurtBox>(Actor); Box && !Fighters.Contains(Box))
        Fighters.Add(Box);
}

bool ADuelGameMode::ReadyToEndMatch_Implementation()
{
    // Counts the fighters ever seen, not those alive: with one fighter spawned so far, the duel
    // must not be won before an opponent arrives.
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
    // With three fighters and two dead, Standing is the third and its hit box owner gives the
    // name. If the last ones fall together Standing stays null and the text is "nobody wins"; a
    // survivor without an owner gives "someone wins".
    const AActor* Winner = Standing ? Standing->HitBoxOwner : nullptr;
    MatchOutcome =
        FString::Printf(TEXT("%s wins"), Winner ? *Winner->GetName() : (Standing ? TEXT("someone") : TEXT("nobody")));
    return true;
}

void AWaveLevelGameMode::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    // OnLastCinematicEnded is registered as a function because WatchLastSection binds it to a
    // dynamic delegate, which calls its target by reflected name.
    Class.Property(REFLECT_MEMBER(Party), CPF_Transient)
        .Property(REFLECT_MEMBER(Generators), CPF_Transient)
        .Property(REFLECT_MEMBER(Missions), CPF_Transient)
        .Property(REFLECT_MEMBER(MissionsPlayedOut), CPF_Transient)
        .Property(REFLECT_MEMBER(VictoryReturnDelay), EditRW)
        .Property(REFLECT_MEMBER(DefeatReturnDelay), EditRW)
        .Property(REFLECT_MEMBER(bVictory), CPF_Transient)
        .Function(REFLECT_MEMBER(OnLastCinematicEnded), {});
}

void AWaveLevelGameMode::BeginPlay()
{
    Super::BeginPlay();
    Watch.Begin(GetWorld(), [this](AActor* Actor) { Meet(Actor); });
}

void AWaveLevelGameMode::EndPlay(EEndPlayReason EndPlayReason)
{
    Watch.End(GetWorld());
    // The return timer must not fire into a game mode whose play has ended.
    if (UWorld* World = GetWorld())
        World->GetTimerManager().ClearTimer(ReturnTimer);
    Super::EndPlay(EndPlayReason);
}

// Each kind is checked against its list before subscribing. An actor met twice would otherwise be
// bound twice, and its callback would run twice per event.
void AWaveLevelGameMode::Meet(AActor* Actor)
{
    if (ABasicPlayer* Player = Cast<ABasicPlayer>(Actor))
    {
        if (Party.Contains(Player))
            return;
        Party.Add(Player);
        if (UResurrection* Resurrection = Player->FindComponentByClass<UResurrection>())
            Resurrection->OnDownForGood.AddUObject(this, &AWaveLevelGameMode::OnDownForGood);
    }
    else if (AEnemyWaveGenerator* Generator = Cast<AEnemyWaveGenerator>(Actor))
    {
        if (Generators.Contains(Generator))
            return;
        Generators.Add(Generator);
        Generator->OnLastWaveDone.AddUObject(this, &AWaveLevelGameMode::OnLastWaveDone);
    }
    else if (AMissionSequence* Sequence = Cast<AMissionSequence>(Actor))
    {
        if (Missions.Contains(Sequence))
            return;
        Missions.Add(Sequence);
        Sequence->OnSectionSwitched.AddUObject(this, &AWaveLevelGameMode::OnSectionSwitched);
        // A mission with one section (or none) never begins its last: it is in force from the start.
        if (Sequence->CurrentSection >= Sequence->MissionSections.Num() - 1)
            WatchLastSection(Sequence);
    }
}

void AWaveLevelGameMode::OnSectionSwitched(AMissionSequence* Sequence, int32 Index, bool bBegin)
{
    // Sections count from 0, so with three sections only the beginning of index 2 matters here.
    if (bBegin && Index == Sequence->MissionSections.Num() - 1)
        WatchLastSection(Sequence);
}

void AWaveLevelGameMode::WatchLastSection(AMissionSequence* Sequence)
{
    const FMissionSection* Last = Sequence->MissionSections.IsEmpty() ? nullptr : &Sequence->MissionSections.Last();
    const AMatineeActor* Cinematic = Last && IsValid(Last->TriggerMatinee) ? Last->TriggerMatinee : nullptr;
    bool bManaged = false;
    // The object iterator goes through the managers of all loaded worlds, so the world is compared
    // as well as the cinematic. The unique binding keeps one callback per manager even if the
    // section is watched again.
    if (Cinematic)
        for (TObjectIterator<UMatineeManager> It; It; ++It)
            if (IsValid(*It) && It->MatineeSequence == Cinematic && It->GetWorld() == GetWorld())
            {
                It->OnMatineeEnded.AddUniqueDynamic(this, &AWaveLevelGameMode::OnLastCinematicEnded);
                bManaged = true;
            }
    // Broadcast before its cinematic plays: one nobody manages is not waited for.
    if (!bManaged)
        NotePlayedOut(Sequence);
}

void AWaveLevelGameMode::OnLastCinematicEnded()
{
    // Managers tell no cinematic by name: every mission in its last section whose cinematic no longer plays is done.
    for (AMissionSequence* Sequence : TArray<AMissionSequence*>(Missions))
    {
        if (!IsValid(Sequence) || Sequence->MissionSections.IsEmpty() ||
            Sequence->CurrentSection < Sequence->MissionSections.Num() - 1)
            continue;
        const AMatineeActor* Cinematic = Sequence->MissionSections.Last().TriggerMatinee;
        if (!IsValid(Cinematic) || !Cinematic->bIsPlaying)
            NotePlayedOut(Sequence);
    }
}

// Wins only when no valid mission is still missing from the played-out list. With two missions,
// the first to finish returns from the loop and the second decides; a mission that has been
// destroyed holds nothing up.
void AWaveLevelGameMode::NotePlayedOut(AMissionSequence* Sequence)
{
    if (!MissionsPlayedOut.Contains(Sequence))
        MissionsPlayedOut.Add(Sequence);
    for (AMissionSequence* Mission : Missions)
        if (IsValid(Mission) && !MissionsPlayedOut.Contains(Mission))
            return;
    Decide(true, TEXT("the waves are done"));
}

void AWaveLevelGameMode::OnLastWaveDone(AEnemyWaveGenerator* Generator)
{
    (void)Generator;
    // A mission says when the level is over; without one, the waves do.
    for (const AMissionSequence* Mission : Missions)
        if (IsValid(Mission))
            return;
    for (const AEnemyWaveGenerator* Each : Generators)
        if (IsValid(Each) && !Each->IsGenerationComplete())
            return;
    Decide(true, TEXT("the waves are done"));
}

void AWaveLevelGameMode::OnDownForGood(UResurrection* Resurrection)
{
    (void)Resurrection;
    CheckPartyDown();
}

// Without the empty check the loop would find nobody standing and lose the level before a player
// had arrived.
void AWaveLevelGameMode::CheckPartyDown()
{
    // Down for good or gone, every one of them: no player can act any more.
    if (Party.IsEmpty())
        return;
    for (const ABasicPlayer* Player : Party)
        if (IsValid(Player) && !Player->IsDownForGood())
            return;
    Decide(false, TEXT("every player is down"));
}

bool AWaveLevelGameMode::ReadyToEndMatch_Implementation()
{
    // A player without a resurrection tells nobody it is down: asked, the party is looked at.
    if (MatchOutcome.IsEmpty())
        CheckPartyDown();
    return !MatchOutcome.IsEmpty();
}

void AWaveLevelGameMode::Decide(bool bWon, const TCHAR* Outcome)
{
    UWorld* World = GetWorld();
    // A later call is dropped here, so a party that falls after the win cannot turn it into a
    // defeat.
    if (!MatchOutcome.IsEmpty() || !World)
        return;
    // Both fields are set before the broadcast, so listeners read the final result, and before
    // GetReturnDelay, which picks its delay by bVictory.
    bVictory = bWon;
    MatchOutcome = Outcome;
    OnOutcome.Broadcast(this, bWon);
    const float Delay = GetReturnDelay();
    // A timer set with a delay of zero or less would be cleared rather than fired, so that case
    // returns to the menu directly.
    if (Delay > 0.f)
        World->GetTimerManager().SetTimer(ReturnTimer, this, &AWaveLevelGameMode::ReturnToMenu, Delay, false);
    else
        ReturnToMenu();
}

void AWaveLevelGameMode::ReturnToMenu()
{
    OnReturn.Broadcast(this, SkarnholdContent::ReturnToMainMenu(this));
}
