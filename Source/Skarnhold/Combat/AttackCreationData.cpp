/*
 * Registers every field of the three attack description structs with the reflection system, so
 * that the editor and scripts can read and write them. The structs nest: a group holds an array of
 * creation data, and each of those holds one set of scalars. A field added to a struct also needs
 * an entry here, or it stays visible to C++ alone.
 */
#include "Combat/AttackCreationData.h"

#include "AkAudioEvent.h"
#include "Animation/AnimSequence.h"
#include "Combat/BaseAttackBox.h"

void FAttackScalars::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(DamageMultiplier), Flags)
        .Property(REFLECT_FIELD(LateralKnockbackMultiplier), Flags)
        .Property(REFLECT_FIELD(VerticalKnockbackMultiplier), Flags);
}

void FAttackCreationData::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(LookupClass), Flags)
        .Property(REFLECT_FIELD(ChargedParameters), Flags)
        .Property(REFLECT_FIELD(ShouldAttemptAttach), Flags)
        .Property(REFLECT_FIELD(ShouldAttemptSnap), Flags)
        .Property(REFLECT_FIELD(SocketName), Flags)
        .Property(REFLECT_FIELD(Location), Flags)
        .Property(REFLECT_FIELD(LocalCreationOffset), Flags);
}

void FAttackCreationDataGroup::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    // CustomAction alone also gets the advanced display flag, since it matters mainly for one
    // action kind.
    Struct.Property(REFLECT_FIELD(ActionType), Flags)
        .Property(REFLECT_FIELD(CustomAction), Flags | CPF_AdvancedDisplay)
        .Property(REFLECT_FIELD(AttackAnimation), Flags)
        .Property(REFLECT_FIELD(SpeedMultiplier), Flags)
        .Property(REFLECT_FIELD(Cooldown), Flags)
        .Property(REFLECT_FIELD(MaxChargeTime), Flags)
        .Property(REFLECT_FIELD(Interruptable), Flags)
        .Property(REFLECT_FIELD(InterruptsOthers), Flags)
        .Property(REFLECT_FIELD(AttackCreationData), Flags)
        .Property(REFLECT_FIELD(Sound), Flags);
}
