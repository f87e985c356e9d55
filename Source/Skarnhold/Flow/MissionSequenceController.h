#pragma once
// Advances a mission sequence: scripts call ProgressSequence, the response class UTriggerMissionController does it
// for a combat event on the hurt box that carries this, and a wave generator does it after its last pass.
#include "Components/ActorComponent.h"

class AMissionSequence;

class UMissionSequenceController : public UActorComponent
{
    REFLECTED_CLASS(UMissionSequenceController, UActorComponent)
public:
    AMissionSequence* MissionSequence = nullptr;

    // The sequence's Progress; nothing without a sequence (a destroyed one counts as none).
    void ProgressSequence();
};
