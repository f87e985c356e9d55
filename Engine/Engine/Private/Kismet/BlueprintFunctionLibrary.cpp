/*
 * Registers the function library base class without reflecting any members.
 */
#include "Kismet/BlueprintFunctionLibrary.h"

void UBlueprintFunctionLibrary::Reflect(FClassBuilder& Class)
{
    (void)Class;
}
