// Random character names: the names file's byte, line and token rules, the program-wide database, draws on
// scripted rand values, refills and reloads.
#include "Flow/CharacterNameComponent.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Support/LogReaders.h"
#include "Support/ScopedGameDir.h"
#include "UObject/ScriptClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace
{
using UNames = UCharacterNameComponent;

// The length comes from size(), not from a terminator, so a zero byte inside Text reaches the
// reader and the zero-byte cases test what they say.
TArray<uint8> Bytes(const std::string& Text)
{
    return TArray<uint8>(reinterpret_cast<const uint8*>(Text.data()), static_cast<int32>(Text.size()));
}

std::vector<std::string> Utf8(const TArray<FString>& Strings)
{
    std::vector<std::string> Out;
    for (const FString& S : Strings)
        Out.push_back(S.ToUtf8());
    return Out;
}

// The working database's list under (character, token type): "text", or "text*" for a unique entry.
std::vector<std::string> Entries(const UNames::FNameDatabase& Database, const TCHAR* Character, const TCHAR* Type)
{
    // A character or type that is absent gives an empty result, the same as a list that draws have
    // emptied. A test that must tell the two apart has to look at the map itself.
    std::vector<std::string> Out;
    const auto* Types = Database.Find(Character);
    const auto* Tokens = Types ? Types->Find(Type) : nullptr;
    if (Tokens)
        for (const FCharacterNameToken& Token : *Tokens)
            Out.push_back(Token.Text.ToUtf8() + (Token.Unique ? "*" : ""));
    return Out;
}

std::vector<std::string> Entries(const TCHAR* Character, const TCHAR* Type)
{
    // Reads the working database, the one that draws shrink; the pristine copy has to be passed to
    // the longer overload by hand.
    return Entries(UNames::GetNameDatabase(), Character, Type);
}

// Sums over all characters and types, so a test can show that no entry landed under a key it did
// not think to look up.
int32 CountEntries(const UNames::FNameDatabase& Database)
{
    int32 Count = 0;
    for (const auto& Character : Database)
        for (const auto& Type : Character.Value)
            Count += Type.Value.Num();
    return Count;
}

// The database and the rand script outlive a single test, so both are cleared before and after
// each one. Without that, a database left loaded by one test would stop the next from loading its
// own file.
class CharacterNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UNames::ResetCharacterNameDatabaseForTesting();
        FGameRand::ClearScript();
    }
    void TearDown() override
    {
        UNames::ResetCharacterNameDatabaseForTesting();
        FGameRand::ClearScript();
    }

    // Only the file changes here. A database that is already loaded keeps its entries until a
    // reload.
    void WriteNames(const std::string& Text) { Dir.Write("Config/CharacterNames", Text); }
    // Loads as the game does: constructing a component loads the file when nothing is loaded yet.
    void Load(const std::string& Text)
    {
        // Works only while nothing is loaded: a second call in the same test would write the file
        // but keep the old entries. A failed ASSERT leaves this helper alone, not the test that
        // called it.
        WriteNames(Text);
        NewObject<UCharacterNameComponent>();
        ASSERT_TRUE(UNames::IsDatabaseLoaded());
    }
    // Loads the text without a file, as the steps after the read do.
    static void LoadBytes(const std::string& Text) { UNames::LoadCharacterNameDatabaseFromBytes(Bytes(Text)); }

    // As a member it is built before SetUp and destroyed after TearDown, so the game directory is
    // in place for the whole test body.
    FScopedGameDir Dir;
};
} // namespace

// ---- The file

TEST(CharacterNameFileTest, LinesFollowTheByteAndLineRules)
{
    struct FCase
    {
        const char* What;
        std::string Bytes;
        std::vector<std::string> Lines;
    };
    const std::vector<FCase> Cases = {
        {"LF, CR LF and a lone CR each end a line", "a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"CR then CR LF: a lone CR and an empty line", "a\r\r\nb", {"a", "b"}},
        {"LF then CR: two line ends", "a\n\rb", {"a", "b"}},
        {"the last line needs no end", "a\nb", {"a", "b"}},
        {"empty lines are skipped", "\n\r\n\r\n\na\n\n", {"a"}},
        {"nothing is trimmed", " a \t\n\t", {" a \t", "\t"}},
        {"\"//\" makes a comment only as the first two characters",
         "//c\n //c\n\t//c\n/x\n///\n//",
         {" //c", "\t//c", "/x"}},
        {"every byte from 128 up reads as '?'",
         "n\xC3\xA9"
         "e\x80\xFF",
         {"n??e??"}},
        {"a UTF-8 byte-order mark reads as three '?', so a comment after it is a data line",
         "\xEF\xBB\xBF//c\n//d",
         {"??\?//c"}},
        {"a zero byte ends the text", std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {"a zero byte first leaves nothing", std::string("\0a", 2), {}},
        {"a UTF-16 file ends at its first zero byte", std::string("\xFF\xFE/\0/\0", 6), {"?\?/"}},
        {"an empty file has no lines", "", {}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        EXPECT_EQ(Utf8(UNames::ReadNameFileLines(Bytes(Case.Bytes))), Case.Lines);
    }
}

// Checks the scanner that splits a line into tokens: it skips to an opening quote, gathers
// characters while dropping the backslash of each escape, and stops at the first quote that is not
// escaped.
TEST(CharacterNameFileTest, QuotedTokensWithEscapes)
{
    struct FCase
    {
        const char* Source;
        // A negative start reads from the beginning, and one past the end finds nothing. To go on
        // to the next token, start one past the last closing quote: in "a" "b" the first token
        // closes at 2, so the next scan starts at 3. Starting at 2 would take the closing quote
        // for an opening one.
        int32 Start;
        bool bClosed;
        // Filled even when the closing quote is missing: what was gathered up to the end of the
        // line is handed back.
        const char* Token;
        // Index of the closing quote, or the length of the line when none was found. In x "tok" y
        // the quotes sit at 2 and 6, giving 6; the unclosed "abc is four characters long, giving
        // 4.
        int32 Position;
    };
    const FCase Cases[] = {
        {R"(x "tok" y)", 0, true, "tok", 6},
        {R"("a\"b")", 0, true, R"(a"b)", 5},
        {R"("a\\b")", 0, true, R"(a\b)", 5},
        {R"("a\qb")", 0, true, "aqb", 5},
        {R"("\\")", 0, true, R"(\)", 3},
        {R"("")", 0, true, "", 1},
        // Before the opening quote a backslash is just skipped.
        {R"(\"x")", 0, true, "x", 3},
        {R"("a" "b")", 3, true, "b", 6},
        {R"("a" "b")", -5, true, "a", 2},
        {"abc", 0, false, "", 3},
        {R"("abc)", 0, false, "abc", 4},
        {R"("abc\")", 0, false, R"(abc")", 6},
        // A backslash at the end of the line has nothing to escape and never reads past the line.
        {R"("abc\)", 0, false, "abc", 5},
        {R"("a" "b")", 99, false, "", 7},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(std::string(Case.Source) + " from " + std::to_string(Case.Start));
        // Both outputs start with values that no case expects, so a path that forgets to set one
        // of them fails the comparison.
        FString Token = TEXT("stale");
        int32 Position = -7;
        EXPECT_EQ(UNames::ExtractQuotedToken(FString::FromUtf8(Case.Source), Case.Start, TEXT('"'), TEXT('\\'),
                                             TEXT('"'), Token, Position),
                  Case.bClosed);
        EXPECT_EQ(Token.ToUtf8(), Case.Token);
        EXPECT_EQ(Position, Case.Position);
    }
}

TEST_F(CharacterNamesTest, BadLinesAddNothingAndTheGoodOnesAroundThemStillLoad)
{
    // A data line needs three closed tokens, and each of these falls short. In the line with First
    // Name\" the escaped quote stays in the second token, which then closes at the quote before
    // Hamm, so the last quote opens a third token that never closes. In "Porc "First Name" Hamm"
    // the tokens are 'Porc ' and ' Hamm', with no third.
    const std::vector<std::string> Bad = {
        "no quotes at all",
        R"("Porc")",
        R"("Porc" "First Name")",
        R"("Porc" "First Name" Hamm)",
        R"("Porc" "First Name" "Hamm)",
        R"("Porc" "First Name" "Hamm\")",
        R"("Porc" "First Name" "Hamm\)",
        R"("Porc" "First Name\" "Hamm")",
        R"("Porc "First Name" Hamm")",
        R"("Porc" "Hamm\" "Unique")",
        R"(" Porc" "First Name)",
    };
    std::string File = "\"Porc\" \"First Name\" \"Before\"\n";
    for (const std::string& Line : Bad)
    {
        SCOPED_TRACE(Line);
        FString Character, Type, Text, Flag;
        // Parsing each line alone names the culprit in the trace; the load further down only shows
        // that the file as a whole came out right.
        EXPECT_FALSE(UNames::ParseNameLine(FString::FromUtf8(Line), Character, Type, Text, Flag));
        File += Line + "\n";
    }
    // A good line after the bad ones shows that an unclosed quote ends with its own line and does
    // not swallow the text that follows.
    File += "\"Porc\" \"First Name\" \"After\"\n";
    Load(File);
    // The total covers other keys too, so a half-read entry under a name such as 'Porc ' would be
    // caught here and not by the lookup below.
    EXPECT_EQ(CountEntries(UNames::GetNameDatabase()), 2);
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("First Name")), ElementsAre("Before", "After"));
}

TEST_F(CharacterNamesTest, DataLinesFlagsAndEscapes)
{
    struct FCase
    {
        std::string Line;
        const char* Text;
        bool bUnique;
    };
    // Ends in a blank, so that a case can append its third token directly.
    const std::string Head = R"("Porc" "First Name" )";
    // The flag counts only as a whole quoted token equal to "Unique" apart from case. "Uniquely",
    // "Uniq" and " Unique" are therefore plain entries, and so is Unique without quotes, because
    // text outside quotes is skipped.
    const std::vector<FCase> Cases = {
        {Head + R"("Hamm")", "Hamm", false},
        {Head + R"("Hamm" "Unique")", "Hamm", true},
        {Head + R"("Hamm" "unique")", "Hamm", true},
        {Head + R"("Hamm" "UNIQUE")", "Hamm", true},
        {Head + R"("Hamm" "Uniquely")", "Hamm", false},
        {Head + R"("Hamm" "Uniq")", "Hamm", false},
        {Head + R"("Hamm" " Unique")", "Hamm", false},
        {Head + R"("Hamm" "")", "Hamm", false},
        {Head + R"("Hamm" Unique)", "Hamm", false},
        // The fourth token counts without its closing quote; escapes work in it too.
        {Head + R"("Hamm" "Unique)", "Hamm", true},
        {Head + R"("Hamm" "Unique\)", "Hamm", true},
        {Head + R"("Hamm" "Uniq\ue")", "Hamm", true},
        // Tokens after the fourth are ignored.
        {Head + R"("Hamm" "Never" "Unique")", "Hamm", false},
        // A nickname in quotes keeps them, and the flag after it is still read.
        {R"("Porc" "First Name" "\"Bacon\" Bristleback" "Unique")", R"("Bacon" Bristleback)", true},
        {R"(junk"Porc"junk"First Name""Hamm"junk)", "Hamm", false},
        {Head + R"("")", "", false},
        // Blanks before "//" make no comment.
        {"  //" + Head + R"("Hamm")", "Hamm", false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        // Each load replaces what the previous case left, which is why the total below stays at 1.
        // The CR LF matters for the flag without a closing quote: a CR left on the line would
        // become part of that token and it would no longer match.
        LoadBytes(Case.Line + "\r\n");
        EXPECT_THAT(Entries(TEXT("Porc"), TEXT("First Name")),
                    ElementsAre(std::string(Case.Text) + (Case.bUnique ? "*" : "")));
        EXPECT_EQ(CountEntries(UNames::GetNameDatabase()), 1);
    }
}

TEST_F(CharacterNamesTest, KeysMatchIgnoringCaseAndKeepTheirFirstSpelling)
{
    // The first two lines share one list although their keys differ in case, and the third adds a
    // type to the same character. The expected keys are the spellings met first: Porc and First
    // Name, not PORC or first name.
    LoadBytes("\"Porc\" \"First Name\" \"A\"\n"
              "\"PORC\" \"first name\" \"A\"\n"
              "\"porc\" \"Title\" \"the T\" \"unique\"\n"
              "\"Someone Else\" \"Nickname\" \"X\"\n");
    TArray<FString> Characters;
    UNames::GetNameDatabase().GetKeys(Characters);
    EXPECT_THAT(Utf8(Characters), ElementsAre("Porc", "Someone Else"));
    TArray<FString> Types;
    UNames::GetNameDatabase().Find(TEXT("Porc"))->GetKeys(Types);
    EXPECT_THAT(Utf8(Types), ElementsAre("First Name", "Title"));
    // Duplicates stay separate entries.
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("First Name")), ElementsAre("A", "A"));
    EXPECT_THAT(Entries(TEXT("Someone Else"), TEXT("Nickname")), ElementsAre("X"));
    // Straight after a load the working and pristine databases hold the same entries; only draws
    // make them differ.
    EXPECT_EQ(UNames::GetPristineNameDatabase(), UNames::GetNameDatabase());
}

// ---- Loading

TEST_F(CharacterNamesTest, ConstructionLoadsOnceAndTriesAgainUntilTheFileIsThere)
{
    // There is no file yet, so construction goes through without loading. Staying "not loaded" is
    // what lets the next construction try again.
    NewObject<UCharacterNameComponent>();
    EXPECT_FALSE(UNames::IsDatabaseLoaded());
    FString Text = TEXT("untouched");
    // A failed draw must leave the caller's text alone, so a caller may put a fallback there
    // beforehand.
    EXPECT_FALSE(UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_FirstName, Text));
    EXPECT_EQ(Text.ToUtf8(), "untouched");

    WriteNames("\"Porc\" \"First Name\" \"Hamm\"\n");
    NewObject<UCharacterNameComponent>();
    EXPECT_TRUE(UNames::IsDatabaseLoaded());
    // Loading does not count as a modification; the flag starts clear and is set by draws.
    EXPECT_FALSE(UNames::IsDatabaseModified());
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("First Name")), ElementsAre("Hamm"));

    // Once loaded, later constructions leave the database alone.
    WriteNames("\"Porc\" \"First Name\" \"Other\"\n");
    NewObject<UCharacterNameComponent>();
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("First Name")), ElementsAre("Hamm"));
}

TEST_F(CharacterNamesTest, TheDefaultObjectOfAScriptClassLoadsToo)
{
    WriteNames("\"ChicKing\" \"Title\" \"the Fowl\"\n");
    // No component is created by hand here. Building the script class is enough, because its
    // default object runs the native constructor.
    UClass* Script = FScriptClassBuilder(TEXT("BP_NamedEnemy"), UCharacterNameComponent::StaticClass()).Build();
    ASSERT_NE(Script, nullptr);
    EXPECT_TRUE(UNames::IsDatabaseLoaded());
    EXPECT_THAT(Entries(TEXT("ChicKing"), TEXT("Title")), ElementsAre("the Fowl"));
}

TEST_F(CharacterNamesTest, TheFileIsConfigCharacterNamesUnderTheGameDirectory)
{
    EXPECT_EQ(UNames::GetCharacterNameFilePath().ToUtf8(), Dir.Path().string() + "/Config/CharacterNames");
    // With an empty game directory the path becomes relative; a leading slash would point it at
    // the root of the file system instead.
    FPaths::SetGameDir(FString());
    EXPECT_EQ(UNames::GetCharacterNameFilePath().ToUtf8(), "Config/CharacterNames");
    // The directory goes back to the test's own before anything is written or loaded.
    FPaths::SetGameDir(FString::FromUtf8(Dir.Path().string()));
    // A directory of that name is no file.
    Dir.Write("Config/CharacterNames/inside", "\"Porc\" \"Title\" \"T\"\n");
    // CharacterNames exists now, but as a directory, so the load has to fail just as it does when
    // nothing is there.
    NewObject<UCharacterNameComponent>();
    EXPECT_FALSE(UNames::IsDatabaseLoaded());
}

// ---- Draws

TEST_F(CharacterNamesTest, ATokenDrawTakesRandModuloTheCountAndRemovesUniqueEntries)
{
    LoadBytes("\"Porc\" \"Last Name\" \"A\" \"Unique\"\n"
              "\"Porc\" \"Last Name\" \"B\"\n"
              "\"Porc\" \"Last Name\" \"C\"\n");
    // Each successful token draw takes one value: 4 % 3 = 1 gives B, 0 % 3 = 0 gives A, and with A
    // gone 3 % 2 = 1 gives C. The fourth value is there to be left over.
    FScopedRandScript Rand({4, 0, 3, 1});
    FString Text;
    ASSERT_TRUE(UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_LastName, Text));
    EXPECT_EQ(Text.ToUtf8(), "B"); // 4 % 3
    // Set although B is repeatable and the list is unchanged: a successful draw marks the database
    // as modified whether or not it removed anything.
    EXPECT_TRUE(UNames::IsDatabaseModified());
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("Last Name")), ElementsAre("A*", "B", "C"));
    ASSERT_TRUE(UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_LastName, Text));
    EXPECT_EQ(Text.ToUtf8(), "A");
    // The later entries move down.
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("Last Name")), ElementsAre("B", "C"));
    ASSERT_TRUE(UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_LastName, Text));
    EXPECT_EQ(Text.ToUtf8(), "C"); // 3 % 2
    EXPECT_EQ(FGameRand::ScriptRemaining(), 1);
    // The pristine copy is untouched by draws.
    EXPECT_THAT(Entries(UNames::GetPristineNameDatabase(), TEXT("Porc"), TEXT("Last Name")),
                ElementsAre("A*", "B", "C"));
}

TEST_F(CharacterNamesTest, DrawsForWhatTheFileDoesNotNameFailWithoutDrawing)
{
    // The first line is used up by the draw below. The other two put real entries under the name
    // "Invalid", once as a character and once as a token type, so that out-of-range enum values
    // have something to find.
    LoadBytes("\"Porc\" \"Title\" \"the Once\" \"Unique\"\n"
              "\"Invalid\" \"Title\" \"Nobody\"\n"
              "\"Thugget\" \"Invalid\" \"Nothing\"\n");
    FString Text;
    {
        // The inner scope ends this script before the cases below set up their own.
        FScopedRandScript Rand({0});
        ASSERT_TRUE(UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_Title, Text));
    }
    struct FCase
    {
        const char* What;
        ECharacterName Character;
        ETokenType Type;
    };
    // For CN_MAX and 77 the character lookup succeeds, since the file has an "Invalid" character;
    // the draw fails one step later because that character has only a Title.
    const FCase Cases[] = {
        {"a token type the character lacks", ECharacterName::CN_Porc, ETokenType::TT_FirstName},
        {"a character the file lacks", ECharacterName::CN_ChicKing, ETokenType::TT_Title},
        {"a list used up", ECharacterName::CN_Porc, ETokenType::TT_Title},
        {"the character bound, of a type that it lacks", ECharacterName::CN_MAX, ETokenType::TT_FullName},
        {"a value past the bound", static_cast<ECharacterName>(77), ETokenType::TT_FullName},
        {"the token type bound, for a character that lacks it", ECharacterName::CN_Porc, ETokenType::TT_MAX},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        FScopedRandScript Rand({0});
        Text = TEXT("untouched");
        EXPECT_FALSE(UNames::GetRandomCharacterNameToken(Case.Character, Case.Type, Text));
        EXPECT_EQ(Text.ToUtf8(), "untouched");
        // The one scripted value is still there. If a failing draw took a value, later draws with
        // the same seed would give other names.
        EXPECT_EQ(FGameRand::ScriptRemaining(), 1);
    }
    // The bounds and every other value go by the name "Invalid", which a file may use like any other.
    EXPECT_TRUE(UNames::GetRandomCharacterNameToken(static_cast<ECharacterName>(200), ETokenType::TT_Title, Text));
    // No script is active for these two draws. None is needed, since any value modulo a list of
    // one entry gives index 0.
    EXPECT_EQ(Text.ToUtf8(), "Nobody");
    EXPECT_TRUE(UNames::GetRandomCharacterNameToken(ECharacterName::CN_Thugget, static_cast<ETokenType>(9), Text));
    EXPECT_EQ(Text.ToUtf8(), "Nothing");
}

TEST_F(CharacterNamesTest, TheEnumsMapToTheNamesOfTheFile)
{
    // Listed in enum order, with "Invalid" in the slot of the bound itself, which is why both
    // loops include MAX. A new or moved enum value needs the same change here, and its name has to
    // match the key used in the names file.
    const char* Characters[] = {"Thugget", "Ranged Thugget", "Porc", "Filet Mignonitaur", "ChicKing", "Invalid"};
    for (int32 i = 0; i <= static_cast<int32>(ECharacterName::CN_MAX); ++i)
        EXPECT_EQ(UNames::CharacterToString(static_cast<ECharacterName>(i)).ToUtf8(), Characters[i]);
    const char* Types[] = {"Full Name", "First Name", "Last Name", "Title", "Invalid"};
    for (int32 i = 0; i <= static_cast<int32>(ETokenType::TT_MAX); ++i)
        EXPECT_EQ(UNames::TokenTypeToString(static_cast<ETokenType>(i)).ToUtf8(), Types[i]);
}

TEST_F(CharacterNamesTest, FullNamesTakeTheRouteThatTheRandValuesPick)
{
    struct FCase
    {
        // A name takes up to two rounds, each made of a value whose parity picks the preferred
        // kind and a value that picks the entry. A preferred kind with no entries falls back to
        // the other kind without a new parity value.
        const char* What;
        const char* Types; // the token types the file holds, one letter each: Full, first Name, Last, Title
        // Parity and entry values in the order they are used. With {1, 0, 1, 0} on "NL": 1 is odd,
        // so a first name; 0 picks it; 1 is odd, so a title, but there are none and the last names
        // are taken; 0 picks one.
        TArray<int32> Script;
        bool bMade;
        const char* Name;
        // Values used up, counting parity values but not lookups in empty lists. "N" uses 3:
        // parity, the first name, and the second parity, after which neither kind of second part
        // exists.
        int32 Draws;
    };
    const FCase Cases[] = {
        {"even: a full name is the whole name", "FNLT", {0, 0}, true, "Full", 2},
        {"even without full names: a first name, then even: a last name", "NLT", {0, 0, 0, 0}, true, "First Last", 4},
        {"odd: a first name, then odd: a title", "FNLT", {1, 0, 1, 0}, true, "First Title", 4},
        {"odd without first names: a full name", "FLT", {1, 0}, true, "Full", 2},
        {"even for the second part without last names: a title", "NT", {1, 0, 0, 0}, true, "First Title", 4},
        {"odd for the second part without titles: a last name", "NL", {1, 0, 1, 0}, true, "First Last", 4},
        {"no full or first names: nothing made, the name left alone", "LT", {0}, false, "untouched", 1},
        {"a first name alone: nothing made, the name holds the first name", "N", {1, 0, 0}, false, "First", 3},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        std::string File;
        const std::string Kinds = Case.Types;
        if (Kinds.find('F') != std::string::npos)
            File += "\"Porc\" \"Full Name\" \"Full\"\n";
        if (Kinds.find('N') != std::string::npos)
            File += "\"Porc\" \"First Name\" \"First\"\n";
        if (Kinds.find('L') != std::string::npos)
            File += "\"Porc\" \"Last Name\" \"Last\"\n";
        if (Kinds.find('T') != std::string::npos)
            File += "\"Porc\" \"Title\" \"Title\"\n";
        LoadBytes(File);
        // A copy, because the case is const and the extra value must follow the ones the route is
        // expected to use.
        TArray<int32> Script = Case.Script;
        Script.Add(12345); // must be left
        FScopedRandScript Rand(Script);
        FString Name = TEXT("untouched");
        EXPECT_EQ(UNames::GetRandomCharacterName(ECharacterName::CN_Porc, Name), Case.bMade);
        EXPECT_EQ(Name.ToUtf8(), Case.Name);
        // Script.Num() includes the extra value, so a correct route leaves at least one; taking a
        // value too many or too few changes the result.
        EXPECT_EQ(FGameRand::ScriptRemaining(), Script.Num() - Case.Draws);
    }
}

TEST_F(CharacterNamesTest, AFailedNameStillUsesUpAUniqueFirstNameUntilTheRefill)
{
    // With first names only, no second part can ever be found, so each call fails after it has
    // already drawn and removed a unique first name.
    LoadBytes("\"Porc\" \"First Name\" \"Hamm\" \"Unique\"\n"
              "\"Porc\" \"First Name\" \"Trotter\" \"Unique\"\n"
              "\"Porc\" \"First Name\" \"Bristle\" \"Unique\"\n");
    // Any seed will do: three draws from three unique entries give each of them once, and the
    // check below ignores their order.
    FGameRand::Seed(7);
    std::vector<std::string> Drawn;
    for (int32 i = 0; i < 3; ++i)
    {
        FString Name;
        EXPECT_FALSE(UNames::GetRandomCharacterName(ECharacterName::CN_Porc, Name));
        Drawn.push_back(Name.ToUtf8());
    }
    EXPECT_THAT(Drawn, ::testing::UnorderedElementsAre("Hamm", "Trotter", "Bristle"));
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("First Name")), IsEmpty());
    // With the list empty there is no first part either, so unlike the three calls before, this
    // one must not write to Name at all.
    FString Name = TEXT("untouched");
    EXPECT_FALSE(UNames::GetRandomCharacterName(ECharacterName::CN_Porc, Name));
    EXPECT_EQ(Name.ToUtf8(), "untouched");

    UNames::RefillCharacterNameDatabase();
    EXPECT_FALSE(UNames::IsDatabaseModified());
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("First Name")), ElementsAre("Hamm*", "Trotter*", "Bristle*"));
}

TEST_F(CharacterNamesTest, ARefillPutsBackWhatWasDrawnAndNothingElse)
{
    // Before any load there is nothing to put back.
    UNames::RefillCharacterNameDatabase();
    EXPECT_FALSE(UNames::IsDatabaseLoaded());

    LoadBytes("\"Porc\" \"Full Name\" \"Sir Oinksalot\" \"Unique\"\n"
              "\"Porc\" \"Title\" \"the Crackling\"\n");
    // Taken by value on purpose. A reference would follow the working database through the draws,
    // and the comparisons would hold whatever a refill did.
    const UNames::FNameDatabase AfterLoad = UNames::GetNameDatabase();
    UNames::RefillCharacterNameDatabase();
    EXPECT_EQ(UNames::GetNameDatabase(), AfterLoad);
    EXPECT_FALSE(UNames::IsDatabaseModified());

    FString Text;
    {
        // Two values for two draws from lists of one entry: the unique full name goes, the
        // repeatable title stays.
        FScopedRandScript Rand({0, 0});
        ASSERT_TRUE(UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_FullName, Text));
        ASSERT_TRUE(UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_Title, Text));
    }
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("Full Name")), IsEmpty());
    UNames::RefillCharacterNameDatabase();
    EXPECT_EQ(UNames::GetNameDatabase(), AfterLoad);
    EXPECT_FALSE(UNames::IsDatabaseModified());
}

namespace
{
// The draws as plain arrays do them: rand() modulo the count, and a drawn unique entry erased so that the later ones
// move down. The database must give the same names for the same rand values.
class FArrayNamesOracle
{
public:
    struct FEntry
    {
        std::string Text;
        bool bUnique;
    };
    // Returns the live list and creates an empty one on first use. The test fills it through this
    // before the draws and reads what is left through it afterwards.
    std::vector<FEntry>& List(const std::string& Type) { return Lists[Type]; }
    // Has to be called after the lists are filled and before the first draw; Refill restores
    // exactly what was held at that moment.
    void SaveAsPristine() { Pristine = Lists; }
    void Refill() { Lists = Pristine; }

    // The empty check comes before Rand(), so a failed draw uses no value. Swapping the two would
    // shift every later value, and the comparison with the database would break from there on.
    bool Draw(const std::string& Type, std::string& Out)
    {
        std::vector<FEntry>& Entries = Lists[Type];
        if (Entries.empty())
            return false;
        const size_t Index = static_cast<size_t>(FGameRand::Rand()) % Entries.size();
        // The text is copied before the erase, which moves other entries into this place or leaves
        // the index past the end.
        Out = Entries[Index].Text;
        if (Entries[Index].bUnique)
            Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(Index));
        return true;
    }
    // Mirrors the two rounds of a full draw: a whole name ends it at once, while a first name
    // needs a second part to succeed.
    bool DrawName(std::string& Name)
    {
        const bool bFullNameFirst = FGameRand::Rand() % 2 == 0;
        std::string Part;
        bool bFullName = false;
        if (Draw(bFullNameFirst ? "Full Name" : "First Name", Part))
            bFullName = bFullNameFirst;
        else if (Draw(bFullNameFirst ? "First Name" : "Full Name", Part))
            bFullName = !bFullNameFirst;
        else
            return false;
        // Written before the second part is tried, so a failure there still leaves the first name
        // in Name. The database does the same and the test compares that text too.
        Name = Part;
        if (bFullName)
            return true;
        // Drawn only once a first name is in hand. Taking it on the full-name route as well would
        // put the rand sequence out of step.
        const bool bLastNameFirst = FGameRand::Rand() % 2 == 0;
        std::string Second;
        // The second Draw runs only if the first failed, so at most one entry is used up here.
        if (Draw(bLastNameFirst ? "Last Name" : "Title", Second) ||
            Draw(bLastNameFirst ? "Title" : "Last Name", Second))
        {
            Name = Part + " " + Second;
            return true;
        }
        return false;
    }

private:
    std::map<std::string, std::vector<FEntry>> Lists, Pristine;
};
} // namespace

TEST_F(CharacterNamesTest, ALongRunOfDrawsGivesTheNamesThatErasingFromArraysGave)
{
    // Long lists of every kind, most entries unique, some repeatable, some texts twice; the titles all unique.
    const char* Types[] = {"Full Name", "First Name", "Last Name", "Title"};
    // Matched by index to Types: 700 full names, 3000 first names, 2500 last names and 40 titles.
    const int32 Sizes[] = {700, 3000, 2500, 40};
    FArrayNamesOracle Oracle;
    std::string File;
    for (int32 t = 0; t < 4; ++t)
        for (int32 i = 0; i < Sizes[t]; ++i)
        {
            // Numbers start again after 996, so only the first and last names contain doubled
            // texts: entries 0 and 997 of the first names both read "Fi0".
            const std::string Text = std::string(Types[t]).substr(0, 2) + std::to_string(i % 997);
            // Outside the titles, every fifth entry is repeatable. Those lists therefore never run
            // dry, while the titles (index 3) can.
            const bool bUnique = t == 3 || i % 5 != 0;
            File += "\"Porc\" \"" + std::string(Types[t]) + "\" \"" + Text + "\"" + (bUnique ? " \"Unique\"\n" : "\n");
            Oracle.List(Types[t]).push_back({Text, bUnique});
        }
    // Must precede the draws of the first run, since that run refills from this copy.
    Oracle.SaveAsPristine();
    LoadBytes(File);

    // Whole names and single parts, with a refill part way: enough draws to use up the unique titles and most of
    // the full names, so both routes and every fallback are taken.
    auto Run = [&](auto&& Name, auto&& Part, auto&& Refill)
    {
        std::vector<std::string> Told;
        // Both runs start from the same seed, so they see the same values as long as they call
        // Rand() equally often. One extra call in the database would show up as names that differ
        // from that point on.
        FGameRand::Seed(2024);
        for (int32 Round = 0; Round < 12000; ++Round)
        {
            if (Round == 7000)
                Refill();
            // Fresh in each round, so text from an earlier round cannot pass for the result of a
            // failed one.
            std::string Text;
            // Every third round draws a single part. As 3 and 4 share no factor, Round % 4 still
            // reaches each type: rounds 2, 5, 8 and 11 ask for types 2, 1, 0 and 3.
            const bool bMade = Round % 3 == 2 ? Part(Types[Round % 4], Text) : Name(Text);
            // A failed round records its text as well, so a lone first name left behind by a
            // failure is compared, not just the failure.
            Told.push_back(bMade ? Text : "(none: " + Text + ")");
        }
        return Told;
    };
    const std::vector<std::string> Expected =
        Run([&](std::string& Out) { return Oracle.DrawName(Out); },
            [&](const char* Type, std::string& Out) { return Oracle.Draw(Type, Out); }, [&] { Oracle.Refill(); });
    const ETokenType TypeOf[] = {ETokenType::TT_FullName, ETokenType::TT_FirstName, ETokenType::TT_LastName,
                                 ETokenType::TT_Title};
    const std::vector<std::string> Drawn = Run(
        [&](std::string& Out)
        {
            FString Name;
            const bool bMade = UNames::GetRandomCharacterName(ECharacterName::CN_Porc, Name);
            Out = Name.ToUtf8();
            return bMade;
        },
        [&](const char* Type, std::string& Out)
        {
            FString Text;
            // Compares by content through std::string; the result is the position in Types, which
            // TypeOf matches entry by entry.
            const int32 t = static_cast<int32>(std::find(std::begin(Types), std::end(Types), std::string(Type)) -
                                               std::begin(Types));
            const bool bMade = UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, TypeOf[t], Text);
            Out = Text.ToUtf8();
            return bMade;
        },
        [] { UNames::RefillCharacterNameDatabase(); });
    ASSERT_EQ(Drawn.size(), Expected.size());
    for (size_t i = 0; i < Drawn.size(); ++i)
        ASSERT_EQ(Drawn[i], Expected[i]) << "draw " << i;
    // What is left is what the arrays kept, in their order.
    for (int32 t = 0; t < 4; ++t)
    {
        std::vector<std::string> Left;
        for (const FArrayNamesOracle::FEntry& Entry : Oracle.List(Types[t]))
            Left.push_back(Entry.Text + (Entry.bUnique ? "*" : ""));
        // Kept in a variable because *Type points into it, and Entries needs that text during the
        // lookup.
        const FString Type = FString::FromUtf8(Types[t]);
        EXPECT_EQ(Entries(TEXT("Porc"), *Type), Left) << Types[t];
    }
    // Guards the test itself: unless some draw failed with nothing at all, the run never reached
    // an empty list and its agreement would prove less.
    EXPECT_TRUE(std::find(Expected.begin(), Expected.end(), "(none: )") != Expected.end()) << "a list ran dry";
}

// ---- Reloading

TEST_F(CharacterNamesTest, AReloadStartsFromTheFileAlone)
{
    Load("\"Porc\" \"First Name\" \"Hamm\" \"Unique\"\n"
         "\"Porc\" \"First Name\" \"Trotter\"\n");
    FString Text;
    {
        // Index 0 is the unique Hamm, so the working list and the file differ before the reload.
        FScopedRandScript Rand({0});
        ASSERT_TRUE(UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_FirstName, Text));
    }
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("First Name")), ElementsAre("Trotter"));

    // Every entry once, the drawn unique one back: no doubles to skew the draws.
    UNames::ReloadCharacterNameDatabaseFromFile();
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("First Name")), ElementsAre("Hamm*", "Trotter"));
    EXPECT_EQ(UNames::GetPristineNameDatabase(), UNames::GetNameDatabase());
    EXPECT_FALSE(UNames::IsDatabaseModified());
    // A second reload with no draws in between would double the counts if loading added to the old
    // entries instead of replacing them. Both databases are counted, as either could grow.
    UNames::ReloadCharacterNameDatabaseFromFile();
    EXPECT_EQ(CountEntries(UNames::GetNameDatabase()), 2);
    EXPECT_EQ(CountEntries(UNames::GetPristineNameDatabase()), 2);

    // A changed file replaces the old entries.
    WriteNames("\"ChicKing\" \"Title\" \"the Fowl\"\n");
    UNames::ReloadCharacterNameDatabaseFromFile();
    EXPECT_EQ(CountEntries(UNames::GetNameDatabase()), 1);
    EXPECT_THAT(Entries(TEXT("ChicKing"), TEXT("Title")), ElementsAre("the Fowl"));
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("First Name")), IsEmpty());
}

TEST_F(CharacterNamesTest, AReloadWithoutTheFileLeavesEverythingAsItWas)
{
    Load("\"Porc\" \"First Name\" \"Hamm\" \"Unique\"\n"
         "\"Porc\" \"First Name\" \"Trotter\"\n");
    FString Text;
    {
        FScopedRandScript Rand({0});
        ASSERT_TRUE(UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_FirstName, Text));
    }
    // The draw above comes first so that there is a changed state to keep: one entry gone and the
    // modified flag set.
    Dir.Remove("Config/CharacterNames");
    UNames::ReloadCharacterNameDatabaseFromFile();
    EXPECT_TRUE(UNames::IsDatabaseLoaded());
    // A reload that finds no file does not act as a refill either: the drawn entry stays out of
    // the working database, and the pristine copy still holds it.
    EXPECT_TRUE(UNames::IsDatabaseModified());
    EXPECT_THAT(Entries(TEXT("Porc"), TEXT("First Name")), ElementsAre("Trotter"));
    EXPECT_THAT(Entries(UNames::GetPristineNameDatabase(), TEXT("Porc"), TEXT("First Name")),
                ElementsAre("Hamm*", "Trotter"));
    // Never loaded and no file: still not loaded.
    UNames::ResetCharacterNameDatabaseForTesting();
    UNames::ReloadCharacterNameDatabaseFromFile();
    EXPECT_FALSE(UNames::IsDatabaseLoaded());
}

// ---- What scripts see

TEST_F(CharacterNamesTest, ScriptsCallTheFourStaticFunctions)
{
    // Names, parameter order and flags are what scripts bind to, so renaming a function or
    // parameter in C++ has to show up here.
    UClass* Class = UCharacterNameComponent::StaticClass();
    struct FCase
    {
        const TCHAR* Name;
        // Parameter names in the order of the signature, with the return value listed last as a
        // parameter of its own.
        std::vector<std::string> Parameters;
    };
    const FCase Cases[] = {
        {TEXT("GetRandomCharacterName"), {"Character", "Name", "ReturnValue"}},
        {TEXT("GetRandomCharacterNameToken"), {"Character", "TokenType", "TokenText", "ReturnValue"}},
        {TEXT("RefillCharacterNameDatabase"), {}},
        {TEXT("ReloadCharacterNameDatabaseFromFile"), {}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.Name).ToUtf8());
        UFunction* Function = Class->FindFunctionByName(FName(Case.Name), false);
        ASSERT_NE(Function, nullptr);
        EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Static));
        EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable));
        // Draws, refills and reloads change the shared database, so none of the four may be marked
        // pure.
        EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_Event | FUNC_BlueprintEvent | FUNC_BlueprintPure));
        std::vector<std::string> Parameters;
        for (const FProperty* Parameter : Function->GetParameters())
            Parameters.push_back(Parameter->GetName().ToUtf8());
        EXPECT_EQ(Parameters, Case.Parameters);
    }
    EXPECT_TRUE(Class->GetOwnNativeEvents().IsEmpty());

    Load("\"Filet Mignonitaur\" \"Title\" \"the Well Done\"\n");
    UCharacterNameComponent* Component = NewObject<UCharacterNameComponent>();
    EXPECT_FALSE(Component->PrimaryComponentTick.bCanEverTick);
    FScopedRandScript Rand({0});
    // Starts false, so the true expected below can only come from the call. The ASSERT tells
    // whether the function was found and called; bDrawn tells what it returned.
    bool bDrawn = false;
    FString Text;
    ASSERT_TRUE(CallFunctionByNameWithResult(Component, FName(TEXT("GetRandomCharacterNameToken")), bDrawn,
                                             ECharacterName::CN_FiletMignonitaur, ETokenType::TT_Title, Text));
    EXPECT_TRUE(bDrawn);
    EXPECT_EQ(Text.ToUtf8(), "the Well Done");
}

// ---- The shipped file

TEST(ShippedCharacterNamesTest, NamesEveryCharacterWithEveryKindOfEntry)
{
    // This test has no fixture, so it clears the database itself. Otherwise entries loaded earlier
    // would keep the constructor from reading the shipped file.
    UNames::ResetCharacterNameDatabaseForTesting();
    FPaths::SetGameDir(FString::FromUtf8(SKARN_SOURCE_DIR));
    TArray<uint8> File;
    // The raw bytes are read separately to count the data lines; the component then loads the same
    // path on its own.
    ASSERT_TRUE(FFileHelper::LoadFileToArray(File, *UNames::GetCharacterNameFilePath()));
    NewObject<UCharacterNameComponent>();
    ASSERT_TRUE(UNames::IsDatabaseLoaded());
    const UNames::FNameDatabase& Database = UNames::GetNameDatabase();

    // Every data line adds an entry, under a character and a token type that draws look up.
    EXPECT_EQ(CountEntries(Database), UNames::ReadNameFileLines(File).Num());
    // Together with the lookup of each name below, the exact count rules out extra keys: a
    // misspelled character in the file would make one too many.
    EXPECT_EQ(Database.Num(), static_cast<int32>(ECharacterName::CN_MAX));
    int32 Unique = 0, Repeatable = 0, Quoted = 0;
    for (int32 c = 0; c < static_cast<int32>(ECharacterName::CN_MAX); ++c)
    {
        const FString Character = UNames::CharacterToString(static_cast<ECharacterName>(c));
        SCOPED_TRACE(Character.ToUtf8());
        const auto* Types = Database.Find(Character);
        ASSERT_NE(Types, nullptr);
        // The same reasoning for token types: four are expected and each is looked up, so a
        // misspelled type fails here.
        EXPECT_EQ(Types->Num(), static_cast<int32>(ETokenType::TT_MAX));
        for (int32 t = 0; t < static_cast<int32>(ETokenType::TT_MAX); ++t)
        {
            const auto* Tokens = Types->Find(UNames::TokenTypeToString(static_cast<ETokenType>(t)));
            ASSERT_NE(Tokens, nullptr);
            EXPECT_GT(Tokens->Num(), 0);
            for (const FCharacterNameToken& Token : *Tokens)
            {
                EXPECT_FALSE(Token.Text.IsEmpty());
                (Token.Unique ? Unique : Repeatable) += 1;
                Quoted += Token.Text.Contains(TEXT("\"")) ? 1 : 0;
            }
        }
        FString Name;
        // Comes after this character's lists have been walked, because the draw may remove an
        // entry from them.
        EXPECT_TRUE(UNames::GetRandomCharacterName(static_cast<ECharacterName>(c), Name));
    }
    // The totals show that the shipped file uses unique entries, repeatable ones and escaped
    // quotes, so each of those paths is exercised on real data.
    EXPECT_GT(Unique, 0);
    EXPECT_GT(Repeatable, 0);
    EXPECT_GT(Quoted, 0);
    UNames::ResetCharacterNameDatabaseForTesting();
}
