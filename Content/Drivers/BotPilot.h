#pragma once
// A bot in a local player's seat: a component of the player's controller that reads the world each frame and
// plays the possessed character through the local player's input, by action and axis names, as a pad would (so
// the controller hears it in the next frame's input pass). It walks towards the nearest enemy still standing,
// raises its shield when an enemy close by and facing it winds up an attack, and in reach strikes: mostly the
// character's combo, pressing each next step while the step before it runs, sometimes a charged or other attack,
// a spell, or a weapon grown from its seeds. With no enemy close it walks over items lying within reach and nearer
// than any enemy to pick them up, and once it has carried an item for a while, with every enemy further off than
// that reach, it takes it to the nearest ally who can take it (the item passes when their passers touch). Its choices
// come from the game's random seam, so a seeded run plays the same way every time. A fallen character gets no input:
// the stick is let go and a held button released.
#include "Combatants/ActionIdentifier.h"
#include "Components/ActorComponent.h"

class ABasicEnemy;
class ABasicPlayer;
class APlayerController;
class ULocalPlayer;
class UWorld;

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
    // Items lying within this distance, and nearer than any enemy, are picked up while no enemy is within
    // GuardRange; a carried item is handed on only while every enemy is further than this.
    float PickupRange = 350.f;
    // Seconds an item is carried before it goes to an ally: at least the first, at most the first and the second.
    float CarryTime = 2.f;
    float CarryTimeSpread = 3.f;

    // The level's way through: points in order, each in sight of the next over floor. Where the floor does not hold
    // all the way to where it is going (a chasm between), it walks from point to point instead, towards the goal's
    // side; empty, it always walks straight.
    TArray<FVector> Route;

    // What it did, for tests and the account of play.
    int32 CombosStarted = 0;
    int32 ComboStepsPressed = 0;
    int32 GuardsRaised = 0;
    int32 OtherActions = 0;
    int32 ItemsPassed = 0;

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    // The controller's pilot, made and registered when it has none. None without a controller.
    static UBotPilot* Seat(APlayerController* Controller);
    // A pilot in every player controller's seat of the world (nothing without a world).
    static void SeatEveryPlayer(UWorld* World);

private:
    void Fly(ULocalPlayer& Pad, ABasicPlayer& Pawn, float Now);
    void Press(ULocalPlayer& Pad, EActionType Type, bool bPressed);
    void SetStick(ULocalPlayer& Pad, const FVector& WorldDirection, float Strength);
    void LetGo(ULocalPlayer& Pad);
    static ABasicEnemy* NearestEnemy(const ABasicPlayer& Pawn);
    // The nearest item a collector picks up by touch, within PickupRange; none without.
    AActor* NearestItem(const ABasicPlayer& Pawn) const;
    // The nearest standing ally whose passer holds nothing; none without.
    static ABasicPlayer* NearestTaker(const ABasicPlayer& Pawn);
    // Where it walks instead of fighting, given how far the nearest enemy is (squared): an item to pick up or an
    // ally to hand its item to. False when nothing calls it away from the fight.
    bool FindErrand(ABasicPlayer& Pawn, float Now, float EnemySquared, FVector& OutGoal);
    // Where to walk for Goal: the goal itself when the floor holds all the way (or there is no route), else the
    // route's next point on the goal's side.
    FVector WayTowards(const ABasicPlayer& Pawn, const FVector& Goal, float Now);
    // How far along the route the point nearest to Point lies, on the ground plane.
    float AlongRoute(const FVector& Point) const;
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
    // The carried item, and when it goes to an ally.
    TWeakObjectPtr<AActor> CarriedItem;
    float PassTime = 0.f;
    // The last check of the straight way, and when it is asked again.
    static constexpr float WayCheckPeriod = 0.25f;
    static constexpr float WayCheckMove = 200.f;
    static constexpr float WayCheckStep = 100.f;
    static constexpr float WayPointReach = 40.f;
    float NextWayCheck = 0.f;
    FVector CheckedGoal = FVector::ZeroVector;
    bool bStraightWay = true;
    float StickForward = 0.f;
    float StickRight = 0.f;
};
