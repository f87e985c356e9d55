#pragma once
// The menus' stick: a push past half way is one step, and the stick must come back inside half way before it steps
// again, so holding it steps once.
#include "HAL/Platform.h"

struct FMenuStick
{
    // The step this value of the axis makes: +1 pushed past +half way, -1 past -half way, else 0.
    int32 Step(float Value)
    {
        constexpr float Push = 0.5f;
        const int32 Steps = Value >= Push && Last < Push ? 1 : (Value <= -Push && Last > -Push ? -1 : 0);
        Last = Value;
        return Steps;
    }

private:
    float Last = 0.f;
};
