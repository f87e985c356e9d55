#pragma once
#include "Engine/EngineTypes.h"

class AActor;

class UActorComponent : public UObject
{
    REFLECTED_CLASS(UActorComponent, UObject)
public:
    UActorComponent() = default;
    AActor* GetOwner() const;
};
