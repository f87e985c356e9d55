/*
 * Registers one callback with the engine's input phase, keeps its handle, and answers the pilot's
 * question, frame by frame, whether it may act.
 */
#include "Drivers/InputPhaseSeat.h"

#include "Engine/Engine.h"
#include "Engine/World.h"

void FInputPhaseSeat::Take(const UActorComponent* Pilot, std::function<void()> Fly)
{
    if (const UWorld* World = Pilot ? Pilot->GetWorld() : nullptr)
        SeatedFrame = World->GetFrameNumber();
    if (!GEngine || Hook)
        return;
    Hook = GEngine->AddFrameHook(UEngine::EFramePhase::Input, [Fly = std::move(Fly)](float) { Fly(); });
}

void FInputPhaseSeat::Leave()
{
    if (Hook && GEngine)
        GEngine->RemoveFrameHook(Hook);
    // Zero marks an empty seat: a second Leave does nothing, and Take may hook again.
    Hook = 0;
}

bool FInputPhaseSeat::MayFly(const UActorComponent& Pilot, bool bWhilePaused) const
{
    const AActor* Owner = Pilot.GetOwner();
    const UWorld* World = Pilot.GetWorld();
    // Seated at frame 10, it may first fly at frame 11.
    return Pilot.HasBegunPlay() && Pilot.IsRegistered() && !Pilot.IsBeingDestroyed() && IsValid(Owner) &&
           !Owner->IsActorBeingDestroyed() && World && (bWhilePaused || !World->IsPaused()) && GEngine &&
           GEngine->GetWorlds().Contains(const_cast<UWorld*>(World)) && World->GetFrameNumber() > SeatedFrame;
}
