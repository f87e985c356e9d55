/*
 * Pins down FString and FCString at their edges: searching and slicing with positions near the
 * int32 limits, formatting, UTF-8 in both directions and number parsing. Most tests walk a table
 * of inputs and expected results, with a trace that names the failing case. Bad input has to give
 * a defined result: a clamped position or number, an empty string, the format marker or U+FFFD.
 * Printf and PrintfFrom read the same format language, but PrintfFrom draws its values from an
 * object, which lets a test see what types are asked for and in what order.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FStringSearchTest, StartPositionsOutsideTheStringStayInside)
{
    const FString S(TEXT("abcabc"));
    struct FCase
    {
        ESearchDir::Type Dir;
        int32 Start;
        int32 Expected;
    };
    // "abc" lies at 0 and 3. From the start, Start is the first position tried, so 1 finds 3, and
    // 4 leaves too few characters. From the end, Start is where the match must have ended: 6
    // allows the one at 3, 5 only the one at 0, and 2 has no room for three characters. INDEX_NONE
    // means the natural starting end in both directions, while other negative values clamp to 0.
    const FCase Cases[] = {
        {ESearchDir::FromStart, INDEX_NONE, 0},
        {ESearchDir::FromStart, 1, 3},
        {ESearchDir::FromStart, -5, 0},
        {ESearchDir::FromStart, INT_MIN, 0},
        {ESearchDir::FromStart, 4, INDEX_NONE},
        {ESearchDir::FromStart, 7, INDEX_NONE},
        {ESearchDir::FromStart, INT_MAX, INDEX_NONE}, // start plus length would wrap round
        {ESearchDir::FromEnd, INDEX_NONE, 3},
        {ESearchDir::FromEnd, 5, 0},
        {ESearchDir::FromEnd, 6, 3},
        {ESearchDir::FromEnd, 100, 3},
        {ESearchDir::FromEnd, INT_MAX, 3},
        {ESearchDir::FromEnd, 2, INDEX_NONE},
        {ESearchDir::FromEnd, -5, INDEX_NONE},
        {ESearchDir::FromEnd, INT_MIN, INDEX_NONE},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << (C.Dir == ESearchDir::FromStart ? "from start " : "from end ") << C.Start);
        EXPECT_EQ(S.Find(TEXT("ABC"), ESearchCase::IgnoreCase, C.Dir, C.Start), C.Expected);
    }
    // The empty string is found where the search begins, never past the end.
    EXPECT_EQ(S.Find(TEXT(""), ESearchCase::IgnoreCase, ESearchDir::FromStart, 2), 2);
    // The two directions differ here: forwards, a start past the end finds nothing, while
    // backwards it is clamped to the length, 6.
    EXPECT_EQ(S.Find(TEXT(""), ESearchCase::IgnoreCase, ESearchDir::FromStart, INT_MAX), INDEX_NONE);
    EXPECT_EQ(S.Find(TEXT(""), ESearchCase::IgnoreCase, ESearchDir::FromEnd, INT_MAX), 6);
}

TEST(FStringSliceTest, LargeCountsClampWithoutWrappingRound)
{
    const FString S(TEXT("Knight"));
    struct FCase
    {
        int32 Start;
        int32 Count;
        const TCHAR* Expected;
    };
    // Mid cuts the range from Start to Start + Count down to the string. {-3, 4} covers -3 up to
    // 1, of which only "K" exists, so a negative start uses up part of the count. For {2, INT_MAX}
    // the sum does not fit in int32 and must not turn negative.
    const FCase Cases[] = {
        {1, 3, TEXT("nig")},          {2, INT_MAX, TEXT("ight")}, {-3, 4, TEXT("K")}, {INT_MIN, INT_MAX, TEXT("")},
        {-1, INT_MIN, TEXT("")}, // the sum wraps round to a large count
        {INT_MAX, INT_MAX, TEXT("")}, {6, 1, TEXT("")},           {0, -1, TEXT("")},  {INT_MIN, -1, TEXT("")},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "Mid(" << C.Start << ", " << C.Count << ")");
        EXPECT_STREQ(*S.Mid(C.Start, C.Count), C.Expected);
    }
    // Chopping a negative count chops nothing; chopping more than there is leaves nothing.
    EXPECT_EQ(S.LeftChop(INT_MIN), S);
    EXPECT_EQ(S.RightChop(INT_MIN), S);
    EXPECT_EQ(S.LeftChop(INT_MAX), FString());
    EXPECT_EQ(S.RightChop(2), FString(TEXT("ight")));
    // A negative count takes nothing from the text, and a smaller count than the text's length
    // takes only its beginning.
    EXPECT_EQ(FString(-1, TEXT("abc")), FString());
    EXPECT_EQ(FString(2, TEXT("abc")), FString(TEXT("ab")));
}

TEST(FStringPrintfTest, WellFormedConversions)
{
    const TCHAR* Null = nullptr;
    EXPECT_STREQ(*FString::Printf(TEXT("%5.2f|%-5d|%05d|%+d|%x|%X|%o"), 3.14159, 42, 7, 3, 255, 255, 8),
                 TEXT(" 3.14|42   |00007|+3|ff|FF|10"));
    // The short sizes cut the value down as C does: 300 - 256 = 44 for one byte and 70000 - 65536
    // = 4464 for two.
    EXPECT_STREQ(*FString::Printf(TEXT("%llu %lld %ld %zu %hhd %hu"), 18446744073709551615ull, -9000000000ll, -5l,
                                  size_t(12), 300, 70000),
                 TEXT("18446744073709551615 -9000000000 -5 12 44 4464"));
    // Each star takes an int of its own ahead of the value, so the arguments pair up as width 4
    // with 1, width 4 with 2, and precision 1 with 2.25. The last is an exact tie, which rounds to
    // the even digit, 2.2.
    EXPECT_STREQ(*FString::Printf(TEXT("%*d|%-*d|%.*f"), 4, 1, 4, 2, 1, 2.25), TEXT("   1|2   |2.2"));
    // A null string prints as "(null)" and is not read.
    EXPECT_STREQ(
        *FString::Printf(TEXT("[%s][%ls][%.3s][%-4s][%s]"), TEXT("wide"), TEXT("l"), TEXT("abcdef"), TEXT("ab"), Null),
        TEXT("[wide][l][abc][ab  ][(null)]"));
    EXPECT_STREQ(*FString::Printf(TEXT("%c%3c%hc 100%%"), L'x', L'y', 'z'), TEXT("x  yz 100%"));
    EXPECT_STREQ(*FString::Printf(TEXT("%e %g %Lf"), 1500.0, 0.0001, 2.5L), TEXT("1.500000e+03 0.0001 2.500000"));
    EXPECT_STREQ(*FString::Printf(TEXT("%p"), static_cast<void*>(nullptr)), TEXT("(nil)"));
    // A long conversion needs no guessing at the buffer.
    EXPECT_EQ(FString::Printf(TEXT("%4000d"), 1).Len(), 4000);
    // 1e300 has 301 digits before the point; the point and six decimals make 308.
    EXPECT_EQ(FString::Printf(TEXT("%f"), 1e300).Len(), 308);
}

TEST(FStringPrintfTest, NarrowStringsAreUtf8)
{
    EXPECT_STREQ(*FString::Printf(TEXT("%hs!"), "caf\xc3\xa9"), TEXT("caf\u00e9!"));
    EXPECT_STREQ(*FString::Printf(TEXT("%hs"), "bad \xff byte"), TEXT("bad \ufffd byte"));
    // The é takes two bytes, so four bytes end in the middle of it, and the half that is left
    // becomes one U+FFFD.
    EXPECT_STREQ(*FString::Printf(TEXT("%.4hs|"), "caf\xc3\xa9"), TEXT("caf\ufffd|")); // precision counts bytes
}

TEST(FStringPrintfTest, MalformedFormatsStopAtOnceWithTheMarker)
{
    struct FCase
    {
        const TCHAR* Format;
        const TCHAR* Expected;
    };
    // Every format is given the one argument 7. Output made before the bad conversion stays, the
    // marker takes that conversion's place and the rest is dropped: "%d %y and more" gives "7 "
    // and the marker. A width of 5000 is refused although 4000 is accepted above, and a precision
    // with too many digits for an integer counts as malformed and does not wrap round.
    const FCase Cases[] = {
        {TEXT("abc %"), TEXT("abc <format error>")},
        {TEXT("%d%"), TEXT("7<format error>")},
        {TEXT("%d %y and more"), TEXT("7 <format error>")},
        {TEXT("%-08.3"), TEXT("<format error>")},
        {TEXT("%5000d"), TEXT("<format error>")},
        {TEXT("%.99999999999999999999f"), TEXT("<format error>")},
        {TEXT("%hf"), TEXT("<format error>")},
        {TEXT("%n"), TEXT("<format error>")},
        {TEXT("%1$d"), TEXT("<format error>")},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Format).ToUtf8());
        const FString Out = FString::Printf(C.Format, 7);
        EXPECT_STREQ(*Out, C.Expected);
        EXPECT_LT(Out.GetStd().capacity(), 256u); // nothing was grown to look for room
    }
    EXPECT_STREQ(FString::FormatErrorMarker, TEXT("<format error>"));
}

TEST(FStringPrintfTest, ArgumentsCanComeFromAnySource)
{
    // What the fuzzers use: every conversion asks the source for its value by type.
    struct FScripted : FString::FPrintfArgs
    {
        // Holds one word for each value asked for, in the order of the calls, so the test can
        // check the types as well as the text.
        TArray<FString> Asked;
        // The size is ignored, since -3 fits every signed size. The same value also serves as a
        // width when the format has a star.
        int64 NextSigned(EIntSize) override
        {
            Asked.Add(TEXT("signed"));
            return -3;
        }
        uint64 NextUnsigned(EIntSize) override
        {
            Asked.Add(TEXT("unsigned"));
            return 3;
        }
        // 0.5 and, below, 0.25 are exact in binary, so the expected digits do not hang on
        // rounding.
        double NextDouble() override
        {
            Asked.Add(TEXT("double"));
            return 0.5;
        }
        long double NextLongDouble() override
        {
            Asked.Add(TEXT("long double"));
            return 0.25L;
        }
        const TCHAR* NextWideString() override
        {
            Asked.Add(TEXT("wide"));
            return TEXT("w");
        }
        const ANSICHAR* NextNarrowString() override
        {
            Asked.Add(TEXT("narrow"));
            return "n";
        }
        const void* NextPointer() override
        {
            Asked.Add(TEXT("pointer"));
            return nullptr;
        }
    } Source;
    // "%*d" asks for two signed values, the width first. A width of -3 means left-aligned in three
    // columns, so the value -3 comes out as "-3" and one space.
    EXPECT_STREQ(*FString::PrintfFrom(TEXT("%d %u %.1f %.2Lf %s %hs %*d|"), Source), TEXT("-3 3 0.5 0.25 w n -3 |"));
    EXPECT_EQ(FString::Join(Source.Asked, TEXT(",")),
              FString(TEXT("signed,unsigned,double,long double,wide,narrow,signed,signed")));
}

TEST(FStringUtf8Test, MalformedSequencesBecomeOneReplacementEach)
{
    struct FCase
    {
        const char* Utf8;
        const TCHAR* Expected;
    };
    // The lead byte says how long a sequence should be, and the continuation bytes after it go
    // with it into a single replacement: the three bytes of the overlong slash give one U+FFFD.
    // 0xff and 0xfe cannot lead anything, so each gets its own. A character that cuts a sequence
    // short is not part of it and has to survive, as the x does.
    const FCase Cases[] = {
        {"caf\xc3\xa9", TEXT("caf\u00e9")},   {"\xf0\x9f\x97\xa1", TEXT("\U0001F5E1")},
        {"\xc0\x80", TEXT("\ufffd")},         // overlong NUL
        {"\xe0\x80\xaf", TEXT("\ufffd")},     // overlong slash
        {"\xed\xa0\x80", TEXT("\ufffd")},     // a surrogate
        {"\xf4\x90\x80\x80", TEXT("\ufffd")}, // past U+10FFFF
        {"\xf7\xbf\xbf\xbf", TEXT("\ufffd")}, // past U+10FFFF
        {"\x80x", TEXT("\ufffdx")},           // stray continuation
        {"\xff\xfe", TEXT("\ufffd\ufffd")},   // bytes UTF-8 never uses
        {"\xe2\x82", TEXT("\ufffd")},         // cut short at the end
        {"\xe2\x82x", TEXT("\ufffdx")},       // cut short by a character
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Utf8);
        EXPECT_STREQ(*FString::FromUtf8(C.Utf8), C.Expected);
    }
}

TEST(FStringUtf8Test, OutputIsAlwaysValidUtf8)
{
    // The values need a TCHAR of 32 bits. The closing 0 ends the string, which leaves five
    // characters and so five replacements of three bytes each.
    const TCHAR Chars[] = {static_cast<TCHAR>(0xD800),     static_cast<TCHAR>(0xDFFF), static_cast<TCHAR>(0x110000),
                           static_cast<TCHAR>(0x7FFFFFFF), static_cast<TCHAR>(-1),     0};
    // A surrogate or a value past Unicode has no UTF-8 form: each becomes U+FFFD.
    EXPECT_EQ(FString(Chars).ToUtf8(), "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    // The highest code point is still encoded, so the limit does not set in one value too early.
    EXPECT_EQ(FString(TEXT("\U0010FFFF")).ToUtf8(), "\xf4\x8f\xbf\xbf");
}

TEST(FCStringTest, NumbersOutsideInt32Clamp)
{
    struct FCase
    {
        const TCHAR* Text;
        int32 Expected;
    };
    // Parsing skips leading spaces and stops at the first character that is no digit; with no
    // digits at all the result is 0. INT_MIN itself fits and is not a clamped value. The longest
    // text is too large even for 64 bits, so clamping only after a plain 64-bit sum would not be
    // enough.
    const FCase Cases[] = {
        {TEXT("42abc"), 42},
        {TEXT("  -17"), -17},
        {TEXT("2147483647"), INT_MAX},
        {TEXT("2147483648"), INT_MAX},
        {TEXT("99999999999"), INT_MAX},
        {TEXT("-2147483648"), INT_MIN},
        {TEXT("-99999999999999999999999"), INT_MIN},
        {TEXT("x"), 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Text).ToUtf8());
        EXPECT_EQ(FCString::Atoi(C.Text), C.Expected);
    }
    EXPECT_EQ(FCString::Atoi(nullptr), 0);
}
