/*
 * Marks a respawn point by the position of its root; BeginPlay and Tick only forward to the base
 * class.
 */
#include "Combatants/Resurrection/CheckPoint.h"

#include "Components/SceneComponent.h"

void ACheckPoint::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(CheckPointNumber), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Function(REFLECT_MEMBER(GetCharacterRespawnLocation), {TEXT("PlayerNumber")}, FUNC_BlueprintCallable);
}

ACheckPoint::ACheckPoint()
{
    // A marker: nothing about it changes from frame to frame.
    PrimaryActorTick.bCanEverTick = false;
}

void ACheckPoint::BeginPlay()
{
    Super::BeginPlay();
}

void ACheckPoint::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

FVector ACheckPoint::GetCharacterRespawnLocation(int32 PlayerNumber)
{
    (void)PlayerNumber;
    // UResurrection reads the checkpoint's root itself, with the same fallback, so a change here
    // does not alter where it puts the player.
    const USceneComponent* Root = GetRootComponent();
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}
