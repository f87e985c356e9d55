/*
 * Watches for cinematics from a frame hook in the engine's input phase and injects one press and
 * release when a random draw succeeds. The hook is taken in BeginPlay and given back in EndPlay or
 * BeginDestroy, whichever comes first. Between frames it remembers which cinematic it watches,
 * since when, and whether the press is spent.
 */
#include "Drivers/BotBypass.h"

#include "Drivers/BotPilot.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Flow/MatineeManager.h"
#include "GameFramework/PlayerController.h"
#include "Matinee/MatineeActor.h"
#include "UObject/UObjectIterator.h"

namespace
{
const FName BypassAction(TEXT("Bypass"));

// Whether a skippable manager of the world drives the cinematic. Asked once a play, so the walk over memory stays
// out of the frames in between.
bool IsSkippable(const AMatineeActor* Cinematic)
{
    // The iterator walks the managers of every world in memory, hence the comparison of worlds.
    for (TObjectIterator<UMatineeManager> It; It; ++It)
        if (It->MatineeSequence == Cinematic && It->bIsSkippable && It->GetWorld() == Cinematic->GetWorld())
            return true;
    return false;
}
} // namespace

void UBotBypass::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(PressDelay), EditRW)
        .Property(REFLECT_MEMBER(PressRate), EditRW)
        .Property(REFLECT_MEMBER(Presses), CPF_VisibleAnywhere);
}

UBotBypass* UBotBypass::Seat(APlayerController* Controller)
{
    if (!IsValid(Controller))
        return nullptr;
    // Seating twice gives the same component, so SeatEveryBot can be repeated as controllers join.
    if (UBotBypass* Existing = Controller->FindComponentByClass<UBotBypass>())
        return Existing;
    UBotBypass* Thumb = NewObject<UBotBypass>(Controller, nullptr, FName(TEXT("BotBypass")));
    Thumb->RegisterComponent();
    return Thumb;
}

void UBotBypass::SeatEveryBot(UWorld* World)
{
    if (!World)
        return;
    // Controllers without a pilot are passed over, so pilots have to be seated before this runs.
    for (APlayerController* Controller : World->GetPlayerControllers())
        if (Controller->FindComponentByClass<UBotPilot>())
            Seat(Controller);
}

void UBotBypass::BeginPlay()
{
    Super::BeginPlay();
    // A handle of 0 means no hook is held; this keeps a repeated BeginPlay from adding a second
    // one.
    if (!GEngine || HookHandle != 0)
        return;
    // The hook holds the component weakly, so it neither keeps it alive nor calls into one that is
    // gone.
    const TWeakObjectPtr<UBotBypass> Self(this);
    HookHandle = GEngine->AddFrameHook(UEngine::EFramePhase::Input,
                                       [Self](float DeltaSeconds)
                                       {
                                           (void)DeltaSeconds;
                                           if (UBotBypass* Thumb = Self.Get())
                                               Thumb->InputPhase();
                                       });
}

void UBotBypass::EndPlay(EEndPlayReason EndPlayReason)
{
    Unhook();
    Super::EndPlay(EndPlayReason);
}

void UBotBypass::BeginDestroy()
{
    // Covers a component destroyed without EndPlay. After EndPlay the handle is already 0 and this
    // does nothing.
    Unhook();
    Super::BeginDestroy();
}

void UBotBypass::Unhook()
{
    if (HookHandle != 0 && GEngine)
        GEngine->RemoveFrameHook(HookHandle);
    HookHandle = 0;
}

AMatineeActor* UBotBypass::PlayingCinematic() const
{
    for (TActorIterator<AMatineeActor> It(GetWorld()); It; ++It)
        if (It->bIsPlaying)
            return *It;
    return nullptr;
}

void UBotBypass::InputPhase()
{
    const APlayerController* Controller = Cast<APlayerController>(GetOwner());
    ULocalPlayer* Pad = Controller ? Controller->GetLocalPlayer() : nullptr;
    const UWorld* World = GetWorld();
    if (!Pad || !World || !World->HasBegunPlay())
        return;
    const float Now = World->GetTimeSeconds();
    AMatineeActor* Playing = PlayingCinematic();
    // Plays are told apart by actor, so the same cinematic counts as new only after a frame in
    // which it was not the one found.
    if (Playing != Watched.Get())
    {
        // A new play to watch; one that cannot be skipped is watched with the press spent.
        Watched = Playing;
        // With nothing playing the press also counts as spent, which stops the draw below.
        bPressed = !Playing || !IsSkippable(Playing);
        WatchedSince = Now;
        LastSeen = Now;
    }
    // Game time, so a paused world draws nothing.
    const float Elapsed = Now - LastSeen;
    LastSeen = Now;
    // The draw stands last so that a random number is used only when a press is possible. Scaling
    // by Elapsed keeps the rate independent of frame rate: at 0.1 a second, a frame of 0.02
    // seconds has a chance of 0.002, and so does a pair of 0.01 frames, very nearly.
    if (bPressed || Elapsed <= 0.f || Now - WatchedSince < PressDelay || FMath::FRand() >= PressRate * Elapsed)
        return;
    bPressed = true;
    ++Presses;
    Pad->InjectAction(BypassAction, IE_Pressed);
    Pad->InjectAction(BypassAction, IE_Released);
}
