/*
 * Wraps an FString as display text, built through the static From functions or the macros and read
 * back with ToString.
 */
#pragma once
// FText: display text. Here a thin wrapper over FString; no localisation tables.
#include "UObject/NameTypes.h"

class FText
{
public:
    FText() = default;
    static FText FromString(const FString& S)
    {
        FText T;
        T.Str = S;
        return T;
    }
    static FText FromName(const FName& N) { return FromString(N.ToString()); }
    static const FText& GetEmpty()
    {
        static const FText Empty;
        return Empty;
    }
    static FText AsNumber(int32 Value) { return FromString(FString::FromInt(Value)); }
    const FString& ToString() const { return Str; }
    bool IsEmpty() const { return Str.IsEmpty(); }
    // Equals is case-sensitive by default, so "Play" and "play" differ here although FString's ==
    // treats them as equal.
    bool EqualTo(const FText& Other) const { return Str.Equals(Other.Str); }
    friend bool operator==(const FText& A, const FText& B) { return A.EqualTo(B); }
    friend bool operator!=(const FText& A, const FText& B) { return !A.EqualTo(B); }

private:
    FString Str;
};

// Key is dropped, and Text must be a string literal because TEXT pastes an L before it.
#define LOCTEXT(Key, Text) FText::FromString(TEXT(Text))
#define NSLOCTEXT(Namespace, Key, Text) FText::FromString(TEXT(Text))
