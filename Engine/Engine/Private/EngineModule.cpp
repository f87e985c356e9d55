// The reflected types of the engine layer's "/Script/Engine" package, bases first.
#include "Animation/AnimSequence.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/Engine.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Particles/ParticleSystem.h"
#include "Particles/ParticleSystemComponent.h"

void UAnimSequence::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(SequenceLength), CPF_VisibleAnywhere);
}

static FDeferredPackageRegistration GEngineTypes(TEXT("/Script/Engine"),
                                                 [](FPackageRegistrar& Types)
                                                 {
                                                     Types.Signature<FActorBeginOverlapSignature>()
                                                         .Signature<FActorEndOverlapSignature>()
                                                         .Signature<FActorDestroyedSignature>()
                                                         .Signature<FComponentBeginOverlapSignature>()
                                                         .Signature<FComponentEndOverlapSignature>();
                                                     Types.Enum<EAttachLocation>()
                                                         .Enum<ECollisionEnabled>()
                                                         .Enum<ECollisionChannel>()
                                                         .Enum<ECollisionResponse>()
                                                         .Enum<EEndPlayReason>()
                                                         .Enum<ETeleportType>()
                                                         .Enum<ESpawnActorCollisionHandlingMethod>();
                                                     Types.Struct<FActorTickFunction>()
                                                         .Struct<FActorComponentTickFunction>()
                                                         .Struct<FCollisionResponseContainer>()
                                                         .Struct<FBodyInstance>()
                                                         .Struct<FHitResult>()
                                                         .Struct<FScalarParameterValue>();
                                                     Types.Class<UEngine>()
                                                         .Class<UWorld>()
                                                         .Class<UCollisionProfile>()
                                                         .Class<UBlueprintFunctionLibrary>()
                                                         .Class<UGameplayStatics>()
                                                         .Class<AActor>()
                                                         .Class<APawn>()
                                                         .Class<AWorldSettings>()
                                                         .Class<UActorComponent>()
                                                         .Class<USceneComponent>()
                                                         .Class<UPrimitiveComponent>()
                                                         .Class<UShapeComponent>()
                                                         .Class<USphereComponent>()
                                                         .Class<UBoxComponent>()
                                                         .Class<UCapsuleComponent>()
                                                         .Class<UMeshComponent>()
                                                         .Class<UStaticMeshComponent>()
                                                         .Class<USkeletalMeshComponent>()
                                                         .Class<UParticleSystemComponent>()
                                                         .Class<UStaticMesh>()
                                                         .Class<USkeletalMeshSocket>()
                                                         .Class<USkeletalMesh>()
                                                         .Class<UMaterialInterface>()
                                                         .Class<UMaterial>()
                                                         .Class<UMaterialInstance>()
                                                         .Class<UMaterialInstanceDynamic>()
                                                         .Class<UParticleSystem>()
                                                         .Class<UAnimSequence>();
                                                 });
