#pragma once
// Bindings of named actions and axes to handlers. A player controller hears its input through a stack of these:
// the components pushed onto it (the last pushed first), then its own, then its pawn's.
#include "Components/ActorComponent.h"
#include "Delegates/Delegate.h"
#include "InputCoreTypes.h"

DECLARE_DELEGATE(FInputActionHandlerSignature);
DECLARE_DELEGATE_OneParam(FInputAxisHandlerSignature, float);

struct FInputActionBinding
{
    FName ActionName;
    EInputEvent KeyEvent = IE_Pressed;
    // A consuming binding that hears its action keeps it from the components below it in the stack.
    bool bConsumeInput = true;
    // Weak on the handler's object: a collected handler is not called.
    FInputActionHandlerSignature ActionDelegate;
};

struct FInputAxisBinding
{
    FName AxisName;
    // A consuming axis binding keeps its axis from the components below it in the stack.
    bool bConsumeInput = true;
    // Called every frame the component is in the stack, with the axis's value, 0 included.
    FInputAxisHandlerSignature AxisDelegate;
    // The value passed this frame.
    float AxisValue = 0.f;
};

class UInputComponent : public UActorComponent
{
    REFLECTED_CLASS(UInputComponent, UActorComponent)
public:
    UInputComponent();

    template <typename UserClass>
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, UserClass* Object,
                                    void (UserClass::*Handler)())
    {
        FInputActionBinding Binding;
        Binding.ActionName = ActionName;
        Binding.KeyEvent = KeyEvent;
        Binding.ActionDelegate.BindUObject(Object, Handler);
        return AddActionBinding(std::move(Binding));
    }
    template <typename UserClass>
    FInputAxisBinding& BindAxis(FName AxisName, UserClass* Object, void (UserClass::*Handler)(float))
    {
        FInputAxisBinding Binding;
        Binding.AxisName = AxisName;
        Binding.AxisDelegate.BindUObject(Object, Handler);
        return AddAxisBinding(std::move(Binding));
    }
    FInputActionBinding& AddActionBinding(FInputActionBinding Binding);
    FInputAxisBinding& AddAxisBinding(FInputAxisBinding Binding);
    void ClearActionBindings() { ActionBindings.Empty(); }
    void ClearAxisBindings() { AxisBindings.Empty(); }

    int32 GetNumActionBindings() const { return ActionBindings.Num(); }
    FInputActionBinding& GetActionBinding(int32 Index) { return ActionBindings[Index]; }
    int32 GetNumAxisBindings() const { return AxisBindings.Num(); }
    FInputAxisBinding& GetAxisBinding(int32 Index) { return AxisBindings[Index]; }
    // The value the axis had this frame, 0 when it is not bound here.
    float GetAxisValue(FName AxisName) const;

    // A component that blocks input keeps everything from the components below it.
    bool bBlockInput = false;

private:
    TArray<FInputActionBinding> ActionBindings;
    TArray<FInputAxisBinding> AxisBindings;
};
