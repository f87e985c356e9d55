#pragma once
#include "CoreUObject.h"

// An animation asset: a named handle here.
class UAnimSequence : public UObject
{
    REFLECTED_CLASS(UAnimSequence, UObject)
public:
    float SequenceLength = 0.f;
};
