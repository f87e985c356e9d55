/*
 * Builds the actors, path classes, curves and followers that path tests work with. A path's points
 * go into the defaults of a script class, and a follower is then given that class and a curve
 * before it is registered with its actor. Curves are rooted objects that outlive the call that
 * made them, and live paths are counted by walking the world's actor list.
 */
#include "PathTestTypes.h"

#include "UObject/ScriptClass.h"

APathTestMover::APathTestMover()
{
    Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
    Sphere->SphereRadius = 10.f;
    RootComponent = Sphere;
}

void APathTestMover::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Sphere), CPF_VisibleAnywhere);
}

UClass* MakePathClass(const TCHAR* Name, std::initializer_list<FVector> Points, ESplinePointType Type)
{
    TArray<FSplinePointData> Data;
    for (const FVector& Point : Points)
    {
        FSplinePointData P;
        P.Translation = Point;
        P.TangentType = Type;
        Data.Add(P);
    }
    return FScriptClassBuilder(Name, APath::StaticClass())
        .Defaults(
            [Data](APath* Defaults)
            {
                Defaults->Data = Data;
                // Filling Data does not by itself touch the spline, so the defaults are rebuilt
                // once the points are in.
                Defaults->RebuildSplineFromData();
            })
        .Build();
}

UCurveFloat* MakeCurve(std::initializer_list<std::pair<float, float>> Keys, bool bLinearExtrapolation)
{
    UCurveFloat* Curve = NewObject<UCurveFloat>();
    // Rooting keeps the curve from garbage collection while no reflected property refers to it.
    Curve->AddToRoot();
    for (const auto& Key : Keys)
        Curve->FloatCurve.AddKey(Key.first, Key.second);
    if (bLinearExtrapolation)
    {
        Curve->FloatCurve.PreInfinityExtrap = ERichCurveExtrapolation::RCCE_Linear;
        Curve->FloatCurve.PostInfinityExtrap = ERichCurveExtrapolation::RCCE_Linear;
    }
    return Curve;
}

UPathFollower* AddFollower(AActor* Actor, UClass* PathClass, UCurveFloat* Curve)
{
    UPathFollower* Follower = NewObject<UPathFollower>(Actor);
    Follower->PathToFollow = PathClass;
    Follower->Curve = Curve;
    // Path and curve are set first, so they are in place for whatever registration sets off.
    Follower->RegisterComponent();
    return Follower;
}

int32 CountLivePaths(UWorld* World)
{
    int32 Count = 0;
    for (AActor* Actor : World->GetActorList())
        if (IsValid(Actor) && Actor->IsA(APath::StaticClass()))
            ++Count;
    return Count;
}
