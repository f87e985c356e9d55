#pragma once
// A widget animation asset, as a handle: its name (the object's) and its length in seconds. Nothing plays it here.
#include "CoreUObject.h"

class UWidgetAnimation : public UObject
{
    REFLECTED_CLASS(UWidgetAnimation, UObject)
public:
    UWidgetAnimation() = default;

    float GetStartTime() const { return 0.f; }
    float GetEndTime() const { return Length; }

    float Length = 0.f;
};
