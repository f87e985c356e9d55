/*
 * Begin play zeroes a counter, each tick adds its frame time, and reads between two ticks return
 * the same value.
 */
#include "Combat/Lifetime.h"

ULifetime::ULifetime()
{
    // Without this the engine never calls TickComponent and the lifetime stays zero.
    PrimaryComponentTick.bCanEverTick = true;
    bWantsBeginPlay = true;
}

void ULifetime::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(GetLifetime));
}

void ULifetime::BeginPlay()
{
    Super::BeginPlay();
    ElapsedTime = 0.0f;
}

void ULifetime::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    ElapsedTime += DeltaTime;
}

float ULifetime::GetLifetime()
{
    return ElapsedTime;
}
