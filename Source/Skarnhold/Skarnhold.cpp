#include "Skarnhold.h"

#include "Combat/AttackCreationData.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEffectResponseFunctor.h"
#include "Combat/CombatEvents.h"
#include "Combat/CombatStats.h"
#include "Combat/EffectQueue.h"
#include "Combat/HitBox.h"

IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Skarnhold, "Skarnhold");

// Queued before the program starts; the object system builds the package when it starts.
static FDeferredPackageRegistration GSkarnholdTypes(Skarnhold::PackagePath, &Skarnhold::RegisterTypes);

void Skarnhold::RegisterTypes(FPackageRegistrar& Types)
{
    // Delegate signatures, in the package's fixed order.

    // Enums.
    Types.Enum<ECombatEventType>().Enum<EActionType>();

    // Structs.
    Types.Struct<FBaseStat>()
        .Struct<FRestriction>()
        .Struct<FStatusEffect>()
        .Struct<FHurtBoxStats>()
        .Struct<FEffectResponse>()
        .Struct<FEffect>()
        .Struct<FEffectQueue>()
        .Struct<FAttackScalars>()
        .Struct<FAttackCreationData>()
        .Struct<FAttackCreationDataGroup>();

    // Classes, base classes first.
    Types.Class<AHitBox>()
        .Class<ABaseHurtBox>()
        .Class<ABaseAttackBox>()
        .Class<UCombatEvent>()
        .Class<UCombatEventEffectStarted>()
        .Class<UCombatEventEffectEnded>()
        .Class<UCombatEventAttackStarted>()
        .Class<UCombatEventAttackEnded>()
        .Class<UCombatEventAttackBlocked>()
        .Class<UCombatEventAttackTaken>()
        .Class<UAttemptToMoveEvent>()
        .Class<UCombatEventContact>()
        .Class<UCombatEffectResponseFunctor>();
}
