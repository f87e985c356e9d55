#include "UObject/NameTypes.h"

#include <cwctype>
#include <unordered_map>
#include <vector>

namespace
{
struct FNameTable
{
    // Entry 0 is "None" in both tables.
    std::vector<std::wstring> Entries{L"None"};
    std::unordered_map<std::wstring, int32> Lookup{{L"None", 0}};

    int32 FindOrAdd(const std::wstring& Text)
    {
        auto It = Lookup.find(Text);
        if (It != Lookup.end())
            return It->second;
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
} // namespace

FName::FName(const TCHAR* Name)
{
    Init(Name ? Name : L"");
}
FName::FName(const ANSICHAR* Name)
{
    Init(FString(Name).GetStd());
}
FName::FName(const FString& Name)
{
    Init(Name.GetStd());
}

void FName::Init(const std::wstring& Text)
{
    const std::wstring Low = Lowered(Text);
    if (Text.empty() || Low == L"none")
    {
        ComparisonIndex = DisplayIndex = 0;
        return;
    }
    ComparisonIndex = Table().FindOrAdd(Low);
    DisplayIndex = Table().FindOrAdd(Text);
}

FString FName::ToString() const
{
    return FString(Table().Entries[DisplayIndex]);
}

bool FName::LexicalLess(const FName& Other) const
{
    return Table().Entries[ComparisonIndex] < Table().Entries[Other.ComparisonIndex];
}
