/*
 * Downcasts object pointers after an IsA check, giving null on a mismatch.
 */
#pragma once
#include "UObject/Class.h"

template <typename To, typename From> To* Cast(From* Src)
{
    return Src && Src->IsA(To::StaticClass()) ? static_cast<To*>(Src) : nullptr;
}
template <typename To, typename From> const To* Cast(const From* Src)
{
    return Src && Src->IsA(To::StaticClass()) ? static_cast<const To*>(Src) : nullptr;
}
template <typename To, typename From> To* CastChecked(From* Src)
{
    To* Result = Cast<To>(Src);
    /* Null input passes and returns null; only a non-null object of the wrong class trips this. */
    checkf(Result || !Src, L"CastChecked to %s failed", To::StaticPrefixedName());
    return Result;
}
