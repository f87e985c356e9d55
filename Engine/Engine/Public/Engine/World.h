#pragma once
// The world: its actors in spawn order, the frame, game time, timers, collision, traces and spawning.
#include "Collision/CollisionScene.h"
#include "CollisionQueryParams.h"
#include "Engine/URL.h"
#include "Engine/WorldRecords.h"
#include "GameFramework/Actor.h"
#include "Misc/Guid.h"
#include "TimerManager.h"

#include <functional>
#include <memory>

class APlayerController;
class AWorldSettings;
class AGameMode;
class UGameInstance;
class UGameViewportClient;
class ULocalPlayer;
class UWorld;

namespace EWorldType
{
enum Type
{
    None,
    Game,
    Editor,
    Inactive,
};
}

// A travel asked for and not yet done.
struct FPendingTravel
{
    FURL URL;
    // The destination's package, as the caller named it; headless maps have none, so it is only passed on.
    FGuid MapPackageGuid;
};

// What the engine tells of maps coming and going, for whoever follows the game from world to world.
struct FWorldDelegates
{
    // A world's seamless travel is being carried out (UEngine::Tick): the world still stands, before its actors end
    // play, with the URL it travels to.
    DECLARE_MULTICAST_DELEGATE_TwoParams(FOnSeamlessTravelStart, UWorld*, const FURL&);
    static FOnSeamlessTravelStart OnSeamlessTravelStart;
    // A map was loaded (FMapRegistry::LoadMap, a travel's load among them): its world placed and begun play.
    DECLARE_MULTICAST_DELEGATE_OneParam(FOnPostLoadMap, UWorld*);
    static FOnPostLoadMap PostLoadMapWithWorld;
};

struct FActorSpawnParameters
{
    // A name for the actor; when a live object of the world has it already, the actor gets it with a number.
    FName Name;
    AActor* Template = nullptr;
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;
    // Undefined uses the class's own SpawnCollisionHandlingMethod.
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
    // Kept for content; the world refuses spawns only for the reasons SpawnActor names.
    bool bNoFail = false;
    // Called with the new actor once it is made and placed, before anything of its play begins (its components'
    // registration, its begin play): the spawner hears of it even when its begin play destroys it.
    std::function<void(AActor*)> CustomPreSpawnInitalization;
    // The spawner sets the actor up before it begins play: the spawn returns it without beginning play, and it
    // begins when the spawner calls AActor::FinishSpawning (or with the world, when the world has not begun).
    bool bDeferBeginPlay = false;
};

class UWorld : public UObject
{
    REFLECTED_CLASS(UWorld, UObject)
public:
    UWorld();

    // A new world, kept alive until it is destroyed, with its world settings actor spawned. With
    // bInformEngineOfWorld it becomes the engine's game world.
    static UWorld* CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld = true,
                               FName WorldName = NAME_None);
    // Ends play of every actor (reason Quit unless told otherwise), destroys them, takes the widgets that belong to
    // it out of the game viewport and lets the world go; it leaves the engine's worlds. Asked during the world's own
    // frame (by a timer or a tick), it happens when that frame is over.
    void DestroyWorld(bool bInformEngineOfWorld = true, EEndPlayReason Reason = EEndPlayReason::Quit);

    UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }
    EWorldType::Type WorldType = EWorldType::None;
    bool IsGameWorld() const { return WorldType == EWorldType::Game; }

    // ---- Travel
    // The map this world was loaded from and its options; empty for a world made without a map.
    FURL URL;
    // Asks to leave this world for another map while it keeps running: InURL is read as it stands (bAbsolute) or
    // against URL, keeping its map, options and portal where the text gives none. An invalid URL, a map the registry
    // does not know, or a world the engine does not run (or that is going) is refused with a message on the engine's
    // log, and a travel already pending stays. Otherwise the request replaces any pending one. The engine completes
    // it at the end of its frame (UEngine::Tick): this world ends play for a level transition and is torn down, the
    // map is loaded as FMapRegistry::LoadMap loads it (the game instance and its local players stay; each player
    // gets a controller of the new game mode's class), and garbage is collected after the swap.
    void SeamlessTravel(const FString& InURL, bool bAbsolute = false, FGuid MapPackageGuid = FGuid());
    // The travel waiting for the end of the frame; none when there is none.
    const FPendingTravel* GetPendingTravel() const { return bTravelPending ? &PendingTravel : nullptr; }
    // Hands the pending travel over to the engine, which carries it out; false when there is none.
    bool TakePendingTravel(FPendingTravel& OutTravel);

    // ---- Play
    // Begins play of every actor that has not begun, in spawn order; from now on spawned actors begin play
    // inside their spawn.
    void BeginPlay();
    bool HasBegunPlay() const { return bBegunPlay; }

    // ---- The frame (the engine's frame runs it for every world the engine runs; see UEngine::Tick)
    // Game time advances (scaled by the time dilation) unless paused; then timers and life spans; then the
    // tick functions group by group (TG_PrePhysics first), within a group after their prerequisites, else each
    // actor in spawn order followed by its components; then pending forces on bodies; then clean-up.
    // A paused world ticks only what ticks while paused, with the tick type LEVELTICK_PauseTick. Garbage is not
    // collected here but by the engine, between frames.
    // A negative or non-finite delta (or one that the dilation makes non-finite) is refused: nothing happens
    // but a message on the engine's log.
    void Tick(float DeltaSeconds, ELevelTick TickType = LEVELTICK_All);
    // Whether a frame may take this delta: finite and not negative.
    static bool IsUsableDelta(float DeltaSeconds);
    // Posts the refusal of a frame's delta on the engine's message log.
    static void ReportRefusedDelta(float DeltaSeconds);
    bool IsInTick() const { return bInTick; }
    void SetPaused(bool bPaused) { bIsPaused = bPaused; }
    bool IsPaused() const { return bIsPaused; }
    float GetTimeSeconds() const { return static_cast<float>(TimeSeconds); }
    float GetUnpausedTimeSeconds() const { return static_cast<float>(UnpausedTimeSeconds); }
    float GetRealTimeSeconds() const { return static_cast<float>(RealTimeSeconds); }
    float GetDeltaSeconds() const { return DeltaTimeSeconds; }
    // The number of the frame being ticked, or between frames of the last one; 0 before the first.
    uint64 GetFrameNumber() const { return FrameNumber; }

    // ---- Garbage collection between frames (run by the engine)
    // Seconds of real time between collections.
    float GarbageCollectionInterval = 60.f;
    // Collects at the end of the next frame of the engine, or now when bNow and the engine is in no frame,
    // tick, notification or overlap update (inside one, "now" means at the end of the frame).
    void ForceGarbageCollection(bool bNow = false);
    // Whether the world's interval has passed since its last collection or it asked for one.
    bool IsGarbageCollectionDue() const;
    void NoteGarbageCollected();

    // ---- Spawning
    // Refuses (returns none) a null, non-actor or abstract class, a taken name, a spawn that would collide when
    // the collision handling says not to spawn then, a location, rotation or scale that is not finite (with a
    // warning, whatever bNoFail says), and spawns the test hook refuses. Returns none when the actor was
    // destroyed during its own begin play (for a deferred one, during its initialisation).
    AActor* SpawnActor(UClass* Class, FVector const* Location = nullptr, FRotator const* Rotation = nullptr,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    AActor* SpawnActor(UClass* Class, FTransform const* Transform,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    template <typename T> T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(T::StaticClass(), static_cast<FVector const*>(nullptr), nullptr, SpawnParameters));
    }
    template <typename T>
    T* SpawnActor(FVector const& Location, FRotator const& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
    }
    template <typename T>
    T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        if (!Class || !Class->IsChildOf(T::StaticClass()))
            return nullptr;
        return Cast<T>(SpawnActor(Class, static_cast<FVector const*>(nullptr), nullptr, SpawnParameters));
    }
    template <typename T>
    T* SpawnActor(UClass* Class, FVector const& Location, FRotator const& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        if (!Class || !Class->IsChildOf(T::StaticClass()))
            return nullptr;
        return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
    }
    template <typename T>
    T* SpawnActor(UClass* Class, FTransform const& Transform,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        if (!Class || !Class->IsChildOf(T::StaticClass()))
            return nullptr;
        return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
    }
    bool DestroyActor(AActor* Actor) { return Actor && Actor->Destroy(); }
    // Told of each actor a spawn brings into the world, as the spawn returns it: after its begin play when the world
    // has begun play, so what it made there (a character's hurt box) is made. A spawn that returns none tells
    // nothing; actors spawned during another's begin play are told before it.
    DECLARE_MULTICAST_DELEGATE_OneParam(FOnActorSpawned, AActor*);
    FDelegateHandle AddOnActorSpawnedHandler(const FOnActorSpawned::FDelegate& Handler)
    {
        return OnActorSpawned.Add(Handler);
    }
    void RemoveOnActorSpawnedHandler(FDelegateHandle Handle) { OnActorSpawned.Remove(Handle); }
    // Tests make spawns fail on purpose: while set, a spawn the hook answers true for is refused.
    void SetSpawnFailureHook(std::function<bool(UClass*, const FActorSpawnParameters&)> Hook)
    {
        SpawnFailureHook = std::move(Hook);
    }

    // ---- Actors
    AWorldSettings* GetWorldSettings() const { return WorldSettings; }
    // Every actor in spawn order; destroyed ones stay listed until the end of the frame.
    const TArray<AActor*>& GetActorList() const { return Actors; }
    // The game mode the map loaded with; none for a map without one, and once it is destroyed.
    AGameMode* GetAuthGameMode() const;
    AGameMode* AuthorityGameMode = nullptr;
    int32 GetActorCount() const;

    // ---- Players
    // The engine's game instance for a game world made while the engine runs; none otherwise.
    UGameInstance* GetGameInstance() const { return OwningGameInstance; }
    UGameInstance* OwningGameInstance = nullptr;
    // A new local player of the game instance for the input device ControllerId, without a controller; none when
    // the id is negative or already taken, or the world has no game instance.
    ULocalPlayer* CreateLocalPlayer(int32 ControllerId);
    // The engine's game viewport while this is the game instance's current world; none otherwise, and in worlds
    // of engines that made none.
    UGameViewportClient* GetGameViewport() const;
    // The game instance's, in the order they were made; none without a game instance.
    const TArray<ULocalPlayer*>& GetLocalPlayers() const;
    // The controller of the first local player, else the first player controller in spawn order, else none.
    APlayerController* GetFirstPlayerController() const;
    // The live player controllers in spawn order.
    TArray<APlayerController*> GetPlayerControllers() const;
    // Kept by player controllers from their initialisation to their destruction.
    void AddController(APlayerController* Controller);
    void RemoveController(APlayerController* Controller);

    // ---- Timers
    FTimerManager& GetTimerManager() const { return *TimerManager; }

    // ---- Collision queries
    // The nearest blocking hit (ties in spawn order), shapes the line starts in included.
    bool LineTraceSingleByChannel(
        FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    // Every overlapping hit before the nearest blocking one, and that one, by distance then spawn order.
    // Returns whether there was a blocking hit.
    bool LineTraceMultiByChannel(
        TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    bool SweepSingleByChannel(
        FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
        const FCollisionShape& CollisionShape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    bool SweepMultiByChannel(
        TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot,
        ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    FCollisionScene& GetCollisionScene() const { return *CollisionScene; }

    // ---- Outputs
    bool bAllowAudioPlayback = true;
    bool AllowAudioPlayback() const { return bAllowAudioPlayback; }
    // Each log keeps its newest entries (see TRecordLog).
    const TRecordLog<FDebugDrawRecord>& GetDebugDrawLog() const { return DebugDrawLog; }
    const TRecordLog<FEmitterRecord>& GetEmitterLog() const { return EmitterLog; }
    const TRecordLog<FPhysicsRecord>& GetPhysicsLog() const { return PhysicsLog; }
    const TRecordLog<FCinematicEventRecord>& GetCinematicEventLog() const { return CinematicEventLog; }
    void AddDebugDraw(FDebugDrawRecord Record);
    void AddEmitterRecord(FEmitterRecord Record) { EmitterLog.Add(std::move(Record)); }
    void AddPhysicsRecord(FPhysicsRecord Record) { PhysicsLog.Add(std::move(Record)); }
    void AddCinematicEventRecord(FCinematicEventRecord Record) { CinematicEventLog.Add(std::move(Record)); }

    // ---- Driven by the engine.
    int32 NextComponentSerial() { return ++LastComponentSerial; }
    void AddBodyWithPendingForce(UPrimitiveComponent* Component);

private:
    bool Trace(TArray<FHitResult>& OutHits, bool bSingle, const FVector& Start, const FVector& End,
               ECollisionChannel TraceChannel, const FCollisionShape& Shape, const FCollisionQueryParams& Params,
               const FCollisionResponseParams& ResponseParam) const;
    AActor* SpawnActorAt(UClass* Class, const FVector& Location, const FRotator& Rotation, const FVector& Scale,
                         const FActorSpawnParameters& SpawnParameters);
    bool WouldCollideAtSpawn(AActor* Actor) const;
    struct FTickEntry
    {
        AActor* Actor = nullptr;
        UActorComponent* Component = nullptr;
        FTickFunction* Function = nullptr;
        ETickingGroup Group = TG_PrePhysics;
    };
    bool CanTickNow(const FTickEntry& Entry, bool bPausedFrame) const;
    void RunTickFunctions(bool bPausedFrame, ELevelTick FrameTickType);
    void ApplyPendingForces(float DeltaSeconds);
    void CleanUpDestroyed();

    TArray<AActor*> Actors;
    // The frame's list of tick functions, kept so its memory is reused from frame to frame.
    TArray<FTickEntry> TickEntries;
    AWorldSettings* WorldSettings = nullptr;
    TArray<TWeakObjectPtr<APlayerController>> PlayerControllers;
    std::unique_ptr<FTimerManager> TimerManager;
    std::unique_ptr<FCollisionScene> CollisionScene;
    std::function<bool(UClass*, const FActorSpawnParameters&)> SpawnFailureHook;
    FOnActorSpawned OnActorSpawned;
    TArray<TWeakObjectPtr<UPrimitiveComponent>> BodiesWithPendingForce;
    TRecordLog<FDebugDrawRecord> DebugDrawLog;
    TRecordLog<FEmitterRecord> EmitterLog;
    TRecordLog<FPhysicsRecord> PhysicsLog;
    TRecordLog<FCinematicEventRecord> CinematicEventLog;
    double TimeSeconds = 0.0;
    double UnpausedTimeSeconds = 0.0;
    double RealTimeSeconds = 0.0;
    double LastGarbageCollectionTime = 0.0;
    float DeltaTimeSeconds = 0.f;
    uint64 FrameNumber = 0;
    int32 LastSpawnSerial = 0;
    int32 LastComponentSerial = 0;
    bool bBegunPlay = false;
    bool bIsPaused = false;
    bool bInTick = false;
    bool bGarbageCollectionRequested = false;
    bool bIsTearingDown = false;
    bool bDestroyRequested = false;
    bool bDestroyInformsEngine = false;
    EEndPlayReason DestroyReason = EEndPlayReason::Quit;
    FPendingTravel PendingTravel;
    bool bTravelPending = false;
};
