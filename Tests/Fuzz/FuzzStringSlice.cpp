// FString slicing and TArray ranges with any start and count: each result is the part of the text a 64-bit
// clamp says it is; array ranges are only used when they are in bounds, and then must do what they say.
#include "FuzzCommon.h"

namespace
{
std::wstring Slice(const std::wstring& S, int64 First, int64 End)
{
    First = First < 0 ? 0 : First;
    End = End > static_cast<int64>(S.size()) ? static_cast<int64>(S.size()) : End;
    return First >= End ? std::wstring() : S.substr(static_cast<size_t>(First), static_cast<size_t>(End - First));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzedDataProvider In(Data, Size);
    const int32 A = In.ConsumeIntegral<int32>();
    const int32 B = In.ConsumeIntegral<int32>();
    const FString S = ConsumeText(In, 128);
    const std::wstring& W = S.GetStd();
    const int64 N = S.Len();

    FUZZ_CHECK(S.Mid(A, B).GetStd() == Slice(W, A, int64(A) + B));
    FUZZ_CHECK(S.Mid(A).GetStd() == Slice(W, A, int64(A) + INT32_MAX)); // the count defaults to the largest
    FUZZ_CHECK(S.Left(A).GetStd() == Slice(W, 0, A));
    FUZZ_CHECK(S.Right(A).GetStd() == Slice(W, N - (A < 0 ? 0 : A), N));
    FUZZ_CHECK(S.LeftChop(A).GetStd() == Slice(W, 0, N - A));
    FUZZ_CHECK(S.RightChop(A).GetStd() == Slice(W, A, N));
    FUZZ_CHECK(S.Left(A) + S.Mid(A < 0 ? 0 : A) == S);
    FUZZ_CHECK(S.IsValidIndex(A) == (A >= 0 && A < N));
    FUZZ_CHECK(S.TrimStartAndEnd().Len() <= N);
    if (A <= N)
        FUZZ_CHECK(FString(A, *S).GetStd() == Slice(W, 0, A));

    TArray<int32> Items;
    for (int32 i = 0; i < static_cast<int32>(N); ++i)
        Items.Add(i);
    const int64 Num = Items.Num();
    if (A >= 0 && B >= 0 && int64(A) + B <= Num)
    {
        Items.RemoveAt(A, B);
        FUZZ_CHECK(Items.Num() == Num - B);
        FUZZ_CHECK(Items.IsEmpty() || Items.Last() == (int64(A) + B == Num ? A - 1 : Num - 1));
        if (A < Items.Num())
            FUZZ_CHECK(Items[A] == A + B);
    }
    if (A >= 0 && A <= Items.Num())
        FUZZ_CHECK(Items.Insert(-1, A) == A && Items[A] == -1);
    if (B >= 0 && int64(B) < Items.Num())
        FUZZ_CHECK(&Items.Last(B) == &Items[Items.Num() - 1 - B]);
    return 0;
}
