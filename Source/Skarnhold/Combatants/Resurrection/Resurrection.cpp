#include "Combatants/Resurrection/Resurrection.h"

#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BaseDamageableCharacter.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Combatants/Resurrection/CheckPoint.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "EngineUtils.h"
#include "Flow/PlayerCameraController.h"
#include "Flow/SkarnGameInstance.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"

void UResurrection::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(OnResurrectStart), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(TotalTimeDead), EditRW)
        .Property(REFLECT_MEMBER(ResurrectionTime), EditRW)
        .Property(REFLECT_MEMBER(AllyRevivalMultiplier), EditRW)
        .Property(REFLECT_MEMBER(AllyReviverRadius), EditRW)
        .Property(REFLECT_MEMBER(PercentHealthOnResurrection), EditRW)
        .Property(REFLECT_MEMBER(KillVolumeDeathDuration), EditRW)
        .Property(REFLECT_MEMBER(DeathByKillVolume), CPF_BlueprintReadOnlyAccess)
        .Function(REFLECT_MEMBER(PlayerDeathSetup), {TEXT("DiedByKillVolume")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(GetIfDead), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(ShouldRespawn), {}, FUNC_BlueprintCallable);
}

UResurrection::UResurrection()
{
    // Ticks every frame; the tick does nothing unless a countdown runs.
    PrimaryComponentTick.bCanEverTick = true;
    bWantsBeginPlay = false;
}

void UResurrection::BeginPlay()
{
    Super::BeginPlay();
    DeadTimeLeft = 0.0f;
    // A value that is no number brings nobody back rather than poisoning the health.
    PercentHealthOnResurrection =
        FMath::IsNaN(PercentHealthOnResurrection) ? 0.0f : FMath::Clamp(PercentHealthOnResurrection, 0.0f, 1.0f);
}

void UResurrection::PlayerDeathSetup(bool DiedByKillVolume)
{
    ABaseDamageableCharacter* Character = Cast<ABaseDamageableCharacter>(GetOwner());
    if (!Character)
        return;
    ABaseHurtBox* HurtBox = IsValid(Character->HurtBox) ? Character->HurtBox : nullptr;
    // Without a hurt box there is nobody to kill or bring back: nothing changes, kill volume or not.
    if (!HurtBox)
        return;
    float Duration = TotalTimeDead;
    if (DiedByKillVolume)
    {
        Duration = KillVolumeDeathDuration;
        DeathByKillVolume = true;
        HurtBox->HurtBoxStats.HealthJuice.Current = 0.0f;
        HurtBox->CheckStatus();
        OnFellIntoKillVolume.Broadcast(this);
    }
    // A normal set-up on a living player changes nothing.
    if (!HurtBox->Dead)
        return;
    DeadTimeLeft = Duration;
    ResurrectionStarted = false;
    if (UActionManager* Manager = Character->FindComponentByClass<UActionManager>())
        Manager->ActionManagerReset();
    if (ABasicPlayer* Player = Cast<ABasicPlayer>(Character))
    {
        Player->mMaskTime = Duration;
        Player->mMaskScore = -1;
        SetOwnerTicking(false);
    }
}

void UResurrection::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Until the resurrection has started, a death with no time left still goes on to it.
    if (!(DeadTimeLeft > 0.0f) && ResurrectionStarted)
        return;
    if (DeadTimeLeft > 0.0f)
    {
        if (DeathByKillVolume)
            DeadTimeLeft -= DeltaTime;
        else
        {
            const float Multiplier = FMath::Max(AllyRevivalMultiplier - 1.0f, 0.0f);
            DeadTimeLeft -= DeltaTime + CountNearbyAllies() * DeltaTime * Multiplier;
        }
    }
    if (DeadTimeLeft > ResurrectionTime && DeadTimeLeft > 0.0f)
        return;
    if (!ResurrectionStarted)
    {
        OnResurrectStart.Broadcast(this);
        ResurrectionStarted = true;
    }
    if (DeathByKillVolume)
        RelocateToCheckPoint();
    if (!(DeadTimeLeft > 0.0f))
        ResurrectPlayer();
}

bool UResurrection::GetIfDead()
{
    return !ResurrectionStarted;
}

bool UResurrection::ShouldRespawn()
{
    return DeadTimeLeft <= 0.0f;
}

int32 UResurrection::CountNearbyAllies() const
{
    const AActor* Owner = GetOwner();
    if (!Owner)
        return 0;
    const FVector Here = Owner->GetActorLocation();
    int32 Count = 0;
    // Fallen players count like living ones.
    for (TActorIterator<ABasicPlayer> It(GetWorld()); It; ++It)
        if (*It != Owner && FVector::Dist(It->GetActorLocation(), Here) <= AllyReviverRadius)
            ++Count;
    return Count;
}

void UResurrection::SetOwnerTicking(bool bEnable)
{
    AActor* Owner = GetOwner();
    if (!IsValid(Owner))
        return;
    SetActorTicking(Owner, bEnable);
    // Only the actors the owner owns itself (its hurt box among them), not what they own in turn.
    for (AActor* Child : TArray<AActor*>(Owner->Children))
        if (IsValid(Child))
            SetActorTicking(Child, bEnable);
}

void UResurrection::SetActorTicking(AActor* Actor, bool bEnable)
{
    if (!IsValid(Actor))
        return;
    Actor->SetActorTickEnabled(bEnable);
    for (UActorComponent* Component : TArray<UActorComponent*>(Actor->GetOwnedComponents()))
    {
        if (!IsValid(Component) || Component == this)
            continue;
        // The body goes on falling and animating; a subclass of these is frozen like anything else.
        const UClass* Class = Component->GetClass();
        if (Class == USkeletalMeshComponent::StaticClass() || Class == UCharacterMovementComponent::StaticClass() ||
            Class == UCapsuleComponent::StaticClass())
            continue;
        Component->PrimaryComponentTick.SetTickFunctionEnable(bEnable);
        Component->SetComponentTickEnabled(bEnable);
    }
}

bool UResurrection::RelocateToCheckPoint()
{
    UWorld* World = GetWorld();
    if (!World)
        return false;
    USkarnGameInstance* GameInstance = Cast<USkarnGameInstance>(World->GetGameInstance());
    ACharacter* Character = Cast<ACharacter>(GetOwner());
    APrimaryPlayerController* First = Cast<APrimaryPlayerController>(World->GetFirstPlayerController());
    ACheckPoint* CheckPoint = (GameInstance && Character && First) ? First->GetCurrentCheckPoint() : nullptr;
    if (!CheckPoint)
        return false;
    const USceneComponent* Root = CheckPoint->GetRootComponent();
    const FVector Location = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
    Character->SetActorLocation(Location, false, nullptr, ETeleportType::TeleportPhysics);
    // One player on one screen: the shared camera comes along rather than gliding across the level.
    if (GameInstance->GetNumLocalPlayers() == 1)
        for (TActorIterator<APlayerCameraController> It(World); It; ++It)
        {
            It->SetActorLocation(Location, false);
            It->CurrentCameraTarget = Location;
        }
    DeathByKillVolume = false;
    OnRespawnedAtCheckPoint.Broadcast(this, CheckPoint);
    return true;
}

void UResurrection::ResurrectPlayer()
{
    SetOwnerTicking(true);
    ABaseDamageableCharacter* Character = Cast<ABaseDamageableCharacter>(GetOwner());
    ABaseHurtBox* HurtBox = Character && IsValid(Character->HurtBox) ? Character->HurtBox : nullptr;
    if (HurtBox)
        HurtBox->SetHealth(PercentHealthOnResurrection);
    if (ABasicPlayer* Player = Cast<ABasicPlayer>(GetOwner()))
    {
        Player->mMaskScore = 0;
        Player->mMaskTime = 0.0f;
    }
    // No share of health to come back with (or no hurt box left): the player stays down.
    if (!IsValid(HurtBox) || HurtBox->Dead)
        OnDownForGood.Broadcast(this);
}
