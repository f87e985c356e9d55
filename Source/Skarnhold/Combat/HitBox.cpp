#include "Combat/HitBox.h"

void AHitBox::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract);
}
