#pragma once
// A 128-bit identifier, as the engine names packages with: four 32-bit parts, all zero for none.
#include "CoreUObject.h"

struct FGuid
{
    REFLECTED_STRUCT(FGuid)

    uint32 A = 0;
    uint32 B = 0;
    uint32 C = 0;
    uint32 D = 0;

    constexpr FGuid() = default;
    constexpr FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD) : A(InA), B(InB), C(InC), D(InD) {}

    // Any part set.
    constexpr bool IsValid() const { return (A | B | C | D) != 0; }
    void Invalidate() { A = B = C = D = 0; }
    // Thirty-two hexadecimal digits, upper case, A first.
    FString ToString() const;

    friend constexpr bool operator==(const FGuid& X, const FGuid& Y)
    {
        return X.A == Y.A && X.B == Y.B && X.C == Y.C && X.D == Y.D;
    }
    friend constexpr bool operator!=(const FGuid& X, const FGuid& Y) { return !(X == Y); }
};
