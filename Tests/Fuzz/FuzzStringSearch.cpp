// FString search: Find from either end at any start position, and what is built on it (Contains, Replace,
// ParseIntoArray, Split). Find is held against a plain scan in 64-bit arithmetic.
#include "FuzzCommon.h"

// Draws a start position, a case rule, a direction, a short Sub and a longer S, then works out
// where Find should land and compares. Contains is held against Find, while StartsWith and
// EndsWith are held against the same MatchesAt scan. Splitting and replacing are tried only when
// Sub is not empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzedDataProvider In(Data, Size);
    const int32 Start = In.ConsumeIntegral<int32>();
    const ESearchCase::Type Case = In.ConsumeBool() ? ESearchCase::CaseSensitive : ESearchCase::IgnoreCase;
    const ESearchDir::Type Dir = In.ConsumeBool() ? ESearchDir::FromEnd : ESearchDir::FromStart;
    const FString Sub = ConsumeText(In, 8);
    const FString S = ConsumeText(In, 256);
    const int64 N = S.Len();
    const int64 M = Sub.Len();

    // Does no bounds check: callers must ensure Pos >= 0 and Pos + M <= N. An empty Sub matches at
    // any position.
    auto MatchesAt = [&](int64 Pos)
    {
        for (int64 j = 0; j < M; ++j)
            if (FoldCase(S.GetStd()[Pos + j], Case) != FoldCase(Sub.GetStd()[j], Case))
                return false;
        return true;
    };
    int64 Expected = INDEX_NONE;
    if (Dir == ESearchDir::FromStart)
    {
        // A negative Start counts as 0. In "abcabc", "bc" from 2 is found at 4.
        for (int64 i = Start < 0 ? 0 : Start; i + M <= N; ++i)
            if (MatchesAt(i))
            {
                Expected = i;
                break;
            }
    }
    else if (Start >= INDEX_NONE)
    {
        // From the end, Start is where a match must end at the latest: in "abcabc", "bc" with
        // Start 5 is found at 1, and with 6 at 4. INDEX_NONE means the whole text; anything lower
        // finds nothing.
        const int64 End = Start == INDEX_NONE || Start > N ? N : Start;
        for (int64 i = End - M; i >= 0; --i)
            if (MatchesAt(i))
            {
                Expected = i;
                break;
            }
    }
    FUZZ_CHECK(S.Find(Sub, Case, Dir, Start) == Expected);
    FUZZ_CHECK(S.Contains(Sub, Case) == (S.Find(Sub, Case) != INDEX_NONE));
    FUZZ_CHECK(S.StartsWith(Sub, Case) == (M <= N && MatchesAt(0)));
    FUZZ_CHECK(S.EndsWith(Sub, Case) == (M <= N && MatchesAt(N - M)));

    if (!Sub.IsEmpty())
    {
        // Splitting on a delimiter and joining with it gives the text back.
        TArray<FString> Parts;
        // Empty parts are kept here, since the join needs them to restore neighbouring delimiters.
        S.ParseIntoArray(Parts, *Sub, false);
        if (Sub.GetStd().find(L'\0') == std::wstring::npos)
            FUZZ_CHECK(FString::Join(Parts, *Sub).Equals(S, ESearchCase::CaseSensitive));
        // Parts is reused, so the loop below also relies on the earlier results being cleared.
        S.ParseIntoArray(Parts, *Sub, true);
        for (const FString& Part : Parts)
            FUZZ_CHECK(!Part.IsEmpty());

        FString Left;
        FString Right;
        if (S.Split(Sub, &Left, &Right, Case))
            FUZZ_CHECK(Left.Len() + M + Right.Len() == N);
        // Case-sensitive, because ignoring case would rewrite matches in Sub's spelling.
        FUZZ_CHECK(S.Replace(*Sub, *Sub, ESearchCase::CaseSensitive).Equals(S, ESearchCase::CaseSensitive));
        (void)S.Replace(*Sub, TEXT("#"), Case);
    }
    return 0;
}
