/*
 * Two colour value types, FColor with 8-bit channels and FLinearColor with float channels. Both
 * are opaque when no alpha is given, and no conversion between them is declared here.
 */
#pragma once
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"

struct FColor
{
    uint8 R = 0, G = 0, B = 0, A = 255;
    constexpr FColor() = default;
    constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : R(InR), G(InG), B(InB), A(InA) {}
    bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
    bool operator!=(const FColor& C) const { return !(*this == C); }
    FString ToString() const;

    static const FColor White, Black, Red, Green, Blue, Yellow, Cyan, Magenta, Orange, Purple, Turquoise, Silver,
        Emerald, Transparent;
};

struct FLinearColor
{
    float R = 0.f, G = 0.f, B = 0.f, A = 1.f;
    constexpr FLinearColor() = default;
    constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.f) : R(InR), G(InG), B(InB), A(InA) {}
    /* Exact float comparison: two colours reached by different arithmetic can differ in the last
       bit and so compare unequal. */
    bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
    bool operator!=(const FLinearColor& C) const { return !(*this == C); }
    static const FLinearColor White, Black, Red, Green, Blue, Yellow, Transparent;
};
