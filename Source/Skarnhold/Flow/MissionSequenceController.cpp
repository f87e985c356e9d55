/*
 * Hands each ProgressSequence call on to the linked sequence, which runs the advance at once or
 * queues it.
 */
#include "Flow/MissionSequenceController.h"

#include "Flow/MissionSequence.h"

void UMissionSequenceController::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(MissionSequence), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Function(REFLECT_MEMBER(ProgressSequence));
}

void UMissionSequenceController::ProgressSequence()
{
    if (IsValid(MissionSequence))
        MissionSequence->Progress();
}
