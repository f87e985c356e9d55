// The engine layer's "/Script/Engine" package: its one registration list, so the package's order is the order
// written here and not the order the linker put the module's files in.
#include "Animation/AnimInstance.h"
#include "Animation/AnimSequence.h"
#include "Camera/CameraComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/InputComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Components/SplineComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Curves/CurveFloat.h"
#include "Curves/RichCurve.h"
#include "Engine/CollisionProfile.h"
#include "Engine/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Matinee/MatineeActor.h"
#include "Misc/Guid.h"
#include "Particles/ParticleSystem.h"
#include "Particles/ParticleSystemComponent.h"

namespace
{
// Delegate signatures, enums, structs, then classes, bases first.
void RegisterEngineTypes(FPackageRegistrar& Types)
{
    // Each call returns the registrar, so these chains run strictly top to bottom and the order of
    // the lines is the order of registration. The overlap and destroyed signatures lead because
    // classes further down expose delegate properties built on them, such as OnActorBeginOverlap
    // on AActor.
    Types.Signature<FActorBeginOverlapSignature>()
        .Signature<FActorEndOverlapSignature>()
        .Signature<FActorDestroyedSignature>()
        .Signature<FComponentBeginOverlapSignature>()
        .Signature<FComponentEndOverlapSignature>();

    // These enums appear as parameters or properties of types registered later. EAttachLocation,
    // for instance, is a parameter of AActor's K2_AttachRootComponentTo, and EEndPlayReason is the
    // argument of its ReceiveEndPlay event. A new enum belongs in this block, ahead of the first
    // struct or class that mentions it.
    Types.Enum<EAttachLocation>()
        .Enum<ECollisionEnabled>()
        .Enum<ECollisionChannel>()
        .Enum<ECollisionResponse>()
        .Enum<EEndPlayReason>()
        .Enum<ETeleportType>()
        .Enum<ESpawnActorCollisionHandlingMethod>();
    // Registered ahead of the character and its movement component, which come much later in the
    // class lists.
    Types.Enum<EMovementMode>();
    Types.Enum<EAutoPossessAI>();
    // Has to stay above FViewTargetTransitionParams, the struct that carries a blend function.
    Types.Enum<EViewTargetBlendFunction>();
    Types.Enum<ESplinePointType>().Enum<ESplineCoordinateSpace>();
    // Both precede the curve structs: a key stores its interpolation mode and a curve stores how
    // it extrapolates past its ends.
    Types.Enum<ERichCurveInterpMode>().Enum<ERichCurveExtrapolation>();

    // The two tick functions come before the actor and component classes, since AActor reflects
    // PrimaryActorTick as a property. FHitResult is likewise needed by AActor's
    // K2_SetActorLocation, which hands the sweep result back through it.
    Types.Struct<FActorTickFunction>()
        .Struct<FActorComponentTickFunction>()
        .Struct<FCollisionResponseContainer>()
        .Struct<FBodyInstance>()
        .Struct<FHitResult>()
        .Struct<FScalarParameterValue>();
    Types.Struct<FViewTargetTransitionParams>();
    Types.Struct<FSplineCurvePoint>();
    // The key goes first because the curve is made of keys; swapping the two would register a
    // struct before its element type. UCurveFloat, among the assets, builds on the curve.
    Types.Struct<FRichCurveKey>().Struct<FRichCurve>();
    // The base struct for table rows, registered before UDataTable so that row types have a parent
    // to derive from.
    Types.Struct<FTableRowBase>();
    Types.Struct<FGuid>();
    // Kept with the structs, and so ahead of AMatineeActor in the actor list.
    Types.Struct<FMatineeEventKey>();

    // The engine, the world and their services.
    Types.Class<UEngine>()
        .Class<UWorld>()
        .Class<UCollisionProfile>()
        .Class<UBlueprintFunctionLibrary>()
        .Class<UGameplayStatics>()
        .Class<ULocalPlayer>()
        .Class<UGameInstance>()
        .Class<UGameViewportClient>()
        .Class<UGameUserSettings>()
        .Class<UPlayerInput>();
    // Actors.
    Types.Class<AActor>()
        .Class<APawn>()
        .Class<AController>()
        .Class<APlayerController>()
        .Class<ACharacter>()
        .Class<AWorldSettings>()
        .Class<AGameMode>()
        .Class<AHUD>()
        .Class<AMatineeActor>();
    // Components.
    Types.Class<UActorComponent>()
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
        .Class<USplineComponent>()
        .Class<UCharacterMovementComponent>()
        .Class<UCameraComponent>()
        .Class<UInputComponent>();
    // Assets.
    Types.Class<UStaticMesh>()
        .Class<USkeletalMeshSocket>()
        .Class<USkeletalMesh>()
        .Class<UMaterialInterface>()
        .Class<UMaterial>()
        .Class<UMaterialInstance>()
        .Class<UMaterialInstanceDynamic>()
        .Class<UParticleSystem>()
        .Class<UAnimSequence>()
        .Class<UCurveFloat>()
        .Class<UDataTable>()
        .Class<UTexture2D>();
    // Animation.
    Types.Class<UAnimInstance>();
}
} // namespace

// The module's one registrant.
static FDeferredPackageRegistration GEngineTypes(TEXT("/Script/Engine"), &RegisterEngineTypes);
