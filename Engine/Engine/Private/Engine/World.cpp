/*
 * Runs a world from creation to teardown: it spawns actors, begins their play, advances them frame
 * by frame and answers line and sphere traces. A frame moves the clocks and timers first, then
 * runs the tick functions, applies pending forces and drops destroyed actors. Destroying the world
 * during its own frame is only recorded and carried out when the frame ends, and travel is
 * likewise stored for a later pickup. Local players belong to the game instance, while player
 * controllers are tracked through weak references.
 */
#include "Engine/World.h"

#include <algorithm>

#include "Components/PrimitiveComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"

#include <algorithm>
#include <unordered_map>

void UWorld::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Actors), CPF_Transient)
        .Property(REFLECT_MEMBER(OwningGameInstance), CPF_Transient)
        .Property(REFLECT_MEMBER(AuthorityGameMode), CPF_Transient)
        .Property(REFLECT_MEMBER(GarbageCollectionInterval), CPF_EditAnywhere);
}

UWorld::UWorld() : TimerManager(std::make_unique<FTimerManager>()), CollisionScene(std::make_unique<FCollisionScene>())
{
}

FWorldDelegates::FOnSeamlessTravelStart FWorldDelegates::OnSeamlessTravelStart;
FWorldDelegates::FOnPostLoadMap FWorldDelegates::PostLoadMapWithWorld;

AGameMode* UWorld::GetAuthGameMode() const
{
    // A game mode that is being destroyed counts as none, so callers need only test for null.
    return IsValid(AuthorityGameMode) && !AuthorityGameMode->IsActorBeingDestroyed() ? AuthorityGameMode : nullptr;
}

// ---- Making and ending worlds

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName)
{
    InitUObject();
    UWorld* World = NewObject<UWorld>(GetTransientPackage(), UWorld::StaticClass(), WorldName);
    // Rooting keeps the collector from taking the world while nothing else refers to it;
    // DestroyWorld takes it off the root again.
    World->AddToRoot();
    World->WorldType = InWorldType;
    // Worlds of other types get no game instance here, and without one the player functions below
    // answer null or an empty list.
    if (InWorldType == EWorldType::Game && GEngine)
        World->OwningGameInstance = GEngine->GetGameInstance();
    FActorSpawnParameters Params;
    Params.Name = FName(TEXT("WorldSettings"));
    // Play has not begun yet, so the settings actor is only initialized here and begins play with
    // the others in BeginPlay. Tick reads the time dilation from it.
    World->WorldSettings = World->SpawnActor<AWorldSettings>(Params);
    if (bInformEngineOfWorld && GEngine)
    {
        GEngine->SetGameWorld(World);
        GEngine->AddWorld(World);
    }
    return World;
}

void UWorld::DestroyWorld(bool bInformEngineOfWorld, EEndPlayReason Reason)
{
    // End-play code that calls back into this method stops here.
    if (bIsTearingDown)
        return;
    if (bInTick)
    {
        // Its own frame holds the timer manager and the actor list: the world goes when the frame is over.
        bDestroyRequested = true;
        // Several requests in one frame are merged: informing the engine sticks once it was asked
        // for, while the last reason wins.
        bDestroyInformsEngine = bDestroyInformsEngine || bInformEngineOfWorld;
        DestroyReason = Reason;
        return;
    }
    // Holds off garbage collection, so the raw pointers in the snapshot stay usable while end-play
    // code runs.
    FGCScopeGuard Guard;
    bIsTearingDown = true;
    bTravelPending = false;
    // End-play code may change the actor list, so both passes walk a copy.
    const TArray<AActor*> Snapshot = Actors;
    for (AActor* Actor : Snapshot)
    {
        if (!IsValid(Actor))
            continue;
        Actor->RouteEndPlay(Reason);
        for (UActorComponent* Component : TArray<UActorComponent*>(Actor->GetOwnedComponents()))
            if (IsValid(Component))
                Component->DispatchEndPlay(Reason);
    }
    // Marking waits for a second pass so that actors still find each other valid while they end
    // play. This pass tests only for null, because an actor that became pending kill during the
    // first one must still have its components unregistered.
    for (AActor* Actor : Snapshot)
    {
        if (!Actor)
            continue;
        for (UActorComponent* Component : TArray<UActorComponent*>(Actor->GetOwnedComponents()))
            if (Component)
            {
                Component->UnregisterComponent();
                Component->MarkPendingKill();
            }
        Actor->MarkPendingKill();
    }
    Actors.Empty();
    WorldSettings = nullptr;
    // What its players put on screen goes with it; end play has let each actor take down its own first.
    if (GEngine && GEngine->GameViewport)
        GEngine->GameViewport->RemoveViewportWidgetsOf(this);
    // Replacing the manager drops the timers still set and keeps the pointer non-null for late
    // callers.
    TimerManager = std::make_unique<FTimerManager>();
    if (GEngine)
    {
        GEngine->RemoveWorld(this);
        // Cleared only while it still points here, so a world that has already taken over as game
        // world stays.
        if (bInformEngineOfWorld && GEngine->GetGameWorld() == this)
            GEngine->SetGameWorld(nullptr);
    }
    // Off the root and marked, the world is left for the collector to free.
    RemoveFromRoot();
    MarkPendingKill();
}

// ---- Travel

void UWorld::SeamlessTravel(const FString& InURL, bool bAbsolute, FGuid MapPackageGuid)
{
    // Each refusal returns before PendingTravel is written, so a request accepted earlier stays
    // pending.
    auto Refuse = [&](const FString& Why)
    {
        if (GEngine)
            GEngine->AddOnScreenDebugMessage(
                -1, 10.f, FColor::Red,
                FString::Printf(TEXT("SeamlessTravel to '%s': %s; nothing travels"), *InURL, *Why));
    };
    if (bIsTearingDown || IsPendingKill() || bDestroyRequested)
        return Refuse(TEXT("the world is going"));
    if (!GEngine || !GEngine->GetWorlds().Contains(this))
        return Refuse(TEXT("the engine does not run this world"));
    // A relative URL takes its map from this world when the text names none. An absolute one
    // starts empty, so "?a=1" alone is refused below for having no map.
    const FURL Next(&URL, *InURL, bAbsolute ? TRAVEL_Absolute : TRAVEL_Relative);
    if (!Next.Valid)
        return Refuse(TEXT("not a URL"));
    if (Next.Map.IsEmpty())
        return Refuse(TEXT("no map"));
    if (!FMapRegistry::Find(Next.GetMapName()))
        return Refuse(FString::Printf(TEXT("unknown map '%s'"), *Next.GetMapName().ToString()));
    // A later accepted request replaces an earlier one that has not been taken yet.
    PendingTravel.URL = Next;
    PendingTravel.MapPackageGuid = MapPackageGuid;
    bTravelPending = true;
}

bool UWorld::TakePendingTravel(FPendingTravel& OutTravel)
{
    if (!bTravelPending)
        return false;
    // Hands the request out once: a second call finds the flag cleared and returns false with
    // OutTravel untouched.
    OutTravel = PendingTravel;
    bTravelPending = false;
    PendingTravel = FPendingTravel();
    return true;
}

// ---- Play

void UWorld::BeginPlay()
{
    // Play begins at most once, and not in a world that is being torn down.
    if (bBegunPlay || bIsTearingDown)
        return;
    FGCScopeGuard Guard;
    bBegunPlay = true;
    // Actors spawned meanwhile begin play inside their spawn, so the walk skips them.
    for (int32 i = 0; i < Actors.Num(); ++i)
    {
        // Walked by index with the count read anew each time, because begin-play code can spawn
        // actors and so grow the array.
        AActor* Actor = Actors[i];
        if (!IsValid(Actor) || !Actor->IsActorInitialized() || Actor->HasActorBegunPlay())
            continue;
        // A placed pawn's AI controller is spawned now (beginning play inside its spawn) and possesses it first.
        if (APawn* Pawn = Cast<APawn>(Actor))
            Pawn->AutoPossessPlacedAI();
        // Asked again because the possession above may have destroyed this actor or already
        // started its play.
        if (IsValid(Actor) && !Actor->HasActorBegunPlay())
            Actor->DispatchBeginPlay();
    }
}

// ---- The frame

bool UWorld::IsUsableDelta(float DeltaSeconds)
{
    // Zero is accepted: the frame runs in full and game time stands still. Negative, infinite and
    // NaN values are refused.
    return FMath::IsFinite(DeltaSeconds) && DeltaSeconds >= 0.f;
}

void UWorld::ReportRefusedDelta(float DeltaSeconds)
{
    if (GEngine)
        GEngine->AddOnScreenDebugMessage(-1, 5.f, FColor::Red,
                                         FString::Printf(TEXT("Frame refused: a delta of %f seconds; time stands"),
                                                         static_cast<double>(DeltaSeconds)));
}

void UWorld::Tick(float DeltaSeconds, ELevelTick TickType)
{
    // A call from inside the running frame is ignored, so frames never nest.
    if (bInTick || bIsTearingDown)
        return;
    const float Dilation = WorldSettings ? WorldSettings->GetEffectiveTimeDilation() : 1.f;
    // The product is checked as well, since a finite delta times a large dilation can overflow to
    // infinity.
    if (!IsUsableDelta(DeltaSeconds) || !IsUsableDelta(DeltaSeconds * Dilation))
    {
        ReportRefusedDelta(DeltaSeconds);
        return;
    }
    // Tick entries hold raw pointers, so nothing may be collected until the frame is over.
    FGCScopeGuard Guard;
    bInTick = true;
    // Raised before anything runs, because CanTickNow compares it with spawn frames. An actor
    // spawned during frame 7 carries 7 and waits, then ticks in frame 8.
    ++FrameNumber;
    const bool bPausedFrame = bIsPaused || TickType == LEVELTICK_PauseTick;
    const ELevelTick FrameTickType = bPausedFrame ? LEVELTICK_PauseTick : TickType;
    // Real time takes the plain delta, the other clocks the dilated one. A delta of 0.02 at
    // dilation 0.5 adds 0.02 to RealTimeSeconds and 0.01 to UnpausedTimeSeconds, which also
    // advances on paused frames; TimeSeconds does not.
    DeltaTimeSeconds = DeltaSeconds * Dilation;
    RealTimeSeconds += DeltaSeconds;
    UnpausedTimeSeconds += DeltaTimeSeconds;
    if (!bPausedFrame)
    {
        // Moved before the timers run, so their callbacks read the new time.
        TimeSeconds += DeltaTimeSeconds;
        // Timers and life spans.
        TimerManager->Tick(DeltaTimeSeconds);
    }

    RunTickFunctions(bPausedFrame, FrameTickType);

    // Comes after the ticks, so forces added by them count in this frame. On a paused frame they
    // stay queued.
    if (!bPausedFrame)
        ApplyPendingForces(DeltaTimeSeconds);
    CleanUpDestroyed();
    // Must be cleared before the call below, or DestroyWorld would just record the request again.
    bInTick = false;
    if (bDestroyRequested)
    {
        bDestroyRequested = false;
        DestroyWorld(bDestroyInformsEngine, DestroyReason);
    }
}

inline bool UWorld::CanTickNow(const FTickEntry& Entry, bool bPausedFrame) const
{
    // The switch first: most parts of most actors never tick, and it sits next to what the frame read last.
    if (!Entry.Function->IsTickFunctionEnabled() || (bPausedFrame && !Entry.Function->bTickEvenWhenPaused))
        return false;
    // What came into play during this frame waits for the next one, and what is destroyed stops at once.
    AActor* Actor = Entry.Actor;
    if (!IsValid(Actor) || Actor->IsActorBeingDestroyed() || !Actor->HasActorBegunPlay() ||
        Actor->GetSpawnFrame() >= FrameNumber)
        return false;
    // A component has to qualify in addition to its owner, and one registered during this frame
    // also waits for the next.
    if (UActorComponent* Component = Entry.Component)
    {
        if (!IsValid(Component) || Component->IsBeingDestroyed() || !Component->IsRegistered() ||
            !Component->HasBegunPlay() || Component->GetRegisteredFrame() >= FrameNumber)
            return false;
    }
    return true;
}

void UWorld::RunTickFunctions(bool bPausedFrame, ELevelTick FrameTickType)
{
    // Every tick function of the actors in play when the frame starts, in spawn order, each actor followed by its
    // components; whether one ticks is asked again when its turn comes. The groups are read as the frame starts.
    TArray<FTickEntry>& Entries = TickEntries;
    // The array is a member and Reset keeps its memory, so a steady number of entries needs no new
    // allocation each frame.
    Entries.Reset();
    bool bAnyPrerequisite = false;
    uint32 GroupsPresent = 0;
    auto AddEntry = [&](AActor* Actor, UActorComponent* Component, FTickFunction* Function)
    {
        Entries.Add({Actor, Component, Function, Function->TickGroup});
        // One bit per group that occurs, which lets the plain path below skip a walk over the
        // entries for empty groups.
        GroupsPresent |= 1u << Function->TickGroup;
        bAnyPrerequisite = bAnyPrerequisite || Function->GetPrerequisites().Num() > 0;
    };
    for (AActor* Actor : Actors)
    {
        if (!IsValid(Actor))
            continue;
        AddEntry(Actor, nullptr, &Actor->PrimaryActorTick);
        for (UActorComponent* Component : Actor->GetOwnedComponents())
            if (IsValid(Component))
                AddEntry(Actor, Component, &Component->PrimaryComponentTick);
    }

    auto Run = [&](const FTickEntry& Entry)
    {
        if (!CanTickNow(Entry, bPausedFrame))
            return;
        if (Entry.Component)
            Entry.Component->TickComponent(DeltaTimeSeconds, FrameTickType, &Entry.Component->PrimaryComponentTick);
        else
            Entry.Actor->TickActor(DeltaTimeSeconds, FrameTickType, Entry.Actor->PrimaryActorTick);
    };
    // One prerequisite anywhere sends the whole frame down the slower path below; otherwise
    // neither the graph nor the lookup table is built.
    if (!bAnyPrerequisite)
    {
        // The groups in turn, spawn order within each (as OrderTickFunctions gives without prerequisites).
        for (int32 Group = TG_PrePhysics; Group <= TG_PostUpdateWork; ++Group)
            if (GroupsPresent & (1u << Group))
                for (int32 i = 0; i < Entries.Num(); ++i)
                    if (Entries[i].Group == Group)
                        Run(Entries[i]);
        return;
    }

    // Node i stands for Entries[i], so the order that comes back can be used directly as indices
    // into Entries.
    TArray<FTickOrderNode> Nodes;
    Nodes.SetNum(Entries.Num());
    for (int32 i = 0; i < Entries.Num(); ++i)
        Nodes[i].Group = Entries[i].Group;
    std::unordered_map<const FTickFunction*, int32> IndexOf;
    for (int32 i = 0; i < Entries.Num(); ++i)
        IndexOf[Entries[i].Function] = i;
    for (int32 i = 0; i < Entries.Num(); ++i)
        for (const FTickFunction::FPrerequisite& Prerequisite : Entries[i].Function->GetPrerequisites())
        {
            // Tested before the function pointer is used, since that pointer means nothing once
            // the object holding it is gone.
            if (!IsValid(Prerequisite.Object.Get()))
                continue;
            // A function that is not among this frame's entries, such as one of another world's
            // actor, is not found and holds nothing back.
            const auto Found = IndexOf.find(Prerequisite.Function);
            // A prerequisite that does not tick as the frame starts holds nothing.
            if (Found != IndexOf.end() && CanTickNow(Entries[Found->second], bPausedFrame))
                Nodes[i].Prerequisites.Add(Found->second);
        }

    for (int32 Index : OrderTickFunctions(Nodes))
        Run(Entries[Index]);
}

void UWorld::ForceGarbageCollection(bool bNow)
{
    // Collecting inside a frame or under a guard could free objects still in use, so the request
    // is then only remembered and IsGarbageCollectionDue reports it.
    if (bNow && !bInTick && !IsGarbageCollectionGuarded())
    {
        // Noted before collecting, so a request raised during the collection is not wiped out.
        NoteGarbageCollected();
        CollectGarbage();
        return;
    }
    bGarbageCollectionRequested = true;
}

bool UWorld::IsGarbageCollectionDue() const
{
    // Counted in real time, so a pause or slow motion does not delay it. With an interval of 60
    // and the last collection at 100, the next is due from 160 on.
    return bGarbageCollectionRequested || RealTimeSeconds - LastGarbageCollectionTime >= GarbageCollectionInterval;
}

void UWorld::NoteGarbageCollected()
{
    bGarbageCollectionRequested = false;
    LastGarbageCollectionTime = RealTimeSeconds;
}

void UWorld::CleanUpDestroyed()
{
    // Null entries go as well, which lets the loop below use each actor without a check.
    Actors.RemoveAll([](AActor* A) { return !A || A->IsPendingKill(); });
    for (AActor* Actor : Actors)
        Actor->RemoveDestroyedComponents();
    BodiesWithPendingForce.RemoveAll([](const TWeakObjectPtr<UPrimitiveComponent>& B) { return !B.IsValid(); });
}

void UWorld::AddBodyWithPendingForce(UPrimitiveComponent* Component)
{
    // A body pushed several times in a frame is listed once, so its acceleration is applied once.
    BodiesWithPendingForce.AddUnique(Component);
}

void UWorld::ApplyPendingForces(float DeltaSeconds)
{
    // The list is emptied before the walk, so a body added from here on belongs to the next round.
    const TArray<TWeakObjectPtr<UPrimitiveComponent>> Bodies = BodiesWithPendingForce;
    BodiesWithPendingForce.Empty();
    for (const TWeakObjectPtr<UPrimitiveComponent>& Body : Bodies)
        if (UPrimitiveComponent* Component = Body.Get())
        {
            FBodyInstance& Instance = Component->BodyInstance;
            // An acceleration of 10 over 0.5 seconds adds 5 to the velocity. A body that does not
            // simulate keeps its velocity, yet its acceleration is still cleared, so it cannot
            // build up until simulation is switched on.
            if (Instance.bSimulatePhysics)
                Instance.LinearVelocity += Instance.PendingAcceleration * DeltaSeconds;
            Instance.PendingAcceleration = FVector::ZeroVector;
        }
}

int32 UWorld::GetActorCount() const
{
    // Counted by hand because actors that are pending kill stay listed until CleanUpDestroyed.
    int32 Count = 0;
    for (AActor* Actor : Actors)
        if (IsValid(Actor))
            ++Count;
    return Count;
}

void UWorld::AddDebugDraw(FDebugDrawRecord Record)
{
    // The frame is stamped here, whatever the caller had put in the record.
    Record.Frame = FrameNumber;
    DebugDrawLog.Add(std::move(Record));
}

// ---- Spawning

AActor* UWorld::SpawnActor(UClass* Class, FVector const* Location, FRotator const* Rotation,
                           const FActorSpawnParameters& SpawnParameters)
{
    // A null location or rotation means the origin or no rotation; the scale is 1.
    return SpawnActorAt(Class, Location ? *Location : FVector::ZeroVector, Rotation ? *Rotation : FRotator::ZeroRotator,
                        FVector(1.f), SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, FTransform const* Transform, const FActorSpawnParameters& SpawnParameters)
{
    const FTransform Used = Transform ? *Transform : FTransform::Identity;
    return SpawnActorAt(Class, Used.GetLocation(), Used.Rotator(), Used.GetScale3D(), SpawnParameters);
}

// Both SpawnActor overloads end here. The actor is constructed, placed, tested for collision,
// listed, initialized and, if the world is in play, begun, in that order. Null comes back for a
// refused spawn and also when the actor was destroyed during its own spawn.
AActor* UWorld::SpawnActorAt(UClass* Class, const FVector& Location, const FRotator& Rotation, const FVector& Scale,
                             const FActorSpawnParameters& SpawnParameters)
{
    // Refusing spawns during teardown keeps end-play code from adding actors that DestroyWorld's
    // snapshot would miss.
    if (!Class || !Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract) || bIsTearingDown)
        return nullptr;
    // An actor has nowhere to be at a place that is not finite; no option makes that spawn.
    if (Location.ContainsNaN() || Rotation.ContainsNaN() || Scale.ContainsNaN())
    {
        if (GEngine)
            GEngine->AddOnScreenDebugMessage(
                -1, 5.f, FColor::Red,
                FString::Printf(TEXT("SpawnActor of %s refused: its transform is not finite (%s, %s, %s)"),
                                *Class->GetName(), *Location.ToString(), *Rotation.ToString(), *Scale.ToString()));
        return nullptr;
    }
    FGCScopeGuard Guard;
    if (SpawnFailureHook && SpawnFailureHook(Class, SpawnParameters))
        return nullptr;
    // A requested name that is taken is made unique the engine's way, the name with a number, so content that asks
    // every spawn of a kind for the same name still gets all of them.
    FName Name = SpawnParameters.Name;
    if (!Name.IsNone() && StaticFindObjectFast(nullptr, this, Name))
        Name = MakeUniqueObjectName(this, Class, Name);
    // A template counts only if its class matches exactly; one of a derived class is ignored, and
    // the spawn goes on without it.
    UObject* Template =
        SpawnParameters.Template && SpawnParameters.Template->GetClass() == Class ? SpawnParameters.Template : nullptr;
    AActor* Actor = Cast<AActor>(StaticConstructObject(Class, this, Name, RF_NoFlags, Template));
    if (!Actor)
        return nullptr;
    Actor->SetSpawnInfo(++LastSpawnSerial, FrameNumber);
    // Set before the collision test, which needs the root's shape at the requested place.
    Actor->InitializeSpawnTransform(Location, Rotation, Scale);

    ESpawnActorCollisionHandlingMethod Method = SpawnParameters.SpawnCollisionHandlingOverride;
    // The caller's choice wins; the actor's own method counts only when the caller left it
    // undefined.
    if (Method == ESpawnActorCollisionHandlingMethod::Undefined)
        Method = Actor->SpawnCollisionHandlingMethod;
    const bool bFailIfColliding = Method == ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding ||
                                  Method == ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding;
    if (bFailIfColliding && WouldCollideAtSpawn(Actor))
    {
        // The actor never entered play.
        for (UActorComponent* Component : Actor->GetOwnedComponents())
            if (Component)
                Component->MarkPendingKill();
        Actor->MarkPendingKill();
        return nullptr;
    }

    // Listed before initialization, so code run by the steps below already finds the actor in the
    // world. If one of them destroys it, the entry stays until CleanUpDestroyed.
    Actors.Add(Actor);
    // Runs before PostSpawnInitialize, so values set by the callback are in place when the actor
    // initializes.
    if (SpawnParameters.CustomPreSpawnInitalization)
        SpawnParameters.CustomPreSpawnInitalization(Actor);
    Actor->PostSpawnInitialize(SpawnParameters.Owner, SpawnParameters.Instigator);
    // Before the world's play begins, this is left to BeginPlay. With bDeferBeginPlay set in a
    // running world, it is left to the caller.
    if (bBegunPlay && !SpawnParameters.bDeferBeginPlay && IsValid(Actor) && !Actor->IsActorBeingDestroyed())
        Actor->DispatchBeginPlay();
    // Initialization or begin play may have destroyed the actor; the caller then gets null and
    // OnActorSpawned stays silent.
    if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
        return nullptr;
    OnActorSpawned.Broadcast(Actor);
    return Actor;
}

bool UWorld::WouldCollideAtSpawn(AActor* Actor) const
{
    UPrimitiveComponent* Root = Cast<UPrimitiveComponent>(Actor->GetRootComponent());
    FWorldCollisionShape Shape;
    // Without a colliding root shape there is nothing to test, and the spawn goes ahead.
    if (!Root || !Root->IsQueryCollisionEnabled() || !Root->GetWorldCollisionShape(Shape))
        return false;
    TArray<UPrimitiveComponent*> Candidates;
    // The scene narrows the search by bounds; the exact shape test in the loop decides.
    CollisionScene->Query(Shape.GetBounds(), Candidates);
    for (UPrimitiveComponent* Other : Candidates)
        if (Other->GetOwner() != Actor && Other->IsQueryCollisionEnabled() && Other->GetCachedWorldShape() &&
            Root->GetResponseBetween(Other) == ECR_Block &&
            FCollisionGeometry::ShapesOverlap(Shape, *Other->GetCachedWorldShape()))
            return true;
    return false;
}

// ---- Traces

bool UWorld::Trace(TArray<FHitResult>& OutHits, bool bSingle, const FVector& Start, const FVector& End,
                   ECollisionChannel TraceChannel, const FCollisionShape& Shape, const FCollisionQueryParams& Params,
                   const FCollisionResponseParams& ResponseParam) const
{
    OutHits.Reset();
    // A line is swept as a sphere of radius 0, so line traces and sphere sweeps share one path.
    const float Radius = Shape.IsLine() ? 0.f : Shape.SphereRadius;
    const FWorldCollisionShape Moving = FWorldCollisionShape::MakeSphere(Start, Radius);
    const FVector Delta = End - Start;
    const float Length = Delta.Size();
    // The box around the sphere at both ends encloses the whole straight sweep.
    const FCollisionBounds Bounds =
        FCollisionBounds::Union(Moving.GetBounds(), FWorldCollisionShape::MakeSphere(End, Radius).GetBounds());
    // The candidates a query can take, found in no order: the responses first (they read the component alone and
    // leave out most of a wide search), then what reads the owner. Only those kept are put in spawn order.
    // A single trace reports its first blocking hit alone, and the hits that do not block never change which one
    // that is: they are left out too.
    struct FKept
    {
        FCollisionScene::FCandidate Found;
        ECollisionResponse Response;
    };
    TArray<FKept> Kept;
    for (const FCollisionScene::FCandidate& Found : CollisionScene->QueryUnorderedReused(Bounds))
    {
        UPrimitiveComponent* Component = Found.Component;
        // The weaker of the two responses wins, which relies on the enum running from ignore over
        // overlap to block. A component that blocks the channel but whose type the query merely
        // overlaps counts as an overlap.
        const ECollisionResponse Response =
            FMath::Min(Component->GetCollisionResponseToChannel(TraceChannel),
                       ResponseParam.CollisionResponse.GetResponse(Component->GetCollisionObjectType()));
        if (Response == ECR_Ignore || (bSingle && Response != ECR_Block))
            continue;
        if (!Component->GetCachedWorldShape() || !Component->IsRegistered() || !Component->IsQueryCollisionEnabled() ||
            Params.IsIgnored(Component->GetOwner(), Component))
            continue;
        Kept.Add({Found, Response});
    }
    std::sort(Kept.begin(), Kept.end(), [](const FKept& A, const FKept& B) { return A.Found < B.Found; });

    TArray<FHitResult> Hits;
    for (const FKept& Entry : Kept)
    {
        UPrimitiveComponent* Component = Entry.Found.Component;
        const FWorldCollisionShape* Target = Component->GetCachedWorldShape();
        const ECollisionResponse Response = Entry.Response;
        FShapeSweepHit Sweep;
        if (!FCollisionGeometry::SweepShape(Moving, Delta, *Target, Sweep))
            continue;
        // Shapes already touched at the start are reported only if the query asks for them.
        if (Sweep.bStartPenetrating && !Params.bFindInitialOverlaps)
            continue;
        FHitResult Hit;
        Hit.bBlockingHit = Response == ECR_Block;
        Hit.bStartPenetrating = Sweep.bStartPenetrating;
        Hit.Time = Sweep.Time;
        // Sweep.Time is the fraction of the path covered: a length of 200 and a time of 0.25 give
        // a distance of 50. Location is the moving sphere's centre at that moment, ImpactPoint
        // comes from the sweep itself.
        Hit.Distance = Length * Sweep.Time;
        Hit.Location = Start + Delta * Sweep.Time;
        Hit.ImpactPoint = Sweep.ImpactPoint;
        Hit.Normal = Hit.ImpactNormal = Sweep.Normal;
        Hit.TraceStart = Start;
        Hit.TraceEnd = End;
        Hit.Actor = Component->GetOwner();
        Hit.Component = Component;
        Hits.Add(Hit);
    }
    // Nearest first; the candidates came in spawn order, which breaks ties.
    Hits.StableSort([](const FHitResult& A, const FHitResult& B) { return A.Time < B.Time; });

    // A single trace kept only blocking candidates, so for it this is either 0 or INDEX_NONE.
    const int32 FirstBlock = Hits.IndexOfByPredicate([](const FHitResult& H) { return H.bBlockingHit; });
    if (bSingle)
    {
        if (FirstBlock != INDEX_NONE)
            OutHits.Add(Hits[FirstBlock]);
        return FirstBlock != INDEX_NONE;
    }
    // With no block, all overlaps are handed out although the result is false, so false does not
    // mean an empty list.
    if (FirstBlock == INDEX_NONE)
    {
        OutHits = Hits;
        return false;
    }
    // The list ends with the first block, since nothing behind it is reached. An overlap at 0.2, a
    // block at 0.5 and an overlap at 0.7 give the first two hits.
    for (int32 i = 0; i <= FirstBlock; ++i)
        OutHits.Add(Hits[i]);
    return true;
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                      ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                      const FCollisionResponseParams& ResponseParam) const
{
    TArray<FHitResult> Hits;
    const bool bHit = Trace(Hits, true, Start, End, TraceChannel, FCollisionShape(), Params, ResponseParam);
    // A miss is reported with a time of 1, the full length of the trace. The ends are filled in
    // afterwards so that a miss carries them too.
    OutHit = bHit ? Hits[0] : FHitResult(1.f);
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    return bHit;
}

bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                     ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                     const FCollisionResponseParams& ResponseParam) const
{
    return Trace(OutHits, false, Start, End, TraceChannel, FCollisionShape(), Params, ResponseParam);
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
                                  ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                                  const FCollisionQueryParams& Params,
                                  const FCollisionResponseParams& ResponseParam) const
{
    (void)Rot;
    // Rot has no effect, as the swept shape is a sphere and looks the same at any rotation.
    TArray<FHitResult> Hits;
    const bool bHit = Trace(Hits, true, Start, End, TraceChannel, CollisionShape, Params, ResponseParam);
    OutHit = bHit ? Hits[0] : FHitResult(1.f);
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    return bHit;
}

bool UWorld::SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                 const FQuat& Rot, ECollisionChannel TraceChannel,
                                 const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                                 const FCollisionResponseParams& ResponseParam) const
{
    (void)Rot;
    return Trace(OutHits, false, Start, End, TraceChannel, CollisionShape, Params, ResponseParam);
}

// ---- Players

ULocalPlayer* UWorld::CreateLocalPlayer(int32 ControllerId)
{
    if (!OwningGameInstance)
        return nullptr;
    FString Error;
    // The player comes back without a controller. Null means a negative or taken controller id or
    // a full player list; the error text is not passed on.
    return OwningGameInstance->CreateLocalPlayer(ControllerId, Error, false);
}

const TArray<ULocalPlayer*>& UWorld::GetLocalPlayers() const
{
    // A static empty array gives the returned reference something lasting to refer to when there
    // is no game instance.
    static const TArray<ULocalPlayer*> None;
    return OwningGameInstance ? OwningGameInstance->GetLocalPlayers() : None;
}

UGameViewportClient* UWorld::GetGameViewport() const
{
    UGameViewportClient* Viewport = GEngine ? GEngine->GameViewport : nullptr;
    // The viewport must belong to this world's game instance, and this world must be the one the
    // instance currently plays. A world that shares the instance but is not the game world gets
    // null.
    if (!Viewport || !OwningGameInstance || Viewport->GetGameInstance() != OwningGameInstance ||
        OwningGameInstance->GetWorld() != this)
        return nullptr;
    return Viewport;
}

APlayerController* UWorld::GetFirstPlayerController() const
{
    // The first local player's controller counts only while it plays in this world.
    if (const TArray<ULocalPlayer*>& LocalPlayers = GetLocalPlayers(); LocalPlayers.Num() > 0 && LocalPlayers[0])
        if (APlayerController* Controller = LocalPlayers[0]->PlayerController;
            IsValid(Controller) && !Controller->IsActorBeingDestroyed() && Controller->GetWorld() == this)
            return Controller;
    // Otherwise the first live controller in the order they were added is used.
    for (const TWeakObjectPtr<APlayerController>& Entry : PlayerControllers)
        if (APlayerController* Controller = Entry.Get(); Controller && !Controller->IsActorBeingDestroyed())
            return Controller;
    return nullptr;
}

TArray<APlayerController*> UWorld::GetPlayerControllers() const
{
    TArray<APlayerController*> Out;
    // Entries that have gone are skipped here and stay in the list; AddController and
    // RemoveController drop them.
    for (const TWeakObjectPtr<APlayerController>& Entry : PlayerControllers)
        if (APlayerController* Controller = Entry.Get(); Controller && !Controller->IsActorBeingDestroyed())
            Out.Add(Controller);
    return Out;
}

void UWorld::AddController(APlayerController* Controller)
{
    if (!Controller)
        return;
    // Adding a controller twice leaves the list as it is.
    for (const TWeakObjectPtr<APlayerController>& Entry : PlayerControllers)
        if (Entry.Get() == Controller)
            return;
    // Entries of controllers that have gone are dropped here, so the list never grows past the live ones for long.
    PlayerControllers.RemoveAll([](const TWeakObjectPtr<APlayerController>& Entry) { return !Entry.IsValid(); });
    PlayerControllers.Add(Controller);
}

void UWorld::RemoveController(APlayerController* Controller)
{
    // Entries that have gone are dropped along the way, so a null or unknown controller just
    // prunes the list.
    PlayerControllers.RemoveAll([Controller](const TWeakObjectPtr<APlayerController>& Entry)
                                { return !Entry.IsValid() || Entry.Get() == Controller; });
}
