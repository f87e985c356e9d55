#pragma once
// The shared base of attack boxes and hurt boxes: a box with an owner and a hit-box type. The pair of a hurt box's
// type and an attack box's type decides whether an overlap is taken, blocked or ignored.
#include "GameFramework/Actor.h"

REFLECTED_ENUM(EHitBoxType, ATK_Offensive, ATK_Reflectable, ATK_Unblockable, DGE_Invincible, DGE_Intangible,
               DEF_Damageable, DEF_Reflective, DEF_Block, EHitBoxType_MAX)

enum class EHitDecision : uint8
{
    Ignore,
    Take,
    Block,
};

// What a hurt box of type HurtBoxType does with an attack box of type AttackBoxType.
EHitDecision DecideHit(EHitBoxType HurtBoxType, EHitBoxType AttackBoxType);

class AHitBox : public AActor
{
    REFLECTED_CLASS(AHitBox, AActor)
public:
    AHitBox();

    // The combatant this box belongs to.
    AActor* HitBoxOwner = nullptr;
    EHitBoxType HitBoxType = EHitBoxType::ATK_Offensive;
    // Time since the type was last set through SetHitBoxType.
    float TimeSinceHitboxSwitch = 0.0f;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // Handler of the box's own begin-overlap event. Attack boxes leave it empty; the hurt box decides hits here.
    virtual void OnBeginOverlap(AActor* OtherActor);
    // Restarts TimeSinceHitboxSwitch, also when the type does not change.
    void SetHitBoxType(EHitBoxType NewType);
};
