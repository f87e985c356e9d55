// FName from any text: a name prints with the spelling it was made with, compares equal to the name made from
// its own printout, and the empty text and "None" (in any case) are NAME_None.
#include "FuzzCommon.h"

#include "UObject/NameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzedDataProvider In(Data, Size);
    const FString Text = ConsumeText(In, 48);
    const FString Other = ConsumeText(In, 48);
    // Text with a NUL inside is not a name anyone can write.
    if (Text.GetStd().find(L'\0') != std::wstring::npos || Other.GetStd().find(L'\0') != std::wstring::npos)
        return 0;

    const FName Name(Text);
    const bool bNone = Text.IsEmpty() || Text.Equals(TEXT("None"), ESearchCase::IgnoreCase);
    FUZZ_CHECK(Name.IsNone() == bNone);
    if (!bNone)
        FUZZ_CHECK(Name.ToString().Equals(Text, ESearchCase::CaseSensitive));
    FUZZ_CHECK(FName(Name.ToString()) == Name);
    FUZZ_CHECK(GetTypeHash(FName(Name.ToString())) == GetTypeHash(Name));
    FUZZ_CHECK(FName(Text.ToUtf8().c_str()) == FName(FString::FromUtf8(Text.ToUtf8())));

    // Names are equal when their text is, ignoring case; order is a strict order.
    const FName OtherName(Other);
    const bool bOtherNone = Other.IsEmpty() || Other.Equals(TEXT("None"), ESearchCase::IgnoreCase);
    FUZZ_CHECK((Name == OtherName) == (Text.Equals(Other, ESearchCase::IgnoreCase) || (bNone && bOtherNone)));
    FUZZ_CHECK(!(Name.LexicalLess(OtherName) && OtherName.LexicalLess(Name)));
    if (Name == OtherName)
        FUZZ_CHECK(!Name.LexicalLess(OtherName));
    return 0;
}
