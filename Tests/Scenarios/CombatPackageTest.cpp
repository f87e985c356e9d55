// The combat subsystem's share of the package, checked row by row against the table of the game's types.
#include "Skarnhold.h"
#include "Support/Game/GameTypeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace
{
using FRow = FGameTypeRow;

std::vector<FRow> LoadRows()
{
    return LoadGameTypeTable();
}

// AGrowWeaponAttack lands with the player character, whose weapon it grows.
bool LandsWithThePlayer(const std::string& Name)
{
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test. The dot in it lets event rows such as GrowWeaponAttack.X through, while a class called
    // GrowWeaponAttackX stays out.
    return Name == "GrowWeaponAttack" || Name.rfind("GrowWeaponAttack.", 0) == 0;
}

// Enum rows carry their enumerators in Detail instead of a subsystem, so this set picks out the
// combat ones. Its 16 names have to agree with the EnumRows total at the end of the test.
const std::set<std::string> CombatEnums = {"EHitBoxType",
                                           "EAttackBoxDestroyType",
                                           "ECombatEventType",
                                           "EAbsorbDamageMode",
                                           "EAbsorbPercentDamageMode",
                                           "EOffsetFromWho",
                                           "EKnockbackType",
                                           "EKnockbackOrigin",
                                           "EMoveSpeedModifierType",
                                           "EChangeCurve",
                                           "EPathFollowerDirection",
                                           "EPathFollowerEndingMode",
                                           "EPathFollowerOriginMode",
                                           "EPathFollowerPlacementMode",
                                           "EPathFollowerRotationBindMode",
                                           "EActionType"};
// The order of this list is free, since the test sorts a copy by table position before it
// compares.
const std::vector<std::string> CombatSignatures = {
    "HurtBoxInitializedSignature__DelegateSignature",     "HurtBoxResurrectSignature__DelegateSignature",
    "HurtBoxDeathSignature__DelegateSignature",           "HurtBoxTakeAttackSignature__DelegateSignature",
    "HurtBoxAttackedSignature__DelegateSignature",        "HurtBoxHitSomethingSignature__DelegateSignature",
    "PathFollowerEndReachedSignature__DelegateSignature", "PathFollowerBeginReachedSignature__DelegateSignature"};
// Matched against the part of an event row's name before the dot. GrowWeaponAttack is listed so
// that its event is counted, although its check is skipped.
const std::set<std::string> CombatEventOwners = {"BaseHurtBox", "BaseAttackBox", "CombatEffectResponseFunctor",
                                                 "GrowWeaponAttack"};

std::string EnumeratorList(const UEnum* Enum)
{
    std::string Out;
    for (int32 i = 0; i < Enum->NumEnums(); ++i)
    {
        // The comma goes before each name but the first, so A and B give "A,B" with nothing
        // trailing, and the result can be compared whole with a row's Detail. An enum with no
        // entries gives an empty string.
        if (i > 0)
            Out += ',';
        Out += Enum->GetNameStringByIndex(i).ToUtf8();
    }
    return Out;
}
} // namespace

TEST(CombatPackageTest, EveryCombatTypeIsRegisteredAndMatchesItsRow)
{
    UPackage* Package = UPackage::Find(Skarnhold::PackagePath);
    ASSERT_NE(Package, nullptr);
    std::map<std::string, const UPackage::FTypeEntry*> Types;
    std::vector<std::string> SignatureOrder;
    std::map<std::string, const UClass*> Classes;
    for (const UPackage::FTypeEntry& E : Package->GetTypes())
    {
        const std::string Name = E.Field->GetName().ToUtf8();
        // Stores the address of the package's own entry, not a copy, so that list must not change
        // while the test runs.
        Types[Name] = &E;
        // Signatures go into a vector as well, because the map sorts by name and loses the order
        // of registration.
        if (E.Kind == UPackage::ETypeKind::Signature)
            SignatureOrder.push_back(Name);
        if (E.Kind == UPackage::ETypeKind::Class)
            Classes[Name] = static_cast<const UClass*>(E.Field);
    }

    int ClassRows = 0, AbstractRows = 0, EnumRows = 0, StructRows = 0, EventRows = 0;
    std::map<std::string, int> SignaturePosition;
    for (const FRow& R : LoadRows())
    {
        if (R.Kind == "class" && R.Detail == "Combat")
        {
            ++ClassRows;
            // The comparison adds 1 or 0. Counting comes before the skip, so a row left to the
            // player still goes into the totals.
            AbstractRows += R.Abstract == "abstract";
            if (LandsWithThePlayer(R.Name))
                continue;
            // For an unknown name operator[] inserts a null pointer, which the assertion below
            // reports before anything reads through it.
            const UClass* Class = Classes[R.Name];
            ASSERT_NE(Class, nullptr) << "class " << R.Name;
            ASSERT_NE(Class->GetSuperClass(), nullptr) << R.Name;
            EXPECT_EQ(Class->GetSuperClass()->GetName().ToUtf8(), R.Parent) << R.Name;
            EXPECT_EQ(Class->HasAnyClassFlags(CLASS_Abstract), R.Abstract == "abstract") << R.Name;
        }
        else if (R.Kind == "struct" && R.Detail == "Combat")
        {
            ++StructRows;
            // Presence is asserted first, because Types[R.Name] would insert a null entry for a
            // missing name and the next line reads through it.
            ASSERT_TRUE(Types.count(R.Name)) << "struct " << R.Name;
            EXPECT_EQ(Types[R.Name]->Kind, UPackage::ETypeKind::Struct) << R.Name;
        }
        else if (R.Kind == "enum" && CombatEnums.count(R.Name))
        {
            ++EnumRows;
            ASSERT_TRUE(Types.count(R.Name)) << "enum " << R.Name;
            // The kind has to be settled before the static_cast below, which checks nothing at run
            // time.
            ASSERT_EQ(Types[R.Name]->Kind, UPackage::ETypeKind::Enum) << R.Name;
            EXPECT_EQ(EnumeratorList(static_cast<const UEnum*>(Types[R.Name]->Field)), R.Detail) << R.Name;
        }
        else if (R.Kind == "signature")
            SignaturePosition[R.Name] = std::stoi(R.Detail);
        else if (R.Kind == "event" && CombatEventOwners.count(R.Name.substr(0, R.Name.find('.'))))
        {
            ++EventRows;
            if (LandsWithThePlayer(R.Name))
                continue;
            const std::string Owner = R.Name.substr(0, R.Name.find('.'));
            // A row named Owner.Function splits at its first dot, into "Owner" above and
            // "Function" here.
            const std::string Function = R.Name.substr(R.Name.find('.') + 1);
            ASSERT_NE(Classes[Owner], nullptr) << R.Name;
            bool bFound = false;
            for (const UFunction* F : Classes[Owner]->GetOwnNativeEvents())
                bFound |= F->GetName().ToUtf8() == Function;
            EXPECT_TRUE(bFound) << "native event " << R.Name;
        }
    }
    // Fixed totals keep the loop from passing on a table whose rows no longer match any branch.
    EXPECT_EQ(ClassRows, 40);
    EXPECT_EQ(AbstractRows, 25);
    EXPECT_EQ(EnumRows, 16);
    EXPECT_EQ(StructRows, 13);
    EXPECT_EQ(EventRows, 6);

    // The eight combat signatures are all there, in the table's relative order.
    std::vector<std::string> Registered;
    // Walks in registration order and drops other signatures, so Registered keeps the package's
    // own relative order.
    for (const std::string& S : SignatureOrder)
        if (std::find(CombatSignatures.begin(), CombatSignatures.end(), S) != CombatSignatures.end())
            Registered.push_back(S);
    std::vector<std::string> Expected = CombatSignatures;
    std::sort(Expected.begin(), Expected.end(),
              [&](const std::string& A, const std::string& B) { return SignaturePosition[A] < SignaturePosition[B]; });
    // Comparing whole vectors fails alike on a missing signature, one registered twice and a
    // swapped pair.
    EXPECT_EQ(Registered, Expected);
}
