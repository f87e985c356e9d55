#pragma once
// The collision and physics settings of one primitive component.
#include "Engine/EngineTypes.h"

class UPrimitiveComponent;

struct FBodyInstance
{
    REFLECTED_STRUCT(FBodyInstance)

    FBodyInstance() = default;
    // Copies settings only: the owner and the running velocity stay with each body.
    FBodyInstance(const FBodyInstance& Other) { CopySettings(Other); }
    FBodyInstance& operator=(const FBodyInstance& Other)
    {
        CopySettings(Other);
        return *this;
    }

    // Applies a named profile from the project's table; an unknown name changes nothing and returns false.
    bool SetCollisionProfileName(FName InCollisionProfileName);
    FName GetCollisionProfileName() const { return CollisionProfileName; }
    void SetCollisionEnabled(ECollisionEnabled NewType);
    ECollisionEnabled GetCollisionEnabled() const { return CollisionEnabled; }
    void SetObjectType(ECollisionChannel Channel);
    ECollisionChannel GetObjectType() const { return ObjectType; }
    void SetResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
    void SetResponseToAllChannels(ECollisionResponse NewResponse);
    // Replaces every response at once (as saved earlier with GetResponseToChannels).
    void SetResponseToChannels(const FCollisionResponseContainer& NewResponses);
    ECollisionResponse GetResponseToChannel(ECollisionChannel Channel) const
    {
        return ResponseToChannels.GetResponse(Channel);
    }
    const FCollisionResponseContainer& GetResponseToChannels() const { return ResponseToChannels; }

    bool IsSimulatingPhysics() const { return bSimulatePhysics; }
    float GetBodyMass() const;
    FVector GetUnrealWorldVelocity() const { return LinearVelocity; }

    // The project's name for settings that follow no profile.
    static const FName CustomProfileName;

    ECollisionEnabled CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FName CollisionProfileName = CustomProfileName;
    FCollisionResponseContainer ResponseToChannels;
    bool bSimulatePhysics = false;
    bool bEnableGravity = true;
    bool bOverrideMass = false;
    float MassInKg = 100.f;

    // Set by the owning component; not copied.
    UPrimitiveComponent* OwnerComponent = nullptr;
    // Headless physics: impulses and forces change this velocity; nothing integrates it into movement.
    FVector LinearVelocity;
    // Acceleration from forces added this frame, applied at the end of the frame.
    FVector PendingAcceleration;

private:
    void CopySettings(const FBodyInstance& Other);
    void SettingsChanged();
};
