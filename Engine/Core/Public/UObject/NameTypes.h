#pragma once
// FName: an interned base name plus an instance number. "AttackBox_12" is the base "AttackBox" with number 13;
// number 0 means no suffix. Equality ignores case on the base and is exact on the number; each name keeps the
// spelling it was made with. Names that differ only in their number share one table entry, so numbering
// objects costs the table nothing.
#include "Containers/UnrealString.h"

enum EName
{
    NAME_None = 0,
};

// Whether making a name from text may add it to the table. Find gives NAME_None for a base not yet known.
enum EFindName
{
    FNAME_Find,
    FNAME_Add,
};

class FName
{
public:
    FName() = default;
    FName(EName) {}
    // The text is split into base and number: a trailing "_digits" is the number when the digits have no
    // leading zero (or are just "0"), fit in int32 and follow a non-empty base.
    FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
    FName(const ANSICHAR* Name);
    FName(const FString& Name, EFindName FindType = FNAME_Add);
    // The text taken whole as the base, with the given number (0 parses the text as above; below 0 counts as 0).
    FName(const TCHAR* Name, int32 InNumber);
    FName(const FString& Name, int32 InNumber) : FName(*Name, InNumber) {}
    // Other's base with another number: touches no table.
    FName(const FName& Other, int32 InNumber)
        : ComparisonIndex(Other.ComparisonIndex), DisplayIndex(Other.DisplayIndex), Number(InNumber > 0 ? InNumber : 0)
    {
        if (Number == 0 && ComparisonIndex != 0)
            Canonicalise();
    }

    FString ToString() const;
    void ToString(FString& Out) const { Out = ToString(); }
    // The base as spelt, without the number.
    FString GetPlainNameString() const;
    int32 GetNumber() const { return Number; }
    bool IsNone() const { return ComparisonIndex == 0 && Number == 0; }
    bool IsValid() const { return true; }

    friend bool operator==(const FName& A, const FName& B)
    {
        return A.ComparisonIndex == B.ComparisonIndex && A.Number == B.Number;
    }
    friend bool operator!=(const FName& A, const FName& B) { return !(A == B); }
    friend bool operator==(const FName& A, EName B) { return A.ComparisonIndex == static_cast<int32>(B) && !A.Number; }
    friend bool operator!=(const FName& A, EName B) { return !(A == B); }
    // Lexical order of the lower-cased printed text ("a_10" before "a_9"); stable across runs, unlike the indices.
    bool LexicalLess(const FName& Other) const;
    // Index of the lower-cased base; names equal when this and the number are.
    int32 GetComparisonIndex() const { return ComparisonIndex; }

    // How many entries the name table holds (lower-cased bases and spellings; "None" is one).
    static int32 GetNumNameEntries();

private:
    void Init(const std::wstring& Text, EFindName FindType);
    void InitBase(const std::wstring& Base, int32 InNumber, EFindName FindType);
    // A number-0 name whose base text ends in a number: re-split it, so equal texts give equal names.
    void Canonicalise();
    int32 ComparisonIndex = 0; // index of the lower-cased base
    int32 DisplayIndex = 0;    // index of the base as spelt
    int32 Number = 0;          // 0: no suffix; N + 1 prints "_N"
};

inline uint32 GetTypeHash(const FName& Name)
{
    const uint32 Base = static_cast<uint32>(Name.GetComparisonIndex()) * 2654435761u;
    return Base ^ (static_cast<uint32>(Name.GetNumber()) * 0x9E3779B1u + 0x7F4A7C15u + (Base << 6) + (Base >> 2));
}
