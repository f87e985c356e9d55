// Data tables: rows of one row struct by name, from C++ and from text through the property import; rows found as
// their struct or a base of it, and a missing row or another struct found as null with a warning; the rows'
// object references seen by the collector.
#include "Engine/DataTable.h"
#include "Engine/Engine.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

// Runs a data table through adding, finding, replacing, removing and importing rows, using two row
// structs and one struct that is no row. The derived row lets the tests tell a base of the table's
// struct, which may be used to read a row, from a struct derived from it, which may not. The
// fixture gives each test a rooted table of the base row and an emptied message log, so warnings
// count from zero. Text import depends on the Reflect functions, since it sets fields by the names
// registered there.
struct FTestDropRow : public FTableRowBase
{
    REFLECTED_STRUCT(FTestDropRow)
    int32 Count = 1;
    float Chance = 0.5f;
    FName Tag;
    // A raw pointer keeps nothing alive by itself; the collection test needs this field registered
    // in Reflect for the table's rows to hold the object.
    UObject* Prize = nullptr;
};

// Adds one field to the base row, so a table of the base struct has no room for it. No test sets
// Rarity, so reading 3 back shows that the whole derived row was stored.
struct FTestRareDropRow : public FTestDropRow
{
    REFLECTED_STRUCT(FTestRareDropRow)
    int32 Rarity = 3;
};

// Not a row: tables refuse it.
struct FTestNotARow
{
    REFLECTED_STRUCT(FTestNotARow)
    int32 Value = 0;
};

void FTestDropRow::Reflect(FStructBuilder& Struct)
{
    // SetRowStruct receives only a struct description, so this parent link is what can mark the
    // struct as a row; FTestNotARow registers none and is refused.
    Struct.Parent<FTableRowBase>()
        .Property(REFLECT_FIELD(Count))
        .Property(REFLECT_FIELD(Chance))
        .Property(REFLECT_FIELD(Tag))
        .Property(REFLECT_FIELD(Prize));
}
void FTestRareDropRow::Reflect(FStructBuilder& Struct)
{
    // Registers only the new field; Count, Chance, Tag and Prize come through the parent.
    Struct.Parent<FTestDropRow>().Property(REFLECT_FIELD(Rarity));
}
void FTestNotARow::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(Value));
}

namespace
{
// The world member is built before SetUp and destroyed after TearDown, so it exists for as long as
// the table is in use.
class DataTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Table = NewObject<UDataTable>();
        // The fixture's pointer is unknown to the collector, so without the root the table would
        // go at the first collection a test runs.
        Table->AddToRoot();
        ASSERT_TRUE(Table->SetRowStruct(FTestDropRow::StaticStruct()));
        // Cleared last, so nothing logged while setting up is counted as a test's warning.
        GEngine->ClearMessages();
    }
    void TearDown() override { Table->RemoveFromRoot(); }

    static FTestDropRow Drop(int32 Count, float Chance, const TCHAR* Tag)
    {
        FTestDropRow Row;
        Row.Count = Count;
        Row.Chance = Chance;
        Row.Tag = FName(Tag);
        return Row;
    }
    // Counts whatever is in the engine's log, not just messages from the table, so a test that
    // expects an exact number after earlier warnings has to clear the log first.
    static int32 Warnings() { return GEngine->GetMessageLog().Num(); }
    // An empty log gives an empty string, because Last() needs at least one element.
    static FString LastWarning() { return Warnings() ? GEngine->GetMessageLog().Last().Text : FString(); }

    FTestWorld World;
    UDataTable* Table = nullptr;
};
} // namespace

TEST_F(DataTableTest, RowsAddedInCodeAreFoundByName)
{
    EXPECT_TRUE(Table->AddRow(FName(TEXT("Seed")), Drop(3, 0.25f, TEXT("Common"))));
    EXPECT_TRUE(Table->AddRow(FName(TEXT("Axe")), Drop(1, 0.05f, TEXT("Weapon"))));
    FTestDropRow* Seed = Table->FindRow<FTestDropRow>(FName(TEXT("seed")), TEXT("names ignore case"));
    ASSERT_NE(Seed, nullptr);
    EXPECT_EQ(Seed->Count, 3);
    EXPECT_EQ(Seed->Chance, 0.25f);
    EXPECT_EQ(Seed->Tag, FName(TEXT("Common")));
    // The extra parentheses around the array are needed: the preprocessor would otherwise split
    // the macro's arguments at the comma inside the braces.
    EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{FName(TEXT("Seed")), FName(TEXT("Axe"))})) << "in the order added";

    // A row added again under its name is replaced in its place; the table holds its own copy.
    FTestDropRow Mine = Drop(7, 1.f, TEXT("Rare"));
    EXPECT_TRUE(Table->AddRow(FName(TEXT("Seed")), Mine));
    // Changed after adding, so a table that kept a reference to Mine would show 100 below instead
    // of 7.
    Mine.Count = 100;
    EXPECT_EQ(Table->FindRow<FTestDropRow>(FName(TEXT("Seed")), TEXT(""))->Count, 7);
    EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{FName(TEXT("Seed")), FName(TEXT("Axe"))}));

    EXPECT_TRUE(Table->RemoveRow(FName(TEXT("Seed"))));
    EXPECT_FALSE(Table->RemoveRow(FName(TEXT("Seed"))));
    EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{FName(TEXT("Axe"))}));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(DataTableTest, AMissingRowOrAnotherStructIsNullWithAWarning)
{
    Table->AddRow(FName(TEXT("Seed")), Drop(3, 0.25f, TEXT("Common")));
    // Find returns const void* so that lookups of different row types fit one table of cases; only
    // whether the result is null matters. Said is a piece of text the warning must contain.
    struct FCase
    {
        const char* What;
        std::function<const void*()> Find;
        const TCHAR* Said;
    };
    // The derived case is refused because Seed was stored as a FTestDropRow: handing it out as the
    // derived struct would let a caller read a Rarity that is not there. The warnings name structs
    // without their F prefix, hence TestRareDropRow.
    const FCase Cases[] = {
        {"a missing row", [&] { return Table->FindRow<FTestDropRow>(FName(TEXT("Gold")), TEXT("LootDropper")); },
         TEXT("Gold")},
        {"no name", [&] { return Table->FindRow<FTestDropRow>(NAME_None, TEXT("LootDropper")); }, TEXT("LootDropper")},
        {"a struct derived from the rows'",
         [&] { return Table->FindRow<FTestRareDropRow>(FName(TEXT("Seed")), TEXT("LootDropper")); },
         TEXT("TestRareDropRow")},
        {"a struct that is no row",
         [&] { return Table->FindRow<FTestNotARow>(FName(TEXT("Seed")), TEXT("LootDropper")); }, TEXT("TestNotARow")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        GEngine->ClearMessages();
        EXPECT_EQ(Case.Find(), nullptr);
        ASSERT_EQ(Warnings(), 1);
        EXPECT_TRUE(LastWarning().Contains(Case.Said)) << LastWarning().ToUtf8();
        EXPECT_TRUE(LastWarning().Contains(TEXT("LootDropper"))) << "the caller's context";
    }
    GEngine->ClearMessages();
    EXPECT_EQ(Table->FindRow<FTestDropRow>(FName(TEXT("Gold")), TEXT(""), false), nullptr);
    EXPECT_EQ(Warnings(), 0) << "a missing row may be asked for quietly";
    EXPECT_NE(Table->FindRow<FTableRowBase>(FName(TEXT("Seed")), TEXT("")), nullptr) << "a base of the rows' struct";

    // Left unrooted, which works because no collection runs before its last use.
    UDataTable* Empty = NewObject<UDataTable>();
    EXPECT_EQ(Empty->FindRow<FTestDropRow>(FName(TEXT("Seed")), TEXT("NoStruct")), nullptr);
    EXPECT_TRUE(LastWarning().Contains(TEXT("NoStruct")));
}

TEST_F(DataTableTest, OnlyRowStructsAreTakenAndRowsMustBeOfTheTablesStruct)
{
    Table->AddRow(FName(TEXT("Seed")), Drop(3, 0.25f, TEXT("Common")));
    EXPECT_FALSE(Table->SetRowStruct(FTestNotARow::StaticStruct()));
    EXPECT_FALSE(Table->SetRowStruct(nullptr));
    EXPECT_EQ(Table->GetRowStruct(), FTestDropRow::StaticStruct());
    EXPECT_EQ(Table->GetRowNames().Num(), 1) << "a refused struct changes nothing";

    EXPECT_FALSE(Table->AddRow(FName(TEXT("Odd")), FTestNotARow()));
    // None is refused as a row name even though the row itself is of the right struct.
    EXPECT_FALSE(Table->AddRow(NAME_None, Drop(1, 1.f, TEXT("None"))));
    EXPECT_EQ(Table->GetRowNames().Num(), 1);

    // A derived row is cut to the table's struct.
    FTestRareDropRow Rare;
    Rare.Count = 9;
    EXPECT_TRUE(Table->AddRow(FName(TEXT("Rare")), Rare));
    EXPECT_EQ(Table->FindRow<FTestDropRow>(FName(TEXT("Rare")), TEXT(""))->Count, 9);

    // Another struct empties the table: its rows are of the old one.
    ASSERT_TRUE(Table->SetRowStruct(FTestRareDropRow::StaticStruct()));
    EXPECT_EQ(Table->GetRowNames().Num(), 0);
    // The direction matters: a derived row can be cut down to the table's struct, but a base row
    // has no Rarity to fill in.
    EXPECT_FALSE(Table->AddRow(FName(TEXT("Plain")), Drop(1, 1.f, TEXT("Plain")))) << "a base is not enough";
    EXPECT_TRUE(Table->AddRow(FName(TEXT("Rare")), Rare));
    EXPECT_EQ(Table->FindRow<FTestRareDropRow>(FName(TEXT("Rare")), TEXT(""))->Rarity, 3);
}

TEST_F(DataTableTest, TextGivesOneRowALineThroughThePropertyImport)
{
    // Covers the accepted forms: a space or none before the parenthesis, spaces around the line,
    // both kinds of line ending, a blank line, and a last line without an ending. Four lines give
    // three rows, since the blank one is skipped, and empty parentheses give a row of defaults.
    const TArray<FString> Problems = Table->CreateTableFromText(TEXT("Seed (Count=3,Chance=0.250000,Tag=Common)\n"
                                                                     "\r\n"
                                                                     "  Axe(Tag=Weapon)  \r\n"
                                                                     "Nothing ()"));
    EXPECT_EQ(Problems.Num(), 0) << (Problems.Num() ? Problems[0].ToUtf8() : "");
    EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{FName(TEXT("Seed")), FName(TEXT("Axe")), FName(TEXT("Nothing"))}));
    const FTestDropRow* Axe = Table->FindRow<FTestDropRow>(FName(TEXT("Axe")), TEXT(""));
    ASSERT_NE(Axe, nullptr);
    EXPECT_EQ(Axe->Tag, FName(TEXT("Weapon")));
    EXPECT_EQ(Axe->Count, 1) << "fields not listed keep the struct's defaults";
    // An exact comparison works because 0.25 has an exact binary form.
    EXPECT_EQ(Table->FindRow<FTestDropRow>(FName(TEXT("Seed")), TEXT(""))->Chance, 0.25f);

    // The text replaces the rows.
    EXPECT_EQ(Table->CreateTableFromText(TEXT("Gold (Count=10)")).Num(), 0);
    EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{FName(TEXT("Gold"))}));
}

TEST_F(DataTableTest, TextWithABadLineChangesNothingAndSaysWhichLines)
{
    Table->AddRow(FName(TEXT("Seed")), Drop(3, 0.25f, TEXT("Common")));
    struct FCase
    {
        const TCHAR* Text;
        const TCHAR* Said;
    };
    const FCase Cases[] = {
        {TEXT("Gold (Count=10)\nAxe (Weight=3)"), TEXT("line 2")},
        {TEXT("Gold (Count=ten)"), TEXT("line 1")},
        {TEXT("Gold (Count=10"), TEXT("line 1")},
        {TEXT("Gold (Count=10) extra"), TEXT("line 1")},
        {TEXT("Gold"), TEXT("line 1")},
        {TEXT("(Count=10)"), TEXT("line 1")},
        {TEXT("None (Count=10)"), TEXT("line 1")},
        {TEXT("Gold (Count=1)\n\nGold (Count=2)"), TEXT("line 3")},
        {TEXT("Gold (Prize=NoSuchObject)"), TEXT("line 1")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.Text).ToUtf8());
        GEngine->ClearMessages();
        const TArray<FString> Problems = Table->CreateTableFromText(Case.Text);
        ASSERT_EQ(Problems.Num(), 1);
        EXPECT_TRUE(Problems[0].Contains(Case.Said)) << Problems[0].ToUtf8();
        EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{FName(TEXT("Seed"))}));
        EXPECT_EQ(Table->FindRow<FTestDropRow>(FName(TEXT("Seed")), TEXT(""))->Count, 3);
        EXPECT_EQ(Warnings(), 1) << "one warning for the text";
    }
    UDataTable* NoStruct = NewObject<UDataTable>();
    // Without a row struct there is nothing to import into, so the text gives one problem and no
    // rows.
    EXPECT_EQ(NoStruct->CreateTableFromText(TEXT("Gold (Count=10)")).Num(), 1);
    EXPECT_EQ(NoStruct->GetRowNames().Num(), 0);
}

TEST_F(DataTableTest, RowsKeepTheirObjectsAliveAndLoseThemWhenTheyAreKilled)
{
    // The name is what the text below uses to find this object.
    UObject* Prize = NewObject<UObject>(GetTransientPackage(), UObject::StaticClass(), FName(TEXT("GoldenSeed")));
    // Rows from text name objects as the property import does.
    ASSERT_EQ(Table->CreateTableFromText(TEXT("Gold (Prize=GoldenSeed)")).Num(), 0);
    const FWeakObjectPtr Watch(Prize);
    World.CollectGarbage();
    // The local Prize pointer does not count as a holder, so surviving the collection must be due
    // to the row.
    ASSERT_EQ(Watch.Get(), Prize) << "only a row holds it";
    EXPECT_EQ(Table->FindRow<FTestDropRow>(FName(TEXT("Gold")), TEXT(""))->Prize, Prize);

    Prize->MarkPendingKill();
    World.CollectGarbage();
    // The row itself stays; the collection clears only its pointer, so readers find null rather
    // than a freed object.
    EXPECT_EQ(Table->FindRow<FTestDropRow>(FName(TEXT("Gold")), TEXT(""))->Prize, nullptr);
    EXPECT_TRUE(Watch.IsStale());

    // A collected table lets its rows go with it (the sanitizer build watches their memory).
    Table->RemoveFromRoot();
    const FWeakObjectPtr TableWatch(Table);
    World.CollectGarbage();
    EXPECT_TRUE(TableWatch.IsStale());
    // TearDown unroots whatever Table points to, and the old table has just been collected, so a
    // new rooted one must take its place.
    Table = NewObject<UDataTable>();
    Table->AddToRoot();
}
