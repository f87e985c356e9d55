#include "Combat/BaseAttackBox.h"

void ABaseAttackBox::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract);
}
