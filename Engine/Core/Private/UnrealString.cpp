#include "Containers/UnrealString.h"

#include "Containers/Array.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace
{
TCHAR Lower(TCHAR C)
{
    return static_cast<TCHAR>(std::towlower(static_cast<wint_t>(C)));
}

bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type Case)
{
    return Case == ESearchCase::CaseSensitive ? A == B : Lower(A) == Lower(B);
}

// Engine format strings use %s for wide strings; the C library's wide printf wants %ls.
std::wstring TranslateFormat(const TCHAR* Format)
{
    std::wstring Out;
    for (const TCHAR* P = Format; *P; ++P)
    {
        Out += *P;
        if (*P != L'%')
            continue;
        ++P;
        if (*P == L'%')
        {
            Out += *P;
            continue;
        }
        // flags, width, precision, length
        while (*P && std::wcschr(L"-+ #0123456789.*", *P))
            Out += *P++;
        bool bHasLength = false;
        while (*P && std::wcschr(L"hlLqjzt", *P))
        {
            Out += *P++;
            bHasLength = true;
        }
        if (!*P)
            break;
        if ((*P == L's' || *P == L'c') && !bHasLength)
            Out += L'l';
        Out += *P;
    }
    return Out;
}
} // namespace

FString::FString(const ANSICHAR* Str)
{
    if (Str)
        *this = FromUtf8(Str);
}

bool FString::Equals(const FString& Other, ESearchCase::Type Case) const
{
    if (Data.size() != Other.Data.size())
        return false;
    for (size_t i = 0; i < Data.size(); ++i)
        if (!CharsEqual(Data[i], Other.Data[i], Case))
            return false;
    return true;
}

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
        for (int32 i = StartPosition == INDEX_NONE ? 0 : StartPosition; i + M <= N; ++i)
            if (MatchesAt(i))
                return i;
    }
    else
    {
        int32 Start = StartPosition == INDEX_NONE ? N - M : StartPosition - M;
        for (int32 i = Start; i >= 0; --i)
            if (MatchesAt(i))
                return i;
    }
    return INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type Case) const
{
    return Prefix.Len() <= Len() && Left(Prefix.Len()).Equals(Prefix, Case);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type Case) const
{
    return Suffix.Len() <= Len() && Right(Suffix.Len()).Equals(Suffix, Case);
}

FString FString::Left(int32 Count) const
{
    Count = Count < 0 ? 0 : (Count > Len() ? Len() : Count);
    return FString(Data.substr(0, Count));
}

FString FString::Right(int32 Count) const
{
    Count = Count < 0 ? 0 : (Count > Len() ? Len() : Count);
    return FString(Data.substr(Data.size() - Count));
}

FString FString::Mid(int32 Start, int32 Count) const
{
    if (Start < 0)
    {
        Count += Start;
        Start = 0;
    }
    if (Start >= Len() || Count <= 0)
        return FString();
    return FString(Data.substr(Start, Count));
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type Case) const
{
    const FString FromS(From);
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
        Pos = Found + FromS.Len();
    }
    Out += Mid(Pos);
    return Out;
}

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
    Out.Reset();
    const FString Delim(Delimiter);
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
        const FString Piece = Found == INDEX_NONE ? Mid(Pos) : Mid(Pos, Found - Pos);
        if (!Piece.IsEmpty() || !bCullEmpty)
            Out.Add(Piece);
        if (Found == INDEX_NONE)
            break;
        Pos = Found + Delim.Len();
    }
    return Out.Num();
}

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
    while (D.size() > 2 && D.back() == L'0' && D[D.size() - 2] != L'.')
        D.pop_back();
    return S;
}

FString FString::Printf(const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    FString Out = VPrintf(Format, Args);
    va_end(Args);
    return Out;
}

FString FString::VPrintf(const TCHAR* Format, va_list Args)
{
    const std::wstring Fmt = TranslateFormat(Format ? Format : L"");
    std::vector<wchar_t> Buffer(256);
    while (true)
    {
        va_list Copy;
        va_copy(Copy, Args);
        const int N = std::vswprintf(Buffer.data(), Buffer.size(), Fmt.c_str(), Copy);
        va_end(Copy);
        if (N >= 0 && static_cast<size_t>(N) < Buffer.size())
            return FString(std::wstring(Buffer.data(), N));
        if (Buffer.size() > (1u << 24))
            return FString(L"<format error>");
        Buffer.resize(Buffer.size() * 4);
    }
}

FString FString::Join(const TArray<FString>& Parts, const TCHAR* Separator)
{
    FString Out;
    for (int32 i = 0; i < Parts.Num(); ++i)
    {
        if (i > 0)
            Out += Separator;
        Out += Parts[i];
    }
    return Out;
}

std::string FString::ToUtf8() const
{
    std::string Out;
    for (wchar_t WC : Data)
    {
        const uint32 C = static_cast<uint32>(WC);
        if (C < 0x80)
            Out += static_cast<char>(C);
        else if (C < 0x800)
        {
            Out += static_cast<char>(0xC0 | (C >> 6));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
        else if (C < 0x10000)
        {
            Out += static_cast<char>(0xE0 | (C >> 12));
            Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
        else
        {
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
    std::wstring Out;
    for (size_t i = 0; i < Utf8.size();)
    {
        const unsigned char C = static_cast<unsigned char>(Utf8[i]);
        uint32 Code = 0;
        int Extra = 0;
        if (C < 0x80)
            Code = C;
        else if ((C & 0xE0) == 0xC0)
        {
            Code = C & 0x1F;
            Extra = 1;
        }
        else if ((C & 0xF0) == 0xE0)
        {
            Code = C & 0x0F;
            Extra = 2;
        }
        else if ((C & 0xF8) == 0xF0)
        {
            Code = C & 0x07;
            Extra = 3;
        }
        else
        {
            Code = 0xFFFD; // stray continuation byte
        }
        ++i;
        for (int k = 0; k < Extra; ++k, ++i)
        {
            if (i >= Utf8.size() || (static_cast<unsigned char>(Utf8[i]) & 0xC0) != 0x80)
            {
                Code = 0xFFFD;
                break;
            }
            Code = (Code << 6) | (static_cast<unsigned char>(Utf8[i]) & 0x3F);
        }
        Out += static_cast<wchar_t>(Code);
    }
    return FString(std::move(Out));
}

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
    return Str ? static_cast<int32>(std::wcstol(Str, nullptr, 10)) : 0;
}
float Atof(const TCHAR* Str)
{
    return Str ? std::wcstof(Str, nullptr) : 0.f;
}
int32 Strlen(const TCHAR* Str)
{
    return Str ? static_cast<int32>(std::wcslen(Str)) : 0;
}
int32 Stricmp(const TCHAR* A, const TCHAR* B)
{
    return FString(A).Compare(FString(B), ESearchCase::IgnoreCase);
}
} // namespace FCString
