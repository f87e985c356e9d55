/*
 * Registers the table class while adding no properties or functions to it.
 */
#include "Flow/SkarnData.h"

void USkarnData::Reflect(FClassBuilder& Class)
{
    (void)Class;
}
