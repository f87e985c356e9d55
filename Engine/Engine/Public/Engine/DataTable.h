#pragma once
// Data tables hold rows of a reflected struct derived from FTableRowBase.
#include "CoreUObject.h"

struct FTableRowBase
{
    REFLECTED_STRUCT(FTableRowBase)
    virtual ~FTableRowBase() = default;
};
