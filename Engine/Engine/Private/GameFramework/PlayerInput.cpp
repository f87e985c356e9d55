/*
 * Stores key states, queued press and release events and injected input, then turns them into
 * binding calls once per ProcessInputStack. That pass walks the components from highest priority
 * down, matches their bindings through the shared FInputSettings mappings, and hides consumed
 * input from the components below. Calls are collected first, the pass's events are cleared next,
 * and the handlers run last. Key values and injected axes last between passes, while events and
 * injected actions serve one pass only.
 */
#include "GameFramework/PlayerInput.h"

#include "Components/InputComponent.h"

void UPlayerInput::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UPlayerInput::FKeyState& UPlayerInput::FindOrAddKey(FKey Key)
{
    for (FKeyState& State : Keys)
        if (State.Key == Key)
            return State;
    FKeyState State;
    State.Key = Key;
    Keys.Add(std::move(State));
    // The reference points into the array, so it must be used before another key is added, which
    // may move the elements.
    return Keys.Last();
}

const UPlayerInput::FKeyState* UPlayerInput::FindKey(FKey Key) const
{
    for (const FKeyState& State : Keys)
        if (State.Key == Key)
            return &State;
    return nullptr;
}

void UPlayerInput::InputKey(FKey Key, EInputEvent Event)
{
    if (!Key.IsValid() || (Event != IE_Pressed && Event != IE_Released))
        return;
    FKeyState& State = FindOrAddKey(Key);
    const bool bDown = Event == IE_Pressed;
    // Only changes count: repeated presses of a held key queue one event, not one per repeat.
    if (State.bDown == bDown)
        return;
    State.bDown = bDown;
    // The value lets an ordinary button drive an axis mapping: 1 while held, 0 otherwise.
    State.Value = bDown ? 1.f : 0.f;
    State.Events.Add(Event);
}

void UPlayerInput::InputAxisKey(FKey Key, float Value)
{
    if (!Key.IsValid() || !FMath::IsFinite(Value))
        return;
    // Touches neither bDown nor the events, so moving an axis does not trigger action bindings.
    FindOrAddKey(Key).Value = Value;
}

void UPlayerInput::InjectAction(FName ActionName, EInputEvent Event)
{
    if (ActionName.IsNone() || (Event != IE_Pressed && Event != IE_Released))
        return;
    // Queued until the next pass; unlike axes, repeated injections are kept as separate entries.
    InjectedActions.Add(FInjectedAction{ActionName, Event});
}

void UPlayerInput::InjectAxis(FName AxisName, float Value)
{
    if (AxisName.IsNone() || !FMath::IsFinite(Value))
        return;
    const int32 Index =
        InjectedAxes.IndexOfByPredicate([AxisName](const FInjectedAxis& Axis) { return Axis.AxisName == AxisName; });
    // An injected axis holds its value from pass to pass until it is set again. Zero removes the
    // entry, since an absent axis adds nothing anyway.
    if (Value == 0.f)
    {
        if (Index != INDEX_NONE)
            InjectedAxes.RemoveAt(Index);
        return;
    }
    if (Index != INDEX_NONE)
        InjectedAxes[Index].Value = Value;
    else
        InjectedAxes.Add(FInjectedAxis{AxisName, Value});
}

bool UPlayerInput::IsKeyDown(FKey Key) const
{
    const FKeyState* State = FindKey(Key);
    return State && State->bDown;
}

float UPlayerInput::GetKeyValue(FKey Key) const
{
    const FKeyState* State = FindKey(Key);
    return State ? State->Value : 0.f;
}

void UPlayerInput::FlushPressedKeys()
{
    // Held keys are forgotten without a release event, so handlers waiting for a release do not
    // hear one.
    Keys.Empty();
    InjectedActions.Empty();
    InjectedAxes.Empty();
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputStack, bool bDispatch)
{
    // Handlers run after the walk, so one that changes the stack or the bindings does not change this pass.
    struct FCall
    {
        FInputActionHandlerSignature Action;
        FInputAxisHandlerSignature Axis;
        float Value = 0.f;
        bool bAxis = false;
    };
    TArray<FCall> Calls;
    // With dispatch off the walk is skipped, but the clearing below still happens.
    if (bDispatch)
    {
        const FInputSettings& Settings = FInputSettings::Get();
        // What a consuming binding heard is gone for the components below it, not for its own other bindings.
        TArray<FName> ConsumedKeys;
        // Injected input has no key behind it, so it is consumed by action or axis name.
        TArray<FName> ConsumedActions;
        TArray<FName> ConsumedAxes;
        for (UInputComponent* Input : InputStack)
        {
            if (!IsValid(Input) || Input->IsBeingDestroyed())
                continue;
            // Gathered per component and merged only after both binding loops, so two bindings on
            // one component can share a key even if the first consumes it.
            TArray<FName> KeysToConsume;
            TArray<FName> ActionsToConsume;
            TArray<FName> AxesToConsume;
            for (int32 i = 0; i < Input->GetNumActionBindings(); ++i)
            {
                const FInputActionBinding& Binding = Input->GetActionBinding(i);
                bool bHeard = false;
                for (const FInputActionKeyMapping& Mapping : Settings.ActionMappings)
                {
                    if (Mapping.ActionName != Binding.ActionName || ConsumedKeys.Contains(Mapping.Key.KeyName))
                        continue;
                    const FKeyState* State = FindKey(Mapping.Key);
                    // Events holds everything since the last pass, so a quick press and release in
                    // between reaches both a pressed and a released binding.
                    if (!State || !State->Events.Contains(Binding.KeyEvent))
                        continue;
                    // A flag and not a count: two mapped keys pressed in the same pass still call
                    // the handler once.
                    bHeard = true;
                    if (Binding.bConsumeInput)
                        KeysToConsume.AddUnique(Mapping.Key.KeyName);
                }
                if (!ConsumedActions.Contains(Binding.ActionName))
                    for (const FInjectedAction& Injected : InjectedActions)
                        if (Injected.ActionName == Binding.ActionName && Injected.Event == Binding.KeyEvent)
                        {
                            bHeard = true;
                            if (Binding.bConsumeInput)
                                ActionsToConsume.AddUnique(Binding.ActionName);
                        }
                if (bHeard)
                {
                    FCall Call;
                    Call.Action = Binding.ActionDelegate;
                    Calls.Add(std::move(Call));
                }
            }
            for (int32 i = 0; i < Input->GetNumAxisBindings(); ++i)
            {
                FInputAxisBinding& Binding = Input->GetAxisBinding(i);
                float Value = 0.f;
                for (const FInputAxisKeyMapping& Mapping : Settings.AxisMappings)
                {
                    if (Mapping.AxisName != Binding.AxisName || ConsumedKeys.Contains(Mapping.Key.KeyName))
                        continue;
                    // Contributions add up: with keys mapped at 1 and -1 both held, the sum is 1 -
                    // 1 = 0.
                    Value += GetKeyValue(Mapping.Key) * Mapping.Scale;
                    // An axis binding takes its mapped keys even at value 0, whereas an action
                    // binding takes only a key whose event it heard.
                    if (Binding.bConsumeInput)
                        KeysToConsume.AddUnique(Mapping.Key.KeyName);
                }
                if (!ConsumedAxes.Contains(Binding.AxisName))
                {
                    for (const FInjectedAxis& Injected : InjectedAxes)
                        if (Injected.AxisName == Binding.AxisName)
                            Value += Injected.Value;
                    if (Binding.bConsumeInput)
                        AxesToConsume.AddUnique(Binding.AxisName);
                }
                // The value is stored and the handler called on every pass that reaches this
                // binding, even at zero, so a handler also learns that the stick or key was let
                // go.
                Binding.AxisValue = Value;
                FCall Call;
                Call.Axis = Binding.AxisDelegate;
                Call.Value = Value;
                Call.bAxis = true;
                Calls.Add(std::move(Call));
            }
            for (const FName& Key : KeysToConsume)
                ConsumedKeys.AddUnique(Key);
            for (const FName& Action : ActionsToConsume)
                ConsumedActions.AddUnique(Action);
            for (const FName& Axis : AxesToConsume)
                ConsumedAxes.AddUnique(Axis);
            // Checked after this component's own bindings were collected, so it blocks only those
            // below it.
            if (Input->bBlockInput)
                break;
        }
    }

    // This pass's events are spent, heard or not; held keys and injected axes stay.
    for (FKeyState& State : Keys)
        State.Events.Empty();
    // FindKey treats a missing key as up with value 0, so dropping idle entries loses nothing and
    // keeps the list short.
    Keys.RemoveAll([](const FKeyState& State) { return !State.bDown && State.Value == 0.f; });
    InjectedActions.Empty();

    // Everything was cleared beforehand, so a key event or action injected from inside a handler
    // is kept for the next pass.
    for (const FCall& Call : Calls)
    {
        if (Call.bAxis)
            Call.Axis.ExecuteIfBound(Call.Value);
        else
            Call.Action.ExecuteIfBound();
    }
}
