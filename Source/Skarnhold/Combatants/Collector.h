#pragma once
// The player's collector: it reports every actor its overlap sphere touches to whoever listens; the player counts
// the seeds among them.
#include "Components/SceneComponent.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCollectedSignature, AActor*, collected);

class UCollector : public USceneComponent
{
    REFLECTED_CLASS(UCollector, USceneComponent)
public:
    UCollector() = default;

    FCollectedSignature OnCollectedItem;
};
