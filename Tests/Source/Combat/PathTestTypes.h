#pragma once
// Paths, curves and movers for the path follower tests.
#include "Combat/PathFollower.h"
#include "Components/SphereComponent.h"
#include "Curves/CurveFloat.h"
#include "Support/TestWorld.h"

#include <initializer_list>

// An actor with a sphere root that the followers move.
class APathTestMover : public AActor
{
    REFLECTED_CLASS(APathTestMover, AActor)
public:
    APathTestMover();
    USphereComponent* Sphere = nullptr;
};

// A script path class whose defaults are the given linear points, rebuilt as loading would.
UClass* MakePathClass(const TCHAR* Name, std::initializer_list<FVector> Points,
                      ESplinePointType Type = ESplinePointType::Linear);
// A curve through the keys, linear between them; outside them constant unless bLinearExtrapolation.
UCurveFloat* MakeCurve(std::initializer_list<std::pair<float, float>> Keys, bool bLinearExtrapolation = false);
// A registered follower on Actor, with a path and a curve set.
UPathFollower* AddFollower(AActor* Actor, UClass* PathClass, UCurveFloat* Curve);
// How many live paths the world holds.
int32 CountLivePaths(UWorld* World);
