#pragma once
// Brings a fallen player back. Content calls PlayerDeathSetup after the player's hurt box died (or with true when
// the player fell into a kill volume, and the component kills the hurt box itself); nothing native calls it.
//
// The rules:
// - The death set-up freezes the player: its tick and its owned actors' ticks (the hurt box among them) stop, and
//   so do the ticks of their components, except this one and the movement, capsule and skeletal mesh (exactly those
//   classes), so the body still falls and animates. The aggro score reads -1 for the dead time, so enemies look
//   elsewhere, and the action manager is reset.
// - The dead time counts down every tick; after a normal death each other player within AllyReviverRadius adds
//   (AllyRevivalMultiplier - 1) seconds per second. A kill-volume death ignores allies.
// - Once no more than ResurrectionTime is left, OnResurrectStart is broadcast, once per death; a kill-volume death
//   then moves the player to the current checkpoint (retried every tick until it works), and with one local player
//   every shared camera and its focus point too. When no time is left the player is resurrected: every tick it froze is
//   switched on again (whether or not it was on before), and the hurt box gets PercentHealthOnResurrection of its
//   maximum.
// - A dead time of 0 or less starts and ends the resurrection on the next tick.
// - An owner that is no damageable character, or has no hurt box, makes the death set-up do nothing.
#include "Components/ActorComponent.h"

class ACheckPoint;
class UResurrection;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FResurrectStartSignature, UResurrection*, Resurrection);
// For native listeners (not reflected).
DECLARE_MULTICAST_DELEGATE_OneParam(FResurrectionSignature, UResurrection*);
DECLARE_MULTICAST_DELEGATE_TwoParams(FResurrectionCheckPointSignature, UResurrection*, ACheckPoint*);

class UResurrection : public UActorComponent
{
    REFLECTED_CLASS(UResurrection, UActorComponent)
public:
    UResurrection();

    FResurrectStartSignature OnResurrectStart;
    // Seconds dead after a normal death.
    float TotalTimeDead = 10.0f;
    // The resurrection starts when this much dead time or less is left.
    float ResurrectionTime = 0.0f;
    float AllyRevivalMultiplier = 2.0f;
    float AllyReviverRadius = 300.0f;
    // Of the hurt box's maximum health; held to 0..1 from begin play on.
    float PercentHealthOnResurrection = 1.0f;
    // Seconds dead after a fall into a kill volume.
    float KillVolumeDeathDuration = 0.0f;
    // Set while a kill-volume death waits to be moved to the checkpoint.
    bool DeathByKillVolume = false;

    // The countdown runs while this is above 0.
    float DeadTimeLeft = 0.0f;
    bool ResurrectionStarted = true;

    // The player fell into a kill volume, its hurt box killed for it.
    FResurrectionSignature OnFellIntoKillVolume;
    // A fallen player was moved to the checkpoint it comes back at.
    FResurrectionCheckPointSignature OnRespawnedAtCheckPoint;
    // The countdown ran out and left the hurt box dead (or gone): nothing brings the player back.
    FResurrectionSignature OnDownForGood;
    // A countdown runs that ends in the resurrection.
    bool WillRiseAgain() const { return DeadTimeLeft > 0.0f || !ResurrectionStarted; }

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    void PlayerDeathSetup(bool DiedByKillVolume);
    // From the death set-up until the resurrection starts.
    bool GetIfDead();
    bool ShouldRespawn();

    int32 CountNearbyAllies() const;
    void SetOwnerTicking(bool bEnable);
    void SetActorTicking(AActor* Actor, bool bEnable);
    // False when there is no checkpoint to go to yet.
    bool RelocateToCheckPoint();
    void ResurrectPlayer();
};
