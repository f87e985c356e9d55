#pragma once
// A combatant's fighting state: bounded stats that regenerate, and timed restrictions that switch capabilities off.
#include "CoreUObject.h"

// One bounded stat ("juice"). Damage writes Current without clamping; only regeneration brings it back into range.
struct FBaseStat
{
    REFLECTED_STRUCT(FBaseStat)

    float Max = 1.0f;
    float Min = 0.0f;
    float Current = 0.0f;
    // Change of Current per second while regeneration is allowed; may be negative.
    float RegenRate = 0.0f;
};

// One timed restriction, in force while its time is above 0. The time keeps counting down past 0.
struct FRestriction
{
    REFLECTED_STRUCT(FRestriction)

    float TimeTillRestrictionEnds = -1.0f;

    bool IsInForce() const { return TimeTillRestrictionEnds > 0.0f; }
};

// Six restrictions, one per capability. Used both as a combatant's live restrictions, whose times count down,
// and as a template of restrictions to impose, whose times are durations.
struct FStatusEffect
{
    REFLECTED_STRUCT(FStatusEffect)

    FRestriction Can_Move;
    FRestriction Can_Interact;
    FRestriction Can_UseItems;
    FRestriction Can_Attack;
    FRestriction Can_Block;
    FRestriction Can_Regen;
    // False freezes the set: it neither counts down nor accepts merges.
    bool CanBeDisabled = true;

    // Each restriction keeps the larger of its time and Other's, so a merge never shortens a running restriction.
    // Other's CanBeDisabled is not consulted.
    void Combine(const FStatusEffect& Other);
};

// A hurt box's whole fighting state.
struct FHurtBoxStats
{
    REFLECTED_STRUCT(FHurtBoxStats)

    FBaseStat HealthJuice;
    FBaseStat BlockJuice;
    FBaseStat MagicJuice;
    FStatusEffect CharacterCapabilities;
    // Imposed while the block stat is below 0.
    FStatusEffect BlockBrokenEffect;
    float MaxPerfectBlockTime = 0.0f;

    // One frame: regeneration (unless Can_Regen is in force, judged before this frame's countdown), then the
    // countdown of the live restrictions. BlockBrokenEffect is a template and is left alone.
    void Tick(float DeltaTime);
};
