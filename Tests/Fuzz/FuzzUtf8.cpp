// UTF-8 both ways: decoding any bytes gives only Unicode scalar values, encoding any wide text gives valid
// UTF-8, and decoding what was encoded gives it back.
#include "FuzzCommon.h"

namespace
{
// Surrogates are the gap from 0xD800 to 0xDFFF. The unsigned parameter turns a negative character
// into a huge number, which the upper bound refuses.
bool IsScalarValue(uint32 C)
{
    return C <= 0x10FFFF && (C < 0xD800 || C > 0xDFFF);
}

// A strict reader, written apart from the engine's: true when Bytes is well-formed UTF-8.
bool IsValidUtf8(const std::string& Bytes)
{
    for (size_t i = 0; i < Bytes.size();)
    {
        const unsigned char Lead = static_cast<unsigned char>(Bytes[i]);
        // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms,
        // and leads above 0xF4 would pass 0x10FFFF; all give 0.
        const size_t Count = Lead < 0x80                    ? 1
                             : Lead >= 0xC2 && Lead <= 0xDF ? 2
                             : Lead >= 0xE0 && Lead <= 0xEF ? 3
                             : Lead >= 0xF0 && Lead <= 0xF4 ? 4
                                                            : 0;
        if (Count == 0 || i + Count > Bytes.size())
            return false;
        // The mask strips the length bits: for three bytes 0x7F >> 3 is 0x0F. E2 82 AC starts as
        // 0x2, becomes 0x82, then 0x20AC.
        uint32 Code = Count == 1 ? Lead : Lead & (0x7F >> Count);
        for (size_t k = 1; k < Count; ++k)
        {
            const unsigned char Next = static_cast<unsigned char>(Bytes[i + k]);
            if ((Next & 0xC0) != 0x80)
                return false;
            Code = (Code << 6) | (Next & 0x3F);
        }
        // Indexed by Count, this refuses overlong forms: E0 80 80 gives 0, below 0x800. ED A0 80
        // passes that test but gives 0xD800, a surrogate.
        const uint32 Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (Code < Smallest[Count] || !IsScalarValue(Code))
            return false;
        i += Count;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzedDataProvider In(Data, Size);
    const bool bBytesFirst = In.ConsumeBool();
    const FString Wide = ConsumeText(In, 64);
    const std::string Bytes = In.ConsumeRemainingBytesAsString();

    const FString Decoded = FString::FromUtf8(Bytes);
    // Each decoded character, replacements included, must use up at least one byte.
    FUZZ_CHECK(Decoded.Len() <= static_cast<int32>(Bytes.size()));
    for (TCHAR C : Decoded.GetStd())
        FUZZ_CHECK(IsScalarValue(static_cast<uint32>(C)));
    const std::string Encoded = Decoded.ToUtf8();
    FUZZ_CHECK(IsValidUtf8(Encoded));
    FUZZ_CHECK(FString::FromUtf8(Encoded).Equals(Decoded, ESearchCase::CaseSensitive));
    // Only well-formed input must come back byte for byte; replacement characters alter the rest.
    if (IsValidUtf8(Bytes))
        FUZZ_CHECK(Encoded == Bytes);

    // With bBytesFirst, Wide is encoded after other text, so its characters start at an offset.
    const std::string WideEncoded = (bBytesFirst ? Decoded + Wide : Wide).ToUtf8();
    FUZZ_CHECK(IsValidUtf8(WideEncoded));
    const FString Back = FString::FromUtf8(WideEncoded);
    // A value that cannot be encoded still yields exactly one character, which keeps positions
    // aligned for the loop below.
    FUZZ_CHECK(Back.Len() == (bBytesFirst ? Decoded.Len() : 0) + Wide.Len());
    for (int32 i = 0; i < Wide.Len(); ++i)
    {
        const TCHAR C = Wide.GetStd()[i];
        const TCHAR Got = Back.GetStd()[(bBytesFirst ? Decoded.Len() : 0) + i];
        FUZZ_CHECK(Got == (IsScalarValue(static_cast<uint32>(C)) ? C : static_cast<TCHAR>(0xFFFD)));
    }
    return 0;
}
