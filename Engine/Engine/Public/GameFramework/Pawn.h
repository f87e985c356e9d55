#pragma once
// An actor that can be controlled. The world knows pawns as the instigators of what they cause.
#include "GameFramework/Actor.h"

class APawn : public AActor
{
    REFLECTED_CLASS(APawn, AActor)
public:
    APawn() = default;
};
