#include "Skarnhold.h"

#include "Combat/AttackCreationData.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEffectResponseFunctor.h"
#include "Combat/CombatEvents.h"
#include "Combat/CombatStats.h"
#include "Combat/EffectQueue.h"
#include "Combat/HitBox.h"
#include "Combat/TableWeapons.h"
#include "Combat/VariableDamageMethodAttackBox.h"

IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Skarnhold, "Skarnhold");

// Queued before the program starts; the object system builds the package when it starts.
static FDeferredPackageRegistration GSkarnholdTypes(Skarnhold::PackagePath, &Skarnhold::RegisterTypes);

void Skarnhold::RegisterTypes(FPackageRegistrar& Types)
{
    // Delegate signatures, in the package's fixed order.
    Types.Signature<FHurtBoxInitializedSignature>()
        .Signature<FHurtBoxResurrectSignature>()
        .Signature<FHurtBoxDeathSignature>()
        .Signature<FHurtBoxTakeAttackSignature>()
        .Signature<FHurtBoxAttackedSignature>()
        .Signature<FHurtBoxHitSomethingSignature>();

    // Enums.
    Types.Enum<EHitBoxType>().Enum<EAttackBoxDestroyType>().Enum<ECombatEventType>().Enum<EActionType>();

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
        .Struct<FAttackCreationDataGroup>()
        .Struct<FTable_Weapons>();

    // Classes, base classes first.
    Types.Class<AHitBox>()
        .Class<ABaseHurtBox>()
        .Class<ABaseAttackBox>()
        .Class<AVariableDamageMethodAttackBox>()
        .Class<UBaseTeam>()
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
