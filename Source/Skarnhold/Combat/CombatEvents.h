#pragma once
// Combat events: what happened to a hurt box, handed through its effect queue to the responses that listen.
// Every raise makes a new event object; nothing keeps it after the dispatch, so the collector reclaims it.
#include "CoreUObject.h"

class ABaseAttackBox;
class ABaseHurtBox;
struct FEffectQueue;
struct FEffect;
struct FEffectResponse;

REFLECTED_ENUM(ECombatEventType, EffectStarted, EffectEnded, AttackStarted, AttackEnded, AttackBlocked, AttackTaken,
               MoveAttempted, AllEvents, ECombatEventType_MAX)

class UCombatEvent : public UObject
{
    REFLECTED_CLASS(UCombatEvent, UObject)
public:
    // Set by each subclass's constructor.
    ECombatEventType Type = ECombatEventType::EffectStarted;
    ABaseAttackBox* AttackBox = nullptr;
    ABaseHurtBox* HurtBox = nullptr;

    // Written while the event is handed out. A response ends its whole effect through CurrentEffect's Ended flag
    // and only its own entry through CurrentResponse's Finished flag; the queue removes them afterwards.
    FEffectQueue* CurrentQueue = nullptr;
    FEffect* CurrentEffect = nullptr;
    FEffectResponse* CurrentResponse = nullptr;
};

// The queue's clock passed an effect's start time.
class UCombatEventEffectStarted : public UCombatEvent
{
    REFLECTED_CLASS(UCombatEventEffectStarted, UCombatEvent)
public:
    UCombatEventEffectStarted();
};

// The queue's clock passed a started effect's end time.
class UCombatEventEffectEnded : public UCombatEvent
{
    REFLECTED_CLASS(UCombatEventEffectEnded, UCombatEvent)
public:
    UCombatEventEffectEnded();
};

// The hurt box created an attack box.
class UCombatEventAttackStarted : public UCombatEvent
{
    REFLECTED_CLASS(UCombatEventAttackStarted, UCombatEvent)
public:
    UCombatEventAttackStarted();
};

// The hurt box ended one of its attack boxes.
class UCombatEventAttackEnded : public UCombatEvent
{
    REFLECTED_CLASS(UCombatEventAttackEnded, UCombatEvent)
public:
    UCombatEventAttackEnded();
};

// The hurt box blocked an attack box.
class UCombatEventAttackBlocked : public UCombatEvent
{
    REFLECTED_CLASS(UCombatEventAttackBlocked, UCombatEvent)
public:
    UCombatEventAttackBlocked();
};

// The hurt box took a hit.
class UCombatEventAttackTaken : public UCombatEvent
{
    REFLECTED_CLASS(UCombatEventAttackTaken, UCombatEvent)
public:
    UCombatEventAttackTaken();
};

// The owning character asks how fast it may walk this frame. The speed responses read the original speed, the frame
// time and the multipliers, and write the multipliers and CurrentSpeed, which the caller reads back.
class UAttemptToMoveEvent : public UCombatEvent
{
    REFLECTED_CLASS(UAttemptToMoveEvent, UCombatEvent)
public:
    UAttemptToMoveEvent();

    float OriginalSpeed = 0.0f;
    float CurrentSpeed = 0.0f;
    float DeltaTime = 0.0f;
    float SlowMultiplier = 1.0f;
    float SpeedUpMultiplier = 1.0f;
    float CollectSlowMultiplier = 1.0f;
    float CollectSpeedMultiplier = 1.0f;
};

// A contact between combatants. Nothing in the module raises one; a few responses act only on this class.
// Its type stays the zero value.
class UCombatEventContact : public UCombatEvent
{
    REFLECTED_CLASS(UCombatEventContact, UCombatEvent)
};
