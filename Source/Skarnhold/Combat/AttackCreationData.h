#pragma once
// The description of one action: its kind, the attack boxes it creates and how they are placed, the multipliers
// that charging scales, and its timing, animation and sound. Plain values, copied whole.
#include "CoreUObject.h"
#include "Engine/EngineTypes.h"

class ABaseAttackBox;
class UAnimSequence;
class UAkAudioEvent;

// Each kind has its own action slot and its own cooldown.
REFLECTED_ENUM(EActionType, AT_AttackFocus, AT_AttackSweep, AT_AttackSpell, AT_Dash, AT_Block, AT_Interact, AT_Special1,
               AT_Special2, AT_Custom, AT_MAX)

// The multipliers of one attack.
struct FAttackScalars
{
    REFLECTED_STRUCT(FAttackScalars)

    float DamageMultiplier = 1.0f;
    float LateralKnockbackMultiplier = 1.0f;
    float VerticalKnockbackMultiplier = 1.0f;
};

// How one attack box is created and placed.
struct FAttackCreationData
{
    REFLECTED_STRUCT(FAttackCreationData)

    TSubclassOf<ABaseAttackBox> LookupClass;
    // The multipliers at full charge.
    FAttackScalars ChargedParameters;
    bool ShouldAttemptAttach = false;
    // Used when not attaching: move the box once onto the combatant or the socket.
    bool ShouldAttemptSnap = false;
    // None means the combatant's root.
    FName SocketName;
    EAttachLocation Location = EAttachLocation::SnapToTarget;
    // Applied after placement, in the box's own frame.
    FVector LocalCreationOffset = FVector(0.0f, 0.0f, 0.0f);
};

// One action of a combatant.
struct FAttackCreationDataGroup
{
    REFLECTED_STRUCT(FAttackCreationDataGroup)

    EActionType ActionType = EActionType::AT_AttackFocus;
    // Needed for AT_Custom; for other kinds it may pick one of several slots.
    FString CustomAction;
    UAnimSequence* AttackAnimation = nullptr;
    float SpeedMultiplier = 3.0f;
    // Above 0: the action type cannot start again for this long.
    float Cooldown = 0.0f;
    // Above 0: the charge time at which the action is fully charged.
    float MaxChargeTime = 0.0f;
    bool Interruptable = true;
    bool InterruptsOthers = false;
    TArray<FAttackCreationData> AttackCreationData;
    UAkAudioEvent* Sound = nullptr;
};
