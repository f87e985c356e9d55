/*
 * Publishes the enemy's activation and aggro settings for editing and for scripts, and allows the
 * actor to tick; it holds no behaviour.
 */
#include "Combatants/BasicEnemy.h"

void ABasicEnemy::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(StartActive), EditRW)
        .Property(REFLECT_MEMBER(UseAggro), EditRW)
        .Property(REFLECT_MEMBER(AggroDistance), EditRW)
        .Property(REFLECT_MEMBER(AggroValue), EditRW);
}

ABasicEnemy::ABasicEnemy()
{
    PrimaryActorTick.bCanEverTick = true;
}
