/*
 * Interns text so that a name is three integers: the index of its lower-cased base, the index of
 * the base as spelled, and a trailing number stored plus one, with 0 for none. Init splits off the
 * number, InitBase looks up both spellings in one shared table, and ToString joins the pieces
 * again. Table entries are only ever appended, so an index stays valid for the life of the
 * process.
 */
#include "UObject/NameTypes.h"

#include <cwctype>
#include <limits>
#include <unordered_map>
#include <vector>

namespace
{
struct FNameTable
{
    // Entry 0 is "None" in both tables.
    std::vector<std::wstring> Entries{L"None"};
    std::unordered_map<std::wstring, int32> Lookup{{L"None", 0}};

    int32 Find(const std::wstring& Text) const
    {
        auto It = Lookup.find(Text);
        return It != Lookup.end() ? It->second : INDEX_NONE;
    }
    int32 FindOrAdd(const std::wstring& Text)
    {
        auto It = Lookup.find(Text);
        if (It != Lookup.end())
            return It->second;
        // The index is the position in Entries, so the vector and the map must grow together.
        const int32 Index = static_cast<int32>(Entries.size());
        Entries.push_back(Text);
        Lookup.emplace(Text, Index);
        return Index;
    }
};

FNameTable& Table()
{
    static FNameTable* Instance = new FNameTable();
    return *Instance;
}

std::wstring Lowered(const std::wstring& S)
{
    std::wstring Out = S;
    for (auto& C : Out)
        C = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(C)));
    return Out;
}

// Where the base of Text ends and its number (0 for none): "Box_12" is "Box" and 13. "Box_", "Box_01", "_12"
// and numbers that would not fit in int32 once one is added stay whole.
size_t SplitNumber(const std::wstring& Text, int32& OutNumber)
{
    OutNumber = 0;
    const size_t Len = Text.size();
    size_t First = Len;
    while (First > 0 && Text[First - 1] >= L'0' && Text[First - 1] <= L'9')
        --First;
    const size_t Digits = Len - First;
    // At least one character has to precede the underscore. Ten digits are enough for int32, and
    // the limit keeps the int64 sum below from overflowing.
    if (Digits == 0 || Digits > 10 || First < 2 || Text[First - 1] != L'_')
        return Len;
    // "Box_01" split into a number would print back as "Box_1". A single zero is fine: "Box_0" is
    // stored as 1.
    if (Digits > 1 && Text[First] == L'0')
        return Len;
    int64 Value = 0;
    for (size_t i = First; i < Len; ++i)
        Value = Value * 10 + (Text[i] - L'0');
    if (Value >= std::numeric_limits<int32>::max())
        return Len;
    OutNumber = static_cast<int32>(Value) + 1;
    return First - 1;
}

// The lower-cased printed text of a name, one character at a time, without building it.
struct FLoweredText
{
    // Base refers into the table's vector, so no name may be added while this object is in use.
    explicit FLoweredText(int32 ComparisonIndex, int32 Number) : Base(Table().Entries[ComparisonIndex])
    {
        if (Number > 0)
        {
            Suffix[SuffixLen++] = L'_';
            wchar_t Reversed[12];
            int32 N = 0;
            // The exit sits after the digit is written, so zero still yields one. Number 13
            // collects "2" then "1", which are reversed into "_12".
            for (uint32 V = static_cast<uint32>(Number - 1);; V /= 10)
            {
                Reversed[N++] = static_cast<wchar_t>(L'0' + V % 10);
                if (V < 10)
                    break;
            }
            while (N > 0)
                Suffix[SuffixLen++] = Reversed[--N];
        }
    }
    size_t Len() const { return Base.size() + static_cast<size_t>(SuffixLen); }
    wchar_t At(size_t i) const { return i < Base.size() ? Base[i] : Suffix[i - Base.size()]; }

    const std::wstring& Base;
    wchar_t Suffix[12] = {};
    int32 SuffixLen = 0;
};
} // namespace

FName::FName(const TCHAR* Name, EFindName FindType)
{
    Init(Name ? Name : L"", FindType);
}
FName::FName(const ANSICHAR* Name)
{
    Init(FString(Name).GetStd(), FNAME_Add);
}
FName::FName(const FString& Name, EFindName FindType)
{
    Init(Name.GetStd(), FindType);
}
FName::FName(const TCHAR* Name, int32 InNumber)
{
    const std::wstring Text = Name ? Name : L"";
    // InNumber is the stored form, one above the printed one: "Box" with 13 prints "Box_12". The
    // text is then not split.
    if (InNumber > 0)
        InitBase(Text, InNumber, FNAME_Add);
    else
        Init(Text, FNAME_Add);
}

void FName::Init(const std::wstring& Text, EFindName FindType)
{
    int32 ParsedNumber = 0;
    const size_t BaseLen = SplitNumber(Text, ParsedNumber);
    if (ParsedNumber == 0)
        InitBase(Text, 0, FindType);
    else
        InitBase(Text.substr(0, BaseLen), ParsedNumber, FindType);
}

void FName::InitBase(const std::wstring& Base, int32 InNumber, EFindName FindType)
{
    // All zeros is the name None, which each early return below leaves in place.
    ComparisonIndex = DisplayIndex = Number = 0;
    if (Base.empty())
        return;
    const std::wstring Low = Lowered(Base);
    // Only a bare "none" in any case is None; with a number it is an ordinary name.
    if (InNumber == 0 && Low == L"none")
        return;
    FNameTable& Names = Table();
    if (FindType == FNAME_Find)
    {
        const int32 Comparison = Names.Find(Low);
        // A search never grows the table: an unknown base gives None, and a known base in a new
        // spelling shows its lower-case form.
        if (Comparison == INDEX_NONE)
            return;
        const int32 Display = Names.Find(Base);
        ComparisonIndex = Comparison;
        DisplayIndex = Display != INDEX_NONE ? Display : Comparison;
    }
    else
    {
        ComparisonIndex = Names.FindOrAdd(Low);
        DisplayIndex = Names.FindOrAdd(Base);
    }
    Number = InNumber;
}

void FName::Canonicalise()
{
    int32 ParsedNumber = 0;
    const std::wstring Base = Table().Entries[DisplayIndex]; // a copy: Init may grow the table
    // A base that itself ends in a number is split again: "Box_3" becomes "Box" with stored number
    // 4.
    if (SplitNumber(Base, ParsedNumber) != Base.size())
        Init(Base, FNAME_Add);
}

FString FName::ToString() const
{
    const std::wstring& Base = Table().Entries[DisplayIndex];
    if (Number == 0)
        return FString(Base);
    return FString(Base + L"_" + std::to_wstring(Number - 1));
}

FString FName::GetPlainNameString() const
{
    return FString(Table().Entries[DisplayIndex]);
}

bool FName::LexicalLess(const FName& Other) const
{
    if (ComparisonIndex == Other.ComparisonIndex && Number == Other.Number)
        return false;
    // Sorting goes by lower-cased text, not by index, so it does not depend on the order names
    // were created. Digits compare as characters: "Box_10" comes before "Box_2".
    const FLoweredText A(ComparisonIndex, Number);
    const FLoweredText B(Other.ComparisonIndex, Other.Number);
    const size_t Common = A.Len() < B.Len() ? A.Len() : B.Len();
    for (size_t i = 0; i < Common; ++i)
        if (A.At(i) != B.At(i))
            return A.At(i) < B.At(i);
    return A.Len() < B.Len();
}

int32 FName::GetNumNameEntries()
{
    // Counts spellings, not names: a first "Box" adds both "box" and "Box", while "Box_7" after it
    // adds none.
    return static_cast<int32>(Table().Entries.size());
}
