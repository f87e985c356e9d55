#include "Drivers/BotPilot.h"

#include "Camera/CameraComponent.h"
#include "CollisionQueryParams.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/ActionManager.h"
#include "Combatants/BasicEnemy.h"
#include "Combatants/BasicPlayer.h"
#include "Combatants/Collectible.h"
#include "Combatants/InputNames.h"
#include "Combatants/ItemPasser.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"

namespace
{
bool IsAttack(EActionType Type)
{
    return Type == EActionType::AT_AttackFocus || Type == EActionType::AT_AttackSweep ||
           Type == EActionType::AT_AttackSpell;
}

FVector Flat(FVector V)
{
    V.Z = 0.f;
    return V;
}

// A standing combatant: its hurt box is there and not dead.
bool IsStanding(const ABaseDamageableCharacter* Character)
{
    return IsValid(Character) && IsValid(Character->HurtBox) && !Character->HurtBox->Dead;
}

// The slot of a kind, the first one; none without.
const FAttackCreationDataGroup* SlotOf(const UActionManager& Manager, EActionType Type)
{
    for (const FAttackCreationDataGroup& Slot : Manager.Slots)
        if (Slot.ActionType == Type)
            return &Slot;
    return nullptr;
}

// Whether the slot's cooldown has run out on the hurt box's clock (the world's game time).
bool IsReady(const ABasicPlayer& Pawn, EActionType Type, float Now)
{
    // Every custom action shares one cooldown entry.
    const float* Until = Pawn.HurtBox ? Pawn.HurtBox->Cooldowns.Find(Type) : nullptr;
    return !Until || Now >= *Until;
}
// The actor of class T nearest the pawn on the ground plane, closer than LimitSquared, that Accept takes. Walked in
// spawn order, so of two as near the earlier spawned wins, whenever garbage is collected.
template <typename T, typename FAccept> T* NearestOf(const ABasicPlayer& Pawn, float LimitSquared, FAccept&& Accept)
{
    T* Nearest = nullptr;
    float NearestSquared = LimitSquared;
    const FVector From = Pawn.GetActorLocation();
    for (TActorIterator<T> It(Pawn.GetWorld()); It; ++It)
    {
        const float Squared = Flat(It->GetActorLocation() - From).SizeSquared();
        if (Squared < NearestSquared && Accept(**It))
        {
            Nearest = *It;
            NearestSquared = Squared;
        }
    }
    return Nearest;
}

// Whether a character could stand where the point is: the ground plane or a floor (not a pawn's body) under it
// within a short drop.
bool HasFloorUnder(const UWorld& World, const FVector& Point)
{
    if (const AWorldSettings* Settings = World.GetWorldSettings())
        if (Settings->bHasGroundPlane && Settings->GroundPlaneZ <= Point.Z + 100.f &&
            Settings->GroundPlaneZ >= Point.Z - 300.f)
            return true;
    FHitResult Hit;
    FCollisionResponseParams NoPawns;
    NoPawns.CollisionResponse.SetResponse(ECollisionChannel::ECC_Pawn, ECR_Ignore);
    return World.LineTraceSingleByChannel(Hit, Point + FVector(0.f, 0.f, 100.f), Point - FVector(0.f, 0.f, 300.f),
                                          ECollisionChannel::ECC_Pawn, FCollisionQueryParams(), NoPawns);
}
} // namespace

void UBotPilot::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(StrikeRange), EditRW)
        .Property(REFLECT_MEMBER(GuardRange), EditRW)
        .Property(REFLECT_MEMBER(GuardChance), EditRW)
        .Property(REFLECT_MEMBER(PickupRange), EditRW)
        .Property(REFLECT_MEMBER(CarryTime), EditRW)
        .Property(REFLECT_MEMBER(CarryTimeSpread), EditRW)
        .Property(REFLECT_MEMBER(CombosStarted), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(ComboStepsPressed), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(GuardsRaised), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(OtherActions), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(ItemsPassed), CPF_VisibleAnywhere);
}

UBotPilot::UBotPilot()
{
    PrimaryComponentTick.bCanEverTick = true;
}

UBotPilot* UBotPilot::Seat(APlayerController* Controller)
{
    if (!IsValid(Controller))
        return nullptr;
    if (UBotPilot* Existing = Controller->FindComponentByClass<UBotPilot>())
        return Existing;
    UBotPilot* Pilot = NewObject<UBotPilot>(Controller, nullptr, FName(TEXT("BotPilot")));
    Pilot->RegisterComponent();
    return Pilot;
}

void UBotPilot::SeatEveryPlayer(UWorld* World)
{
    if (!World)
        return;
    for (APlayerController* Controller : World->GetPlayerControllers())
        Seat(Controller);
}

void UBotPilot::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    APlayerController* Controller = Cast<APlayerController>(GetOwner());
    ULocalPlayer* Pad = Controller ? Controller->GetLocalPlayer() : nullptr;
    UWorld* World = GetWorld();
    if (!Pad || !World)
        return;
    ABasicPlayer* Pawn = Cast<ABasicPlayer>(Controller->GetPawn());
    if (!IsStanding(Pawn) || !Pawn->ActionManager)
    {
        LetGo(*Pad);
        return;
    }
    Fly(*Pad, *Pawn, World->GetTimeSeconds());
}

void UBotPilot::Fly(ULocalPlayer& Pad, ABasicPlayer& Pawn, float Now)
{
    UActionManager& Manager = *Pawn.ActionManager;
    if (bHolding && Now >= ReleaseTime)
    {
        bHolding = false;
        Press(Pad, HeldAction, false);
    }
    // A combo ends when its last step has run or something else broke it off.
    if (bInCombo && Manager.GetIfIdle())
        bInCombo = false;

    // A newly carried item is held for a drawn while before it goes on; one that left its hands was passed.
    if (const UItemPasser* Passer = Pawn.FindComponentByClass<UItemPasser>())
    {
        AActor* Held = IsValid(Passer->HeldItem) ? Passer->HeldItem : nullptr;
        if (Held != CarriedItem.Get())
        {
            if (!Held && CarriedItem.IsValid())
                ++ItemsPassed;
            CarriedItem = Held;
            if (Held)
                PassTime = Now + CarryTime + CarryTimeSpread * FMath::FRand();
        }
    }

    ABasicEnemy* Target = NearestEnemy(Pawn);
    // Errands come before the fight only while no enemy is close: an item nearer than any enemy, or a carried
    // item to hand on while every enemy is further than PickupRange.
    const float EnemySquared =
        Target ? Flat(Target->GetActorLocation() - Pawn.GetActorLocation()).SizeSquared() : MAX_flt;
    FVector Goal;
    if (EnemySquared > GuardRange * GuardRange && !bInCombo && FindErrand(Pawn, Now, EnemySquared, Goal))
    {
        SetStick(Pad, Flat(WayTowards(Pawn, Goal, Now) - Pawn.GetActorLocation()).GetSafeNormal(), 1.f);
        return;
    }
    if (!Target)
    {
        SetStick(Pad, FVector::ZeroVector, 0.f);
        return;
    }
    const FVector Towards = Flat(Target->GetActorLocation() - Pawn.GetActorLocation());
    const float Distance = Towards.Size();
    const FVector Direction = Towards.GetSafeNormal();

    // Far off it walks, by the route when the floor does not hold all the way; in reach it only leans towards the
    // target, which keeps it turned that way.
    if (Distance > StrikeRange)
        SetStick(Pad, Flat(WayTowards(Pawn, Target->GetActorLocation(), Now) - Pawn.GetActorLocation()).GetSafeNormal(),
                 1.f);
    else
        SetStick(Pad, Direction, 0.05f);

    // A wind-up aimed at it may be answered with the shield, at most one draw per half second.
    if (Distance <= GuardRange && Now >= NextGuardTime && Manager.CanAttack() && !bHolding &&
        WindsUpAt(*Target, Pawn) && SlotOf(Manager, EActionType::AT_Block) && IsReady(Pawn, EActionType::AT_Block, Now))
    {
        NextGuardTime = Now + 0.5f;
        if (FMath::FRand() < GuardChance)
        {
            ++GuardsRaised;
            Press(Pad, EActionType::AT_Block, true);
            Press(Pad, EActionType::AT_Block, false);
            return;
        }
    }

    if (Distance > StrikeRange + 40.f)
        return;
    // The next step goes in while the one before it runs; the tree says whether there is one.
    if (bInCombo)
    {
        if (Manager.mInAction && Manager.mCurrentAction.ActionType == ComboType &&
            Manager.mNextAction.Status == EComboStatus::None && Manager.Combos.NumNextEntries() > 0)
        {
            ++ComboStepsPressed;
            Press(Pad, ComboType, true);
            Press(Pad, ComboType, false);
        }
        return;
    }
    if (Now < NextStrikeTime || bHolding || !Manager.CanAttack())
        return;
    NextStrikeTime = Now + 0.15f + 0.35f * FMath::FRand();

    // The combo starts from the first step the tree offers; without a tree the bot sweeps.
    const TArray<FComboNode_Depth1>& Openers = Manager.Combos.Tree.ChildEntries;
    const EActionType Combo = Openers.Num() ? Openers[0].ComboEntry.ID.ActionType : EActionType::AT_AttackSweep;
    const int32 Roll = FMath::Rand() % 10;
    EActionType Choice = Combo;
    if (Roll == 6 || Roll == 7)
        Choice = Combo == EActionType::AT_AttackFocus ? EActionType::AT_AttackSweep : EActionType::AT_AttackFocus;
    else if (Roll == 8)
        Choice = EActionType::AT_AttackSpell;
    else if (Roll == 9)
        Choice = EActionType::AT_Custom;
    const FAttackCreationDataGroup* Slot = Choice == EActionType::AT_Custom ? nullptr : SlotOf(Manager, Choice);
    const bool bGrow = Choice == EActionType::AT_Custom && Pawn.SeedsCollected >= 5;
    if (Choice != Combo && !bGrow && (!Slot || !IsReady(Pawn, Choice, Now)))
        Choice = Combo;

    if (Choice == Combo)
    {
        bInCombo = true;
        ComboType = Combo;
        ++CombosStarted;
        Press(Pad, Combo, true);
        Press(Pad, Combo, false);
        return;
    }
    ++OtherActions;
    Press(Pad, Choice, true);
    if (Slot && Slot->MaxChargeTime > 0.f)
    {
        // Charged for part or all of its charge time.
        bHolding = true;
        HeldAction = Choice;
        ReleaseTime = Now + Slot->MaxChargeTime * (0.3f + 0.7f * FMath::FRand());
        return;
    }
    Press(Pad, Choice, false);
}

void UBotPilot::Press(ULocalPlayer& Pad, EActionType Type, bool bPressed)
{
    Pad.InjectAction(SkarnInput::ActionFor(Type), bPressed ? IE_Pressed : IE_Released);
}

void UBotPilot::SetStick(ULocalPlayer& Pad, const FVector& WorldDirection, float Strength)
{
    // Sticks are read relative to the first player's camera, as the action manager moves its pawn.
    FVector Forward(1.f, 0.f, 0.f);
    FVector Right(0.f, 1.f, 0.f);
    if (UWorld* World = GetWorld())
        if (APlayerController* First = World->GetFirstPlayerController())
            if (AActor* ViewTarget = First->GetViewTarget())
                if (UCameraComponent* Camera = ViewTarget->FindComponentByClass<UCameraComponent>())
                {
                    Forward = Flat(Camera->GetForwardVector());
                    Right = Flat(Camera->GetRightVector());
                    Forward.Normalize(1e-8f);
                    Right.Normalize(1e-8f);
                }
    const float NewForward = FVector::DotProduct(WorldDirection, Forward) * Strength;
    const float NewRight = FVector::DotProduct(WorldDirection, Right) * Strength;
    // A stick stays where it was put: only changes are sent.
    if (NewForward != StickForward)
        Pad.InjectAxis(FName(SkarnInput::MoveForward), NewForward);
    if (NewRight != StickRight)
        Pad.InjectAxis(FName(SkarnInput::MoveRight), NewRight);
    StickForward = NewForward;
    StickRight = NewRight;
}

void UBotPilot::LetGo(ULocalPlayer& Pad)
{
    SetStick(Pad, FVector::ZeroVector, 0.f);
    if (bHolding)
    {
        bHolding = false;
        Press(Pad, HeldAction, false);
    }
    bInCombo = false;
}

FVector UBotPilot::WayTowards(const ABasicPlayer& Pawn, const FVector& Goal, float Now)
{
    const UWorld* World = Pawn.GetWorld();
    if (Route.Num() < 2 || !World)
        return Goal;
    const FVector From = Pawn.GetActorLocation();
    // Whether the floor holds all the way is asked again a few times a second, or at once for a goal elsewhere.
    if (Now >= NextWayCheck || Flat(Goal - CheckedGoal).SizeSquared() > WayCheckMove * WayCheckMove)
    {
        NextWayCheck = Now + WayCheckPeriod;
        CheckedGoal = Goal;
        bStraightWay = true;
        const FVector Line = Flat(Goal - From);
        const int32 Samples = FMath::CeilToInt(Line.Size() / WayCheckStep);
        for (int32 i = 1; i <= Samples && bStraightWay; ++i)
            bStraightWay = HasFloorUnder(*World, From + Line * (static_cast<float>(i) / Samples));
    }
    if (bStraightWay)
        return Goal;
    // Otherwise along the route, to its next point on the goal's side.
    const float Here = AlongRoute(From);
    const float There = AlongRoute(Goal);
    float Walked = 0.f;
    if (There > Here)
    {
        for (int32 i = 0; i < Route.Num(); ++i)
        {
            if (i > 0)
                Walked += Flat(Route[i] - Route[i - 1]).Size();
            if (Walked > Here + WayPointReach)
                return Route[i];
        }
        return Goal;
    }
    FVector Behind = Goal;
    for (int32 i = 0; i < Route.Num(); ++i)
    {
        if (i > 0)
            Walked += Flat(Route[i] - Route[i - 1]).Size();
        if (Walked < Here - WayPointReach)
            Behind = Route[i];
    }
    return Behind;
}

float UBotPilot::AlongRoute(const FVector& Point) const
{
    float Best = MAX_flt;
    float At = 0.f;
    float Walked = 0.f;
    for (int32 i = 1; i < Route.Num(); ++i)
    {
        const FVector Start = Flat(Route[i - 1]);
        const FVector Leg = Flat(Route[i]) - Start;
        const float Length = Leg.Size();
        const float T = Length > 0.f
                            ? FMath::Clamp(FVector::DotProduct(Flat(Point) - Start, Leg) / (Length * Length), 0.f, 1.f)
                            : 0.f;
        const float Squared = (Flat(Point) - (Start + Leg * T)).SizeSquared();
        if (Squared < Best)
        {
            Best = Squared;
            At = Walked + T * Length;
        }
        Walked += Length;
    }
    return At;
}

bool UBotPilot::FindErrand(ABasicPlayer& Pawn, float Now, float EnemySquared, FVector& OutGoal)
{
    const UItemPasser* Passer = Pawn.FindComponentByClass<UItemPasser>();
    const AActor* Held = CarriedItem.Get();
    if (Held && Passer && Now >= PassTime && Passer->PassCooldown <= 0.f && EnemySquared > PickupRange * PickupRange)
        if (const ABasicPlayer* Taker = NearestTaker(Pawn))
        {
            OutGoal = Taker->GetActorLocation();
            return true;
        }
    const AActor* Item = NearestItem(Pawn);
    if (Item && Flat(Item->GetActorLocation() - Pawn.GetActorLocation()).SizeSquared() < EnemySquared)
    {
        OutGoal = Item->GetActorLocation();
        return true;
    }
    return false;
}

AActor* UBotPilot::NearestItem(const ABasicPlayer& Pawn) const
{
    return NearestOf<AActor>(Pawn, PickupRange * PickupRange,
                             [&Pawn](const AActor& Item)
                             {
                                 const UCollectible* Collectible = Item.FindComponentByClass<UCollectible>();
                                 // Carried items have their collision off; loot of an enemy that fell off the floors
                                 // lies out of reach, and walking to it would only be another fall.
                                 return Collectible && Collectible->bCanPickUp && !Collectible->bRequireInteract &&
                                        !Item.IsActorBeingDestroyed() && Item.GetActorEnableCollision() &&
                                        HasFloorUnder(*Pawn.GetWorld(), Item.GetActorLocation());
                             });
}

ABasicPlayer* UBotPilot::NearestTaker(const ABasicPlayer& Pawn)
{
    return NearestOf<ABasicPlayer>(Pawn, MAX_flt,
                                   [&Pawn](const ABasicPlayer& Ally)
                                   {
                                       const UItemPasser* Passer = Ally.FindComponentByClass<UItemPasser>();
                                       return &Ally != &Pawn && IsStanding(&Ally) && Passer &&
                                              !IsValid(Passer->HeldItem);
                                   });
}

ABasicEnemy* UBotPilot::NearestEnemy(const ABasicPlayer& Pawn)
{
    return NearestOf<ABasicEnemy>(Pawn, MAX_flt, [](const ABasicEnemy& Enemy) { return IsStanding(&Enemy); });
}

bool UBotPilot::WindsUpAt(const ABasicEnemy& Enemy, const ABasicPlayer& Pawn)
{
    const UActionManager* Manager = Enemy.ActionManager;
    if (!Manager || !(Manager->mActionStarting || Manager->mInAction) || !IsAttack(Manager->mCurrentAction.ActionType))
        return false;
    const FVector ToPawn = Flat(Pawn.GetActorLocation() - Enemy.GetActorLocation()).GetSafeNormal();
    return FVector::DotProduct(Flat(Enemy.GetActorForwardVector()).GetSafeNormal(), ToPawn) > 0.5f;
}
