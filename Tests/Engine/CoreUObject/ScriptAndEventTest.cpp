/*
 * Exercises classes assembled at run time by FScriptClassBuilder, the dispatch of native events,
 * and function calls made by name. A test chains settings on a builder, ends with Build, and
 * passes the resulting UClass to NewObject, because the template argument names just the C++ type.
 * Fields and event results on the instance then show what the builder recorded. Death tests cover
 * misuse that stops the process, matching a fragment of its message.
 */
#include "ObjectTestTypes.h"

#include <gtest/gtest.h>

TEST(NativeEventTest, DispatchesToMostDerivedImplementation)
{
    // Both pointers have the base type, so the difference comes from dispatch: 10 * 1.5 = 15, and
    // the child's result is 1000 higher.
    UTestThing* Base = NewObject<UTestThing>();
    UTestThing* Child = NewObject<UTestThingChild>();
    EXPECT_EQ(Base->Score(10, 1.5f), 15);
    EXPECT_EQ(Child->Score(10, 1.5f), 1015);
    int32 Counter = 4;
    Base->Bump(Counter);
    EXPECT_EQ(Counter, 5);
}

TEST(ScriptClassTest, DefaultsByNameAndEventOverrides)
{
    // Dotted names are paths: Nested.Inner.Count goes through nested structs, while Part.Value
    // reaches into a default subobject. An override receives the object first, then the event's
    // own parameters.
    UClass* Script = FScriptClassBuilder(TEXT("BP_Thing"), UTestThing::StaticClass())
                         .Default(TEXT("Speed"), 7.0f)
                         .Default(TEXT("Hits"), 2.0) // numbers convert
                         .Default(TEXT("Colour"), ETestColour::TC_Blue)
                         .Default(TEXT("Tag"), TEXT("Scripted"))
                         .Default(TEXT("Nested.Inner.Count"), 11)
                         .Default(TEXT("Part.Value"), 5)
                         .Default(TEXT("LeafClass"), UTestLeaf::StaticClass())
                         .Defaults([](UTestThing* Defaults) { Defaults->Label = TEXT("custom"); })
                         .Override(TEXT("Score"), [](UTestThing* Self, int32 Base, float) { return Base + Self->Hits; })
                         .Override(TEXT("Bump"), [](UTestThing*, int32& InOut) { InOut *= 10; })
                         .Build();
    ASSERT_NE(Script, nullptr);
    EXPECT_TRUE(Script->IsScriptClass());
    EXPECT_TRUE(Script->IsChildOf(UTestThing::StaticClass()));
    // The native class is the nearest C++ ancestor, not the script class itself.
    EXPECT_EQ(Script->GetNativeClass(), UTestThing::StaticClass());
    EXPECT_EQ(FindClass(TEXT("BP_Thing")), Script);

    UTestThing* Obj = NewObject<UTestThing>(nullptr, Script);
    ASSERT_NE(Obj, nullptr);
    EXPECT_EQ(Obj->GetClass(), Script);
    EXPECT_FLOAT_EQ(Obj->Speed, 7.f);
    EXPECT_EQ(Obj->Hits, 2);
    EXPECT_EQ(Obj->Colour, ETestColour::TC_Blue);
    EXPECT_EQ(Obj->Tag, FName(TEXT("Scripted")));
    EXPECT_EQ(Obj->Nested.Inner.Count, 11);
    EXPECT_EQ(Obj->Label, FString(TEXT("custom")));
    EXPECT_EQ(*Obj->LeafClass, UTestLeaf::StaticClass());
    // The default subobject is the instance's own, carrying the script's default.
    ASSERT_NE(Obj->Part, nullptr);
    EXPECT_EQ(Obj->Part->GetOuter(), Obj);
    EXPECT_EQ(Obj->Part->Value, 5);
    // The override ignores the float and adds Hits: 10 + 2 = 12. The native version would give 30.
    EXPECT_EQ(Obj->Score(10, 3.f), 12);
    int32 Counter = 2;
    Obj->Bump(Counter);
    EXPECT_EQ(Counter, 20);

    // A script class of a script class inherits both defaults and overrides.
    UClass* Grandchild = FScriptClassBuilder(TEXT("BP_Thing2"), Script).Default(TEXT("Hits"), 5).Build();
    // Only Hits changes here. The inherited override reads it from the object it runs on, so 10 +
    // 5 = 15.
    UTestThing* G = NewObject<UTestThing>(nullptr, Grandchild);
    EXPECT_FLOAT_EQ(G->Speed, 7.f);
    EXPECT_EQ(G->Part->Value, 5);
    EXPECT_EQ(G->Score(10, 3.f), 15);

    // A taken name gets a suffix instead of replacing the first class.
    UClass* Again = FScriptClassBuilder(TEXT("BP_Thing"), UTestThing::StaticClass()).Build();
    // BP_Thing has to be unused when this test starts, since the lookup by name above and the
    // exact suffix below depend on it.
    EXPECT_NE(Again, Script);
    EXPECT_EQ(Again->GetName(), FString(TEXT("BP_Thing_1")));
}

TEST(ScriptClassTest, AbstractNativeParentIsInstantiatedThroughScriptClass)
{
    UClass* Script =
        FScriptClassBuilder(TEXT("BP_Concrete"), UTestAbstract::StaticClass()).Default(TEXT("Setting"), 4).Build();
    // The abstract flag is not passed down from the native parent, which is what lets NewObject
    // succeed.
    EXPECT_FALSE(Script->HasAnyClassFlags(CLASS_Abstract));
    UTestAbstract* Obj = NewObject<UTestAbstract>(nullptr, Script);
    ASSERT_NE(Obj, nullptr);
    EXPECT_EQ(Obj->Setting, 4);
}

TEST(ScriptClassDeathTest, BadDefaultsAndOverridesStopWithAMessage)
{
    // EXPECT_DEATH runs its statement in a child process, so the half-built classes do not remain
    // registered here.
    EXPECT_DEATH(FScriptClassBuilder(TEXT("BP_Bad1"), UTestThing::StaticClass()).Default(TEXT("Nope"), 1).Build(),
                 "no property 'Nope'");
    // Numbers convert between numeric types, but not to a name.
    EXPECT_DEATH(FScriptClassBuilder(TEXT("BP_Bad2"), UTestThing::StaticClass()).Default(TEXT("Tag"), 1.5f).Build(),
                 "'Tag' is a FName");
    // Record can be called by name, yet that alone does not make it overridable.
    EXPECT_DEATH(FScriptClassBuilder(TEXT("BP_Bad3"), UTestThing::StaticClass())
                     .Override(TEXT("Record"), [](UTestThing*, int32, UTestLeaf*) {})
                     .Build(),
                 "not a native event");
    // The lambda lacks the float that Score takes.
    EXPECT_DEATH(FScriptClassBuilder(TEXT("BP_Bad4"), UTestThing::StaticClass())
                     .Override(TEXT("Score"), [](UTestThing*, int32) { return 1; })
                     .Build(),
                 "wrong parameters");
}

TEST(FunctionCallTest, ByNameWithResultsAndStatics)
{
    UTestThing* T = NewObject<UTestThing>();
    UTestLeaf* L = NewObject<UTestLeaf>(nullptr, nullptr, FName(TEXT("Lefty")));
    // Argument types matter as well as values: int32 and UTestLeaf* have to agree with Record's
    // parameters.
    EXPECT_TRUE(CallFunctionByName(T, FName(TEXT("Record")), int32(3), L));
    ASSERT_EQ(T->Calls.Num(), 1);
    EXPECT_EQ(T->Calls[0], FString(TEXT("Record 3 Lefty")));
    float Result = 0.f;
    EXPECT_TRUE(CallFunctionByNameWithResult(T, FName(TEXT("Twice")), Result, 4.f));
    EXPECT_FLOAT_EQ(Result, 8.f);
    int32 Sum = 0;
    EXPECT_TRUE(CallFunctionByNameWithResult(T, FName(TEXT("Add")), Sum, int32(2), int32(5)));
    EXPECT_EQ(Sum, 7);
    // A native event called by name reaches the override too.
    int32 Score = 0;
    // 1 * 2 + 1000 = 1002, so the child's version ran.
    EXPECT_TRUE(CallFunctionByNameWithResult(NewObject<UTestThingChild>(), FName(TEXT("Score")), Score, int32(1), 2.f));
    EXPECT_EQ(Score, 1002);
    // An unknown name or a null object is reported by returning false, unlike mismatched
    // arguments, which stop the process.
    EXPECT_FALSE(CallFunctionByName(T, FName(TEXT("Missing"))));
    EXPECT_FALSE(CallFunctionByName(nullptr, FName(TEXT("Record"))));
}

TEST(FunctionCallDeathTest, MismatchedParameterBlockStops)
{
    UTestThing* T = NewObject<UTestThing>();
    EXPECT_DEATH(CallFunctionByName(T, FName(TEXT("Record")), 3.0f), "parameter block does not match");
}

TEST(ScriptClassTest, ConstructionHookAddsSubobjectsToEveryObject)
{
    // Extra is the subobject's name, while the field holding it is Leaf. The hook must have run on
    // the class default object before Extra.Value can be resolved.
    UClass* Script =
        FScriptClassBuilder(TEXT("BP_WithParts"), UTestThing::StaticClass())
            .Construction([](UTestThing* Self) { Self->Leaf = Self->CreateDefaultSubobject<UTestLeaf>(TEXT("Extra")); })
            .Default(TEXT("Extra.Value"), 9)
            .Build();
    UTestThing* A = NewObject<UTestThing>(nullptr, Script);
    UTestThing* B = NewObject<UTestThing>(nullptr, Script);
    ASSERT_TRUE(A->Leaf && B->Leaf);
    EXPECT_NE(A->Leaf, B->Leaf);
    EXPECT_EQ(A->Leaf->GetOuter(), A);
    EXPECT_EQ(A->GetDefaultSubobjectByName(FName(TEXT("Extra"))), A->Leaf);
    EXPECT_EQ(A->Leaf->Value, 9); // the default set on the class default object's part
    EXPECT_NE(A->Part, nullptr);  // the native constructor's part is still there
    // A script subclass runs its parent's hook too.
    UClass* Child = FScriptClassBuilder(TEXT("BP_WithParts2"), Script).Build();
    // The subclass sets no defaults itself, so the 9 is inherited.
    UTestThing* C = NewObject<UTestThing>(nullptr, Child);
    ASSERT_NE(C->Leaf, nullptr);
    EXPECT_EQ(C->Leaf->Value, 9);
}
