#pragma once
// A point of view. Nothing is drawn: content reads its field of view and the axes of its transform.
#include "Components/SceneComponent.h"

class UCameraComponent : public USceneComponent
{
    REFLECTED_CLASS(UCameraComponent, USceneComponent)
public:
    UCameraComponent() = default;

    // Horizontal field of view in degrees.
    float FieldOfView = 90.f;
};
