// What the combat types publish to scripts and the editor: names, order, types and flags of their properties.
#include "Combat/CombatEvents.h"
#include "Skarnhold.h"

#include "Support/ExpectedProperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The access used by fields that designers may edit and scripts may both read and write. Rows with
// narrower access spell out their own flags, so a difference from this constant is deliberate.
constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;

// One row of the table. Properties lists what the type itself declares, not what it inherits:
// AttemptToMoveEvent has an empty list although its parent CombatEvent reflects three properties.
struct FExpectedType
{
    // The reflected name, without the C++ prefix: FBaseStat is looked up as "BaseStat", while the
    // property types below keep their prefix.
    const char* Name;
    // Selects the lookup, FindClass when true and FindStruct when false, since classes and structs
    // are found by separate calls.
    bool bClass;
    std::vector<FExpectedProperty> Properties;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<FExpectedType>& ExpectedTypes()
{
    // Scripts and the editor see these names, types and flags, so adding, renaming, retyping or
    // moving a reflected member needs the same edit in its row. Types are compared as C++ text,
    // including pointer stars and template arguments, as in "TArray<FEffect>".
    static const std::vector<FExpectedType> Types = {
        {"BaseStat",
         false,
         {{"Max", "float", EditRW},
          {"Min", "float", EditRW},
          {"Current", "float", EditRW},
          {"RegenRate", "float", EditRW}}},
        {"Restriction", false, {{"TimeTillRestrictionEnds", "float", EditRW}}},
        {"StatusEffect",
         false,
         {{"Can_Move", "FRestriction", EditRW},
          {"Can_Interact", "FRestriction", EditRW},
          {"Can_UseItems", "FRestriction", EditRW},
          {"Can_Attack", "FRestriction", EditRW},
          {"Can_Block", "FRestriction", EditRW},
          {"Can_Regen", "FRestriction", EditRW},
          {"CanBeDisabled", "bool", EditRW}}},
        {"HurtBoxStats",
         false,
         {{"HealthJuice", "FBaseStat", EditRW},
          {"BlockJuice", "FBaseStat", EditRW},
          {"MagicJuice", "FBaseStat", EditRW},
          {"CharacterCapabilities", "FStatusEffect", EditRW},
          {"BlockBrokenEffect", "FStatusEffect", EditRW},
          {"MaxPerfectBlockTime", "float", EditRW}}},
        // Initialized and Finished are not reflected.
        {"EffectResponse",
         false,
         {{"ToWhatToRespond", "ECombatEventType", EditRW},
          {"_Attention_", "FString", CPF_Transient | CPF_VisibleAnywhere},
          {"HowToRespond", "TSubclassOf<UCombatEffectResponseFunctor>", CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess},
          {"GeneratedFunctor", "UCombatEffectResponseFunctor*", CPF_None}}},
        // Ended and DispatchDepth are not reflected.
        {"Effect",
         false,
         {{"Permanent", "bool", EditRW},
          {"Started", "bool", CPF_VisibleAnywhere},
          {"StartTime", "float", EditRW},
          {"EndTime", "float", EditRW},
          {"Responses", "TArray<FEffectResponse>", EditRW}}},
        {"EffectQueue",
         false,
         {{"CurrentTime", "float", CPF_VisibleAnywhere | CPF_BlueprintReadOnlyAccess},
          {"Effects", "TArray<FEffect>", EditRW}}},
        {"AttackScalars",
         false,
         {{"DamageMultiplier", "float", EditRW},
          {"LateralKnockbackMultiplier", "float", EditRW},
          {"VerticalKnockbackMultiplier", "float", EditRW}}},
        {"AttackCreationData",
         false,
         {{"LookupClass", "TSubclassOf<ABaseAttackBox>", EditRW},
          {"ChargedParameters", "FAttackScalars", EditRW},
          {"ShouldAttemptAttach", "bool", EditRW},
          {"ShouldAttemptSnap", "bool", EditRW},
          {"SocketName", "FName", EditRW},
          {"Location", "EAttachLocation", EditRW},
          {"LocalCreationOffset", "FVector", EditRW}}},
        {"AttackCreationDataGroup",
         false,
         {{"ActionType", "EActionType", EditRW},
          {"CustomAction", "FString", EditRW | CPF_AdvancedDisplay},
          {"AttackAnimation", "UAnimSequence*", EditRW},
          {"SpeedMultiplier", "float", EditRW},
          {"Cooldown", "float", EditRW},
          {"MaxChargeTime", "float", EditRW},
          {"Interruptable", "bool", EditRW},
          {"InterruptsOthers", "bool", EditRW},
          {"AttackCreationData", "TArray<FAttackCreationData>", EditRW},
          {"Sound", "UAkAudioEvent*", EditRW}}},
        // The dispatch pointers are not reflected.
        {"CombatEvent",
         true,
         {{"Type", "ECombatEventType", EditRW},
          {"AttackBox", "ABaseAttackBox*", EditRW},
          {"HurtBox", "ABaseHurtBox*", EditRW}}},
        // The speed fields are not reflected.
        {"AttemptToMoveEvent", true, {}},
        {"CombatEffectResponseFunctor", true, {}},
    };
    return Types;
}
} // namespace

// Looks up each row's type by name and hands it, with the expected list, to ExpectOwnProperties.
TEST(CombatReflectionTest, PropertiesInDeclarationOrderWithTheirFlags)
{
    for (const FExpectedType& Expected : ExpectedTypes())
    {
        SCOPED_TRACE(Expected.Name);
        // Both arms are cast to the common base so that the conditional expression has a single
        // type.
        const UStruct* Type = Expected.bClass ? static_cast<const UStruct*>(FindClass(FString(Expected.Name)))
                                              : static_cast<const UStruct*>(FindStruct(FString(Expected.Name)));
        // A missing type ends the whole test here, because the next lines dereference the pointer.
        // Rows after it are then not checked in that run.
        ASSERT_NE(Type, nullptr);
        // Asks only that the type sits in some package. Which package it must be is checked for
        // classes in the next test.
        EXPECT_NE(Type->GetOutermost(), nullptr);
        ExpectOwnProperties(Type, Expected.Properties);
    }
}

// Pins the direct parent, the abstract flag, the package and the config name of each combat class.
// A class inserted between two of these levels fails the parent check, even if the old ancestor is
// still further up.
TEST(CombatReflectionTest, ClassesAndTheirFlags)
{
    struct FCase
    {
        const char* Name;
        const char* Parent;
        bool bAbstract;
    };
    const FCase Cases[] = {
        {"HitBox", "Actor", true},
        {"BaseHurtBox", "HitBox", true},
        {"BaseAttackBox", "HitBox", true},
        {"CombatEvent", "Object", false},
        {"CombatEventEffectStarted", "CombatEvent", false},
        {"CombatEventEffectEnded", "CombatEvent", false},
        {"CombatEventAttackStarted", "CombatEvent", false},
        {"CombatEventAttackEnded", "CombatEvent", false},
        {"CombatEventAttackBlocked", "CombatEvent", false},
        {"CombatEventAttackTaken", "CombatEvent", false},
        {"AttemptToMoveEvent", "CombatEvent", false},
        {"CombatEventContact", "CombatEvent", true},
        {"CombatEffectResponseFunctor", "Object", true},
    };
    // Fetched once, so that each class can be compared with the same package object by pointer.
    UPackage* Package = UPackage::Find(Skarnhold::PackagePath);
    ASSERT_NE(Package, nullptr);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UClass* Class = FindClass(FString(C.Name));
        ASSERT_NE(Class, nullptr);
        EXPECT_EQ(Class->GetOutermost(), Package);
        ASSERT_NE(Class->GetSuperClass(), nullptr);
        // GetName().ToUtf8() yields a std::string, so this compares the text and not the address
        // of the literal.
        EXPECT_EQ(Class->GetSuperClass()->GetName().ToUtf8(), C.Parent);
        // Compared in both directions: a concrete class that becomes abstract fails just as an
        // abstract one that becomes concrete does.
        EXPECT_EQ(Class->HasAnyClassFlags(CLASS_Abstract), C.bAbstract);
        EXPECT_EQ(Class->GetConfigName(), FName(TEXT("Engine")));
    }
}

// The event flags let a script class supply its own Respond, while the absent callable flag keeps
// scripts from invoking it themselves.
TEST(CombatReflectionTest, RespondIsANativeEventScriptsCanOverrideButNotCall)
{
    UClass* Class = FindClass(TEXT("CombatEffectResponseFunctor"));
    ASSERT_NE(Class, nullptr);
    const TArray<UFunction*> Events = Class->GetOwnNativeEvents();
    // Asserted rather than expected, because the next line reads element 0. A second native event
    // on the class would also stop the test here.
    ASSERT_EQ(Events.Num(), 1);
    const UFunction* Respond = Events[0];
    EXPECT_EQ(Respond->GetName().ToUtf8(), "Respond");
    EXPECT_TRUE(Respond->HasAnyFunctionFlags(FUNC_Event));
    EXPECT_TRUE(Respond->HasAnyFunctionFlags(FUNC_BlueprintEvent));
    EXPECT_TRUE(Respond->HasAnyFunctionFlags(FUNC_Public));
    EXPECT_FALSE(Respond->HasAnyFunctionFlags(FUNC_BlueprintCallable));
    // Also guards the indexing below. Order matters: the event comes first, then the owner.
    ASSERT_EQ(Respond->GetParameters().Num(), 2);
    EXPECT_EQ(Respond->GetParameters()[0]->GetName().ToUtf8(), "Event");
    EXPECT_EQ(Respond->GetParameters()[0]->GetCPPType().ToUtf8(), "UCombatEvent*");
    EXPECT_EQ(Respond->GetParameters()[1]->GetName().ToUtf8(), "Owner");
    EXPECT_EQ(Respond->GetParameters()[1]->GetCPPType().ToUtf8(), "AActor*");
    // No return property means that Respond returns nothing.
    EXPECT_EQ(Respond->GetReturnProperty(), nullptr);
}

TEST(CombatReflectionTest, CombatEventTypeValues)
{
    // In index order, from EffectStarted at 0 to the closing _MAX entry at 8, which counts as an
    // entry of its own.
    const char* Names[] = {"EffectStarted", "EffectEnded",   "AttackStarted", "AttackEnded",         "AttackBlocked",
                           "AttackTaken",   "MoveAttempted", "AllEvents",     "ECombatEventType_MAX"};
    UEnum* Enum = FindEnum(TEXT("ECombatEventType"));
    ASSERT_NE(Enum, nullptr);
    ASSERT_EQ(Enum->NumEnums(), 9);
    // Reflected names carry the enum's scope, so index 0 must read
    // "ECombatEventType::EffectStarted".
    for (int32 i = 0; i < 9; ++i)
        EXPECT_EQ(Enum->GetNameByIndex(i).ToString().ToUtf8(), std::string("ECombatEventType::") + Names[i]);
    // The loop checks names by position; this ties the compiled value to the same position, as
    // AllEvents is the eighth name and so has index 7.
    EXPECT_EQ(static_cast<int32>(ECombatEventType::AllEvents), 7);
}
