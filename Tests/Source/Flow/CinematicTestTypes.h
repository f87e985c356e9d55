#pragma once
// Cinematics and mission sequences for the tests: a game of local players under APrimaryPlayerController (the
// player-controller fixture, garbage collected every frame), cinematics of four seconds with keys at 0, 1, 2 and 4,
// managers added to any actor, markers, plain pawns, players that a death does not destroy, hurt boxes to hit, and the
// response classes made as content makes them. Mission sequences are placed by a map's Build, before play begins.
#include "Source/Combat/CombatantTestTypes.h"
#include "Source/Combatants/Characters/PlayerControllerTestTypes.h"

#include "Flow/MatineeManager.h"
#include "Flow/MissionSequence.h"
#include "Flow/MissionSequenceController.h"
#include "Matinee/MatineeActor.h"

#include <functional>
#include <string>

// A part that ticks and does nothing else: controllers do not tick themselves, so one shows a freeze on them.
class UCinematicTestPart : public UActorComponent
{
    REFLECTED_CLASS(UCinematicTestPart, UActorComponent)
public:
    UCinematicTestPart() { PrimaryComponentTick.bCanEverTick = true; }
};

// A pawn with a part that ticks, so a freeze has something to switch on each.
class ACinematicTestPawn : public APawn
{
    REFLECTED_CLASS(ACinematicTestPawn, APawn)
public:
    ACinematicTestPawn();
    UActorComponent* Part = nullptr;
};

// A thing of the level a mission section switches: a sphere that collides and a part that ticks.
class ACinematicTestProp : public AActor
{
    REFLECTED_CLASS(ACinematicTestProp, AActor)
public:
    ACinematicTestProp();
    UActorComponent* Part = nullptr;
};

class CinematicFixture : public PlayerControllerFixture
{
protected:
    void SetUp() override;

    // Frames of 1/60 s through the engine's loop.
    void Frames(int32 Count = 1);
    // Four seconds with keys "A0", "A1", "A2" and "A4" at those times, unless Length says otherwise. The spawns take
    // the world a map's Build is placing, or the game's.
    AMatineeActor* SpawnCinematic(float Length = 4.f, UWorld* InWorld = nullptr);
    // A manager of Cinematic made on Owner; Configure sets it up before it registers (and so begins play).
    UMatineeManager* AddManager(AActor* Owner, AMatineeActor* Cinematic,
                                const std::function<void(UMatineeManager*)>& Configure = {});
    AActor* SpawnMarker(const FVector& Location, UWorld* InWorld = nullptr);
    ACinematicTestPawn* SpawnPawn(const FVector& Location = FVector::ZeroVector, UWorld* InWorld = nullptr);
    // A hurt box of the monsters' team standing alone, which a hit of the players' sweep reaches.
    ABaseHurtBox* SpawnTarget(const FVector& Location);
    // A hurt box of the heroes' team, far from everything, to attack with.
    ABaseHurtBox* SpawnAttacker();
    // Hits Target once with the heroes' sweep, attacked by Attacker.
    void Hit(ABaseHurtBox* Target, ABaseHurtBox* Attacker);
    // A controller of Sequence made on Owner.
    UMissionSequenceController* AddSequenceController(AActor* Owner, AMissionSequence* Sequence);
    // A player of the given type at Location, possessed by player Index's controller when there is one.
    ABasicPlayer* SpawnHero(ECharacterType Type, const FVector& Location, int32 Index = -1, UClass* Class = nullptr);
    // A ticking part registered on Actor (a controller, say).
    UActorComponent* AddPart(AActor* Actor);
    // Whether the actor ticks, and each of its components that can tick does: "on", "off" or "mixed".
    static std::string TickState(const AActor* Actor);
    static FMissionActorData Entry(AActor* Target, bool bActivation, bool bVisibility);
    static FMissionSection Section(std::initializer_list<FMissionActorData> Entries,
                                   AMatineeActor* Cinematic = nullptr);
    ACinematicTestProp* SpawnProp(const FVector& Location, UWorld* InWorld = nullptr);
    // "shown on", "hidden off no collision", "shown mixed".
    static std::string Describe(const AActor* Actor);

    // Players whose hurt box's death takes nobody with it, with a resurrection of four seconds.
    UClass* Revivable = nullptr;
    UClass* MarkerClass = nullptr;
    // Content's response classes.
    UClass* TriggerMatineeClass = nullptr;
    UClass* TriggerMissionClass = nullptr;
};
