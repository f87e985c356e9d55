/*
 * Records the order in which the engine calls actors and components, as text entries in one shared
 * journal that tests read back. Overrides and event handlers append an entry when called, and
 * several then run an optional hook, so whatever a hook causes is journaled after the entry that
 * led to it. Overrides reach the test without setup, while event handlers stay silent until
 * BindOwnEvents or BindComponentEvents has been called on the actor.
 */
#include "Support/WorldTestTypes.h"

std::vector<std::string>& Journal()
{
    // Built on first use and kept until the process exits. Nothing here empties it, so entries
    // carry over between tests unless a caller clears it through the returned reference.
    static std::vector<std::string> Entries;
    return Entries;
}

namespace
{
std::string NameOf(const UObject* Who)
{
    if (!Who)
        return "None";
    // Components are noted as "Owner.Component".
    if (const UActorComponent* Component = dynamic_cast<const UActorComponent*>(Who))
        if (const AActor* Owner = Component->GetOwner())
            return Owner->GetName().ToUtf8() + "." + Component->GetName().ToUtf8();
    // Actors, other objects and components without an owner go by their bare name.
    return Who->GetName().ToUtf8();
}
} // namespace

// A null Who is accepted: Note(nullptr, "Tick") appends "None.Tick".
void Note(const UObject* Who, const char* What)
{
    Journal().push_back(NameOf(Who) + "." + What);
}

std::vector<std::string> JournalOf(const std::string& Prefix)
{
    std::vector<std::string> Out;
    // rfind with position 0 can match only at the start of the entry. "A" therefore also picks up
    // "A2.Tick", while "A." keeps to the object named A and its components, as in "A.First.Tick".
    // An empty prefix returns everything.
    for (const std::string& Entry : Journal())
        if (Entry.rfind(Prefix, 0) == 0)
            Out.push_back(Entry);
    return Out;
}

// ---- UTestComponent

void UTestComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(TickCount));
}

UTestComponent::UTestComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UTestComponent::OnComponentCreated()
{
    Super::OnComponentCreated();
    Note(this, "Created");
}

void UTestComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    Super::OnComponentDestroyed(bDestroyingHierarchy);
    Note(this, "ComponentDestroyed");
}

void UTestComponent::OnRegister()
{
    Super::OnRegister();
    Note(this, "Register");
}

void UTestComponent::InitializeComponent()
{
    Super::InitializeComponent();
    Note(this, "Initialize");
}

void UTestComponent::BeginPlay()
{
    Super::BeginPlay();
    // Noted after the base call, whereas ATestActor::BeginPlay notes before it.
    Note(this, "BeginPlay");
    if (OnBeginPlayHook)
        OnBeginPlayHook(this);
}

void UTestComponent::EndPlay(EEndPlayReason EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    // The reason is spelled by its enum name. The temporary string behind c_str() lives until Note
    // returns, and Note copies the text.
    Note(
        this,
        ("EndPlay(" + StaticEnum<EEndPlayReason>()->GetNameStringByValue(int64(EndPlayReason)).ToUtf8() + ")").c_str());
}

void UTestComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // The count and the last values are set before the hook runs, so a hook already sees the
    // current tick included.
    ++TickCount;
    LastDelta = DeltaTime;
    LastTickType = TickType;
    Note(this, "Tick");
    if (OnTickHook)
        OnTickHook(this);
}

// ---- ATestActor

void ATestActor::Reflect(FClassBuilder& Class)
{
    // Friend has to be listed here for the collector to see the reference. The handlers are listed
    // so that dynamic delegates can bind them, with a name for each parameter.
    Class.Property(REFLECT_MEMBER(TickCount))
        .Property(REFLECT_MEMBER(Friend))
        .Function(REFLECT_MEMBER(HandleDestroyed))
        .Function(REFLECT_MEMBER(HandleBeginOverlap), {TEXT("OtherActor")})
        .Function(REFLECT_MEMBER(HandleEndOverlap), {TEXT("OtherActor")})
        .Function(REFLECT_MEMBER(TimerFired))
        .Function(REFLECT_MEMBER(OtherTimerFired));
}

ATestActor::ATestActor()
{
    PrimaryActorTick.bCanEverTick = true;
}

// Call this on an actor before the events of interest; the constructor does not do it.
void ATestActor::BindOwnEvents()
{
    OnDestroyed.AddDynamic(this, &ATestActor::HandleDestroyed);
    OnActorBeginOverlap.AddDynamic(this, &ATestActor::HandleBeginOverlap);
    OnActorEndOverlap.AddDynamic(this, &ATestActor::HandleEndOverlap);
}

void ATestActor::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    Note(this, "PostInitializeComponents");
}

void ATestActor::BeginPlay()
{
    // Noted ahead of the base call, so anything journaled while Super::BeginPlay runs comes after
    // the actor's own entry. EndPlay has the opposite order: entries made during its base call
    // come first.
    Note(this, "BeginPlay");
    Super::BeginPlay();
    if (OnBeginPlayHook)
        OnBeginPlayHook(this);
}

void ATestActor::EndPlay(EEndPlayReason EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    Note(
        this,
        ("EndPlay(" + StaticEnum<EEndPlayReason>()->GetNameStringByValue(int64(EndPlayReason)).ToUtf8() + ")").c_str());
}

void ATestActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
    Super::TickActor(DeltaTime, TickType, ThisTickFunction);
    ++TickCount;
    LastTickType = TickType;
    LastDelta = DeltaTime;
    Note(this, "Tick");
    if (OnTickHook)
        OnTickHook(this);
}

void ATestActor::Destroyed()
{
    Note(this, "Destroyed");
    if (OnDestroyedHook)
        OnDestroyedHook(this);
    // With the flag set the base version is not run, but the entry and the hook above still
    // happen.
    if (!bSkipEngineDestroyed)
        Super::Destroyed();
}

void ATestActor::NotifyActorBeginOverlap(AActor* OtherActor)
{
    // Written out instead of using Note because the entry carries the other actor's name:
    // "A.NotifyBegin(B)", or "A.NotifyBegin()" when OtherActor is null.
    Journal().push_back(GetName().ToUtf8() + ".NotifyBegin(" + (OtherActor ? OtherActor->GetName().ToUtf8() : "") +
                        ")");
    if (!bSkipEngineNotifyOverlap)
        Super::NotifyActorBeginOverlap(OtherActor);
}

void ATestActor::NotifyActorEndOverlap(AActor* OtherActor)
{
    Journal().push_back(GetName().ToUtf8() + ".NotifyEnd(" + (OtherActor ? OtherActor->GetName().ToUtf8() : "") + ")");
    Super::NotifyActorEndOverlap(OtherActor);
}

void ATestActor::HandleDestroyed()
{
    Note(this, "OnDestroyed");
}

void ATestActor::HandleBeginOverlap(AActor* OtherActor)
{
    // "OnBegin" marks the delegate's call, as distinct from "NotifyBegin" from the virtual
    // function, so a test can compare their order.
    Journal().push_back(GetName().ToUtf8() + ".OnBegin(" + (OtherActor ? OtherActor->GetName().ToUtf8() : "") + ")");
    if (OnBeginOverlapHook)
        OnBeginOverlapHook(this, OtherActor);
}

void ATestActor::HandleEndOverlap(AActor* OtherActor)
{
    Journal().push_back(GetName().ToUtf8() + ".OnEnd(" + (OtherActor ? OtherActor->GetName().ToUtf8() : "") + ")");
}

void ATestActor::TimerFired()
{
    // Counted apart from OtherTimerFired, so a test running two timers can tell which one fired.
    ++TimerCount;
    Note(this, "Timer");
    if (OnTimerHook)
        OnTimerHook(this);
}

void ATestActor::OtherTimerFired()
{
    ++OtherTimerCount;
    Note(this, "OtherTimer");
}

// ---- ATestShapeActor

void ATestShapeActor::Reflect(FClassBuilder& Class)
{
    // The parent's properties and handlers are registered in its own Reflect; only the additions
    // appear here. Parameter names follow the handler's signature order.
    Class.Property(REFLECT_MEMBER(Sphere))
        .Property(REFLECT_MEMBER(First))
        .Property(REFLECT_MEMBER(Second))
        .Function(
            REFLECT_MEMBER(HandleComponentBeginOverlap),
            {TEXT("OtherActor"), TEXT("OtherComp"), TEXT("OtherBodyIndex"), TEXT("bFromSweep"), TEXT("SweepResult")})
        .Function(REFLECT_MEMBER(HandleComponentEndOverlap),
                  {TEXT("OtherActor"), TEXT("OtherComp"), TEXT("OtherBodyIndex")});
}

ATestShapeActor::ATestShapeActor()
{
    Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
    Sphere->SphereRadius = 50.f;
    // As root, the sphere carries the actor's location, so spawning at a point centres the 50-unit
    // radius there.
    RootComponent = Sphere;
    First = CreateDefaultSubobject<UTestComponent>(TEXT("First"));
    Second = CreateDefaultSubobject<UTestComponent>(TEXT("Second"));
}

void ATestShapeActor::BindComponentEvents()
{
    Sphere->OnComponentBeginOverlap.AddDynamic(this, &ATestShapeActor::HandleComponentBeginOverlap);
    Sphere->OnComponentEndOverlap.AddDynamic(this, &ATestShapeActor::HandleComponentEndOverlap);
}

void ATestShapeActor::HandleComponentBeginOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp, int32, bool,
                                                  const FHitResult&)
{
    // "Sphere" is fixed text here, while the other side is read from the arguments, giving for
    // example "A.Sphere.OnComponentBegin(B.Sphere)".
    Journal().push_back(GetName().ToUtf8() + ".Sphere.OnComponentBegin(" +
                        (OtherActor ? OtherActor->GetName().ToUtf8() : "") + "." +
                        (OtherComp ? OtherComp->GetName().ToUtf8() : "") + ")");
}

void ATestShapeActor::HandleComponentEndOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp, int32)
{
    Journal().push_back(GetName().ToUtf8() + ".Sphere.OnComponentEnd(" +
                        (OtherActor ? OtherActor->GetName().ToUtf8() : "") + "." +
                        (OtherComp ? OtherComp->GetName().ToUtf8() : "") + ")");
}

void ATestAbstractActor::Reflect(FClassBuilder& Class)
{
    // Marks the class as one that is not to be instantiated.
    Class.Flags(CLASS_Abstract);
}
