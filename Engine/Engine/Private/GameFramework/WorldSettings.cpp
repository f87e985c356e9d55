/*
 * Holds the world's time dilation and its limits, and returns the clamped value.
 */
#include "GameFramework/WorldSettings.h"

void AWorldSettings::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(TimeDilation), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(MinGlobalTimeDilation), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(MaxGlobalTimeDilation), CPF_EditAnywhere);
}

AWorldSettings::AWorldSettings()
{
    PrimaryActorTick.bCanEverTick = false;
}

float AWorldSettings::GetEffectiveTimeDilation() const
{
    // NaN compares false against both limits, so it is answered with normal speed before clamping.
    if (FMath::IsNaN(TimeDilation))
        return 1.f;
    return FMath::Clamp(TimeDilation, MinGlobalTimeDilation, MaxGlobalTimeDilation);
}
