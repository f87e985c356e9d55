// FString::Printf with any format. The values come from the fuzzer through the formatter's argument source, so
// a format can ask for anything in any order without reading past a C argument list. A malformed format must
// stop at once with the marker, and no output may grow beyond what the format's fields allow.
#include "FuzzCommon.h"

#include <vector>

namespace
{
class FFuzzArgs final : public FString::FPrintfArgs
{
public:
    explicit FFuzzArgs(FuzzedDataProvider& InIn) : In(InIn) {}

    int64 NextSigned(EIntSize Size) override
    {
        return Size == EIntSize::Int ? In.ConsumeIntegral<int32>() : In.ConsumeIntegral<int64>();
    }
    uint64 NextUnsigned(EIntSize Size) override
    {
        return Size == EIntSize::Int ? In.ConsumeIntegral<uint32>() : In.ConsumeIntegral<uint64>();
    }
    double NextDouble() override { return In.ConsumeFloatingPoint<double>(); }
    long double NextLongDouble() override { return In.ConsumeFloatingPoint<long double>(); }
    const TCHAR* NextWideString() override
    {
        if (In.ConsumeIntegral<uint8>() == 0)
            return nullptr;
        Wide.push_back(ConsumeText(In, 32));
        return *Wide.back();
    }
    const ANSICHAR* NextNarrowString() override
    {
        if (In.ConsumeIntegral<uint8>() == 0)
            return nullptr;
        Narrow.push_back(In.ConsumeRandomLengthString(32));
        return Narrow.back().c_str();
    }
    const void* NextPointer() override { return reinterpret_cast<const void*>(In.ConsumeIntegral<uintptr_t>()); }

private:
    FuzzedDataProvider& In;
    std::vector<FString> Wide;
    std::vector<std::string> Narrow;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzedDataProvider In(Data, Size);
    const FString Format = ConsumeText(In, 96);
    FFuzzArgs Args(In);
    const FString Out = FString::PrintfFrom(*Format, Args);

    // Each conversion gives at most its field width or its value's own text (a long double in full is under
    // 5,000 digits, plus the precision); literal text comes through at most once.
    const int64 Limit = static_cast<int64>(Format.Len()) * (2 * FString::FormatFieldLimit + 5000);
    FUZZ_CHECK(Out.Len() <= Limit + FCString::Strlen(FString::FormatErrorMarker));
    const int32 Marker = Out.Find(FString::FormatErrorMarker, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
    if (Marker != INDEX_NONE && Format.Find(FString::FormatErrorMarker) == INDEX_NONE)
        FUZZ_CHECK(Marker + FCString::Strlen(FString::FormatErrorMarker) == Out.Len());

    // Text given as an argument comes back as it was.
    const FString Text = ConsumeText(In, 64);
    if (Text.GetStd().find(L'\0') == std::wstring::npos)
        FUZZ_CHECK(FString::Printf(TEXT("%s"), *Text).Equals(Text, ESearchCase::CaseSensitive));
    const std::string Utf8 = In.ConsumeRemainingBytesAsString();
    FUZZ_CHECK(
        FString::Printf(TEXT("%hs"), Utf8.c_str()).Equals(FString::FromUtf8(Utf8.c_str()), ESearchCase::CaseSensitive));
    return 0;
}
