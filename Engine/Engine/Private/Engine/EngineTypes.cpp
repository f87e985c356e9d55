/*
 * Implements shared collision and tick types: channel responses, hit results, tick functions and
 * their ordering, body settings and query filters. FBodyInstance combines a named profile with
 * single settings; changing one by its setter renames the profile to Custom and notifies the
 * owning component. Tick functions carry their enabled state and prerequisites, while
 * OrderTickFunctions works on plain nodes and returns an order of indices. FCollisionQueryParams
 * keeps ignored actors sorted so that IsIgnored can search them quickly.
 */
#include "Engine/EngineTypes.h"
#include "CollisionQueryParams.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/EngineBaseTypes.h"
#include "GameFramework/Actor.h"
#include "PhysicsEngine/BodyInstance.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

// ---- Collision responses

void FCollisionResponseContainer::Reflect(FStructBuilder& Struct)
{
    (void)Struct;
}

bool FCollisionResponseContainer::SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
    const int32 Index = static_cast<int32>(Channel);
    // Returns true only for a real change; a channel out of range or an equal response gives
    // false. FBodyInstance uses this to avoid needless notifications.
    if (Index < 0 || Index >= NumChannels || EnumArray[Index] == NewResponse)
        return false;
    EnumArray[Index] = NewResponse;
    return true;
}

bool FCollisionResponseContainer::SetAllChannels(ECollisionResponse NewResponse)
{
    bool bChanged = false;
    for (ECollisionResponse& Response : EnumArray)
    {
        // Compared before the assignment, since afterwards every channel would look unchanged.
        bChanged |= Response != NewResponse;
        Response = NewResponse;
    }
    return bChanged;
}

ECollisionResponse FCollisionResponseContainer::GetResponse(ECollisionChannel Channel) const
{
    const int32 Index = static_cast<int32>(Channel);
    // A channel outside the array reads as ignored rather than indexing past its end.
    return Index >= 0 && Index < NumChannels ? EnumArray[Index] : ECR_Ignore;
}

FCollisionResponseContainer FCollisionResponseContainer::CreateMinContainer(const FCollisionResponseContainer& A,
                                                                            const FCollisionResponseContainer& B)
{
    FCollisionResponseContainer Out;
    // Taking the minimum lets the weaker response win, which relies on the enum running from
    // ignore through overlap to block: block against overlap gives overlap.
    for (int32 i = 0; i < NumChannels; ++i)
        Out.EnumArray[i] = FMath::Min(A.EnumArray[i], B.EnumArray[i]);
    return Out;
}

const FCollisionResponseContainer& FCollisionResponseContainer::GetDefaultResponseContainer()
{
    static const FCollisionResponseContainer Default(ECR_Block);
    return Default;
}

// ---- Hits

void FHitResult::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(bBlockingHit))
        .Property(REFLECT_FIELD(bStartPenetrating))
        .Property(REFLECT_FIELD(Time))
        .Property(REFLECT_FIELD(Distance))
        .Property(REFLECT_FIELD(Location))
        .Property(REFLECT_FIELD(ImpactPoint))
        .Property(REFLECT_FIELD(Normal))
        .Property(REFLECT_FIELD(ImpactNormal))
        .Property(REFLECT_FIELD(TraceStart))
        .Property(REFLECT_FIELD(TraceEnd))
        .Property(REFLECT_FIELD(PenetrationDepth))
        .Property(REFLECT_FIELD(Item))
        .Property(REFLECT_FIELD(BoneName))
        .Property(REFLECT_FIELD(Actor))
        .Property(REFLECT_FIELD(Component));
}

AActor* FHitResult::GetActor() const
{
    return Actor.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
    return Component.Get();
}

void FHitResult::Reset(float InTime, bool bPreserveTraceData)
{
    // Saved first because the assignment below overwrites the whole hit, trace ends included.
    const FVector SavedStart = TraceStart;
    const FVector SavedEnd = TraceEnd;
    *this = FHitResult(InTime);
    if (bPreserveTraceData)
    {
        TraceStart = SavedStart;
        TraceEnd = SavedEnd;
    }
}

// ---- Tick functions

void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
    if (!bCanEverTick)
        return;
    // Before registration the request is stored as the starting state, which RegisterTickFunction
    // later turns into bEnabled. A function that can never tick ignores both.
    if (bRegistered)
        bEnabled = bInEnabled;
    else
        bStartWithTickEnabled = bInEnabled;
}

void FTickFunction::RegisterTickFunction()
{
    // A second registration returns here, so it cannot undo an enable or disable made since the
    // first.
    if (bRegistered)
        return;
    bRegistered = true;
    bEnabled = bCanEverTick && bStartWithTickEnabled;
}

void FTickFunction::UnRegisterTickFunction()
{
    // bStartWithTickEnabled is kept. A function that starts enabled and is switched off while
    // registered is therefore on again after being unregistered and registered.
    bRegistered = false;
    bEnabled = false;
}

FTickFunction::FTickFunction(const FTickFunction& Other)
{
    *this = Other;
}

// Prerequisites are not copied: a copy-constructed function starts with none, and an assigned one
// keeps its own.
FTickFunction& FTickFunction::operator=(const FTickFunction& Other)
{
    if (this == &Other)
        return *this;
    TickGroup = Other.TickGroup;
    bCanEverTick = Other.bCanEverTick;
    bStartWithTickEnabled = Other.bStartWithTickEnabled;
    bTickEvenWhenPaused = Other.bTickEvenWhenPaused;
    bEnabled = Other.bEnabled;
    bRegistered = Other.bRegistered;
    return *this;
}

void FTickFunction::AddPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
    // A function waiting for itself would form a cycle, so that request is dropped along with a
    // null object.
    if (!TargetObject || &TargetTickFunction == this)
        return;
    // An entry counts as a duplicate only when both function and object match. Get(true) also
    // matches objects already marked for destruction.
    for (const FPrerequisite& Existing : Prerequisites)
        if (Existing.Function == &TargetTickFunction && Existing.Object.Get(true) == TargetObject)
            return;
    Prerequisites.Add({TargetObject, &TargetTickFunction});
}

void FTickFunction::RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
    // Matches on the same pair as AddPrerequisite; removing one that was never added changes
    // nothing.
    Prerequisites.RemoveAll([&](const FPrerequisite& P)
                            { return P.Function == &TargetTickFunction && P.Object.Get(true) == TargetObject; });
}

// Returns indices into Nodes in the order they should tick. A node's index is its spawn order,
// which breaks ties within a group.
TArray<int32> OrderTickFunctions(const TArray<FTickOrderNode>& Nodes)
{
    const int32 Num = Nodes.Num();
    TArray<int32> Order;
    Order.Reserve(Num);
    // Without prerequisites the order is the groups in turn, spawn order within each.
    bool bAnyPrerequisite = false;
    for (const FTickOrderNode& Node : Nodes)
        bAnyPrerequisite = bAnyPrerequisite || Node.Prerequisites.Num() > 0;
    if (!bAnyPrerequisite)
    {
        // One pass per group, each in index order, gives the sorted result without building the
        // graph below.
        for (int32 Group = TG_PrePhysics; Group <= TG_PostUpdateWork; ++Group)
            for (int32 i = 0; i < Num; ++i)
                if (Nodes[i].Group == Group)
                    Order.Add(i);
        return Order;
    }

    // Kahn's walk with the ready nodes kept by (group, spawn order).
    std::vector<int32> Waiting(Num, 0);
    std::vector<std::vector<int32>> Dependants(Num);
    // Waiting counts what a node still waits for, and Dependants holds the reverse links. Indices
    // out of range and links to itself are skipped. A prerequisite listed twice is counted and
    // later released twice, so it balances out.
    for (int32 i = 0; i < Num; ++i)
        for (int32 P : Nodes[i].Prerequisites)
            if (P >= 0 && P < Num && P != i)
            {
                ++Waiting[i];
                Dependants[P].push_back(i);
            }
    // Pairs compare by group first and index second. Prerequisites outrank groups: if node 0 in
    // group 0 needs node 1 in group 2, and node 2 is in group 1, the order is 2, 1, 0.
    auto Key = [&Nodes](int32 i) { return std::pair<int32, int32>(Nodes[i].Group, i); };
    std::set<std::pair<int32, int32>> Ready, Left;
    for (int32 i = 0; i < Num; ++i)
    {
        Left.insert(Key(i));
        if (Waiting[i] == 0)
            Ready.insert(Key(i));
    }
    while (!Left.empty())
    {
        // A cycle: the earliest node left goes first.
        const int32 Next = Ready.empty() ? Left.begin()->second : Ready.begin()->second;
        // In a cycle Next comes from Left and is absent from Ready; erasing a missing key does
        // nothing.
        Ready.erase(Key(Next));
        Left.erase(Key(Next));
        Order.Add(Next);
        // The Left test keeps a node taken early from a cycle from being queued again. When 0 and
        // 1 need each other, 0 goes first and releases 1; the link from 1 back to 0 is then passed
        // over.
        for (int32 D : Dependants[Next])
            if (Left.count(Key(D)) && --Waiting[D] == 0)
                Ready.insert(Key(D));
    }
    return Order;
}

// Shared by the actor and component tick functions. The run-time flags bEnabled and bRegistered
// are left out of reflection.
static void ReflectTickFunctionFields(FStructBuilder& Struct)
{
    Struct.Property(&FTickFunction::bCanEverTick, TEXT("bCanEverTick"), CPF_EditDefaultsOnly)
        .Property(&FTickFunction::bStartWithTickEnabled, TEXT("bStartWithTickEnabled"), CPF_EditDefaultsOnly)
        .Property(&FTickFunction::bTickEvenWhenPaused, TEXT("bTickEvenWhenPaused"), CPF_EditDefaultsOnly);
}

void FActorTickFunction::Reflect(FStructBuilder& Struct)
{
    ReflectTickFunctionFields(Struct);
}

void FActorComponentTickFunction::Reflect(FStructBuilder& Struct)
{
    ReflectTickFunctionFields(Struct);
}

// ---- Body instance

const FName FBodyInstance::CustomProfileName(TEXT("Custom"));

void FBodyInstance::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(CollisionEnabled), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(ObjectType), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(CollisionProfileName), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(ResponseToChannels), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(bSimulatePhysics), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(bEnableGravity), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(bOverrideMass), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(MassInKg), CPF_EditAnywhere);
}

// Copies the settings but not OwnerComponent, and sends no notification; a caller that needs the
// owner to react must see to that itself.
void FBodyInstance::CopySettings(const FBodyInstance& Other)
{
    CollisionEnabled = Other.CollisionEnabled;
    ObjectType = Other.ObjectType;
    CollisionProfileName = Other.CollisionProfileName;
    ResponseToChannels = Other.ResponseToChannels;
    bSimulatePhysics = Other.bSimulatePhysics;
    bEnableGravity = Other.bEnableGravity;
    bOverrideMass = Other.bOverrideMass;
    MassInKg = Other.MassInKg;
}

void FBodyInstance::SettingsChanged()
{
    // A body without an owner simply stores its settings.
    if (OwnerComponent)
        OwnerComponent->OnComponentCollisionSettingsChanged();
}

bool FBodyInstance::SetCollisionProfileName(FName InCollisionProfileName)
{
    // An unknown name returns false and leaves every setting as it was.
    const FCollisionResponseTemplate* Template = UCollisionProfile::Get()->FindProfile(InCollisionProfileName);
    if (!Template)
        return false;
    CollisionProfileName = Template->Name;
    CollisionEnabled = Template->CollisionEnabled;
    ObjectType = Template->ObjectType;
    ResponseToChannels = Template->ResponseToChannels;
    // Sent once, after all the fields are in place, so the owner never sees half a profile.
    SettingsChanged();
    return true;
}

void FBodyInstance::SetCollisionEnabled(ECollisionEnabled NewType)
{
    // Setting the current value again keeps the profile name and does not disturb the owner.
    if (CollisionEnabled == NewType)
        return;
    CollisionEnabled = NewType;
    // The settings may no longer match the named profile, so the name must not go on claiming that
    // they do.
    CollisionProfileName = CustomProfileName;
    SettingsChanged();
}

void FBodyInstance::SetObjectType(ECollisionChannel Channel)
{
    if (ObjectType == Channel)
        return;
    ObjectType = Channel;
    CollisionProfileName = CustomProfileName;
    SettingsChanged();
}

void FBodyInstance::SetResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
    // False means nothing changed, or the channel was out of range; the profile name then stays.
    if (!ResponseToChannels.SetResponse(Channel, NewResponse))
        return;
    CollisionProfileName = CustomProfileName;
    SettingsChanged();
}

void FBodyInstance::SetResponseToAllChannels(ECollisionResponse NewResponse)
{
    // Becomes Custom if at least one channel changed; a body already answering this way everywhere
    // keeps its profile.
    if (!ResponseToChannels.SetAllChannels(NewResponse))
        return;
    CollisionProfileName = CustomProfileName;
    SettingsChanged();
}

void FBodyInstance::SetResponseToChannels(const FCollisionResponseContainer& NewResponses)
{
    // Compares the whole container first, so assigning identical responses is no change.
    if (ResponseToChannels == NewResponses)
        return;
    ResponseToChannels = NewResponses;
    CollisionProfileName = CustomProfileName;
    SettingsChanged();
}

float FBodyInstance::GetBodyMass() const
{
    // An override takes precedence over volume, with a floor of 0.001 that keeps zero or negative
    // masses out.
    if (bOverrideMass)
        return FMath::Max(MassInKg, 0.001f);
    // Water's density: a kilogram per thousand cubic centimetres.
    const float Volume = OwnerComponent ? OwnerComponent->GetShapeVolume() : 0.f;
    // A cube with sides of 100 cm has 1000000 cubic centimetres and weighs 1000 kg. A volume of
    // 0.5 would give 0.0005 and is raised to 0.001. With no owner or no volume the mass is 1 kg.
    return Volume > 0.f ? FMath::Max(Volume * 0.001f, 0.001f) : 1.f;
}

// ---- Query parameters

const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor)
    : TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
    // The default of ignoring nobody needs no special case, as a null actor is skipped there.
    AddIgnoredActor(InIgnoreActor);
}

// The ignored actors are kept sorted by address, so a query with many of them (every enemy of a crowd) looks each
// candidate up by binary search, and adding a whole list costs one sort.
void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
    if (!InIgnoreActor)
        return;
    const AActor** Begin = IgnoreActors.GetData();
    const AActor** End = Begin + IgnoreActors.Num();
    // Finds the first entry not below the new one, which is both where a duplicate would sit and
    // where insertion keeps the order. std::less is used because it orders unrelated pointers
    // consistently.
    const AActor** At = std::lower_bound(Begin, End, InIgnoreActor, std::less<const AActor*>());
    if (At == End || *At != InIgnoreActor)
        IgnoreActors.Insert(InIgnoreActor, static_cast<int32>(At - Begin));
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& InIgnoreActors)
{
    // Appending breaks the sorted order for a moment; the sort below must run before the list is
    // searched again.
    for (const AActor* Actor : InIgnoreActors)
        if (Actor)
            IgnoreActors.Add(Actor);
    const AActor** Begin = IgnoreActors.GetData();
    const AActor** End = Begin + IgnoreActors.Num();
    std::sort(Begin, End, std::less<const AActor*>());
    // Sorting puts duplicates side by side, std::unique moves the distinct ones to the front and
    // SetNum cuts off the rest: 1, 3 with 3, 2 added sorts to 1, 2, 3, 3 and ends as 1, 2, 3.
    IgnoreActors.SetNum(static_cast<int32>(std::unique(Begin, End) - Begin));
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
{
    if (InIgnoreComponent)
        IgnoreComponents.AddUnique(InIgnoreComponent);
}

void FCollisionQueryParams::AddIgnoredActorsOfClass(const UClass* InClass)
{
    if (InClass)
        IgnoreClasses.AddUnique(InClass);
}

// Tests the cheap lists first and the classes last. An actor or component listed by itself is
// ignored whether or not the actor is still valid.
bool FCollisionQueryParams::IsIgnored(const AActor* Actor, const UPrimitiveComponent* Component) const
{
    const AActor* const* Begin = IgnoreActors.GetData();
    const AActor* const* End = Begin + IgnoreActors.Num();
    // The search must use the same ordering as the two functions that fill the list, or it could
    // miss entries.
    if ((Actor && std::binary_search(Begin, End, Actor, std::less<const AActor*>())) ||
        (Component && IgnoreComponents.Contains(Component)))
        return true;
    // Only live actors, as a gathered list would hold.
    if (!Actor || IgnoreClasses.Num() == 0 || !IsValid(Actor))
        return false;
    // IsA also accepts derived classes, so ignoring a base class covers its subclasses.
    for (const UClass* Class : IgnoreClasses)
        if (Actor->IsA(Class))
            return true;
    return false;
}
