/*
 * Makes the classes, actors and data records that the cinematic and mission tests work on, and
 * reads an actor's state back as text. SetUp runs the base fixture and then builds script classes
 * on top of its player and hurt box classes; helpers that spawn from those classes depend on it
 * having run. Helpers that take a world fall back to the game's when given null. Components made
 * by a helper go through one order: create on the owner, fill in the fields, register, because
 * registering is what lets them begin play. TickState and Describe change nothing, so they can be
 * called between steps.
 */
#include "CinematicTestTypes.h"

#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Components/SphereComponent.h"
#include "Flow/TriggerMatinee.h"
#include "Flow/TriggerMissionController.h"

void UCinematicTestPart::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

ACinematicTestPawn::ACinematicTestPawn()
{
    // TickState skips a tick function whose bCanEverTick is false, so without this the actor
    // itself would not count towards "on" or "off".
    PrimaryActorTick.bCanEverTick = true;
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
    Part = CreateDefaultSubobject<UCinematicTestPart>(TEXT("Part"));
}

void ACinematicTestPawn::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Part));
}

ACinematicTestProp::ACinematicTestProp()
{
    PrimaryActorTick.bCanEverTick = true;
    USphereComponent* Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
    // The false leaves out the overlap update, which has nothing to work on while the sphere is
    // not yet registered in a world.
    Sphere->SetSphereRadius(30.f, false);
    SetRootComponent(Sphere);
    Part = CreateDefaultSubobject<UCinematicTestPart>(TEXT("Part"));
}

void ACinematicTestProp::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Part));
}

void CinematicFixture::SetUp()
{
    // Has to come first: HeroHurtBox and PlayerClass are the parent classes of what is built
    // below.
    PlayerControllerFixture::SetUp();
    // The empty body takes the place of whatever the Death event would run, so the player owning
    // this box is still there to be resurrected.
    UClass* SurvivingHurtBox = FScriptClassBuilder(TEXT("BP_CinematicHeroHurtBox"), HeroHurtBox)
                                   .Override(TEXT("Death"), [](ABaseHurtBox*) {})
                                   .Build();
    Revivable = FScriptClassBuilder(TEXT("BP_CinematicHero"), PlayerClass)
                    .Default(TEXT("HurtBoxType"), SurvivingHurtBox)
                    .Construction(
                        [](ABasicPlayer* Self)
                        {
                            // Construction runs for each spawned player, so each gets a
                            // resurrection component of its own.
                            UResurrection* Resurrection =
                                Self->CreateDefaultSubobject<UResurrection>(TEXT("Resurrection"));
                            Resurrection->TotalTimeDead = 4.f;
                        })
                    .Build();
    // A plain AActor has no root component and so nothing to hold a location; the scene component
    // gives the marker one.
    MarkerClass =
        FScriptClassBuilder(TEXT("BP_SkipMarker"), AActor::StaticClass())
            .Construction([](AActor* Self)
                          { Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); })
            .Build();
    TriggerMatineeClass = FScriptClassBuilder(TEXT("BP_TriggerDoor"), UTriggerMatinee::StaticClass()).Build();
    TriggerMissionClass =
        FScriptClassBuilder(TEXT("BP_TriggerMission"), UTriggerMissionController::StaticClass()).Build();
}

void CinematicFixture::Frames(int32 Count)
{
    Game->Tick(1.f / 60.f, Count);
}

AMatineeActor* CinematicFixture::SpawnCinematic(float Length, UWorld* InWorld)
{
    AMatineeActor* Cinematic = (InWorld ? InWorld : World())->SpawnActor<AMatineeActor>();
    Cinematic->MatineeLength = Length;
    // The keys do not follow Length. With the default of 4 the key "A4" lies exactly at the end;
    // with a Length of 2 it lies past the end and "A2" takes the last place.
    for (const auto& [Time, Name] : {std::pair{0.f, TEXT("A0")}, std::pair{1.f, TEXT("A1")}, std::pair{2.f, TEXT("A2")},
                                     std::pair{4.f, TEXT("A4")}})
        Cinematic->EventKeys.Add(FMatineeEventKey{Time, FName(Name)});
    return Cinematic;
}

UMatineeManager* CinematicFixture::AddManager(AActor* Owner, AMatineeActor* Cinematic,
                                              const std::function<void(UMatineeManager*)>& Configure)
{
    UMatineeManager* Manager = NewObject<UMatineeManager>(Owner);
    Manager->MatineeSequence = Cinematic;
    // Runs after MatineeSequence is set, so Configure may also replace the cinematic. An empty
    // function is skipped, since calling one would throw.
    if (Configure)
        Configure(Manager);
    Manager->RegisterComponent();
    return Manager;
}

AActor* CinematicFixture::SpawnMarker(const FVector& Location, UWorld* InWorld)
{
    return (InWorld ? InWorld : World())->SpawnActor<AActor>(MarkerClass, Location, FRotator::ZeroRotator);
}

ACinematicTestPawn* CinematicFixture::SpawnPawn(const FVector& Location, UWorld* InWorld)
{
    return (InWorld ? InWorld : World())->SpawnActor<ACinematicTestPawn>(Location, FRotator::ZeroRotator);
}

ABaseHurtBox* CinematicFixture::SpawnTarget(const FVector& Location)
{
    return World()->SpawnActor<ABaseHurtBox>(MonsterHurtBox, Location, FRotator::ZeroRotator);
}

ABaseHurtBox* CinematicFixture::SpawnAttacker()
{
    return World()->SpawnActor<ABaseHurtBox>(HeroHurtBox, FVector(0, 0, -3000), FRotator::ZeroRotator);
}

UMissionSequenceController* CinematicFixture::AddSequenceController(AActor* Owner, AMissionSequence* Sequence)
{
    auto* Controller = NewObject<UMissionSequenceController>(Owner);
    Controller->MissionSequence = Sequence;
    Controller->RegisterComponent();
    return Controller;
}

void CinematicFixture::Hit(ABaseHurtBox* Target, ABaseHurtBox* Attacker)
{
    // Spawned away and moved onto the target: a move is what begins an overlap.
    ABaseAttackBox* Box = World()->SpawnActor<ABaseAttackBox>(Sweep, Target->GetActorLocation() + FVector(0, 0, 5000),
                                                              FRotator::ZeroRotator);
    // A failed ASSERT returns from Hit alone; the calling test goes on, with the failure recorded.
    // The macro also needs a function that returns void.
    ASSERT_NE(Box, nullptr);
    // The box must know its attacker and action before it moves, because the move below begins the
    // overlap that reads them.
    Box->Initialize(FAttackScalars(), Attacker, false, EActionType::AT_AttackSweep, FString());
    Box->SetActorLocation(Target->GetActorLocation());
}

ABasicPlayer* CinematicFixture::SpawnHero(ECharacterType Type, const FVector& Location, int32 Index, UClass* Class)
{
    ABasicPlayer* Hero =
        World()->SpawnActor<ABasicPlayer>(Class ? Class : PlayerClass, Location, FRotator::ZeroRotator);
    // A failed spawn reaches the caller as null, so tests have to check the result before using
    // the hero.
    if (!Hero)
        return nullptr;
    Hero->CharacterType = Type;
    // The default Index of -1, or an index without a controller, leaves the hero unpossessed.
    // CharacterType is already set when Possess runs.
    if (Index >= 0 && Controller(Index))
        Controller(Index)->Possess(Hero);
    return Hero;
}

UActorComponent* CinematicFixture::AddPart(AActor* Actor)
{
    UActorComponent* Part = NewObject<UCinematicTestPart>(Actor);
    Part->RegisterComponent();
    return Part;
}

std::string CinematicFixture::TickState(const AActor* Actor)
{
    int32 On = 0, Off = 0;
    auto Count = [&](const FTickFunction& Tick)
    {
        if (!Tick.bCanEverTick)
            return;
        (Tick.IsTickFunctionEnabled() ? On : Off) += 1;
    };
    Count(Actor->PrimaryActorTick);
    for (UActorComponent* Component : Actor->GetOwnedComponents())
        if (IsValid(Component))
            Count(Component->PrimaryComponentTick);
    // With nothing able to tick both counts are 0 and the answer is "on". One running and one
    // stopped tick function give "mixed".
    return Off == 0 ? "on" : On == 0 ? "off" : "mixed";
}

FMissionActorData CinematicFixture::Entry(AActor* Target, bool bActivation, bool bVisibility)
{
    FMissionActorData Data;
    Data.TargetActor = Target;
    Data.ChangeActivation = bActivation;
    Data.ChangeVisibility = bVisibility;
    return Data;
}

FMissionSection CinematicFixture::Section(std::initializer_list<FMissionActorData> Entries, AMatineeActor* Cinematic)
{
    FMissionSection Made;
    for (const FMissionActorData& Data : Entries)
        Made.ActorData.Add(Data);
    Made.TriggerMatinee = Cinematic;
    return Made;
}

ACinematicTestProp* CinematicFixture::SpawnProp(const FVector& Location, UWorld* InWorld)
{
    return (InWorld ? InWorld : World())->SpawnActor<ACinematicTestProp>(Location, FRotator::ZeroRotator);
}

std::string CinematicFixture::Describe(const AActor* Actor)
{
    return std::string(Actor->IsHidden() ? "hidden " : "shown ") + TickState(Actor) +
           (Actor->GetActorEnableCollision() ? "" : " no collision");
}
