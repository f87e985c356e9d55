/*
 * Sends each press and stick move either to a local player as injected input or to an action
 * manager as a direct call; the pad wins while it is valid. Both are held weakly and looked up at
 * each use, so hands that outlive their target fall back or do nothing. The hands remember one
 * held action and the last stick position sent to a pad.
 */
#include "Drivers/BotHands.h"

#include "Camera/CameraComponent.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/InputNames.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

FBotHands::FBotHands(ULocalPlayer* InPad) : Pad(InPad) {}

FBotHands::FBotHands(UActionManager* InManager) : Manager(InManager) {}

void FBotHands::SetPad(ULocalPlayer* InPad)
{
    // The pilot calls this every frame it flies, so the remembered stick and held button are left
    // as they are.
    Pad = InPad;
}

FName FBotHands::InputFor(EActionType Type)
{
    return SkarnInput::ActionFor(Type);
}

void FBotHands::Press(FName Input, bool bPressed)
{
    if (ULocalPlayer* OnPad = Pad.Get())
        OnPad->InjectAction(Input, bPressed ? IE_Pressed : IE_Released);
}

void FBotHands::Press(EActionType Type, bool bPressed)
{
    if (Pad.IsValid())
        Press(InputFor(Type), bPressed);
    else if (UActionManager* OnManager = Manager.Get())
        OnManager->ActionStart(Type, bPressed, FString());
}

void FBotHands::Tap(FName Input)
{
    Press(Input, true);
    Press(Input, false);
}

void FBotHands::Tap(EActionType Type)
{
    Press(Type, true);
    Press(Type, false);
}

void FBotHands::Hold(EActionType Type, float InReleaseTime)
{
    Press(Type, true);
    // There is room for one held action, and a second Hold would overwrite the first before its
    // release. The pilot asks IsHolding before it guards or strikes.
    bHolding = true;
    HeldAction = Type;
    ReleaseTime = InReleaseTime;
}

void FBotHands::ReleaseDue(float Now)
{
    // Nothing else watches the clock, so the owner has to call this each frame; the pilot does so
    // before it chooses, which frees the hands for that same frame.
    if (bHolding && Now >= ReleaseTime)
    {
        bHolding = false;
        Press(HeldAction, false);
    }
}

void FBotHands::SetStick(float Forward, float Right)
{
    if (ULocalPlayer* OnPad = Pad.Get())
    {
        // Each axis is compared on its own: going from (1, 0) to (1, 0.5) sends only MoveRight.
        if (!bStickKnown || Forward != StickForward)
            OnPad->InjectAxis(FName(SkarnInput::MoveForward), Forward);
        if (!bStickKnown || Right != StickRight)
            OnPad->InjectAxis(FName(SkarnInput::MoveRight), Right);
        bStickKnown = true;
        StickForward = Forward;
        StickRight = Right;
    }
    else if (UActionManager* OnManager = Manager.Get(); OnManager && (Forward != 0.f || Right != 0.f))
    {
        // A push lasts one frame, so it is repeated on each call, changed or not.
        OnManager->ActionMoveForward(Forward);
        OnManager->ActionMoveSide(Right);
    }
}

void FBotHands::SetStickTowards(const UWorld* World, const FVector& WorldDirection, float Strength)
{
    FVector Forward(1.f, 0.f, 0.f);
    FVector Right(0.f, 1.f, 0.f);
    if (World)
        if (APlayerController* First = World->GetFirstPlayerController())
            if (AActor* ViewTarget = First->GetViewTarget())
                if (UCameraComponent* Camera = ViewTarget->FindComponentByClass<UCameraComponent>())
                {
                    Forward = Camera->GetForwardVector();
                    Right = Camera->GetRightVector();
                    // Flattened and normalized again, so a camera tilted down does not weaken the
                    // push: at 60 degrees the flat forward is only 0.5 long before it is
                    // normalized.
                    Forward.Z = 0.f;
                    Right.Z = 0.f;
                    Forward.Normalize(1e-8f);
                    Right.Normalize(1e-8f);
                }
    // With the camera looking along world Y, its right is -X, so direction (1, 0, 0) at strength
    // 0.5 gives forward 0 and right -0.5.
    SetStick(FVector::DotProduct(WorldDirection, Forward) * Strength,
             FVector::DotProduct(WorldDirection, Right) * Strength);
}

void FBotHands::LetGo()
{
    SetStick(0.f, 0.f);
    if (bHolding)
    {
        // Cleared so that a later ReleaseDue does not send a second release.
        bHolding = false;
        Press(HeldAction, false);
    }
}
