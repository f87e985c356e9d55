/*
 * Walks a list of sections one at a time, switching off the actors of the section that ends and
 * switching on those of the next. Begin play and Progress share the flag bAdvancing and the
 * counter PendingAdvances: whichever sets the flag drains the counter, so advances run one after
 * another, never nested. An advance goes down through ApplySectionAt, ApplySection and
 * SetActorActive before a new section's cinematic plays. Switching may change the list, so indices
 * are checked again before later use.
 */
#include "Flow/MissionSequence.h"

#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "Matinee/MatineeActor.h"

void FMissionActorData::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(CallBeginPlay), EditRW)
        .Property(REFLECT_FIELD(ChangeActivation), EditRW)
        .Property(REFLECT_FIELD(ChangeVisibility), EditRW)
        .Property(REFLECT_FIELD(TargetActor), EditRW);
}

void FMissionSection::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(ActorData), EditRW).Property(REFLECT_FIELD(TriggerMatinee), EditRW);
}

void AMissionSequence::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(SequenceName), EditRW).Property(REFLECT_MEMBER(MissionSections), EditRW);
}

namespace
{
void PlayCinematic(AMatineeActor* Cinematic)
{
    if (IsValid(Cinematic))
        Cinematic->Play();
}
} // namespace

AMissionSequence::AMissionSequence()
{
    PrimaryActorTick.bCanEverTick = false;
}

void AMissionSequence::BeginPlay()
{
    // Takes the engine's place: no script event. An advance its switches set off waits until it is done.
    bAdvancing = true;
    // Num is read afresh on each pass because a switch may alter the list; an advance cannot move
    // CurrentSection meanwhile, as it only queues.
    for (int32 i = 0; i < MissionSections.Num(); ++i)
        if (i != CurrentSection)
            ApplySectionAt(i, false);
    if (MissionSections.IsValidIndex(CurrentSection))
        PlayCinematic(MissionSections[CurrentSection].TriggerMatinee);
    RunPendingAdvances();
}

void AMissionSequence::Progress()
{
    // Counted before the flag is tested, so a nested call leaves its request to the loop already
    // running.
    ++PendingAdvances;
    if (bAdvancing)
        return;
    bAdvancing = true;
    RunPendingAdvances();
}

void AMissionSequence::RunPendingAdvances()
{
    while (PendingAdvances > 0)
    {
        // Taken off before the advance runs: 1 pending drops to 0, and a nested Progress raises it
        // to 1 again for another pass.
        --PendingAdvances;
        AdvanceOnce();
    }
    bAdvancing = false;
}

void AMissionSequence::AdvanceOnce()
{
    // With an empty list Last would be -1, and the branch below would index with it.
    if (MissionSections.IsEmpty())
        return;
    const int32 Last = MissionSections.Num() - 1;
    // With three sections Last is 2: the advance made at index 2 ends that section, and the one
    // after it finds Completed set and returns.
    if (CurrentSection >= Last)
    {
        // The last section there is ends once; the sequence stays where it is.
        if (MissionSections[Last].Completed)
            return;
        MissionSections[Last].Completed = true;
        ApplySectionAt(Last, false);
        return;
    }
    const int32 Ending = CurrentSection;
    MissionSections[Ending].Completed = true;
    ApplySectionAt(Ending, false);
    CurrentSection = Ending + 1;
    // If ending the section shortened the list, CurrentSection now lies past its end and the next
    // advance takes the branch above.
    if (!MissionSections.IsValidIndex(CurrentSection))
        return;
    MissionSections[CurrentSection].Completed = false;
    ApplySectionAt(CurrentSection, true);
    if (MissionSections.IsValidIndex(CurrentSection))
        PlayCinematic(MissionSections[CurrentSection].TriggerMatinee);
}

void AMissionSequence::ApplySectionAt(int32 Index, bool Begin)
{
    const FMissionSection Section = MissionSections[Index];
    ApplySection(Section, Begin);
    OnSectionSwitched.Broadcast(this, Index, Begin);
}

void AMissionSequence::ApplySection(const FMissionSection& Section, bool Begin)
{
    for (const FMissionActorData& Entry : Section.ActorData)
    {
        AActor* Target = Entry.TargetActor;
        if (!Target)
            continue;
        // The owned actors as they are now: switching may hand some on.
        const TArray<AActor*> Children = Target->Children;
        if (Entry.ChangeActivation)
        {
            SetActorActive(Target, Begin);
            for (AActor* Child : Children)
                SetActorActive(Child, Begin);
        }
        if (Entry.ChangeVisibility)
        {
            Target->SetActorHiddenInGame(!Begin);
            for (AActor* Child : Children)
                if (Child)
                    Child->SetActorHiddenInGame(!Begin);
        }
    }
}

void AMissionSequence::SetActorActive(AActor* Actor, bool Active)
{
    auto Switch = [Active](AActor* Switched)
    {
        Switched->SetActorEnableCollision(Active);
        Switched->PrimaryActorTick.SetTickFunctionEnable(Active);
        // Walks a copy of the component set, so a switch that adds or removes components cannot
        // upset the loop.
        for (UActorComponent* Component : TArray<UActorComponent*>(Switched->GetOwnedComponents()))
            if (IsValid(Component))
            {
                Component->PrimaryComponentTick.SetTickFunctionEnable(Active);
                Component->SetComponentTickEnabled(Active);
            }
    };
    if (!Actor)
        return;
    Switch(Actor);
    if (const APawn* Pawn = Cast<APawn>(Actor))
        if (AController* Controller = Pawn->GetController(); IsValid(Controller))
            Switch(Controller);
}
