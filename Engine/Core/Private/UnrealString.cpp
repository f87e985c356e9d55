/*
 * Implements a wide string over std::wstring: comparing, searching, slicing, splitting, formatting
 * and UTF-8 conversion. Find does the searching for Replace, ParseIntoArray and Split, and the
 * slicing methods clamp their bounds so that callers need not. Printf and VPrintf wrap their
 * arguments in a reader and pass it to PrintfFrom, which parses the wide format, takes arguments
 * in order and lets snprintf render numbers from a narrow format it rebuilds. ToUtf8 and FromUtf8
 * put U+FFFD in place of what they can't convert, so neither reports failure.
 */
#include "Containers/UnrealString.h"

#include "Containers/Array.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace
{
// Maps one character to one character under the current C locale, so folding case can't change a
// string's length.
TCHAR Lower(TCHAR C)
{
    return static_cast<TCHAR>(std::towlower(static_cast<wint_t>(C)));
}

bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type Case)
{
    return Case == ESearchCase::CaseSensitive ? A == B : Lower(A) == Lower(B);
}

} // namespace

// A null pointer leaves the string empty; other text is decoded as UTF-8.
FString::FString(const ANSICHAR* Str)
{
    if (Str)
        *this = FromUtf8(Str);
}

bool FString::Equals(const FString& Other, ESearchCase::Type Case) const
{
    // Lengths must match in both case modes, and once they do, one index is valid for both
    // strings.
    if (Data.size() != Other.Data.size())
        return false;
    for (size_t i = 0; i < Data.size(); ++i)
        if (!CharsEqual(Data[i], Other.Data[i], Case))
            return false;
    return true;
}

// The first differing character decides, by numeric value and not by a language's sorting rules.
// If one string is the start of the other, the shorter comes first: "ab" against "abc" gives -1.
int32 FString::Compare(const FString& Other, ESearchCase::Type Case) const
{
    const size_t N = Data.size() < Other.Data.size() ? Data.size() : Other.Data.size();
    for (size_t i = 0; i < N; ++i)
    {
        const TCHAR A = Case == ESearchCase::IgnoreCase ? Lower(Data[i]) : Data[i];
        const TCHAR B = Case == ESearchCase::IgnoreCase ? Lower(Other.Data[i]) : Other.Data[i];
        if (A != B)
            return A < B ? -1 : 1;
    }
    if (Data.size() == Other.Data.size())
        return 0;
    return Data.size() < Other.Data.size() ? -1 : 1;
}

FString FString::ToLower() const
{
    std::wstring Out = Data;
    for (auto& C : Out)
        C = Lower(C);
    return FString(std::move(Out));
}

FString FString::ToUpper() const
{
    std::wstring Out = Data;
    for (auto& C : Out)
        C = static_cast<TCHAR>(std::towupper(static_cast<wint_t>(C)));
    return FString(std::move(Out));
}

// Returns the index where the match begins, or INDEX_NONE. An empty Sub matches at the position
// where the search begins, provided that lies within the string.
int32 FString::Find(const FString& Sub, ESearchCase::Type Case, ESearchDir::Type Dir, int32 StartPosition) const
{
    const int32 N = Len();
    const int32 M = Sub.Len();
    if (M > N)
        return INDEX_NONE;
    auto MatchesAt = [&](int32 Pos)
    {
        for (int32 j = 0; j < M; ++j)
            if (!CharsEqual(Data[Pos + j], Sub.Data[j], Case))
                return false;
        return true;
    };
    if (Dir == ESearchDir::FromStart)
    {
        // A start before the string searches all of it; one past its end finds nothing.
        const int32 Start = StartPosition < 0 ? 0 : StartPosition;
        for (int32 i = Start; i <= N - M; ++i)
            if (MatchesAt(i))
                return i;
    }
    else
    {
        // Matches end at or before the start; a start before the string finds nothing.
        if (StartPosition < INDEX_NONE)
            return INDEX_NONE;
        // End is where a match may stop, not where it may begin. Looking for "ab" in "abcab" from
        // 4 starts at index 2 and finds 0; with INDEX_NONE the search starts at index 3 and finds
        // 3.
        const int32 End = StartPosition == INDEX_NONE || StartPosition > N ? N : StartPosition;
        for (int32 i = End - M; i >= 0; --i)
            if (MatchesAt(i))
                return i;
    }
    return INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type Case) const
{
    // Testing the length first saves building a copy for a prefix that can't fit. An empty prefix
    // matches.
    return Prefix.Len() <= Len() && Left(Prefix.Len()).Equals(Prefix, Case);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type Case) const
{
    return Suffix.Len() <= Len() && Right(Suffix.Len()).Equals(Suffix, Case);
}

// A negative count gives an empty string and one past the end gives the whole string.
FString FString::Left(int32 Count) const
{
    Count = Count < 0 ? 0 : (Count > Len() ? Len() : Count);
    return FString(Data.substr(0, Count));
}

FString FString::Right(int32 Count) const
{
    // The clamp must come before the subtraction below: sizes are unsigned, so a larger Count
    // would wrap round and make substr throw.
    Count = Count < 0 ? 0 : (Count > Len() ? Len() : Count);
    return FString(Data.substr(Data.size() - Count));
}

FString FString::Mid(int32 Start, int32 Count) const
{
    // In 64 bits, so no start and count can wrap round into the string.
    int64 First = Start;
    // Positions before the string use up part of the count: Mid(-2, 5) of "abcdef" spans -2 to 3
    // and returns "abc". A negative count puts End before First and gives an empty string.
    int64 End = First + Count;
    First = First < 0 ? 0 : First;
    End = End > Len() ? Len() : End;
    if (First >= End)
        return FString();
    return FString(Data.substr(static_cast<size_t>(First), static_cast<size_t>(End - First)));
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type Case) const
{
    const FString FromS(From);
    // An empty search text would match without moving Pos on, and the loop would not end.
    if (FromS.IsEmpty())
        return *this;
    FString Out;
    int32 Pos = 0;
    while (true)
    {
        const int32 Found = Find(FromS, Case, ESearchDir::FromStart, Pos);
        if (Found == INDEX_NONE)
            break;
        Out += Mid(Pos, Found - Pos);
        Out += To;
        // Searching resumes after the match in the source, so inserted text is not searched again:
        // replacing "a" with "aa" in "aba" gives "aabaa" and stops.
        Pos = Found + FromS.Len();
    }
    Out += Mid(Pos);
    return Out;
}

// Strips leading white space and leaves the end to TrimTrailing. Both return copies, and a string
// of nothing but white space becomes empty.
FString FString::Trim() const
{
    size_t i = 0;
    while (i < Data.size() && std::iswspace(static_cast<wint_t>(Data[i])))
        ++i;
    return FString(Data.substr(i));
}

FString FString::TrimTrailing() const
{
    size_t n = Data.size();
    while (n > 0 && std::iswspace(static_cast<wint_t>(Data[n - 1])))
        --n;
    return FString(Data.substr(0, n));
}

FString FString::TrimStartAndEnd() const
{
    return Trim().TrimTrailing();
}

int32 FString::ParseIntoArray(TArray<FString>& Out, const TCHAR* Delimiter, bool bCullEmpty) const
{
    // Earlier contents of Out are dropped, so the returned count covers this call's pieces alone.
    Out.Reset();
    const FString Delim(Delimiter);
    // An empty delimiter can't split anything, so the whole string becomes the one piece, unless
    // it is empty and culled.
    if (Delim.IsEmpty())
    {
        if (!IsEmpty() || !bCullEmpty)
            Out.Add(*this);
        return Out.Num();
    }
    int32 Pos = 0;
    while (true)
    {
        const int32 Found = Find(Delim, ESearchCase::CaseSensitive, ESearchDir::FromStart, Pos);
        // The piece is taken before the loop tests for the end, so text after the last delimiter
        // counts too. "a,,b," split at "," gives "a", "", "b", "" without culling and "a", "b"
        // with it.
        const FString Piece = Found == INDEX_NONE ? Mid(Pos) : Mid(Pos, Found - Pos);
        if (!Piece.IsEmpty() || !bCullEmpty)
            Out.Add(Piece);
        if (Found == INDEX_NONE)
            break;
        Pos = Found + Delim.Len();
    }
    return Out.Num();
}

// Either output may be null if the caller doesn't want it, and both stay untouched when Delim
// isn't found. LeftS is written before the right part is read, so it must point to another string.
bool FString::Split(const FString& Delim, FString* LeftS, FString* RightS, ESearchCase::Type Case) const
{
    const int32 Found = Find(Delim, Case);
    if (Found == INDEX_NONE)
        return false;
    if (LeftS)
        *LeftS = Left(Found);
    if (RightS)
        *RightS = Mid(Found + Delim.Len());
    return true;
}

FString FString::FromInt(int32 Value)
{
    return FString(std::to_wstring(Value));
}

FString FString::SanitizeFloat(double Value)
{
    FString S = Printf(L"%f", Value);
    // Drop trailing zeros but keep one digit after the point, as the engine prints floats.
    std::wstring& D = S.Data;
    // D refers to S's own text, so the pops shorten the result. "%f" writes six decimals: 2.5 goes
    // from "2.500000" to "2.5", and 3 stops at "3.0" because the zero after the point is kept.
    while (D.size() > 2 && D.back() == L'0' && D[D.size() - 2] != L'.')
        D.pop_back();
    return S;
}

FString FString::Printf(const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    // The result is held in Out because va_end has to run in this function before it returns.
    FString Out = VPrintf(Format, Args);
    va_end(Args);
    return Out;
}

namespace
{
// Feeds PrintfFrom from a va_list. A read consumes one argument, so reads must follow the order of
// the format, and the requested type must match what the caller passed.
class FVaListArgs final : public FString::FPrintfArgs
{
public:
    // Works on its own copy, so the caller's list is not advanced and the caller still has to end
    // it.
    explicit FVaListArgs(va_list InArgs) { va_copy(Args, InArgs); }
    ~FVaListArgs() override { va_end(Args); }
    // Copying is disabled because the destructor ends the list, which must happen once for one
    // va_copy.
    FVaListArgs(const FVaListArgs&) = delete;
    FVaListArgs& operator=(const FVaListArgs&) = delete;

    int64 NextSigned(EIntSize Size) override
    {
        switch (Size)
        {
        case EIntSize::Long:
            return va_arg(Args, long);
        case EIntSize::LongLong:
            return va_arg(Args, long long);
        case EIntSize::IntMax:
            return va_arg(Args, intmax_t);
        case EIntSize::Size:
            // Read under its unsigned type and then converted: where size_t has 64 bits, a signed
            // -1 passed for "%zd" comes back as -1.
            return static_cast<int64>(va_arg(Args, size_t));
        case EIntSize::PtrDiff:
            return va_arg(Args, ptrdiff_t);
        // Variadic calls promote char and short to int, so those are read as int here and
        // PrintfFrom narrows them afterwards.
        default:
            return va_arg(Args, int);
        }
    }
    uint64 NextUnsigned(EIntSize Size) override
    {
        switch (Size)
        {
        case EIntSize::Long:
            return va_arg(Args, unsigned long);
        case EIntSize::LongLong:
            return va_arg(Args, unsigned long long);
        case EIntSize::IntMax:
            return va_arg(Args, uintmax_t);
        case EIntSize::Size:
            return va_arg(Args, size_t);
        case EIntSize::PtrDiff:
            return static_cast<uint64>(va_arg(Args, ptrdiff_t));
        default:
            return va_arg(Args, unsigned int);
        }
    }
    // A float argument is promoted to double in a variadic call, so no separate reader is needed
    // for it.
    double NextDouble() override { return va_arg(Args, double); }
    long double NextLongDouble() override { return va_arg(Args, long double); }
    const TCHAR* NextWideString() override { return va_arg(Args, const TCHAR*); }
    const ANSICHAR* NextNarrowString() override { return va_arg(Args, const ANSICHAR*); }
    const void* NextPointer() override { return va_arg(Args, const void*); }

private:
    va_list Args;
};

void ReportFormatError(const TCHAR* Format, const TCHAR* At, const char* Why)
{
    // A format is the program's own text, so a bad one is a programming error; a few reports are enough.
    static std::atomic<int32> Reports{0};
    // The atomic increment gives concurrent callers different numbers. Counts 0 to 15 are printed,
    // and the one that gets 15 also announces the silence that follows.
    const int32 Count = Reports++;
    if (Count >= 16)
        return;
    // The cut at 200 characters bounds the line. At still refers to the full format, so the
    // reported position can lie beyond the shown text.
    const FString Shown = FString(Format).Left(200);
    std::fprintf(stderr, "FString::Printf: %s at character %d of \"%s\"%s\n", Why, static_cast<int>(At - Format),
                 Shown.ToUtf8().c_str(), Count == 15 ? " (further format errors are not reported)" : "");
}

void AppendAscii(std::wstring& Out, const char* Text, size_t Count)
{
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into negative
    // values.
    for (size_t i = 0; i < Count; ++i)
        Out += static_cast<TCHAR>(static_cast<unsigned char>(Text[i]));
}

// One numeric conversion through the C library, which reports the length it needs, so nothing is guessed.
template <typename T> bool AppendConversion(std::wstring& Out, const std::string& CFormat, T Value)
{
    char Small[128];
    // The caller must build CFormat so that its length and conversion letters fit T, since a
    // mismatch is undefined behaviour. N leaves out the terminator: 127 characters still fit in
    // Small, 128 take the second path.
    const int N = std::snprintf(Small, sizeof(Small), CFormat.c_str(), Value);
    if (N < 0)
        return false;
    if (static_cast<size_t>(N) < sizeof(Small))
    {
        AppendAscii(Out, Small, static_cast<size_t>(N));
        return true;
    }
    std::string Big(static_cast<size_t>(N) + 1, '\0');
    // The second run must produce the length the first one announced; otherwise nothing is
    // appended and the caller reports the failure.
    if (std::snprintf(Big.data(), Big.size(), CFormat.c_str(), Value) != N)
        return false;
    AppendAscii(Out, Big.data(), static_cast<size_t>(N));
    return true;
}

void AppendPadded(std::wstring& Out, const std::wstring& Text, int64 Width, bool bLeft)
{
    // Width counts wide characters. The -1 that stands for no width gives no padding, and text
    // longer than Width is kept whole.
    const int64 Pad = Width > static_cast<int64>(Text.size()) ? Width - static_cast<int64>(Text.size()) : 0;
    if (!bLeft)
        Out.append(static_cast<size_t>(Pad), L' ');
    Out += Text;
    if (bLeft)
        Out.append(static_cast<size_t>(Pad), L' ');
}

// Reads a width or precision written in digits, refusing one above the field limit.
bool ReadField(const TCHAR*& P, int64& Out)
{
    // Having no digits counts as zero, so "%.f" gets precision 0, as in C.
    Out = 0;
    while (*P >= L'0' && *P <= L'9')
    {
        Out = Out * 10 + (*P++ - L'0');
        // Checking after each digit stops a long run of digits before Out can overflow.
        if (Out > FString::FormatFieldLimit)
            return false;
    }
    return true;
}
} // namespace

FString FString::VPrintf(const TCHAR* Format, va_list Args)
{
    FVaListArgs Source(Args);
    return PrintfFrom(Format, Source);
}

// The engine's format strings: "%s" is a wide string, "%hs" a narrow (UTF-8) one, "%c" a wide character; the
// rest is the C library's, less "%n" and positional arguments.
FString FString::PrintfFrom(const TCHAR* Format, FPrintfArgs& Args)
{
    using EIntSize = FPrintfArgs::EIntSize;
    std::wstring Out;
    if (!Format)
        return FString();
    const TCHAR* P = Format;
    // Formatting stops at the first bad conversion, because the type of its argument is unknown
    // and later ones could not be read reliably. The text made so far is kept with the marker
    // after it. Out is moved from, so callers must return the result at once.
    auto Fail = [&](const TCHAR* At, const char* Why)
    {
        ReportFormatError(Format, At, Why);
        Out += FormatErrorMarker;
        return FString(std::move(Out));
    };
    while (*P)
    {
        if (*P != L'%')
        {
            const TCHAR* Run = P;
            while (*P && *P != L'%')
                ++P;
            Out.append(Run, P);
            continue;
        }
        const TCHAR* ConversionStart = P++;
        // Just the direct "%%" is an escape; "%5%" goes on through the parser and fails as an
        // unknown conversion.
        if (*P == L'%')
        {
            Out += L'%';
            ++P;
            continue;
        }

        std::string Flags;
        // The test for the terminator is needed because wcschr also finds the closing zero of its
        // set, which would carry P past the end of the format.
        while (*P && std::wcschr(L"-+ #0", *P))
        {
            // Repeated flags are dropped, so a long run of them can't make CFormat grow.
            if (Flags.find(static_cast<char>(*P)) == std::string::npos)
                Flags += static_cast<char>(*P);
            ++P;
        }
        int64 Width = -1;
        if (*P == L'*')
        {
            ++P;
            // A starred width comes before a starred precision, and both before the value, so
            // these reads must stay in this order.
            Width = Args.NextSigned(EIntSize::Int);
            if (Width < 0)
            {
                // As in C, a negative starred width means left alignment: -8 becomes the flag '-'
                // and width 8. In 64 bits the negation can't overflow.
                Flags += '-';
                Width = -Width;
            }
        }
        else if (*P >= L'0' && *P <= L'9' && !ReadField(P, Width))
            return Fail(ConversionStart, "width too large");
        int64 Precision = -1;
        if (*P == L'.')
        {
            ++P;
            if (*P == L'*')
            {
                ++P;
                Precision = Args.NextSigned(EIntSize::Int);
                // A negative starred precision counts as not given, again as in C.
                Precision = Precision < 0 ? -1 : Precision;
            }
            else if (!ReadField(P, Precision))
                return Fail(ConversionStart, "precision too large");
        }
        // Starred values bypass ReadField, so the limit is applied to them here, before they can
        // ask for huge padding.
        if (Width > FormatFieldLimit || Precision > FormatFieldLimit)
            return Fail(ConversionStart, "width or precision too large");

        // Length: hh, h, l, ll (or q), L, j, z, t.
        enum class ELength
        {
            None,
            Char,
            Short,
            Long,
            LongLong,
            LongDouble,
            IntMax,
            Size,
            PtrDiff,
        };
        ELength Length = ELength::None;
        switch (*P)
        {
        // Looking at P[1] stays within the format, since P[0] is not the terminator.
        case L'h':
            Length = P[1] == L'h' ? ELength::Char : ELength::Short;
            break;
        case L'l':
            Length = P[1] == L'l' ? ELength::LongLong : ELength::Long;
            break;
        case L'q':
            Length = ELength::LongLong;
            break;
        case L'L':
            Length = ELength::LongDouble;
            break;
        case L'j':
            Length = ELength::IntMax;
            break;
        case L'z':
            Length = ELength::Size;
            break;
        case L't':
            Length = ELength::PtrDiff;
            break;
        default:
            break;
        }
        // A doubled h or l takes two characters and the other lengths take one: "%lld" moves P by
        // two, to the 'd'.
        if (Length != ELength::None)
            P += (P[0] == L'h' || P[0] == L'l') && P[1] == P[0] ? 2 : 1;

        // A format such as "50%" ends here. Without this test the next step would move P beyond
        // the terminator and the outer loop would read on from there.
        if (!*P)
            return Fail(ConversionStart, "format ends inside a conversion");
        const TCHAR Conversion = *P++;
        // The narrow format is rebuilt from the parsed parts, with stars replaced by their
        // numbers: "%*hd" with width 7 becomes "%7lld".
        std::string CFormat(1, '%');
        CFormat += Flags;
        if (Width >= 0)
            CFormat += std::to_string(Width);
        if (Precision >= 0)
        {
            CFormat += '.';
            CFormat += std::to_string(Precision);
        }

        switch (Conversion)
        {
        case L'd':
        case L'i':
        case L'u':
        case L'o':
        case L'x':
        case L'X':
        {
            // Stays Int for no length and for h and hh, whose arguments were promoted to int.
            EIntSize Size = EIntSize::Int;
            switch (Length)
            {
            case ELength::Long:
                Size = EIntSize::Long;
                break;
            case ELength::LongLong:
            // For integers an L is treated as ll.
            case ELength::LongDouble:
                Size = EIntSize::LongLong;
                break;
            case ELength::IntMax:
                Size = EIntSize::IntMax;
                break;
            case ELength::Size:
                Size = EIntSize::Size;
                break;
            case ELength::PtrDiff:
                Size = EIntSize::PtrDiff;
                break;
            default:
                break;
            }
            // Values are widened to 64 bits before printing, so "ll" suits all sizes.
            CFormat += "ll";
            CFormat += static_cast<char>(Conversion);
            bool bOk = false;
            if (Conversion == L'd' || Conversion == L'i')
            {
                int64 Value = Args.NextSigned(Size);
                // The promoted value is cut back to the width the format names: "%hhd" of 300
                // prints 44.
                if (Length == ELength::Char)
                    Value = static_cast<signed char>(Value);
                else if (Length == ELength::Short)
                    Value = static_cast<short>(Value);
                bOk = AppendConversion(Out, CFormat, static_cast<long long>(Value));
            }
            else
            {
                // Reading at the argument's own size fills the upper bits with zeros, so "%x" of
                // 0xFFFFFFFF prints eight digits and not sixteen.
                uint64 Value = Args.NextUnsigned(Size);
                if (Length == ELength::Char)
                    Value = static_cast<unsigned char>(Value);
                else if (Length == ELength::Short)
                    Value = static_cast<unsigned short>(Value);
                bOk = AppendConversion(Out, CFormat, static_cast<unsigned long long>(Value));
            }
            if (!bOk)
                return Fail(ConversionStart, "number conversion failed");
            break;
        }
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
        {
            bool bOk = false;
            // A long double is passed differently from a double, so it needs its own read and the
            // 'L' in CFormat. A plain l changes nothing here, as in C.
            if (Length == ELength::LongDouble)
            {
                CFormat += 'L';
                CFormat += static_cast<char>(Conversion);
                bOk = AppendConversion(Out, CFormat, Args.NextLongDouble());
            }
            else if (Length == ELength::None || Length == ELength::Long)
            {
                CFormat += static_cast<char>(Conversion);
                bOk = AppendConversion(Out, CFormat, Args.NextDouble());
            }
            else
                return Fail(ConversionStart, "bad length for a floating-point conversion");
            if (!bOk)
                return Fail(ConversionStart, "number conversion failed");
            break;
        }
        case L's':
        case L'S':
        {
            const bool bLeft = Flags.find('-') != std::string::npos;
            std::wstring Text;
            // The h selects a narrow string with a small 's' alone; "%hS" falls through to the
            // length error.
            if (Length == ELength::Short && Conversion == L's')
            {
                const ANSICHAR* Narrow = Args.NextNarrowString();
                if (!Narrow)
                    Narrow = "(null)";
                // As in C, the precision counts bytes of a narrow string.
                const size_t Bytes =
                    Precision >= 0 ? strnlen(Narrow, static_cast<size_t>(Precision)) : std::strlen(Narrow);
                // Decoding comes after the byte cut, so a precision that splits a character leaves
                // U+FFFD in place of its partial bytes. Width is then counted in decoded
                // characters.
                Text = FromUtf8(std::string(Narrow, Bytes)).GetStd();
            }
            else if (Length == ELength::None || Length == ELength::Long)
            {
                const TCHAR* Wide = Args.NextWideString();
                if (!Wide)
                    Wide = L"(null)";
                // For wide strings the precision counts wide characters, and wcsnlen likewise
                // reads no further.
                const size_t Chars = Precision >= 0 ? wcsnlen(Wide, static_cast<size_t>(Precision)) : std::wcslen(Wide);
                Text.assign(Wide, Chars);
            }
            else
                return Fail(ConversionStart, "bad length for a string");
            AppendPadded(Out, Text, Width, bLeft);
            break;
        }
        case L'c':
        case L'C':
        {
            const bool bLeft = Flags.find('-') != std::string::npos;
            const int64 Value = Args.NextSigned(EIntSize::Int);
            TCHAR Char = static_cast<TCHAR>(Value);
            if (Length == ELength::Short && Conversion == L'c')
            {
                // A narrow character on its own is only text when it is ASCII.
                const unsigned char Byte = static_cast<unsigned char>(Value);
                Char = Byte < 0x80 ? static_cast<TCHAR>(Byte) : static_cast<TCHAR>(0xFFFD);
            }
            else if (Length != ELength::None && Length != ELength::Long)
                return Fail(ConversionStart, "bad length for a character");
            // A zero character is appended like other characters, because std::wstring keeps its
            // own length.
            AppendPadded(Out, std::wstring(1, Char), Width, bLeft);
            break;
        }
        case L'p':
        {
            if (Length != ELength::None || Precision >= 0)
                return Fail(ConversionStart, "bad pointer conversion");
            CFormat += 'p';
            if (!AppendConversion(Out, CFormat, Args.NextPointer()))
                return Fail(ConversionStart, "pointer conversion failed");
            break;
        }
        default:
            // "%n" ends here, and so does "%1$s": the 1 is read as a width and the '$' as the
            // conversion.
            return Fail(ConversionStart, "unknown conversion");
        }
    }
    return FString(std::move(Out));
}

FString FString::Join(const TArray<FString>& Parts, const TCHAR* Separator)
{
    FString Out;
    for (int32 i = 0; i < Parts.Num(); ++i)
    {
        // Separators go between parts, so one part stands alone and an empty array gives an empty
        // string.
        if (i > 0)
            Out += Separator;
        Out += Parts[i];
    }
    return Out;
}

namespace
{
// Shared by ToUtf8 and FromUtf8, so both directions refuse the same values.
bool IsScalarValue(uint32 C)
{
    return C <= 0x10FFFF && (C < 0xD800 || C > 0xDFFF);
}
} // namespace

std::string FString::ToUtf8() const
{
    std::string Out;
    Out.reserve(Data.size());
    // Each wchar_t is encoded as a whole code point, so a surrogate pair is not combined but gives
    // two U+FFFD.
    for (wchar_t WC : Data)
    {
        uint32 C = static_cast<uint32>(WC);
        // A surrogate or a value past Unicode has no UTF-8 form.
        if (!IsScalarValue(C))
            C = 0xFFFD;
        if (C < 0x80)
            Out += static_cast<char>(C);
        else if (C < 0x800)
        {
            // Two bytes carry 5 and 6 bits: U+00E9 becomes C3 A9.
            Out += static_cast<char>(0xC0 | (C >> 6));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
        else if (C < 0x10000)
        {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            Out += static_cast<char>(0xE0 | (C >> 12));
            Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
        else
        {
            // Four bytes carry 3, 6, 6 and 6 bits: U+1F600 becomes F0 9F 98 80.
            Out += static_cast<char>(0xF0 | (C >> 18));
            Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
            Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
    }
    return Out;
}

FString FString::FromUtf8(const std::string& Utf8)
{
    // Each malformed sequence (a stray or missing continuation byte, an overlong form, a surrogate, a value past
    // Unicode) becomes one U+FFFD; decoding goes on at the next byte that could start a character.
    std::wstring Out;
    Out.reserve(Utf8.size());
    for (size_t i = 0; i < Utf8.size();)
    {
        const unsigned char C = static_cast<unsigned char>(Utf8[i]);
        uint32 Code = 0;
        int Extra = 0;
        // The lowest code point that needs this many bytes. A smaller result means an overlong
        // form: C0 80 decodes to 0, below 0x80, and is refused.
        uint32 Smallest = 0;
        if (C < 0x80)
            Code = C;
        else if ((C & 0xE0) == 0xC0)
        {
            Code = C & 0x1F;
            Extra = 1;
            Smallest = 0x80;
        }
        else if ((C & 0xF0) == 0xE0)
        {
            Code = C & 0x0F;
            Extra = 2;
            Smallest = 0x800;
        }
        else if ((C & 0xF8) == 0xF0)
        {
            Code = C & 0x07;
            Extra = 3;
            Smallest = 0x10000;
        }
        else
        {
            Code = 0xFFFD; // stray continuation byte, or a lead byte UTF-8 never uses
        }
        ++i;
        for (int k = 0; k < Extra; ++k, ++i)
        {
            if (i >= Utf8.size() || (static_cast<unsigned char>(Utf8[i]) & 0xC0) != 0x80)
            {
                Code = 0xFFFD;
                // Leaving here skips the step of i, so the byte that broke the sequence is read
                // again as a possible start: E2 41 gives U+FFFD and then "A".
                break;
            }
            Code = (Code << 6) | (static_cast<unsigned char>(Utf8[i]) & 0x3F);
        }
        // Tested after all bytes are in, so a complete but forbidden sequence gives one
        // replacement: ED A0 80 decodes to the surrogate D800 and becomes a single U+FFFD.
        if (Extra > 0 && (Code < Smallest || !IsScalarValue(Code)))
            Code = 0xFFFD;
        Out += static_cast<wchar_t>(Code);
    }
    return FString(std::move(Out));
}

// Characters are lowered before mixing, so strings that differ only in case share a hash. The
// multiplication wraps in 32 bits by design of unsigned arithmetic.
uint32 GetTypeHash(const FString& S)
{
    uint32 Hash = 2166136261u;
    for (TCHAR C : S.GetStd())
    {
        Hash ^= static_cast<uint32>(Lower(C));
        Hash *= 16777619u;
    }
    return Hash;
}

namespace FCString
{
int32 Atoi(const TCHAR* Str)
{
    if (!Str)
        return 0;
    // wcstol saturates at the range of long; narrow that to int32 the same way.
    const long Value = std::wcstol(Str, nullptr, 10);
    // Parsing stops at the first character that isn't part of a number: "12abc" gives 12, "abc"
    // gives 0, and "99999999999" gives INT32_MAX.
    return Value < INT32_MIN ? INT32_MIN : (Value > INT32_MAX ? INT32_MAX : static_cast<int32>(Value));
}
float Atof(const TCHAR* Str)
{
    // Null and text without a leading number both give 0, so the caller can't tell them from a
    // real zero.
    return Str ? std::wcstof(Str, nullptr) : 0.f;
}
int32 Strlen(const TCHAR* Str)
{
    return Str ? static_cast<int32>(std::wcslen(Str)) : 0;
}
int32 Stricmp(const TCHAR* A, const TCHAR* B)
{
    // Gives -1, 0 or 1 from Compare, building two temporary strings on the way.
    return FString(A).Compare(FString(B), ESearchCase::IgnoreCase);
}
} // namespace FCString
