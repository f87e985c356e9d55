/*
 * Stores action and axis bindings in the order they were added and answers axis lookups by name.
 */
#include "Components/InputComponent.h"

void UInputComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(bBlockInput), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}

UInputComponent::UInputComponent()
{
    // Input is dispatched in its own pass of the frame, not by ticking.
    PrimaryComponentTick.bCanEverTick = false;
}

FInputActionBinding& UInputComponent::AddActionBinding(FInputActionBinding Binding)
{
    ActionBindings.Add(std::move(Binding));
    // The reference is good only until the next binding is added, since growing the array may move
    // its elements.
    return ActionBindings.Last();
}

FInputAxisBinding& UInputComponent::AddAxisBinding(FInputAxisBinding Binding)
{
    AxisBindings.Add(std::move(Binding));
    return AxisBindings.Last();
}

// The first binding with the name decides; 0 is also returned when none has it.
float UInputComponent::GetAxisValue(FName AxisName) const
{
    for (const FInputAxisBinding& Binding : AxisBindings)
        if (Binding.AxisName == AxisName)
            return Binding.AxisValue;
    return 0.f;
}
