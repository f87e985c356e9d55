#pragma once
// Parameters of traces and sweeps.
#include "Engine/EngineTypes.h"

// The shape swept by a query; a line trace sweeps nothing.
struct FCollisionShape
{
    enum class EShape : uint8
    {
        Line,
        Sphere,
    };
    EShape ShapeType = EShape::Line;
    float SphereRadius = 0.f;

    static FCollisionShape MakeSphere(float Radius)
    {
        FCollisionShape Shape;
        Shape.ShapeType = EShape::Sphere;
        Shape.SphereRadius = FMath::Max(0.f, Radius);
        return Shape;
    }
    bool IsLine() const { return ShapeType == EShape::Line; }
};

struct FCollisionQueryParams
{
    FCollisionQueryParams() = default;
    explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false,
                                   const AActor* InIgnoreActor = nullptr);

    FName TraceTag;
    bool bTraceComplex = false;
    // Report hits against shapes the query starts inside.
    bool bFindInitialOverlaps = true;

    void AddIgnoredActor(const AActor* InIgnoreActor);
    void AddIgnoredActors(const TArray<AActor*>& InIgnoreActors);
    void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent);
    // Leaves out every live actor of the class or a subclass, as a list of them gathered for the query would,
    // without gathering one: a crowd searching among itself would list the whole crowd for every search.
    void AddIgnoredActorsOfClass(const UClass* InClass);
    bool IsIgnored(const AActor* Actor, const UPrimitiveComponent* Component) const;

    static const FCollisionQueryParams DefaultQueryParam;

private:
    TArray<const AActor*> IgnoreActors;
    TArray<const UPrimitiveComponent*> IgnoreComponents;
    TArray<const UClass*> IgnoreClasses;
};

// The query's own response to each object type; the weaker of this and the object's response to the trace
// channel decides.
struct FCollisionResponseParams
{
    explicit FCollisionResponseParams(ECollisionResponse DefaultResponse = ECR_Block)
        : CollisionResponse(DefaultResponse)
    {
    }
    explicit FCollisionResponseParams(const FCollisionResponseContainer& Responses) : CollisionResponse(Responses) {}
    FCollisionResponseContainer CollisionResponse;

    static const FCollisionResponseParams DefaultResponseParam;
};
