#pragma once
// The common base of hurt boxes and attack boxes. Only the type is declared so far; its state and behaviour
// come with the hit boxes themselves.
#include "GameFramework/Actor.h"

class AHitBox : public AActor
{
    REFLECTED_CLASS(AHitBox, AActor)
};
