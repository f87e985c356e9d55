#include "Combatants/Characters/BasicPlayer.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Items/Collector.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Engine/Engine.h"

namespace
{
const FName SeedTag(TEXT("Seed"));
}

void ABasicPlayer::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(DeaggroRate), EditRW)
        .Property(REFLECT_MEMBER(CharacterType), EditRW)
        .Property(REFLECT_MEMBER(BDAsset), EditRW)
        .Property(REFLECT_MEMBER(BTAsset), EditRW)
        .Property(REFLECT_MEMBER(Blackboard), CPF_None)
        .Property(REFLECT_MEMBER(SeedsCollected), EditRW)
        .Property(REFLECT_MEMBER(mAggroScore), CPF_None)
        .Property(REFLECT_MEMBER(mMaskScore), CPF_None)
        .Property(REFLECT_MEMBER(mMaskTime), CPF_None)
        .Property(REFLECT_MEMBER(mTime), CPF_None)
        .Function(REFLECT_MEMBER(AddAggroScore), {TEXT("increaseBy")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(GetAggroScore), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(HandleItemCollection), {TEXT("collected")})
        .Function(REFLECT_MEMBER(HandleKilledSomething), {TEXT("AttackBox"), TEXT("KilledHurtBox")})
        .NativeEvent(REFLECT_EVENT(HurtBoxResurrect))
        .NativeEvent(REFLECT_EVENT(HurtBoxDeath))
        .Function(REFLECT_MEMBER(MaskAggroScore), {TEXT("value"), TEXT("timeInSeconds")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(SetAgrroScore), {TEXT("newScore")}, FUNC_BlueprintCallable);
}

ABasicPlayer::ABasicPlayer() = default;

void ABasicPlayer::BeginPlay()
{
    Super::BeginPlay();
    // A player run by an AI controller gets its own tree.
    AAIController* AI = Cast<AAIController>(GetController());
    if (AI && BDAsset && BTAsset)
    {
        UBlackboardComponent* Component = nullptr;
        AI->UseBlackboard(BDAsset, Component);
        Blackboard = Component;
        if (Blackboard)
            Blackboard->SetValueAsObject(FName(TEXT("SelfActor")), this);
        AI->RunBehaviorTree(BTAsset);
    }
    if (UCollector* Collector = FindComponentByClass<UCollector>())
        Collector->OnCollectedItem.AddDynamic(this, &ABasicPlayer::HandleItemCollection);
    else
        PostNoCollectorMessage();
    if (HurtBox)
    {
        HurtBox->OnHurtBoxKilledSomething.AddDynamic(this, &ABasicPlayer::HandleKilledSomething);
        HurtBox->OnHurtboxDeath.AddDynamic(this, &ABasicPlayer::HurtBoxDeath);
        HurtBox->OnHurtBoxResurrect.AddDynamic(this, &ABasicPlayer::HurtBoxResurrect);
    }
}

void ABasicPlayer::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (mMaskTime > 0.0f)
        mMaskTime -= DeltaSeconds;
    mTime -= DeltaSeconds;
    if (mTime <= 0.0f)
    {
        // A full period again; what the frame overshot is dropped.
        mTime = DeaggroRate;
        if (mAggroScore > 0)
            --mAggroScore;
    }
}

void ABasicPlayer::EndPlay(EEndPlayReason EndPlayReason)
{
    (void)EndPlayReason;
    if (HurtBox)
    {
        HurtBox->OnHurtBoxKilledSomething.RemoveDynamic(this, &ABasicPlayer::HandleKilledSomething);
        HurtBox->OnHurtboxDeath.RemoveDynamic(this, &ABasicPlayer::HurtBoxDeath);
        HurtBox->OnHurtBoxResurrect.RemoveDynamic(this, &ABasicPlayer::HurtBoxResurrect);
    }
    if (UCollector* Collector = FindComponentByClass<UCollector>())
        Collector->OnCollectedItem.RemoveDynamic(this, &ABasicPlayer::HandleItemCollection);
    else
        PostNoCollectorMessage();
}

void ABasicPlayer::PostNoCollectorMessage() const
{
    if (GEngine)
        GEngine->AddOnScreenDebugMessage(-1, 10.0f, FColor::Red,
                                         TEXT("ATTENTION: NO COLLECTOR ON PLAYER!!! DUUUDE... NOT... COOL!"));
}

void ABasicPlayer::AddAggroScore(int32 increaseBy)
{
    mAggroScore += increaseBy;
}

int32 ABasicPlayer::GetAggroScore() const
{
    return mMaskTime > 0.0f ? mMaskScore : mAggroScore;
}

bool ABasicPlayer::IsStanding() const
{
    if (!IsValid(HurtBox) || HurtBox->Dead)
        return false;
    const UResurrection* Resurrection = FindComponentByClass<UResurrection>();
    return !(Resurrection && Resurrection->WillRiseAgain());
}

bool ABasicPlayer::IsDownForGood() const
{
    if (!IsValid(HurtBox))
        return true;
    if (!HurtBox->Dead)
        return false;
    const UResurrection* Resurrection = FindComponentByClass<UResurrection>();
    return !(Resurrection && Resurrection->WillRiseAgain());
}

void ABasicPlayer::MaskAggroScore(int32 value, float timeInSeconds)
{
    mMaskScore = value;
    mMaskTime = timeInSeconds;
}

void ABasicPlayer::SetAgrroScore(int32 newScore)
{
    mAggroScore = newScore;
}

void ABasicPlayer::HandleItemCollection(AActor* collected)
{
    if (collected && collected->ActorHasTag(SeedTag))
        ++SeedsCollected;
}

void ABasicPlayer::HandleKilledSomething(ABaseAttackBox* AttackBox, ABaseHurtBox* KilledHurtBox)
{
    (void)AttackBox;
    if (!KilledHurtBox)
        return;
    if (const ABasicEnemy* Enemy = Cast<ABasicEnemy>(KilledHurtBox->HitBoxOwner))
        mAggroScore += Enemy->AggroValue;
}

void ABasicPlayer::HurtBoxResurrect_Implementation(ABaseHurtBox* HurtBoxThatResurrected)
{
    (void)HurtBoxThatResurrected;
}

void ABasicPlayer::HurtBoxDeath_Implementation(ABaseHurtBox* HurtBoxThatDied)
{
    (void)HurtBoxThatDied;
}
