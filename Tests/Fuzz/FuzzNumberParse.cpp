// Number text: FCString::Atoi and Atof on any text, and numbers printed by FString read back as they were.
#include "FuzzCommon.h"

#include <climits>
#include <cmath>
#include <cwchar>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzedDataProvider In(Data, Size);
    const int32 Value = In.ConsumeIntegral<int32>();
    const double Real = In.ConsumeFloatingPoint<double>();
    const FString Text = ConsumeText(In, 64);

    // Atoi is strtol narrowed by clamping to int32.
    const long long Wide = std::wcstoll(*Text, nullptr, 10);
    const int32 Expected = Wide < INT32_MIN ? INT32_MIN : Wide > INT32_MAX ? INT32_MAX : static_cast<int32>(Wide);
    FUZZ_CHECK(FCString::Atoi(*Text) == Expected);
    (void)FCString::Atof(*Text);
    FUZZ_CHECK(FCString::Strlen(*Text) <= Text.Len());
    FUZZ_CHECK(FCString::Stricmp(*Text, *Text.ToLower()) == 0);
    FUZZ_CHECK(FCString::Atoi(*FString::FromInt(Value)) == Value);
    const FString Printed = FString::SanitizeFloat(Real);
    FUZZ_CHECK(!Printed.IsEmpty());
    if (std::isfinite(Real) && std::fabs(Real) < 1e30)
    {
        // Six decimals, and trailing zeros dropped down to one.
        const double Back = std::wcstod(*Printed, nullptr);
        FUZZ_CHECK(std::fabs(Back - Real) <= 5e-7 + std::fabs(Real) * 1e-15);
        FUZZ_CHECK(Printed.Contains(TEXT(".")) && !Printed.EndsWith(TEXT(".")));
    }
    return 0;
}
