// The game's package against the table of the types its content expects (Tests/Data/GameTypes.tsv).
#include "Skarnhold.h"
#include "Support/Game/GameTypeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
// Every type of the game is built: every row must be registered.
constexpr bool bEveryTypeLanded = true;

using FRow = FGameTypeRow;

std::vector<FRow> LoadRows()
{
    return LoadGameTypeTable();
}

std::string Utf8(const FString& S)
{
    return S.ToUtf8();
}

// Joins the enumerator names in index order with commas and no trailing one, so A, B and C give
// "A,B,C". The result is compared as text with the row's Detail, so a renamed, added or reordered
// enumerator fails the test.
std::string EnumeratorList(const UEnum* Enum)
{
    std::string Out;
    for (int32 i = 0; i < Enum->NumEnums(); ++i)
    {
        if (i > 0)
            Out += ',';
        Out += Utf8(Enum->GetNameStringByIndex(i));
    }
    return Out;
}
} // namespace

// Pins the size of the table itself, so that rows lost from the data file cannot make the later
// comparisons pass by having less to compare.
TEST(PackageContentsTest, TableHasTheGameTypes)
{
    const std::vector<FRow> Rows = LoadRows();
    std::map<std::string, int> Count;
    int Abstract = 0;
    for (const FRow& R : Rows)
    {
        ++Count[R.Kind];
        // The comparison adds 1 or 0, and it counts abstract rows of whatever kind.
        Abstract += R.Abstract == "abstract";
    }
    EXPECT_EQ(Count["class"], 89);
    EXPECT_EQ(Abstract, 28);
    EXPECT_EQ(Count["enum"], 27);
    EXPECT_EQ(Count["signature"], 14);
    EXPECT_EQ(Count["event"], 16);
}

// Compares in both directions: the walk over the package looks up a row for each registered type,
// and the last loop looks up a registration for each row. Both sides build their keys as kind,
// colon, name, so an enum and a class of the same name stay apart.
TEST(PackageContentsTest, EveryRegisteredTypeMatchesItsRow)
{
    const std::vector<FRow> Rows = LoadRows();
    // The map points into Rows, which therefore has to stay alive and unchanged until the end of
    // the test. Looking up an unknown key with [] inserts a null pointer, and the checks below
    // rely on that null to report a type without a row.
    std::map<std::string, const FRow*> ByKey;
    std::vector<std::string> SignatureOrder;
    for (const FRow& R : Rows)
    {
        ByKey[R.Kind + ":" + R.Name] = &R;
        if (R.Kind == "signature")
            SignatureOrder.push_back(R.Name);
    }
    UPackage* Package = UPackage::Find(Skarnhold::PackagePath);
    ASSERT_NE(Package, nullptr);

    std::map<std::string, bool> Registered;
    std::vector<std::string> RegisteredSignatures;
    for (const UPackage::FTypeEntry& E : Package->GetTypes())
    {
        const std::string Name = Utf8(E.Field->GetName());
        switch (E.Kind)
        {
        case UPackage::ETypeKind::Enum:
        {
            const FRow* Row = ByKey["enum:" + Name];
            // An unknown type ends the whole test here, since the next line reads through the row.
            ASSERT_TRUE(Row) << "enum " << Name << " is not one of the game's types";
            EXPECT_EQ(EnumeratorList(static_cast<UEnum*>(E.Field)), Row->Detail) << Name;
            Registered["enum:" + Name] = true;
            break;
        }
        case UPackage::ETypeKind::Struct:
            ASSERT_TRUE(ByKey["struct:" + Name]) << "struct " << Name << " is not one of the game's types";
            Registered["struct:" + Name] = true;
            break;
        case UPackage::ETypeKind::Class:
        {
            const UClass* Class = static_cast<UClass*>(E.Field);
            const FRow* Row = ByKey["class:" + Name];
            ASSERT_TRUE(Row) << "class " << Name << " is not one of the game's types";
            ASSERT_NE(Class->GetSuperClass(), nullptr) << Name;
            EXPECT_EQ(Utf8(Class->GetSuperClass()->GetName()), Row->Parent) << Name;
            EXPECT_EQ(Class->HasAnyClassFlags(CLASS_Abstract), Row->Abstract == "abstract") << Name;
            Registered["class:" + Name] = true;
            // Events have no package entry of their own here; they are reached through the class
            // that declares them and keyed as "event:Class.Event".
            for (const UFunction* F : Class->GetOwnNativeEvents())
            {
                const std::string Event = Name + "." + Utf8(F->GetName());
                const FRow* EventRow = ByKey["event:" + Event];
                EXPECT_TRUE(EventRow) << "event " << Event << " is not one of the game's events";
                // The check above only records a failure and goes on, so the null row has to be
                // kept from being read.
                if (EventRow)
                {
                    EXPECT_EQ(F->HasAnyFunctionFlags(FUNC_BlueprintCallable), EventRow->Detail == "callable") << Event;
                }
                Registered["event:" + Event] = true;
            }
            break;
        }
        case UPackage::ETypeKind::Signature:
        {
            const UFunction* F = static_cast<UFunction*>(E.Field);
            ASSERT_TRUE(ByKey["signature:" + Name]) << "signature " << Name << " is not one of the game's";
            EXPECT_TRUE(F->HasAnyFunctionFlags(FUNC_Public | FUNC_Delegate | FUNC_MulticastDelegate)) << Name;
            RegisteredSignatures.push_back(Name);
            Registered["signature:" + Name] = true;
            break;
        }
        }
    }
    // Signatures come in the table's order, whichever of them exist yet.
    std::vector<std::string> Expected;
    // Signatures that are not registered are left out, so this comparison judges order alone: with
    // A, B, C in the table and B absent, the package must list A, C. The lookup inserts false for
    // an absent one, which still reads as unregistered in the loop below.
    for (const std::string& S : SignatureOrder)
        if (Registered["signature:" + S])
            Expected.push_back(S);
    EXPECT_EQ(RegisteredSignatures, Expected);

    if (bEveryTypeLanded)
    {
        for (const FRow& R : Rows)
        {
            EXPECT_TRUE(Registered[R.Kind + ":" + R.Name]) << R.Kind << " " << R.Name << " is not registered";
        }
    }
}

TEST(PackageContentsTest, AbstractGameClassesCannotBeInstantiated)
{
    UPackage* Package = UPackage::Find(Skarnhold::PackagePath);
    ASSERT_NE(Package, nullptr);
    for (const UPackage::FTypeEntry& E : Package->GetTypes())
    {
        // The kind is tested first because the cast to UClass is valid only for class entries.
        if (E.Kind == UPackage::ETypeKind::Class && static_cast<UClass*>(E.Field)->HasAnyClassFlags(CLASS_Abstract))
        {
            EXPECT_EQ(StaticConstructObject(static_cast<UClass*>(E.Field)), nullptr) << E.Field->GetName().ToUtf8();
        }
    }
}

// Takes the wanted keys in table order, drops those the package lacks, sorts a copy by package
// position and expects the sort to change nothing.
TEST(PackageContentsTest, GameFlowTypesComeInTheTablesOrder)
{
    // The game-flow classes, and the enums from the lobby's on, as the table lists them, whichever exist yet.
    std::vector<std::string> Expected;
    bool bFlowEnums = false;
    for (const FRow& R : LoadRows())
    {
        // Once the lobby enum's row has been seen the flag stays set, so that enum and all enum
        // rows after it are taken, while earlier ones are skipped. Classes are chosen by their
        // Detail column and do not depend on the flag.
        bFlowEnums = bFlowEnums || (R.Kind == "enum" && R.Name == "ELobbyGMState");
        if ((R.Kind == "class" && R.Detail == "Flow") || (R.Kind == "enum" && bFlowEnums))
            Expected.push_back(R.Kind + " " + R.Name);
    }
    const UPackage* Package = UPackage::Find(Skarnhold::PackagePath);
    ASSERT_NE(Package, nullptr);
    std::map<std::string, int> Position;
    int Index = 0;
    for (const UPackage::FTypeEntry& E : Package->GetTypes())
    {
        const std::string Kind = E.Kind == UPackage::ETypeKind::Class  ? "class"
                                 : E.Kind == UPackage::ETypeKind::Enum ? "enum"
                                                                       : "other";
        // The index advances for entries of every kind, so classes and enums share one numbering
        // and their order relative to each other is checked too. The "other" keys never match a
        // wanted one.
        Position[Kind + " " + Utf8(E.Field->GetName())] = Index++;
    }
    std::vector<std::string> Registered;
    for (const std::string& Key : Expected)
        if (Position.count(Key))
            Registered.push_back(Key);
    std::vector<std::string> InPackageOrder = Registered;
    // Positions 5, 9, 7 for keys A, B, C would sort to A, C, B and fail against A, B, C. Each key
    // compared here is already in the map, so the [] lookups insert nothing that could upset the
    // counts below.
    std::sort(InPackageOrder.begin(), InPackageOrder.end(),
              [&](const std::string& A, const std::string& B) { return Position[A] < Position[B]; });
    EXPECT_EQ(InPackageOrder, Registered);
    // The order check passes over absent types, so these are required by name.
    for (const char* Key :
         {"enum ELobbyGMState", "enum ELobbyPCState", "enum EFWViewportMovement", "class SkarnholdGameMode",
          "class GameplayGameMode", "class MainMenuGameMode", "class LobbyGameMode", "class LobbyPlayerController",
          "class SkarnGameViewportClient", "class LevelUtilities", "class SkarnData"})
        EXPECT_EQ(Position.count(Key), 1u) << Key;
}
