/*
 * Maps a pair of box types to take, block or ignore, and gives hit boxes a switchable type with a
 * clock of the time since the last switch. DecideHit reads no actor state, so its answer depends
 * only on the two types passed in. Tick advances the clock and SetHitBoxType restarts it.
 */
#include "Combat/HitBox.h"

#include "Components/PrimitiveComponent.h"

EHitDecision DecideHit(EHitBoxType HurtBoxType, EHitBoxType AttackBoxType)
{
    using E = EHitBoxType;
    const bool bOffensive = AttackBoxType == E::ATK_Offensive;
    const bool bReflectable = AttackBoxType == E::ATK_Reflectable;
    const bool bUnblockable = AttackBoxType == E::ATK_Unblockable;
    switch (HurtBoxType)
    {
    case E::DEF_Damageable:
        return bOffensive || bReflectable || bUnblockable ? EHitDecision::Take : EHitDecision::Ignore;
    case E::DEF_Reflective:
        // Differs from a damageable box only for ATK_Reflectable, which is ignored here and taken
        // there.
        return bOffensive || bUnblockable ? EHitDecision::Take : EHitDecision::Ignore;
    case E::DEF_Block:
        if (bOffensive || bReflectable)
            return EHitDecision::Block;
        // An unblockable attack gets past the test above, so it is taken in spite of the block.
        return bUnblockable ? EHitDecision::Take : EHitDecision::Ignore;
    default:
        // A first argument that is not one of the three defending types above, such as an attack
        // type, ends here.
        return EHitDecision::Ignore;
    }
}

AHitBox::AHitBox()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bStartWithTickEnabled = true;
    // The delegate finds its handler by name, so OnBeginOverlap has to stay registered in Reflect.
    OnActorBeginOverlap.AddDynamic(this, &AHitBox::OnBeginOverlap);
}

void AHitBox::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(HitBoxOwner), CPF_VisibleAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(HitBoxType), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(TimeSinceHitboxSwitch), CPF_VisibleAnywhere | CPF_BlueprintReadOnlyAccess)
        .Function(REFLECT_MEMBER(OnBeginOverlap), {TEXT("OtherActor")}, FUNC_None)
        .Function(REFLECT_MEMBER(SetHitBoxType), {TEXT("NewType")});
}

void AHitBox::BeginPlay()
{
    Super::BeginPlay();
    // Hit boxes never change the navigation data.
    TArray<UPrimitiveComponent*> Primitives;
    GetComponents<UPrimitiveComponent>(Primitives);
    for (UPrimitiveComponent* Primitive : Primitives)
        Primitive->SetCanEverAffectNavigation(false);
}

void AHitBox::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    TimeSinceHitboxSwitch += DeltaSeconds;
}

void AHitBox::OnBeginOverlap(AActor* OtherActor)
{
    (void)OtherActor;
}

void AHitBox::SetHitBoxType(EHitBoxType NewType)
{
    HitBoxType = NewType;
    // Restarts even when NewType equals the current type.
    TimeSinceHitboxSwitch = 0.0f;
}
