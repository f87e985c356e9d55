/*
 * Checks the default values of attack entries and groups, the numbering and names of the action
 * types, and what a copy shares with its source. The expected defaults are written once, in two
 * helpers, and applied both to natively constructed values and to values built in raw storage
 * through the reflected structs, so the two ways of construction cannot drift apart. Copying is
 * likewise tested through the plain C++ copy and through CopyScriptStruct. No world or engine is
 * set up; the tests work on values and reflection data alone.
 */
#include "Combat/AttackCreationData.h"

#include "Animation/AnimSequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
void ExpectDefaultEntry(const FAttackCreationData& Entry)
{
    EXPECT_EQ(Entry.LookupClass.GetRaw(), nullptr);
    EXPECT_FLOAT_EQ(Entry.ChargedParameters.DamageMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(Entry.ChargedParameters.LateralKnockbackMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(Entry.ChargedParameters.VerticalKnockbackMultiplier, 1.0f);
    EXPECT_FALSE(Entry.ShouldAttemptAttach);
    EXPECT_FALSE(Entry.ShouldAttemptSnap);
    EXPECT_TRUE(Entry.SocketName.IsNone());
    EXPECT_EQ(Entry.Location, EAttachLocation::SnapToTarget);
    // The number is pinned besides the name: if the enumerators were reordered, the comparison
    // above would still pass.
    EXPECT_EQ(static_cast<uint8>(Entry.Location), 2);
    EXPECT_EQ(Entry.LocalCreationOffset, FVector(0.0f, 0.0f, 0.0f));
}

// Several defaults are not zero, such as a speed multiplier of 3 and Interruptable being true, so
// a group that was merely zeroed fails here.
void ExpectDefaultGroup(const FAttackCreationDataGroup& Group)
{
    EXPECT_EQ(Group.ActionType, EActionType::AT_AttackFocus);
    EXPECT_TRUE(Group.CustomAction.IsEmpty());
    EXPECT_EQ(Group.AttackAnimation, nullptr);
    EXPECT_FLOAT_EQ(Group.SpeedMultiplier, 3.0f);
    EXPECT_FLOAT_EQ(Group.Cooldown, 0.0f);
    EXPECT_FLOAT_EQ(Group.MaxChargeTime, 0.0f);
    EXPECT_TRUE(Group.Interruptable);
    EXPECT_FALSE(Group.InterruptsOthers);
    EXPECT_EQ(Group.AttackCreationData.Num(), 0);
    EXPECT_EQ(Group.Sound, nullptr);
}
} // namespace

TEST(AttackCreationDataTest, DefaultsOfNativeConstruction)
{
    ExpectDefaultEntry(FAttackCreationData());
    ExpectDefaultGroup(FAttackCreationDataGroup());
}

TEST(AttackCreationDataTest, DefaultsOfTheRegisteredConstruction)
{
    // Containers (arrays, properties, parameters) build struct values through the registered operations.
    UScriptStruct* GroupStruct = FindStruct(TEXT("AttackCreationDataGroup"));
    // One struct is looked up by its short name, the other by its full path, so both forms of
    // lookup are covered.
    UScriptStruct* EntryStruct = FindStruct(TEXT("/Script/Skarnhold.AttackCreationData"));
    ASSERT_NE(GroupStruct, nullptr);
    ASSERT_NE(EntryStruct, nullptr);
    EXPECT_EQ(GroupStruct, FAttackCreationDataGroup::StaticStruct());

    // Raw, suitably aligned bytes: no group exists in them until InitializeStruct has run, so the
    // cast below is valid only between that call and DestroyStruct.
    alignas(FAttackCreationDataGroup) unsigned char GroupBytes[sizeof(FAttackCreationDataGroup)];
    GroupStruct->InitializeStruct(GroupBytes);
    ExpectDefaultGroup(*reinterpret_cast<FAttackCreationDataGroup*>(GroupBytes));
    // No destructor runs by itself for a byte array, so the group's string and array must be
    // released here. The helper uses only EXPECT checks, which do not return early, so a failed
    // default still gets to this line.
    GroupStruct->DestroyStruct(GroupBytes);

    alignas(FAttackCreationData) unsigned char EntryBytes[sizeof(FAttackCreationData)];
    EntryStruct->InitializeStruct(EntryBytes);
    ExpectDefaultEntry(*reinterpret_cast<FAttackCreationData*>(EntryBytes));
    EntryStruct->DestroyStruct(EntryBytes);
}

TEST(AttackCreationDataTest, ActionTypeValues)
{
    // The position in this list is the expected value: AT_Dash stands fourth and must be 3.
    // Inserting an enumerator in the middle shifts the later ones and fails the test.
    const std::vector<std::pair<EActionType, const char*>> Expected = {
        {EActionType::AT_AttackFocus, "AT_AttackFocus"},
        {EActionType::AT_AttackSweep, "AT_AttackSweep"},
        {EActionType::AT_AttackSpell, "AT_AttackSpell"},
        {EActionType::AT_Dash, "AT_Dash"},
        {EActionType::AT_Block, "AT_Block"},
        {EActionType::AT_Interact, "AT_Interact"},
        {EActionType::AT_Special1, "AT_Special1"},
        {EActionType::AT_Special2, "AT_Special2"},
        {EActionType::AT_Custom, "AT_Custom"},
        {EActionType::AT_MAX, "AT_MAX"},
    };
    UEnum* Enum = StaticEnum<EActionType>();
    // AT_MAX counts as an entry too, which makes ten. It has to be an ASSERT, because the loop
    // indexes Expected by the enum's own count.
    ASSERT_EQ(Enum->NumEnums(), static_cast<int32>(Expected.size()));
    for (int32 i = 0; i < Enum->NumEnums(); ++i)
    {
        EXPECT_EQ(static_cast<int32>(Expected[i].first), i);
        // Reflected names carry the enum's prefix, so index 3 reads EActionType::AT_Dash.
        EXPECT_EQ(Enum->GetNameByIndex(i).ToString().ToUtf8(), std::string("EActionType::") + Expected[i].second);
    }
    // A change of the underlying type stops the build instead of failing at run time.
    static_assert(sizeof(EActionType) == 1);
}

TEST(AttackCreationDataTest, CopiesAreDeep)
{
    FAttackCreationDataGroup Source;
    // The values set here differ from the defaults, for instance a cooldown of 1.5 against 0, so a
    // field left out of a copy shows up.
    Source.ActionType = EActionType::AT_Custom;
    Source.CustomAction = TEXT("GrowWeapon");
    Source.Cooldown = 1.5f;
    FAttackCreationData Entry;
    Entry.SocketName = FName(TEXT("hand_r"));
    Entry.ChargedParameters.DamageMultiplier = 2.0f;
    Entry.LocalCreationOffset = FVector(1.0f, 2.0f, 3.0f);
    Source.AttackCreationData.Add(Entry);
    Source.AttackCreationData.Add(Entry);

    // Plain copy and the registered copy (used for properties and array elements) both.
    FAttackCreationDataGroup ByValue = Source;
    FAttackCreationDataGroup ByRegistry;
    // The target is already a constructed group, so the registered copy assigns over live members.
    FAttackCreationDataGroup::StaticStruct()->CopyScriptStruct(&ByRegistry, &Source);
    for (FAttackCreationDataGroup* Copy : {&ByValue, &ByRegistry})
    {
        EXPECT_EQ(Copy->ActionType, EActionType::AT_Custom);
        EXPECT_EQ(Copy->CustomAction, FString(TEXT("GrowWeapon")));
        EXPECT_FLOAT_EQ(Copy->Cooldown, 1.5f);
        ASSERT_EQ(Copy->AttackCreationData.Num(), 2);
        EXPECT_EQ(Copy->AttackCreationData[1].SocketName, FName(TEXT("hand_r")));
        EXPECT_FLOAT_EQ(Copy->AttackCreationData[1].ChargedParameters.DamageMultiplier, 2.0f);

        // Changes an entry and grows the array in each copy. With shared storage the source would
        // read 9 and 99 afterwards instead of 2 and 1; ByRegistry is also checked only after
        // ByValue was changed, so sharing between the two copies would show as well.
        Copy->AttackCreationData[0].ChargedParameters.DamageMultiplier = 9.0f;
        Copy->AttackCreationData[0].LocalCreationOffset.X = 99.0f;
        Copy->AttackCreationData.Add(FAttackCreationData());
    }
    ASSERT_EQ(Source.AttackCreationData.Num(), 2);
    EXPECT_FLOAT_EQ(Source.AttackCreationData[0].ChargedParameters.DamageMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(Source.AttackCreationData[0].LocalCreationOffset.X, 1.0f);
}

TEST(AttackCreationDataTest, CopiesShareAssetsButNotEntries)
{
    UAnimSequence* Animation = NewObject<UAnimSequence>();
    FAttackCreationDataGroup Source;
    Source.AttackAnimation = Animation;
    Source.AttackCreationData.AddDefaulted();
    FAttackCreationDataGroup Copy = Source;
    // The animation is copied as a pointer, so both groups refer to one asset, while each array
    // keeps its entries at its own address.
    EXPECT_EQ(Copy.AttackAnimation, Animation);
    EXPECT_NE(&Copy.AttackCreationData[0], &Source.AttackCreationData[0]);
}
