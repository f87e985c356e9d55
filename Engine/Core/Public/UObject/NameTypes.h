#pragma once
// FName: an interned name. Equality ignores case; each name keeps the spelling it was made with.
#include "Containers/UnrealString.h"

enum EName
{
    NAME_None = 0,
};

class FName
{
public:
    FName() = default;
    FName(EName) {}
    FName(const TCHAR* Name);
    FName(const ANSICHAR* Name);
    FName(const FString& Name);

    FString ToString() const;
    void ToString(FString& Out) const { Out = ToString(); }
    bool IsNone() const { return ComparisonIndex == 0; }
    bool IsValid() const { return true; }

    friend bool operator==(const FName& A, const FName& B) { return A.ComparisonIndex == B.ComparisonIndex; }
    friend bool operator!=(const FName& A, const FName& B) { return A.ComparisonIndex != B.ComparisonIndex; }
    friend bool operator==(const FName& A, EName B) { return A.ComparisonIndex == static_cast<int32>(B); }
    friend bool operator!=(const FName& A, EName B) { return A.ComparisonIndex != static_cast<int32>(B); }
    // Lexical order by lower-cased text; stable across runs, unlike the table index.
    bool LexicalLess(const FName& Other) const;
    int32 GetComparisonIndex() const { return ComparisonIndex; }

private:
    void Init(const std::wstring& Text);
    int32 ComparisonIndex = 0; // index of the lower-cased entry
    int32 DisplayIndex = 0;    // index of the exact spelling
};

inline uint32 GetTypeHash(const FName& Name)
{
    return static_cast<uint32>(Name.GetComparisonIndex()) * 2654435761u;
}
