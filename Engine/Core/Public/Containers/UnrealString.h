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
    FString(int32 Count, const TCHAR* Str) : Data(Str && Count > 0 ? std::wstring(Str, Str + Count) : std::wstring()) {}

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
    // Counts past either end clamp to the string.
    FString LeftChop(int32 Count) const { return Left(ClampedLength(int64(Len()) - Count)); }
    FString RightChop(int32 Count) const { return Right(ClampedLength(int64(Len()) - Count)); }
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
    // The values a format's conversions take, in order. Printf reads its C argument list; tools and fuzzers
    // supply their own.
    class FPrintfArgs
    {
    public:
        // The C type an integer conversion reads, from its length modifier.
        enum class EIntSize : uint8
        {
            Int,
            Long,
            LongLong,
            IntMax,
            Size,
            PtrDiff,
        };
        virtual ~FPrintfArgs() = default;
        virtual int64 NextSigned(EIntSize Size) = 0;
        virtual uint64 NextUnsigned(EIntSize Size) = 0;
        virtual double NextDouble() = 0;
        virtual long double NextLongDouble() = 0;
        virtual const TCHAR* NextWideString() = 0;
        virtual const ANSICHAR* NextNarrowString() = 0; // UTF-8
        virtual const void* NextPointer() = 0;
    };

    // A malformed format (a trailing "%", an unknown conversion, a width or precision above FormatFieldLimit)
    // gives what was formatted before it followed by FormatErrorMarker, and is reported on stderr.
    static constexpr int32 FormatFieldLimit = 4096;
    static constexpr const TCHAR* FormatErrorMarker = L"<format error>";
    static FString Printf(const TCHAR* Format, ...);
    static FString VPrintf(const TCHAR* Format, va_list Args);
    static FString PrintfFrom(const TCHAR* Format, FPrintfArgs& Args);
    static FString Join(const TArray<FString>& Parts, const TCHAR* Separator);

    // UTF-8 for output to terminals and files.
    std::string ToUtf8() const;
    static FString FromUtf8(const std::string& Utf8);

private:
    static int32 ClampedLength(int64 Count) { return Count < 0 ? 0 : (Count > 0x7fffffff ? 0x7fffffff : int32(Count)); }
    std::wstring Data;
};

uint32 GetTypeHash(const FString& S);

// Returns a temporary UTF-8 copy; valid until the end of the full expression.
#define TCHAR_TO_UTF8(Str) (FString(Str).ToUtf8().c_str())

namespace FCString
{
int32 Atoi(const TCHAR* Str); // clamps to the range of int32
float Atof(const TCHAR* Str);
int32 Strlen(const TCHAR* Str);
int32 Stricmp(const TCHAR* A, const TCHAR* B);
} // namespace FCString
