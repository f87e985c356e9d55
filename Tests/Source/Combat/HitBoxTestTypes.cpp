/*
 * Turns hit-box broadcasts into lines of text and builds the small world the hit-box tests run in.
 * SetUp prepares the engine, a world, a spy and script classes for teams, hurt boxes and attack
 * boxes; the spawn helpers then place instances of those classes. A test passes a hurt box to
 * Watch, after which its events append to the spy's Log in the order they arrive, so one
 * comparison checks both content and order. Step moves time forward through the engine.
 */
#include "HitBoxTestTypes.h"

#include "AttackBoxes.h"
#include "Engine/Engine.h"
#include "HurtBoxes.h"

namespace
{
// Gives "none" for null, so an event without an attack box or hurt box still logs a readable line.
std::string Name(const UObject* O)
{
    return O ? O->GetName().ToUtf8() : std::string("none");
}

} // namespace

void UHitBoxSpy::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(OnHitSomething), {TEXT("AttackBox"), TEXT("HitHurtBox")})
        .Function(REFLECT_MEMBER(OnKilledSomething), {TEXT("AttackBox"), TEXT("HitHurtBox")})
        .Function(REFLECT_MEMBER(OnDeath), {TEXT("HurtBox")})
        .Function(REFLECT_MEMBER(OnResurrect), {TEXT("HurtBox")})
        .Function(REFLECT_MEMBER(OnTakeAttack), {TEXT("AttackBox")})
        .Function(REFLECT_MEMBER(OnInitialized));
}
void UHitBoxSpy::OnHitSomething(ABaseAttackBox* A, ABaseHurtBox* H)
{
    Log.push_back("hit " + Name(A) + " " + Name(H));
}
void UHitBoxSpy::OnKilledSomething(ABaseAttackBox* A, ABaseHurtBox* H)
{
    Log.push_back("kill " + Name(A) + " " + Name(H));
}
void UHitBoxSpy::OnDeath(ABaseHurtBox* H)
{
    Log.push_back("death " + Name(H));
}
void UHitBoxSpy::OnResurrect(ABaseHurtBox* H)
{
    // Health is cut to a whole number, so 62.5 logs as 62. Unlike the name, this read needs a
    // non-null hurt box.
    Log.push_back("resurrect " + Name(H) + " " + std::to_string(static_cast<int>(H->HurtBoxStats.HealthJuice.Current)));
}
void UHitBoxSpy::OnTakeAttack(ABaseAttackBox* A)
{
    Log.push_back("taken " + Name(A));
}
void UHitBoxSpy::OnInitialized()
{
    Log.push_back("initialized");
}
// Covers only the events of this one box, so call it for each box a test follows. OnInitialized is
// not bound here.
void UHitBoxSpy::Watch(ABaseHurtBox* Box)
{
    Box->OnHurtBoxHitSomething.AddDynamic(this, &UHitBoxSpy::OnHitSomething);
    Box->OnHurtBoxKilledSomething.AddDynamic(this, &UHitBoxSpy::OnKilledSomething);
    Box->OnHurtboxDeath.AddDynamic(this, &UHitBoxSpy::OnDeath);
    Box->OnHurtBoxResurrect.AddDynamic(this, &UHitBoxSpy::OnResurrect);
    Box->OnHurtBoxTakeAttack.AddDynamic(this, &UHitBoxSpy::OnTakeAttack);
}

AHitBoxTestCombatant::AHitBoxTestCombatant()
{
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}
void AHitBoxTestCombatant::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void HitBoxFixture::SetUp()
{
    // The engine is global and rooted, so it is created once and reused by later tests in the
    // process, while each test gets its own world.
    if (!GEngine)
    {
        GEngine = NewObject<UEngine>();
        GEngine->AddToRoot();
    }
    World = UWorld::CreateWorld(EWorldType::Game);
    World->BeginPlay();
    Spy = NewObject<UHitBoxSpy>();
    Spy->AddToRoot();
    TeamA = FScriptClassBuilder(TEXT("TeamA"), UBaseTeam::StaticClass()).Build();
    TeamB = FScriptClassBuilder(TEXT("TeamB"), UBaseTeam::StaticClass()).Build();
    // Derived from TeamB, so tests can check how a target list naming only the parent treats a
    // child team.
    TeamBChild = FScriptClassBuilder(TEXT("TeamBChild"), TeamB).Build();
    auto HurtBoxOf = [&](const TCHAR* Name, UClass* Team)
    {
        return SkarnholdContent::HurtBoxBuilder(Name, Team, 100.f, 50.f)
            .Default(TEXT("HurtBoxStats.BlockJuice.Max"), 100.f)
            .Default(TEXT("HurtBoxStats.BlockJuice.Current"), 100.f)
            .Build();
    };
    HurtBoxA = HurtBoxOf(TEXT("BP_HurtBoxA"), TeamA);
    HurtBoxB = HurtBoxOf(TEXT("BP_HurtBoxB"), TeamB);
    // Reads TeamB when called, so the team classes must be built first.
    auto AttackBoxOf = [&](const TCHAR* Name, UClass* Parent)
    {
        return SkarnholdContent::AttackBoxBuilder(Name, Parent,
                                                  {.Radius = 50.f,
                                                   .Targets = {TeamB},
                                                   .Damage = 10.f,
                                                   .BlockDamage = 10.f,
                                                   .DestroyMethod = EAttackBoxDestroyType::DoNotAutoCleanUp,
                                                   .DestroyTimer = 0.f,
                                                   .MaximumHitsPerHurtBox = 0})
            .Build();
    };
    AttackBoxClass = AttackBoxOf(TEXT("BP_AttackBox"), ABaseAttackBox::StaticClass());
    VariableAttackBoxClass = AttackBoxOf(TEXT("BP_VariableAttackBox"), AVariableDamageMethodAttackBox::StaticClass());
}

void HitBoxFixture::TearDown()
{
    if (World)
        World->DestroyWorld();
}

// Without a class this spawns HurtBoxB, the team that the fixture's attack boxes target.
ABaseHurtBox* HitBoxFixture::SpawnHurtBox(const FVector& Location, UClass* Class)
{
    return World->SpawnActor<ABaseHurtBox>(Class ? Class : HurtBoxB, Location, FRotator::ZeroRotator);
}

// Attacker is used only by Initialize; with bInitialize false it is ignored and the test must
// initialise the box itself. A failed spawn returns null.
ABaseAttackBox* HitBoxFixture::SpawnAttackBox(const FVector& Location, ABaseHurtBox* Attacker, UClass* Class,
                                              bool bInitialize)
{
    ABaseAttackBox* Box =
        World->SpawnActor<ABaseAttackBox>(Class ? Class : AttackBoxClass, Location, FRotator::ZeroRotator);
    if (Box && bInitialize)
        Box->Initialize(FAttackScalars(), Attacker, false, EActionType::AT_AttackFocus, FString());
    return Box;
}

// Runs separate ticks rather than one long one: Step(30) at the default Delta covers half a second
// in 30 updates.
void HitBoxFixture::Step(int32 Frames, float Delta)
{
    for (int32 i = 0; i < Frames; ++i)
        GEngine->Tick(Delta);
}
