/*
 * Registers the camera's field of view as editable and Blueprint-writable.
 */
#include "Camera/CameraComponent.h"

void UCameraComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(FieldOfView), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}
