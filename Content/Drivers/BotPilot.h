#pragma once
// A bot in a local player's seat: a component of the player's controller that reads the world each frame and
// plays the possessed character through the local player's input, by action and axis names, as a pad would (so
// the controller hears it in the next frame's input pass). It walks towards the nearest enemy still standing,
// raises its shield when an enemy close by and facing it winds up an attack, and in reach strikes: mostly the
// character's combo, pressing each next step while the step before it runs, sometimes a charged or other attack,
// a spell, or a weapon grown from its seeds. Its choices come from the game's random seam, so a seeded run plays
// the same way every time. A fallen character gets no input: the stick is let go and a held button released.
#include "Combatants/ActionIdentifier.h"
#include "Components/ActorComponent.h"

class ABasicEnemy;
class ABasicPlayer;
class APlayerController;
class ULocalPlayer;

class UBotPilot : public UActorComponent
{
    REFLECTED_CLASS(UBotPilot, UActorComponent)
public:
    UBotPilot();

    // Flat distance to the target at which it strikes rather than walks.
    float StrikeRange = 140.f;
    // Enemies winding up within this distance, facing it, may be answered with the shield.
    float GuardRange = 260.f;
    // The chance of answering one wind-up with the shield.
    float GuardChance = 0.5f;

    // What it did, for tests and the account of play.
    int32 CombosStarted = 0;
    int32 ComboStepsPressed = 0;
    int32 GuardsRaised = 0;
    int32 OtherActions = 0;

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    // The controller's pilot, made and registered when it has none. None without a controller.
    static UBotPilot* Seat(APlayerController* Controller);

private:
    void Fly(ULocalPlayer& Pad, ABasicPlayer& Pawn, float Now);
    void Press(ULocalPlayer& Pad, EActionType Type, bool bPressed);
    void SetStick(ULocalPlayer& Pad, const FVector& WorldDirection, float Strength);
    void LetGo(ULocalPlayer& Pad);
    static ABasicEnemy* NearestEnemy(const ABasicPlayer& Pawn);
    static bool WindsUpAt(const ABasicEnemy& Enemy, const ABasicPlayer& Pawn);

    float NextStrikeTime = 0.f;
    float NextGuardTime = 0.f;
    // A charged attack's button is held until its release time.
    bool bHolding = false;
    EActionType HeldAction = EActionType::AT_AttackFocus;
    float ReleaseTime = 0.f;
    // The combo it is in: it presses the next step while one runs.
    bool bInCombo = false;
    EActionType ComboType = EActionType::AT_AttackSweep;
    float StickForward = 0.f;
    float StickRight = 0.f;
};
