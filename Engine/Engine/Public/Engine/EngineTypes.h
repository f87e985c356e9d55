#pragma once
// Value types the world shares: attachment rules, collision channels and responses, end-of-play reasons, hits.
#include "CoreUObject.h"

#include <array>

class AActor;
class UPrimitiveComponent;

// How an attached component places itself relative to its parent.
REFLECTED_ENUM(EAttachLocation, KeepRelativeOffset, KeepWorldPosition, SnapToTarget)

// Which kind of collision a primitive takes part in.
REFLECTED_ENUM(ECollisionEnabled, NoCollision, QueryOnly, PhysicsOnly, QueryAndPhysics)

// Object types and trace channels, 32 of them, as the project's collision settings name them.
REFLECTED_ENUM(ECollisionChannel, ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn, ECC_Visibility, ECC_Camera,
               ECC_PhysicsBody, ECC_Vehicle, ECC_Destructible, ECC_EngineTraceChannel1, ECC_EngineTraceChannel2,
               ECC_EngineTraceChannel3, ECC_EngineTraceChannel4, ECC_EngineTraceChannel5, ECC_EngineTraceChannel6,
               ECC_GameTraceChannel1, ECC_GameTraceChannel2, ECC_GameTraceChannel3, ECC_GameTraceChannel4,
               ECC_GameTraceChannel5, ECC_GameTraceChannel6, ECC_GameTraceChannel7, ECC_GameTraceChannel8,
               ECC_GameTraceChannel9, ECC_GameTraceChannel10, ECC_GameTraceChannel11, ECC_GameTraceChannel12,
               ECC_GameTraceChannel13, ECC_GameTraceChannel14, ECC_GameTraceChannel15, ECC_GameTraceChannel16,
               ECC_GameTraceChannel17, ECC_GameTraceChannel18, ECC_OverlapAll_Deprecated, ECC_MAX)

// Ordered: the weaker of two responses decides what happens between two objects.
REFLECTED_ENUM(ECollisionResponse, ECR_Ignore, ECR_Overlap, ECR_Block, ECR_MAX)

REFLECTED_ENUM(EEndPlayReason, Destroyed, LevelTransition, EndPlayInEditor, RemovedFromWorld, Quit)

// Teleports move physics bodies without carrying their velocity along.
REFLECTED_ENUM(ETeleportType, None, TeleportPhysics)

REFLECTED_ENUM(ESpawnActorCollisionHandlingMethod, Undefined, AlwaysSpawn, AdjustIfPossibleButAlwaysSpawn,
               AdjustIfPossibleButDontSpawnIfColliding, DontSpawnIfColliding)

// The space a socket or component transform is expressed in.
enum ERelativeTransformSpace
{
    RTS_World,
    RTS_Actor,
    RTS_Component,
};

// Engine code spells the common channels and responses without their scope.
inline constexpr ECollisionChannel ECC_WorldStatic = ECollisionChannel::ECC_WorldStatic;
inline constexpr ECollisionChannel ECC_WorldDynamic = ECollisionChannel::ECC_WorldDynamic;
inline constexpr ECollisionChannel ECC_Pawn = ECollisionChannel::ECC_Pawn;
inline constexpr ECollisionChannel ECC_Visibility = ECollisionChannel::ECC_Visibility;
inline constexpr ECollisionChannel ECC_Camera = ECollisionChannel::ECC_Camera;
inline constexpr ECollisionChannel ECC_PhysicsBody = ECollisionChannel::ECC_PhysicsBody;
inline constexpr ECollisionChannel ECC_Vehicle = ECollisionChannel::ECC_Vehicle;
inline constexpr ECollisionChannel ECC_Destructible = ECollisionChannel::ECC_Destructible;
inline constexpr ECollisionResponse ECR_Ignore = ECollisionResponse::ECR_Ignore;
inline constexpr ECollisionResponse ECR_Overlap = ECollisionResponse::ECR_Overlap;
inline constexpr ECollisionResponse ECR_Block = ECollisionResponse::ECR_Block;

inline bool CollisionEnabledHasQuery(ECollisionEnabled Type)
{
    return Type == ECollisionEnabled::QueryOnly || Type == ECollisionEnabled::QueryAndPhysics;
}
inline bool CollisionEnabledHasPhysics(ECollisionEnabled Type)
{
    return Type == ECollisionEnabled::PhysicsOnly || Type == ECollisionEnabled::QueryAndPhysics;
}

// One response per channel.
struct FCollisionResponseContainer
{
    REFLECTED_STRUCT(FCollisionResponseContainer)

    static constexpr int32 NumChannels = 32;

    FCollisionResponseContainer() { SetAllChannels(ECR_Block); }
    explicit FCollisionResponseContainer(ECollisionResponse DefaultResponse) { SetAllChannels(DefaultResponse); }

    // Returns whether anything changed.
    bool SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse);
    bool SetAllChannels(ECollisionResponse NewResponse);
    ECollisionResponse GetResponse(ECollisionChannel Channel) const;
    // The weaker response per channel.
    static FCollisionResponseContainer CreateMinContainer(const FCollisionResponseContainer& A,
                                                          const FCollisionResponseContainer& B);
    static const FCollisionResponseContainer& GetDefaultResponseContainer();

    friend bool operator==(const FCollisionResponseContainer& A, const FCollisionResponseContainer& B)
    {
        return A.EnumArray == B.EnumArray;
    }
    friend bool operator!=(const FCollisionResponseContainer& A, const FCollisionResponseContainer& B)
    {
        return !(A == B);
    }

    std::array<ECollisionResponse, NumChannels> EnumArray;
};

// What a trace, sweep or overlap touched.
struct FHitResult
{
    REFLECTED_STRUCT(FHitResult)

    FHitResult() = default;
    explicit FHitResult(float InTime) : Time(InTime) {}

    bool bBlockingHit = false;
    // The query began inside the shape it hit.
    bool bStartPenetrating = false;
    // Fraction of the way from TraceStart to TraceEnd, 0 to 1.
    float Time = 1.f;
    float Distance = 0.f;
    // Where the moving shape's centre was at the hit; the hit point on the other shape is ImpactPoint.
    FVector Location;
    FVector ImpactPoint;
    FVector Normal;
    FVector ImpactNormal;
    FVector TraceStart;
    FVector TraceEnd;
    float PenetrationDepth = 0.f;
    int32 Item = INDEX_NONE;
    FName BoneName;
    TWeakObjectPtr<AActor> Actor;
    TWeakObjectPtr<UPrimitiveComponent> Component;

    AActor* GetActor() const;
    UPrimitiveComponent* GetComponent() const;
    void Reset(float InTime = 1.f, bool bPreserveTraceData = true);
};
