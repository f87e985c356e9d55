/*
 * Reflects four fields and prints them in turn as zero-padded uppercase hexadecimal, without
 * separators.
 */
#include "Misc/Guid.h"

void FGuid::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(A)).Property(REFLECT_FIELD(B)).Property(REFLECT_FIELD(C)).Property(REFLECT_FIELD(D));
}

FString FGuid::ToString() const
{
    return FString::Printf(TEXT("%08X%08X%08X%08X"), A, B, C, D);
}
