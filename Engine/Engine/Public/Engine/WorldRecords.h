#pragma once
// What the headless world records of its outputs, for tests and the account of play. Each kind is kept in a
// TRecordLog, so a long run keeps only the newest entries.
#include "Containers/RecordLog.h"
#include "CoreMinimal.h"

struct FDebugDrawRecord
{
    enum class EKind : uint8
    {
        Line,
        Sphere,
    };
    EKind Kind = EKind::Line;
    FVector Start;
    // The end of a line.
    FVector End;
    float Radius = 0.f;
    int32 Segments = 0;
    FColor Color;
    bool bPersistent = false;
    float LifeTime = -1.f;
    uint64 Frame = 0;
};

struct FEmitterRecord
{
    FString TemplateName;
    FVector Location;
    FRotator Rotation;
    bool bAutoDestroy = true;
    uint64 Frame = 0;
    float Time = 0.f;
};

struct FPhysicsRecord
{
    enum class EKind : uint8
    {
        Impulse,
        Force,
    };
    EKind Kind = EKind::Impulse;
    FString ComponentName;
    FString ActorName;
    FVector Vector;
    bool bVelChange = false;
    bool bSimulating = false;
    uint64 Frame = 0;
};

// An event key of a cinematic that fired.
struct FCinematicEventRecord
{
    FString CinematicName;
    FName EventName;
    // The key's time in the cinematic, and whether it was passed playing backwards.
    float KeyTime = 0.f;
    bool bReverse = false;
    uint64 Frame = 0;
    float Time = 0.f;
};
