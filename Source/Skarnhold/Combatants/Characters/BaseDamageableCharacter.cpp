/*
 * Construction creates the action manager; begin play then creates the hurt box and links the two
 * by writing the manager's fields directly. Each tick afterwards asks the hurt box for the walking
 * speed, and a tick without a valid hurt box leaves the last speed standing.
 */
#include "Combatants/Characters/BaseDamageableCharacter.h"

#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "GameFramework/CharacterMovementComponent.h"

void ABaseDamageableCharacter::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(HurtBox), CPF_VisibleAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(HurtBoxType), EditRW)
        .Property(REFLECT_MEMBER(HurtBoxLocation), EditRW)
        .Property(REFLECT_MEMBER(ActionManager), CPF_VisibleAnywhere | CPF_BlueprintReadWrite);
}

ABaseDamageableCharacter::ABaseDamageableCharacter()
{
    ActionManager = CreateDefaultSubobject<UActionManager>(TEXT("ActionManager"));
    HurtBoxType = nullptr;
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bStartWithTickEnabled = true;
}

void ABaseDamageableCharacter::BeginPlay()
{
    Super::BeginPlay();
    // A hurt box given before begin play is kept as it is, and the action manager is not told of it.
    if (HurtBox)
        return;
    HurtBox = ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(this, HurtBoxType, HurtBoxLocation);
    if (HurtBox && ActionManager)
    {
        // The manager holds its own pointer, flag and type, so replacing HurtBox later does not by
        // itself update them.
        ActionManager->mHurtbox = HurtBox;
        ActionManager->mHasHurtbox = true;
        ActionManager->mHurtboxType = HurtBox->HitBoxType;
    }
}

void ABaseDamageableCharacter::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    UCharacterMovementComponent* Movement = GetCharacterMovement();
    if (!IsValid(HurtBox) || !Movement)
        return;
    // Starts from the crouched speed, not the previous result, so effects do not compound: at 300,
    // a halving effect gives 150 every tick, not 150 then 75.
    Movement->MaxWalkSpeed = HurtBox->CreateAttemptToMoveEvent(Movement->MaxWalkSpeedCrouched, DeltaSeconds);
}
