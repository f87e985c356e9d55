#pragma once
// Action slots: one action of an action manager with the attack box it makes.
#include "Combat/AttackCreationData.h"

namespace SkarnholdContent
{
struct FSlotDesign
{
    EActionType Type = EActionType::AT_AttackFocus;
    // A custom action's name, or a combo step's; empty for a plain action.
    FString Name = FString();
    // The attack box the action makes; none, an action that makes no box.
    UClass* Box = nullptr;
    float Cooldown = 0.f;
    // Above 0: the action charges for up to this long, and its damage is multiplied by ChargedDamage at full charge.
    float MaxCharge = 0.f;
    float ChargedDamage = 1.f;
    // Where the box is made, in the combatant's frame: snapped there once, or attached to the combatant so that it
    // moves with it.
    FVector Offset = FVector(80.f, 0.f, 0.f);
    bool bAttached = false;
};
FAttackCreationDataGroup MakeSlot(const FSlotDesign& Design);
} // namespace SkarnholdContent
