#pragma once
#include "CoreUObject.h"

// The base of classes that only hold static functions for scripts.
class UBlueprintFunctionLibrary : public UObject
{
    REFLECTED_CLASS(UBlueprintFunctionLibrary, UObject)
};
