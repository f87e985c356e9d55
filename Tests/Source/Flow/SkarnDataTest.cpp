// The game's data-table class holds the content's rows like the engine's: weapon rows from text found by name.
#include "Flow/SkarnData.h"
#include "Combat/TableWeapons.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

// Sets the row struct on a USkarnData table, fills it from two lines of text, then reads one row
// back and checks that an unlisted name gives null.
TEST(SkarnDataTest, WeaponRowsFromTextAreFoundByName)
{
    FTestWorld World;
    auto* Table = NewObject<USkarnData>();
    ASSERT_TRUE(Table->IsA(UDataTable::StaticClass()));
    ASSERT_TRUE(Table->SetRowStruct(FTable_Weapons::StaticStruct()));
    // The call returns a list, and it must be empty for both rows to count as read.
    ASSERT_EQ(Table
                  ->CreateTableFromText(TEXT("Axe (BaseDamage=12,BaseKnockback=300,CritChance=0.100000)\n"
                                             "Spear (BaseDamage=8,CritMultiplier=2.000000)"))
                  .Num(),
              0);
    const FTable_Weapons* Spear = Table->FindRow<FTable_Weapons>(FName(TEXT("Spear")), TEXT("SkarnDataTest"));
    ASSERT_NE(Spear, nullptr);
    EXPECT_EQ(Spear->BaseDamage, 8);
    // Spear's text leaves BaseKnockback out, so it stays 0 and does not pick up Axe's 300.
    EXPECT_EQ(Spear->BaseKnockback, 0);
    EXPECT_EQ(Spear->CritMultiplier, 2.f);
    EXPECT_EQ(Table->FindRow<FTable_Weapons>(FName(TEXT("Bow")), TEXT("SkarnDataTest")), nullptr);
}
