#pragma once
// FString: a wide-character string. Comparison ignores case, as the engine's does.
#include "HAL/Platform.h"
#include "Misc/AssertionMacros.h"

#include <cstdarg>
#include <string>
#include <vector>

template <typename T> class TArray;

namespace ESearchCase
{
enum Type
{
    CaseSensitive,
    IgnoreCase,
};
}

namespace ESearchDir
{
enum Type
{
    FromStart,
    FromEnd,
};
}

class FString
{
public:
    FString() = default;
    FString(const TCHAR* Str) : Data(Str ? Str : L"") {}
    FString(const ANSICHAR* Str);
    FString(std::wstring Str) : Data(std::move(Str)) {}
    FString(int32 Count, const TCHAR* Str) : Data(Str, Str + Count) {}

    const TCHAR* operator*() const { return Data.c_str(); }
    const std::wstring& GetStd() const { return Data; }
    std::wstring& GetStd() { return Data; }

    int32 Len() const { return static_cast<int32>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }
    void Empty() { Data.clear(); }
    void Reset() { Data.clear(); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }

    TCHAR& operator[](int32 Index)
    {
        checkf(IsValidIndex(Index), L"String index %d out of bounds (%d)", Index, Len());
        return Data[Index];
    }
    const TCHAR& operator[](int32 Index) const
    {
        checkf(IsValidIndex(Index), L"String index %d out of bounds (%d)", Index, Len());
        return Data[Index];
    }

    FString& operator+=(const FString& Other)
    {
        Data += Other.Data;
        return *this;
    }
    FString& operator+=(const TCHAR* Other)
    {
        Data += Other;
        return *this;
    }
    FString& operator+=(TCHAR Char)
    {
        Data += Char;
        return *this;
    }
    FString& Append(const FString& Other) { return *this += Other; }
    FString& AppendChar(TCHAR Char) { return *this += Char; }

    friend FString operator+(const FString& A, const FString& B) { return FString(A.Data + B.Data); }
    friend FString operator+(const FString& A, const TCHAR* B) { return FString(A.Data + B); }
    friend FString operator+(const TCHAR* A, const FString& B) { return FString(A + B.Data); }

    bool Equals(const FString& Other, ESearchCase::Type Case = ESearchCase::CaseSensitive) const;
    friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
    friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
    friend bool operator==(const FString& A, const TCHAR* B) { return A.Equals(FString(B), ESearchCase::IgnoreCase); }
    friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == B); }
    // Ordering ignores case, so sorted output matches equality.
    friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }
    int32 Compare(const FString& Other, ESearchCase::Type Case = ESearchCase::CaseSensitive) const;

    FString ToLower() const;
    FString ToUpper() const;
    bool Contains(const FString& Sub, ESearchCase::Type Case = ESearchCase::IgnoreCase) const
    {
        return Find(Sub, Case) != INDEX_NONE;
    }
    int32 Find(const FString& Sub, ESearchCase::Type Case = ESearchCase::IgnoreCase,
               ESearchDir::Type Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
    bool StartsWith(const FString& Prefix, ESearchCase::Type Case = ESearchCase::IgnoreCase) const;
    bool EndsWith(const FString& Suffix, ESearchCase::Type Case = ESearchCase::IgnoreCase) const;
    FString Left(int32 Count) const;
    FString Right(int32 Count) const;
    FString LeftChop(int32 Count) const { return Left(Len() - Count); }
    FString RightChop(int32 Count) const { return Right(Len() - Count); }
    FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
    FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type Case = ESearchCase::IgnoreCase) const;
    FString TrimStartAndEnd() const;
    FString Trim() const; // leading white space, as the engine's Trim
    FString TrimTrailing() const;
    int32 ParseIntoArray(TArray<FString>& Out, const TCHAR* Delimiter, bool bCullEmpty = true) const;
    bool Split(const FString& Delim, FString* LeftS, FString* RightS,
               ESearchCase::Type Case = ESearchCase::IgnoreCase) const;

    static FString FromInt(int32 Value);
    static FString SanitizeFloat(double Value);
    static FString Chr(TCHAR Char) { return FString(std::wstring(1, Char)); }
    static FString Printf(const TCHAR* Format, ...);
    static FString VPrintf(const TCHAR* Format, va_list Args);
    static FString Join(const TArray<FString>& Parts, const TCHAR* Separator);

    // UTF-8 for output to terminals and files.
    std::string ToUtf8() const;
    static FString FromUtf8(const std::string& Utf8);

private:
    std::wstring Data;
};

uint32 GetTypeHash(const FString& S);

// Returns a temporary UTF-8 copy; valid until the end of the full expression.
#define TCHAR_TO_UTF8(Str) (FString(Str).ToUtf8().c_str())

namespace FCString
{
int32 Atoi(const TCHAR* Str);
float Atof(const TCHAR* Str);
int32 Strlen(const TCHAR* Str);
int32 Stricmp(const TCHAR* A, const TCHAR* B);
} // namespace FCString
