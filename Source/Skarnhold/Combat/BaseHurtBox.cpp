#include "Combat/BaseHurtBox.h"

void ABaseHurtBox::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract);
}
