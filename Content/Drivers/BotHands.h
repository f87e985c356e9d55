#pragma once
// A bot's hands: what a player's hands do on a pad, by the game's input names (Combatants/InputNames.h), presses,
// releases and the stick, and nothing else. They hold no pawn and choose nothing, so a pilot of heroes, of menus or
// of the lobby acts through them alike. A fighter that no local player plays can be given the hands of its action
// manager instead: a press is its request, the stick a push for this frame.
//
// - A pad's presses are heard in its controller's next input pass: the frame's own when they are made in the
//   engine's input phase, the next frame's when made later in a frame.
// - A stick stays where it was put, so the hands send only changes of what they themselves set; new hands do not
//   know where the stick stands and send the first one they are given. On a manager a stick at rest pushes nothing.
// - A held button goes up when its time comes (ReleaseDue), or when the hands let go.
// - Hands with neither a pad nor a manager, or a press of a kind that no input starts, do nothing.
#include "Combat/AttackCreationData.h"
#include "CoreUObject.h"
#include "UObject/WeakObjectPtr.h"

class UActionManager;
class ULocalPlayer;
class UWorld;

class FBotHands
{
public:
    FBotHands() = default;
    explicit FBotHands(ULocalPlayer* InPad);
    explicit FBotHands(UActionManager* InManager);

    // The pad these hands play on; none leaves them on the manager, if any.
    void SetPad(ULocalPlayer* InPad);

    // The input that presses a slot kind; NAME_None for a kind no input starts.
    static FName InputFor(EActionType Type);

    // A button by input name, down or up: on a pad only (a manager hears slot kinds).
    void Press(FName Input, bool bPressed);
    // The button of a slot kind, down or up.
    void Press(EActionType Type, bool bPressed);
    // Down and straight up again.
    void Tap(FName Input);
    void Tap(EActionType Type);
    // Down until ReleaseTime on the world's clock.
    void Hold(EActionType Type, float ReleaseTime);
    bool IsHolding() const { return bHolding; }
    // A held button goes up once Now has reached its release time.
    void ReleaseDue(float Now);

    // The stick, forward and right, as a pad reads it.
    void SetStick(float Forward, float Right);
    // The stick pushed towards a direction in the world, at Strength: read against the first player's camera, flat,
    // as the action manager reads the stick (the world's axes when there is no camera).
    void SetStickTowards(const UWorld* World, const FVector& WorldDirection, float Strength);
    // The stick back to rest and a held button up.
    void LetGo();

private:
    TWeakObjectPtr<ULocalPlayer> Pad;
    TWeakObjectPtr<UActionManager> Manager;
    bool bStickKnown = false;
    float StickForward = 0.f;
    float StickRight = 0.f;
    bool bHolding = false;
    EActionType HeldAction = EActionType::AT_AttackFocus;
    float ReleaseTime = 0.f;
};
