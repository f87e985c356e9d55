#include "Drivers/BotPilot.h"

#include "CollisionQueryParams.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/InputNames.h"
#include "Combatants/Items/Collectible.h"
#include "Combatants/Items/ItemPasser.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Flow/GameplayGameMode.h"
#include "Flow/MatineeManager.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Matinee/MatineeActor.h"
#include "PauseMenu.h"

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

// The world's pause menu, held by its game mode; none without.
UPauseMenu* PauseMenuOf(const UWorld* World)
{
    const AGameplayGameMode* Level = World ? Cast<AGameplayGameMode>(World->GetAuthGameMode()) : nullptr;
    return Level ? Cast<UPauseMenu>(Level->PauseMenu) : nullptr;
}

// A floor counts under a point from this far above it to this far below it: a step up, a short drop.
constexpr float FloorReachUp = 100.f;
constexpr float FloorReachDown = 300.f;

// Whether a character could stand where the point is: the ground plane or a floor (not a pawn's body) under it
// within a short drop.
bool HasFloorUnder(const UWorld& World, const FVector& Point)
{
    if (const AWorldSettings* Settings = World.GetWorldSettings())
        if (Settings->bHasGroundPlane && Settings->GroundPlaneZ <= Point.Z + FloorReachUp &&
            Settings->GroundPlaneZ >= Point.Z - FloorReachDown)
            return true;
    FHitResult Hit;
    FCollisionResponseParams NoPawns;
    NoPawns.CollisionResponse.SetResponse(ECollisionChannel::ECC_Pawn, ECR_Ignore);
    return World.LineTraceSingleByChannel(Hit, Point + FVector(0.f, 0.f, FloorReachUp),
                                          Point - FVector(0.f, 0.f, FloorReachDown), ECollisionChannel::ECC_Pawn,
                                          FCollisionQueryParams(), NoPawns);
}
} // namespace

void UBotPilot::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(StrikeRange), EditRW)
        .Property(REFLECT_MEMBER(StrikeSlack), EditRW)
        .Property(REFLECT_MEMBER(LeanStrength), EditRW)
        .Property(REFLECT_MEMBER(GuardRange), EditRW)
        .Property(REFLECT_MEMBER(GuardChance), EditRW)
        .Property(REFLECT_MEMBER(GuardPeriod), EditRW)
        .Property(REFLECT_MEMBER(GuardFacing), EditRW)
        .Property(REFLECT_MEMBER(StrikeDelay), EditRW)
        .Property(REFLECT_MEMBER(StrikeDelaySpread), EditRW)
        .Property(REFLECT_MEMBER(ComboWeight), EditRW)
        .Property(REFLECT_MEMBER(OtherAttackWeight), EditRW)
        .Property(REFLECT_MEMBER(SpellWeight), EditRW)
        .Property(REFLECT_MEMBER(GrowWeight), EditRW)
        .Property(REFLECT_MEMBER(GrowSeeds), EditRW)
        .Property(REFLECT_MEMBER(MinChargeShare), EditRW)
        .Property(REFLECT_MEMBER(PickupRange), EditRW)
        .Property(REFLECT_MEMBER(CarryTime), EditRW)
        .Property(REFLECT_MEMBER(CarryTimeSpread), EditRW)
        .Property(REFLECT_MEMBER(WayCheckPeriod), EditRW)
        .Property(REFLECT_MEMBER(WayCheckMove), EditRW)
        .Property(REFLECT_MEMBER(WayCheckStep), EditRW)
        .Property(REFLECT_MEMBER(WayPointReach), EditRW)
        .Property(REFLECT_MEMBER(BypassDelay), EditRW)
        .Property(REFLECT_MEMBER(BypassRate), EditRW)
        .Property(REFLECT_MEMBER(PauseRate), EditRW)
        .Property(REFLECT_MEMBER(PauseHold), EditRW)
        .Property(REFLECT_MEMBER(PauseHoldSpread), EditRW)
        .Property(REFLECT_MEMBER(CombosStarted), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(ComboStepsPressed), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(GuardsRaised), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(OtherActions), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(ItemsPassed), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(BypassPresses), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(PausesOpened), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(Resumes), CPF_VisibleAnywhere);
}

UBotPilot::UBotPilot()
{
    PrimaryComponentTick.bCanEverTick = false;
}

void UBotPilot::BeginPlay()
{
    Super::BeginPlay();
    InputSeat.Take(this, &UBotPilot::FlyThisFrame);
}

void UBotPilot::EndPlay(EEndPlayReason EndPlayReason)
{
    StopFlying();
    Super::EndPlay(EndPlayReason);
}

void UBotPilot::BeginDestroy()
{
    // Collected without ending play (its world torn down around it): the hook goes all the same.
    StopFlying();
    Super::BeginDestroy();
}

void UBotPilot::StopFlying()
{
    InputSeat.Leave();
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

void UBotPilot::FlyThisFrame()
{
    // A world that stands still is a pause: the bot that made it waits it out.
    if (!InputSeat.MayFly(*this, true))
        return;
    AActor* Owner = GetOwner();
    UWorld* World = GetWorld();
    APlayerController* Controller = Cast<APlayerController>(Owner);
    ULocalPlayer* Pad = Controller ? Controller->GetLocalPlayer() : nullptr;
    if (!Pad)
        return;
    Hands.SetPad(Pad);
    // Standing still, the world is a pause: only the menu is played.
    if (World->IsPaused())
    {
        WaitOutPause(*World, *Controller);
        return;
    }
    ABasicPlayer* Pawn = Cast<ABasicPlayer>(Controller->GetPawn());
    if (!IsStanding(Pawn) || !Pawn->ActionManager)
    {
        LetGo();
        return;
    }
    Fly(*Pawn, World->GetTimeSeconds());
}

void UBotPilot::Fly(ABasicPlayer& Pawn, float Now)
{
    Hands.ReleaseDue(Now);
    const FSight Sight = Sense(Pawn);
    const FChoice Choice = Choose(Pawn, Sight, Now);
    LastIntent = Choice.Intent;
    Act(Choice);
}

// ---- Sensing

UBotPilot::FSight UBotPilot::Sense(const ABasicPlayer& Pawn) const
{
    FSight Sight;
    if (const UItemPasser* Passer = Pawn.FindComponentByClass<UItemPasser>())
    {
        Sight.bHasPasser = true;
        Sight.Held = IsValid(Passer->HeldItem) ? Passer->HeldItem : nullptr;
    }
    Sight.Target = NearestEnemy(Pawn);
    if (Sight.Target)
    {
        const FVector Towards = Flat(Sight.Target->GetActorLocation() - Pawn.GetActorLocation());
        Sight.EnemySquared = Towards.SizeSquared();
        Sight.Distance = Towards.Size();
        Sight.Direction = Towards.GetSafeNormal();
    }
    for (TActorIterator<AMatineeActor> It(Pawn.GetWorld()); It && !Sight.Cinematic; ++It)
        if (It->bIsPlaying)
            Sight.Cinematic = *It;
    return Sight;
}

bool UBotPilot::IsSkippable(const AMatineeActor* Cinematic)
{
    for (TObjectIterator<UMatineeManager> It; It; ++It)
        if (It->MatineeSequence == Cinematic && It->bIsSkippable && It->GetWorld() == Cinematic->GetWorld())
            return true;
    return false;
}

ABasicEnemy* UBotPilot::NearestEnemy(const ABasicPlayer& Pawn)
{
    return NearestOf<ABasicEnemy>(Pawn, MAX_flt, [](const ABasicEnemy& Enemy) { return IsStanding(&Enemy); });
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

bool UBotPilot::WindsUpAt(const ABasicEnemy& Enemy, const ABasicPlayer& Pawn) const
{
    const UActionManager* Manager = Enemy.ActionManager;
    if (!Manager || !Manager->IsActing() || !IsAttack(Manager->GetCurrentActionType()))
        return false;
    const FVector ToPawn = Flat(Pawn.GetActorLocation() - Enemy.GetActorLocation()).GetSafeNormal();
    return FVector::DotProduct(Flat(Enemy.GetActorForwardVector()).GetSafeNormal(), ToPawn) > GuardFacing;
}

bool UBotPilot::FloorHoldsTo(const ABasicPlayer& Pawn, const FVector& Goal) const
{
    const UWorld* World = Pawn.GetWorld();
    if (!World)
        return true;
    const FVector From = Pawn.GetActorLocation();
    const FVector Line = Flat(Goal - From);
    const int32 Samples = WayCheckStep > 0.f ? FMath::CeilToInt(Line.Size() / WayCheckStep) : 0;
    for (int32 i = 1; i <= Samples; ++i)
        if (!HasFloorUnder(*World, From + Line * (static_cast<float>(i) / Samples)))
            return false;
    return true;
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

// ---- Choosing

UBotPilot::FChoice UBotPilot::Choose(const ABasicPlayer& Pawn, const FSight& Sight, float Now)
{
    const UActionManager& Manager = *Pawn.ActionManager;
    // A combo ends when its last step has run or something else broke it off.
    if (bInCombo && Manager.GetIfIdle())
        bInCombo = false;
    if (Sight.bHasPasser)
        NoteCarried(Sight.Held, Now);

    FChoice Choice;
    if (ChoosePause(Now))
    {
        Choice.Intent = EBotIntent::Pause;
        return Choice;
    }
    if (ChooseBypass(Sight, Now))
    {
        Choice.Intent = EBotIntent::Bypass;
        return Choice;
    }
    const FVector Here = Pawn.GetActorLocation();
    // Errands come before the fight only while no enemy is close.
    FVector Goal;
    if (Sight.EnemySquared > GuardRange * GuardRange && !bInCombo && ChooseErrand(Pawn, Now, Sight.EnemySquared, Goal))
    {
        Choice.Intent = EBotIntent::Errand;
        Choice.Walk = Flat(WayTowards(Pawn, Goal, Now) - Here).GetSafeNormal();
        Choice.Strength = 1.f;
        return Choice;
    }
    if (!Sight.Target)
        return Choice;

    // Far off it walks, by the route when the floor does not hold all the way; in reach it only leans.
    Choice.Intent = EBotIntent::Close;
    if (Sight.Distance > StrikeRange)
    {
        Choice.Walk = Flat(WayTowards(Pawn, Sight.Target->GetActorLocation(), Now) - Here).GetSafeNormal();
        Choice.Strength = 1.f;
    }
    else
    {
        Choice.Walk = Sight.Direction;
        Choice.Strength = LeanStrength;
    }

    // A wind-up aimed at it may be answered with the shield, at most one draw per GuardPeriod.
    if (Sight.Distance <= GuardRange && Now >= NextGuardTime && Manager.CanAttack() && !Hands.IsHolding() &&
        WindsUpAt(*Sight.Target, Pawn) && Manager.FindSlotOfType(EActionType::AT_Block) &&
        IsReady(Pawn, EActionType::AT_Block, Now))
    {
        NextGuardTime = Now + GuardPeriod;
        if (FMath::FRand() < GuardChance)
        {
            Choice.Intent = EBotIntent::Guard;
            Choice.Action = EActionType::AT_Block;
            return Choice;
        }
    }

    if (Sight.Distance > StrikeRange + StrikeSlack)
        return Choice;
    // The next step goes in while the one before it runs; the tree says whether there is one.
    if (bInCombo)
    {
        if (Manager.IsInAction() && Manager.GetCurrentActionType() == ComboType && !Manager.HasWaitingAction() &&
            Manager.NumNextComboSteps() > 0)
        {
            Choice.Intent = EBotIntent::ComboStep;
            Choice.Action = ComboType;
        }
        return Choice;
    }
    if (Now < NextStrikeTime || Hands.IsHolding() || !Manager.CanAttack())
        return Choice;
    NextStrikeTime = Now + StrikeDelay + StrikeDelaySpread * FMath::FRand();
    return ChooseStrike(Pawn, Choice, Now);
}

bool UBotPilot::ChooseBypass(const FSight& Sight, float Now)
{
    if (Sight.Cinematic != WatchedCinematic.Get())
    {
        WatchedCinematic = Sight.Cinematic;
        bBypassSpent = !Sight.Cinematic || !IsSkippable(Sight.Cinematic);
        WatchedSince = Now;
        LastWatched = Now;
    }
    // Game time, so a frame that stood still draws nothing.
    const float Elapsed = Now - LastWatched;
    LastWatched = Now;
    if (bBypassSpent || Elapsed <= 0.f || Now - WatchedSince < BypassDelay || FMath::FRand() >= BypassRate * Elapsed)
        return false;
    bBypassSpent = true;
    return true;
}

bool UBotPilot::ChoosePause(float Now)
{
    // A pause it made is over once the world runs again, however it ended.
    bAwaitingResume = false;
    const float Elapsed = LastPauseDraw < 0.f ? 0.f : Now - LastPauseDraw;
    LastPauseDraw = Now;
    const UPauseMenu* Menu = PauseMenuOf(GetWorld());
    // Game time, so a frame that stood still draws nothing.
    if (!Menu || Menu->IsOpen() || Elapsed <= 0.f || FMath::FRand() >= PauseRate * Elapsed)
        return false;
    const UWorld* World = GetWorld();
    bAwaitingResume = true;
    ResumeAt = World->GetUnpausedTimeSeconds() + PauseHold + PauseHoldSpread * FMath::FRand();
    bResumeFromMenu = (FMath::Rand() & 1) != 0;
    return true;
}

void UBotPilot::WaitOutPause(UWorld& World, APlayerController& Controller)
{
    UPauseMenu* Menu = PauseMenuOf(&World);
    if (!bAwaitingResume || !Menu || !Menu->IsOpen() || Menu->OpenedBy != &Controller ||
        World.GetUnpausedTimeSeconds() < ResumeAt)
        return;
    bAwaitingResume = false;
    ++Resumes;
    LastIntent = EBotIntent::Resume;
    // A face button picks what is highlighted: one that is not "Resume" (another player's stick) gets "Pause".
    const FName Press = bResumeFromMenu && Menu->Selected == UPauseMenu::ResumeEntry ? FName(SkarnInput::Dodge)
                                                                                     : FName(SkarnInput::Pause);
    Hands.Tap(Press);
}

UBotPilot::FChoice UBotPilot::ChooseStrike(const ABasicPlayer& Pawn, FChoice Choice, float Now)
{
    const UActionManager& Manager = *Pawn.ActionManager;
    // The combo starts from the first step the tree offers; without a tree the bot sweeps.
    const FComboNodeData* Opener = Manager.GetComboOpener();
    const EActionType Combo = Opener ? Opener->ID.ActionType : EActionType::AT_AttackSweep;
    const EActionType OtherAttack =
        Combo == EActionType::AT_AttackFocus ? EActionType::AT_AttackSweep : EActionType::AT_AttackFocus;
    const struct
    {
        int32 Weight;
        EActionType Action;
    } Draws[] = {{ComboWeight, Combo},
                 {OtherAttackWeight, OtherAttack},
                 {SpellWeight, EActionType::AT_AttackSpell},
                 {GrowWeight, EActionType::AT_Custom}};
    int32 Total = 0;
    for (const auto& Draw : Draws)
        Total += FMath::Max(Draw.Weight, 0);
    EActionType Action = Combo;
    if (Total > 0)
    {
        int32 Roll = FMath::Rand() % Total;
        for (const auto& Draw : Draws)
        {
            const int32 Weight = FMath::Max(Draw.Weight, 0);
            if (Roll < Weight)
            {
                Action = Draw.Action;
                break;
            }
            Roll -= Weight;
        }
    }
    const FAttackCreationDataGroup* Slot = Action == EActionType::AT_Custom ? nullptr : Manager.FindSlotOfType(Action);
    const bool bGrow = Action == EActionType::AT_Custom && Pawn.SeedsCollected >= GrowSeeds;
    if (Action != Combo && !bGrow && (!Slot || !IsReady(Pawn, Action, Now)))
        Action = Combo;

    Choice.Action = Action;
    if (Action == Combo)
    {
        bInCombo = true;
        ComboType = Combo;
        Choice.Intent = EBotIntent::OpenCombo;
        return Choice;
    }
    Choice.Intent = EBotIntent::OtherAction;
    if (Slot && Slot->MaxChargeTime > 0.f)
    {
        // Charged for part or all of its charge time.
        Choice.bHold = true;
        Choice.HoldUntil = Now + Slot->MaxChargeTime * (MinChargeShare + (1.f - MinChargeShare) * FMath::FRand());
    }
    return Choice;
}

void UBotPilot::NoteCarried(AActor* Held, float Now)
{
    if (Held == CarriedItem.Get())
        return;
    if (!Held && CarriedItem.IsValid())
        ++ItemsPassed;
    CarriedItem = Held;
    if (Held)
        PassTime = Now + CarryTime + CarryTimeSpread * FMath::FRand();
}

bool UBotPilot::ChooseErrand(const ABasicPlayer& Pawn, float Now, float EnemySquared, FVector& OutGoal) const
{
    // A carried item goes to an ally once its time has come, while every enemy is further than PickupRange.
    const UItemPasser* Passer = Pawn.FindComponentByClass<UItemPasser>();
    if (CarriedItem.IsValid() && Passer && Now >= PassTime && Passer->PassCooldown <= 0.f &&
        EnemySquared > PickupRange * PickupRange)
        if (const ABasicPlayer* Taker = NearestTaker(Pawn))
        {
            OutGoal = Taker->GetActorLocation();
            return true;
        }
    // An item nearer than any enemy.
    const AActor* Item = NearestItem(Pawn);
    if (Item && Flat(Item->GetActorLocation() - Pawn.GetActorLocation()).SizeSquared() < EnemySquared)
    {
        OutGoal = Item->GetActorLocation();
        return true;
    }
    return false;
}

FVector UBotPilot::WayTowards(const ABasicPlayer& Pawn, const FVector& Goal, float Now)
{
    if (Route.Num() < 2 || !Pawn.GetWorld())
        return Goal;
    const FVector From = Pawn.GetActorLocation();
    // Whether the floor holds all the way is asked again a few times a second, or at once for a goal elsewhere.
    if (Now >= NextWayCheck || Flat(Goal - CheckedGoal).SizeSquared() > WayCheckMove * WayCheckMove)
    {
        NextWayCheck = Now + WayCheckPeriod;
        CheckedGoal = Goal;
        bStraightWay = FloorHoldsTo(Pawn, Goal);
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

// ---- Acting

void UBotPilot::Act(const FChoice& Choice)
{
    Hands.SetStickTowards(GetWorld(), Choice.Walk, Choice.Strength);
    switch (Choice.Intent)
    {
    case EBotIntent::Guard:
        ++GuardsRaised;
        Hands.Tap(Choice.Action);
        break;
    case EBotIntent::ComboStep:
        ++ComboStepsPressed;
        Hands.Tap(Choice.Action);
        break;
    case EBotIntent::OpenCombo:
        ++CombosStarted;
        Hands.Tap(Choice.Action);
        break;
    case EBotIntent::Pause:
        // Hands off the pad first: nothing stays held through the pause.
        ++PausesOpened;
        LetGo();
        Hands.Tap(FName(SkarnInput::Pause));
        break;
    case EBotIntent::Resume:
        break;
    case EBotIntent::Bypass:
        ++BypassPresses;
        Hands.Tap(FName(SkarnInput::Bypass));
        break;
    case EBotIntent::OtherAction:
        ++OtherActions;
        if (Choice.bHold)
            Hands.Hold(Choice.Action, Choice.HoldUntil);
        else
            Hands.Tap(Choice.Action);
        break;
    case EBotIntent::Idle:
    case EBotIntent::Errand:
    case EBotIntent::Close:
        break;
    }
}

void UBotPilot::LetGo()
{
    Hands.LetGo();
    bInCombo = false;
}
