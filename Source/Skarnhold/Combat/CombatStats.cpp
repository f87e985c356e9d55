/*
 * Advances a combatant's regenerating stats and restriction timers, and merges new restrictions
 * into running ones. Other code writes damage and restriction times straight into the fields; the
 * per-frame tick then brings the stats back into bounds and runs the timers down. Regeneration and
 * countdown are gated separately, the first by the Can_Regen timer and the second by
 * CanBeDisabled.
 */
#include "Combat/CombatStats.h"

void FBaseStat::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(Max), Flags)
        .Property(REFLECT_FIELD(Min), Flags)
        .Property(REFLECT_FIELD(Current), Flags)
        .Property(REFLECT_FIELD(RegenRate), Flags);
}

void FRestriction::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(TimeTillRestrictionEnds), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}

void FStatusEffect::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(Can_Move), Flags)
        .Property(REFLECT_FIELD(Can_Interact), Flags)
        .Property(REFLECT_FIELD(Can_UseItems), Flags)
        .Property(REFLECT_FIELD(Can_Attack), Flags)
        .Property(REFLECT_FIELD(Can_Block), Flags)
        .Property(REFLECT_FIELD(Can_Regen), Flags)
        .Property(REFLECT_FIELD(CanBeDisabled), Flags);
}

void FHurtBoxStats::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(HealthJuice), Flags)
        .Property(REFLECT_FIELD(BlockJuice), Flags)
        .Property(REFLECT_FIELD(MagicJuice), Flags)
        .Property(REFLECT_FIELD(CharacterCapabilities), Flags)
        .Property(REFLECT_FIELD(BlockBrokenEffect), Flags)
        .Property(REFLECT_FIELD(MaxPerfectBlockTime), Flags);
}

namespace
{
void Merge(FRestriction& Into, const FRestriction& From)
{
    // With 3 s left, merging 1.5 s leaves 3 s. A template time of -1 cannot lift a running
    // restriction.
    Into.TimeTillRestrictionEnds = FMath::Max(Into.TimeTillRestrictionEnds, From.TimeTillRestrictionEnds);
}

void Regenerate(FBaseStat& Stat, float DeltaTime)
{
    // Any deficit is forgotten at once: -30 with Min 0, rate 5 and a 0.1 s frame becomes -29.5,
    // then 0.
    Stat.Current += Stat.RegenRate * DeltaTime;
    // Clamped on every regeneration frame, so values that damage or SetHealth pushed out of range come back.
    // With Min above Max the stat ends at Min.
    Stat.Current = FMath::Min(Stat.Max, Stat.Current);
    Stat.Current = FMath::Max(Stat.Min, Stat.Current);
}
} // namespace

void FStatusEffect::Combine(const FStatusEffect& Other)
{
    // The flag tested is the receiver's. Code that must change a frozen set writes its fields
    // directly, as UChangeRestrictions does for its forced lifts.
    if (!CanBeDisabled)
        return;
    Merge(Can_Move, Other.Can_Move);
    Merge(Can_Interact, Other.Can_Interact);
    Merge(Can_UseItems, Other.Can_UseItems);
    Merge(Can_Attack, Other.Can_Attack);
    Merge(Can_Block, Other.Can_Block);
    Merge(Can_Regen, Other.Can_Regen);
}

void FHurtBoxStats::Tick(float DeltaTime)
{
    // A broken frame time would turn every juice and timer into NaN for good; skip the frame instead.
    if (!FMath::IsFinite(DeltaTime))
        return;
    // With 0.01 s left and a 0.02 s frame, nothing regenerates now; the timer falls to -0.01 and
    // the next frame regenerates.
    if (!CharacterCapabilities.Can_Regen.IsInForce())
    {
        Regenerate(HealthJuice, DeltaTime);
        Regenerate(BlockJuice, DeltaTime);
        Regenerate(MagicJuice, DeltaTime);
    }
    // In a frozen set, a positive Can_Regen time does not run out, so it holds regeneration back
    // until something else writes it.
    if (CharacterCapabilities.CanBeDisabled)
    {
        for (FRestriction* Restriction :
             {&CharacterCapabilities.Can_Move, &CharacterCapabilities.Can_Interact, &CharacterCapabilities.Can_UseItems,
              &CharacterCapabilities.Can_Attack, &CharacterCapabilities.Can_Block, &CharacterCapabilities.Can_Regen})
            Restriction->TimeTillRestrictionEnds -= DeltaTime;
    }
}
