/*
 * Marks the team base abstract, so only classes derived from it can be instantiated.
 */
#include "Combat/BaseTeam.h"

void UBaseTeam::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract);
}
