#pragma once
// What the fuzz targets share: text drawn from the fuzzer's bytes, and a check that stops the run.
#include "CoreMinimal.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>

// A broken rule is a finding: stop, so libFuzzer keeps the input that showed it.
#define FUZZ_CHECK(Cond)                                                                                               \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(Cond))                                                                                                   \
        {                                                                                                              \
            std::fprintf(stderr, "fuzz check failed: %s at %s:%d\n", #Cond, __FILE__, __LINE__);                       \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// Text of up to MaxChars characters. Mostly one byte per character, so mutations stay close to readable text;
// a 0xFF byte brings in any 32-bit value that follows, and a zero byte ends the text.
inline FString ConsumeText(FuzzedDataProvider& In, size_t MaxChars)
{
    std::wstring Out;
    while (Out.size() < MaxChars && In.remaining_bytes() > 0)
    {
        const uint8 Byte = In.ConsumeIntegral<uint8>();
        if (Byte == 0)
            break;
        Out += Byte == 0xFF ? static_cast<TCHAR>(In.ConsumeIntegral<uint32>()) : static_cast<TCHAR>(Byte);
    }
    return FString(std::move(Out));
}

inline TCHAR FoldCase(TCHAR C, ESearchCase::Type Case)
{
    return Case == ESearchCase::IgnoreCase ? static_cast<TCHAR>(std::towlower(static_cast<wint_t>(C))) : C;
}
