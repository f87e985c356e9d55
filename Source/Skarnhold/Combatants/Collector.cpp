#include "Combatants/Collector.h"

void UCollector::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(OnCollectedItem), CPF_BlueprintAssignable);
}
