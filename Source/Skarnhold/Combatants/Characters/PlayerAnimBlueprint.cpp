#include "Combatants/Characters/PlayerAnimBlueprint.h"

void UPlayerAnimBlueprint::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(CurrentAction), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}
