/*
 * Defines the game module and gives the object system the list of the package's reflected types. A
 * static object queues RegisterTypes before the program starts, and the object system calls it
 * later with a registrar. The list runs in phases, delegate signatures, enums, structs and then
 * classes, so that a type comes after those it is built from. A reflected type added to the
 * package needs its header included above and an entry in the matching phase.
 */
#include "Skarnhold.h"

#include "Combat/AttackCreationData.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEffectResponseFunctor.h"
#include "Combat/CombatEvents.h"
#include "Combat/CombatStats.h"
#include "Combat/DamageResponses.h"
#include "Combat/DynamicMaterial.h"
#include "Combat/EffectQueue.h"
#include "Combat/HitBox.h"
#include "Combat/Lifetime.h"
#include "Combat/MovementResponses.h"
#include "Combat/Path.h"
#include "Combat/PathEnd.h"
#include "Combat/PathFollower.h"
#include "Combat/SeekActor.h"
#include "Combat/TableWeapons.h"
#include "Combat/VariableDamageMethodAttackBox.h"
#include "Combatants/AI/BTDecorator_DistanceTo.h"
#include "Combatants/AI/BTService_FindEnemy.h"
#include "Combatants/AI/BTTask_ActionManager_PerformAction.h"
#include "Combatants/AI/BTTask_FollowPath.h"
#include "Combatants/AI/BTTask_RotateTowardsTarget.h"
#include "Combatants/Actions/ActionIdentifier.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Actions/ComboTree.h"
#include "Combatants/Characters/BaseDamageableCharacter.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/CharacterType.h"
#include "Combatants/Characters/ChargerController.h"
#include "Combatants/Characters/GrowWeaponAttack.h"
#include "Combatants/Characters/PlayerAnimBlueprint.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Combatants/Items/Collectible.h"
#include "Combatants/Items/Collector.h"
#include "Combatants/Items/Equipment.h"
#include "Combatants/Items/ItemPasser.h"
#include "Combatants/Items/LootDropper.h"
#include "Combatants/Items/Seed.h"
#include "Combatants/Resurrection/CheckPoint.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Combatants/Waves/EnemySpawner.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Combatants/Waves/SpawnTable.h"
#include "Flow/AkEventTrigger.h"
#include "Flow/CharacterNameComponent.h"
#include "Flow/ChatBubble.h"
#include "Flow/CinematicInfo.h"
#include "Flow/DialogZone.h"
#include "Flow/FWViewportMovement.h"
#include "Flow/FollowActorWidget.h"
#include "Flow/GameplayGameMode.h"
#include "Flow/LevelUtilities.h"
#include "Flow/LobbyGameMode.h"
#include "Flow/LobbyPlayerController.h"
#include "Flow/MainMenuGameMode.h"
#include "Flow/MatineeManager.h"
#include "Flow/MissionSequence.h"
#include "Flow/MissionSequenceController.h"
#include "Flow/PlayerCameraController.h"
#include "Flow/SkarnData.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnGameViewportClient.h"
#include "Flow/SkarnUserWidget.h"
#include "Flow/SkarnholdGameMode.h"
#include "Flow/TriggerMatinee.h"
#include "Flow/TriggerMissionController.h"

// The default implementation is used, so the module runs no startup or shutdown code of its own. A
// game has one primary module, and the name given here must match the module's name in the build.
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Skarnhold, "Skarnhold");

// Queued before the program starts; the object system builds the package when it starts.
static FDeferredPackageRegistration GSkarnholdTypes(Skarnhold::PackagePath, &Skarnhold::RegisterTypes);

// Position in this list matters. An entry belongs in its own phase, and a class goes below its
// base: UBaseFloatingWidget, for example, can only follow USkarnUserWidget. Engine bases need no
// entry, as they do not belong to this package. Reordering entries for tidiness changes the
// package's order.
void Skarnhold::RegisterTypes(FPackageRegistrar& Types)
{
    // Delegate signatures, in the package's fixed order.
    Types.Signature<FHurtBoxInitializedSignature>()
        .Signature<FHurtBoxResurrectSignature>()
        .Signature<FHurtBoxDeathSignature>()
        .Signature<FHurtBoxTakeAttackSignature>()
        .Signature<FHurtBoxAttackedSignature>()
        .Signature<FHurtBoxHitSomethingSignature>();
    // Splitting the list into statements does not affect the order. Chained calls run from left to
    // right and finish before the next statement starts, so only an entry's place in the whole
    // sequence counts.
    Types.Signature<FActionManagerTransitionSigniture>().Signature<FActionManagerAttemptActionStartSignature>();
    Types.Signature<FCollectionSignature>().Signature<FCollectedSignature>();
    Types.Signature<FMatineeManagerMatineeActivitySignature>();
    Types.Signature<FResurrectStartSignature>();
    Types.Signature<FPathFollowerEndReachedSignature>().Signature<FPathFollowerBeginReachedSignature>();

    // Enums.
    Types.Enum<EHitBoxType>().Enum<EAttackBoxDestroyType>().Enum<ECombatEventType>().Enum<EActionType>();
    // ECharacterType is the type of a field in FPlayerLobbyInfo, so it has to be known before that
    // struct is registered further down.
    Types.Enum<EComboStatus>().Enum<ECharacterType>();
    Types.Enum<ESpawnEvents>().Enum<EEnemyTypes>();
    Types.Enum<ELobbyGMState>().Enum<ELobbyPCState>();
    Types.Enum<EAbsorbDamageMode>().Enum<EAbsorbPercentDamageMode>().Enum<EOffsetFromWho>().Enum<EChangeCurve>();
    Types.Enum<EPathFollowerDirection>()
        .Enum<EPathFollowerEndingMode>()
        .Enum<EPathFollowerOriginMode>()
        .Enum<EPathFollowerPlacementMode>()
        .Enum<EPathFollowerRotationBindMode>();
    Types.Enum<EKnockbackType>().Enum<EKnockbackOrigin>().Enum<EMoveSpeedModifierType>();
    Types.Enum<EFWViewportMovement>();
    Types.Enum<ECharacterName>().Enum<ETokenType>();
    // UTriggerMatinee passes this enum's Matinee_Toggle to the manager's Play.
    Types.Enum<EMatineePlayDirection>();
    Types.Enum<EDialogSelectionMethod>();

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
    Types.Struct<FScalarChange>();
    Types.Struct<FSplinePointData>();
    Types.Struct<FActionIdentifier>()
        .Struct<FComboNodeData>()
        .Struct<FComboNode_Depth0>()
        .Struct<FComboNode_Depth1>()
        .Struct<FComboNode_Depth2>()
        .Struct<FComboNode_Depth3>()
        .Struct<FComboNode_Depth4>()
        .Struct<FComboNode_Leaf>()
        .Struct<FComboTree>()
        .Struct<FComboAction>();
    Types.Struct<FSpawnData>().Struct<FWave>().Struct<FTable_Spawner>().Struct<FWaveData>();
    // Both structs are element types of arrays held by classes registered later: FPlayerLobbyInfo
    // in USkarnGameInstance, which also keeps a single default record, and FCameraTarget in
    // APlayerCameraController. The array element types must therefore stay in this phase, ahead of
    // the classes.
    Types.Struct<FPlayerLobbyInfo>().Struct<FCameraTarget>();
    Types.Struct<FMissionActorData>().Struct<FMissionSection>();
    Types.Struct<FDialogInstanceText>().Struct<FDialogInstanceData>().Struct<FDialogData>();
    Types.Struct<FEventTriggerData>().Struct<FSwitchParameter>().Struct<FStateParameter>().Struct<FRTPCParameter>();

    // Classes, base classes first.
    Types.Class<AHitBox>()
        .Class<ABaseHurtBox>()
        .Class<ABaseAttackBox>()
        .Class<AGrowWeaponAttack>()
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
    Types.Class<UAbsorbDamage>()
        .Class<UAbsorbPercentDamage>()
        .Class<UBlinkFromDamage>()
        .Class<UBlock>()
        .Class<UChangeRestrictions>()
        .Class<UCreateActor>()
        .Class<UDamageEnemyFunctor>()
        .Class<UDarkSpearResponseFunctor>()
        .Class<UDealDamageToOwner>()
        .Class<UDynamicMaterial>()
        .Class<ULifetime>();
    Types.Class<APath>().Class<UPathFollower>();
    Types.Class<UApplyKnockback>()
        .Class<UDash>()
        .Class<UJump>()
        .Class<ULaunchPathFollower>()
        .Class<UKnockback>()
        .Class<USlowEffect>()
        .Class<UMoveSpeedModifyEffect>()
        .Class<USeekAtPathEndResponseFunctor>()
        .Class<UResetAttackBoxHitsAtPathEnd>()
        .Class<UReturnToSenderAtPathEnd>()
        .Class<UDestroyMyAttackBoxOnItsReturn>()
        .Class<USeekActor>();
    Types.Class<UActionManager>()
        .Class<UPlayerAnimBlueprint>()
        .Class<ABaseDamageableCharacter>()
        .Class<ABasicEnemy>()
        .Class<ABasicPlayer>()
        .Class<APrimaryPlayerController>()
        .Class<UResurrection>()
        .Class<ACheckPoint>();
    Types.Class<UCollectible>()
        .Class<USeed>()
        .Class<UEquipment>()
        .Class<UCollector>()
        .Class<UItemPasser>()
        .Class<ULootDropper>();
    Types.Class<AChargerController>()
        .Class<UBTDecorator_DistanceTo>()
        .Class<UBTService_FindEnemy>()
        .Class<UBTTask_ActionManager_PerformAction>()
        .Class<UBTTask_FollowPath>()
        .Class<UBTTask_RotateTowardsTarget>();
    Types.Class<AEnemyWaveGenerator>().Class<AEnemySpawner>();
    // By now the lobby record struct and its character type enum are both registered, which
    // completes what the reflected properties of the game instance refer to.
    Types.Class<USkarnGameInstance>();
    // ASkarnholdGameMode extends the engine's AGameMode directly, so it needs no earlier class
    // from this list.
    Types.Class<ASkarnholdGameMode>()
        .Class<AGameplayGameMode>()
        .Class<AMainMenuGameMode>()
        .Class<ALobbyGameMode>()
        .Class<ALobbyPlayerController>();
    // The viewport client and the data table also extend engine classes. The project's settings
    // name USkarnGameViewportClient, so renaming it or dropping its entry would break that
    // reference.
    Types.Class<USkarnGameViewportClient>().Class<ULevelUtilities>().Class<USkarnData>();
    Types.Class<UCharacterNameComponent>();
    // USkarnUserWidget leads because UBaseFloatingWidget derives from it. UMainMenuWidget,
    // ULobbyWidget and UFloatingPlayerHUDWidget derive from the engine's UUserWidget, so their
    // places relative to it are not a matter of inheritance.
    Types.Class<USkarnUserWidget>()
        .Class<UMainMenuWidget>()
        .Class<ULobbyWidget>()
        .Class<UBaseFloatingWidget>()
        .Class<UFloatingPlayerHUDWidget>()
        .Class<UFollowActorWidget>()
        .Class<UChatBubble>();
    // Its lock delegate, FCameraLockSignature, has no entry among the signatures above because it
    // is for native listeners only and is not reflected.
    Types.Class<APlayerCameraController>();
    // The two trigger classes in this chain are combat responses. Their base,
    // UCombatEffectResponseFunctor, was registered at the end of the first class chain, so they
    // can stand here beside the mission and cinematic components they drive.
    Types.Class<AMissionSequence>()
        .Class<UMissionSequenceController>()
        .Class<UTriggerMissionController>()
        .Class<UMatineeManager>()
        .Class<UCinematicInfo>()
        .Class<UTriggerMatinee>();
    Types.Class<ADialogZone>();
    Types.Class<UAkEventTrigger>();
}
