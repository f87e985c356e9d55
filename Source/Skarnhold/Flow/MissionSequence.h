#pragma once
// A level's mission: an ordered list of sections, each switching actors of the level and optionally playing a
// cinematic as it begins. It never ticks; it moves on only when something advances it.
//
// The rules:
// - Begin play (in the engine's place: no script event) ends every section but the current one (index 0), in
//   order, and plays the current section's cinematic; the current section itself keeps the level's state.
// - Progress ends the current section (marked Completed), moves on by one, begins the new section and plays its
//   cinematic (the cinematic's own Play: no manager's play count or direction applies). Once the last section has
//   ended, further advances do nothing. At or past the last index (a script may shorten MissionSections) the last
//   section there is ends, once, and CurrentSection stays. An advance asked for while one, or begin play, is under way
//   (by what the switches set off) runs once that one is over.
// - A section's entry switches its TargetActor and the actors it owns (one level): with ChangeActivation their
//   collision and ticks, and those of a pawn's controller, with ChangeVisibility whether they are hidden; activation
//   first. Beginning a section switches them on and shows them, ending it the opposite. Only an entry without a
//   TargetActor is passed over: a destroyed target is still switched until the collector clears the reference.
// - A destroyed cinematic counts as none.
#include "GameFramework/Actor.h"

class AMatineeActor;
class AMissionSequence;

// For native listeners (not reflected): the section at an index has been switched, begun (true) or ended (false).
DECLARE_MULTICAST_DELEGATE_ThreeParams(FMissionSectionSignature, AMissionSequence*, int32, bool);

struct FMissionActorData
{
    REFLECTED_STRUCT(FMissionActorData)

    // Kept for content; nothing here reads it.
    bool CallBeginPlay = false;
    bool ChangeActivation = false;
    bool ChangeVisibility = false;
    AActor* TargetActor = nullptr;
};

struct FMissionSection
{
    REFLECTED_STRUCT(FMissionSection)

    TArray<FMissionActorData> ActorData;
    // Played as the section begins.
    AMatineeActor* TriggerMatinee = nullptr;
    // Ended by an advance. Not reflected, so neither saved nor seen by scripts, but copied with the section.
    bool Completed = false;
};

class AMissionSequence : public AActor
{
    REFLECTED_CLASS(AMissionSequence, AActor)
public:
    AMissionSequence();

    // A label for content and scripts.
    FName SequenceName = FName(TEXT("<NoName>"));
    TArray<FMissionSection> MissionSections;
    // The section in force; it only grows, by one an advance.
    int32 CurrentSection = 0;

    // After the section's actors are switched, before its cinematic plays.
    FMissionSectionSignature OnSectionSwitched;

    void BeginPlay() override;

    void Progress();
    // Switches the section's actors on (Begin) or off.
    void ApplySection(const FMissionSection& Section, bool Begin);
    // Collision and ticks of the actor, its components and, for a pawn, its controller and the controller's.
    void SetActorActive(AActor* Actor, bool Active);

private:
    void AdvanceOnce();
    // Runs the advances asked for while one was under way, then lets the next one in.
    void RunPendingAdvances();
    // A section's copy, so what its switches set off may change the list meanwhile.
    void ApplySectionAt(int32 Index, bool Begin);

    bool bAdvancing = false;
    int32 PendingAdvances = 0;
};
