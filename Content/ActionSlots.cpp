/*
 * Copies a slot design into the data group of one action, with at most one attack box entry.
 */
#include "ActionSlots.h"

FAttackCreationDataGroup SkarnholdContent::MakeSlot(const FSlotDesign& Design)
{
    FAttackCreationDataGroup Slot;
    Slot.ActionType = Design.Type;
    Slot.CustomAction = Design.Name;
    Slot.Cooldown = Design.Cooldown;
    Slot.MaxChargeTime = Design.MaxCharge;
    // With no box the entry list stays empty, and ChargedDamage, Offset and bAttached have no
    // effect.
    if (Design.Box)
    {
        FAttackCreationData Entry;
        Entry.LookupClass = Design.Box;
        Entry.ChargedParameters.DamageMultiplier = Design.ChargedDamage;
        Entry.ShouldAttemptAttach = Design.bAttached;
        Entry.ShouldAttemptSnap = !Design.bAttached;
        Entry.LocalCreationOffset = Design.Offset;
        Slot.AttackCreationData.Add(Entry);
    }
    return Slot;
}
