#pragma once
// A running particle effect. Headless it draws nothing; an effect finishes at once, so one that destroys
// itself when finished is gone at its first tick.
#include "Components/PrimitiveComponent.h"

class UParticleSystem;

class UParticleSystemComponent : public UPrimitiveComponent
{
    REFLECTED_CLASS(UParticleSystemComponent, UPrimitiveComponent)
public:
    UParticleSystemComponent();

    void SetTemplate(UParticleSystem* NewTemplate) { Template = NewTemplate; }
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    UParticleSystem* Template = nullptr;
    bool bAutoDestroy = false;
};
