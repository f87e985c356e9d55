/*
 * Checks that events declared with NATIVE_EVENT and registered in a class's Reflect get the right
 * functions, flags, parameters and slots, and that raising one runs the most derived body, native
 * or script. Slots are numbered from the base class down, and a script class keeps its overrides
 * by slot, so a script subclass can inherit them. Script classes are built at run time with
 * FScriptClassBuilder on top of the native ones. Two classes register their events wrongly on
 * purpose; building either ends the process, so StaticClass is called on them only inside death
 * tests.
 */
#include "ObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
// Adds events of its own below UTestThing's, so its slots follow the base's.
class UTestEventChild : public UTestThingChild
{
    REFLECTED_CLASS(UTestEventChild, UTestThingChild)
public:
    // Counts calls of Note and of the native Poke, and a script override of Poke adds 100 instead,
    // so the value tells which body ran.
    int32 Notes = 0;
    void Note() { ++Notes; }
    // Parameters are written as type and name pairs. Callers raise Describe, while the native body
    // is written separately as Describe_Implementation.
    NATIVE_EVENT(FString, Describe, (const FString&, Prefix), (int32, Count), (UTestLeaf*, Leaf))
    NATIVE_EVENT(void, Poke)
};
void UTestEventChild::Reflect(FClassBuilder& Class)
{
    // The order of this chain is the order in which the functions are later listed. Extra flags go
    // to the one event they are given with, here Poke.
    Class.NativeEvent(REFLECT_EVENT(Describe))
        .NativeEvent(REFLECT_EVENT(Poke), FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(Note));
}
FString UTestEventChild::Describe_Implementation(const FString& Prefix, int32 Count, UTestLeaf* Leaf)
{
    // Leaf may be null and is then written as "none". The stars turn each FString into the
    // character pointer that %s needs.
    return FString::Printf(TEXT("%s %d %s"), *Prefix, Count, Leaf ? *Leaf->GetName() : TEXT("none"));
}
void UTestEventChild::Poke_Implementation()
{
    ++Notes;
}

// Declares an event but its Reflect does not register it.
class UTestForgetful : public UObject
{
    REFLECTED_CLASS(UTestForgetful, UObject)
public:
    NATIVE_EVENT(void, Lost)
};
// Registers nothing, so building the class finds Lost declared but unregistered and stops with its
// name.
void UTestForgetful::Reflect(FClassBuilder& Class)
{
    (void)Class;
}
void UTestForgetful::Lost_Implementation() {}

// Registers an event its base declares, which its Reflect sees by name.
class UTestConfused : public UTestThing
{
    REFLECTED_CLASS(UTestConfused, UTestThing)
};
void UTestConfused::Reflect(FClassBuilder& Class)
{
    // Score is inherited, so naming it here compiles; the mistake is only caught at run time, when
    // the class is built.
    Class.NativeEvent(REFLECT_EVENT(Score));
}

// Lists the class's own functions in registration order, without the inherited ones.
TArray<FString> FunctionNames(const UClass* Class)
{
    TArray<FString> Names;
    for (const UFunction* F : Class->GetOwnFunctions())
        Names.Add(F->GetName());
    return Names;
}
TArray<FString> ParameterNames(const UFunction* Function)
{
    TArray<FString> Names;
    for (const FProperty* P : Function->GetParameters())
        Names.Add(P->GetName());
    return Names;
}
} // namespace

TEST(NativeEventTableTest, EventsAreReflectedWhereReflectPlacesThem)
{
    // Placed before the plain functions, as the class registered them by hand.
    EXPECT_EQ(FunctionNames(UTestThing::StaticClass()),
              (TArray<FString>{TEXT("Score"), TEXT("Bump"), TEXT("Record"), TEXT("RecordOther"), TEXT("Twice"),
                               TEXT("Add")}));
    EXPECT_EQ(FunctionNames(UTestEventChild::StaticClass()),
              (TArray<FString>{TEXT("Describe"), TEXT("Poke"), TEXT("Note")}));

    struct FCase
    {
        const TCHAR* Name;
        EFunctionFlags Flags;
        TArray<FString> Params; // the return value last
    };
    // The flags are compared whole, so an extra one fails as well. Bump has FUNC_HasOutParms for
    // its writable reference, while the const reference in Describe does not bring it. Poke is
    // callable from Blueprint only because its registration says so.
    const FCase Cases[] = {
        {TEXT("Score"),
         FUNC_Event | FUNC_BlueprintEvent | FUNC_Native | FUNC_Public,
         {TEXT("Base"), TEXT("Factor"), TEXT("ReturnValue")}},
        {TEXT("Bump"),
         FUNC_Event | FUNC_BlueprintEvent | FUNC_Native | FUNC_Public | FUNC_HasOutParms,
         {TEXT("InOut")}},
        {TEXT("Describe"),
         FUNC_Event | FUNC_BlueprintEvent | FUNC_Native | FUNC_Public,
         {TEXT("Prefix"), TEXT("Count"), TEXT("Leaf"), TEXT("ReturnValue")}},
        {TEXT("Poke"), FUNC_Event | FUNC_BlueprintEvent | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable, {}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Looked up from the child, so Score and Bump also show that the search goes on into the
        // base class.
        const UFunction* F = UTestEventChild::StaticClass()->FindFunctionByName(FName(Case.Name));
        ASSERT_NE(F, nullptr);
        EXPECT_EQ(F->FunctionFlags(), Case.Flags);
        EXPECT_EQ(ParameterNames(F), Case.Params);
    }
    const UFunction* Describe = UTestEventChild::StaticClass()->FindFunctionByName(FName(TEXT("Describe")));
    EXPECT_TRUE(Describe->GetParameters()[0]->HasAnyPropertyFlags(CPF_ConstParm | CPF_ReferenceParm));
    EXPECT_EQ(Describe->GetReturnProperty()->GetCPPType(), FString(TEXT("FString")));
    // Two and not four, since the base's events are not counted among the child's own.
    EXPECT_EQ(UTestEventChild::StaticClass()->GetOwnNativeEvents().Num(), 2);
}

TEST(NativeEventTableTest, EveryClassNotesTheEventsItDeclaresInOrder)
{
    struct FCase
    {
        const TCHAR* Class;
        TArray<FString> Events;
    };
    // The lookup is by class name and needs no built class, which is why UTestForgetful can be
    // listed here although building it would end the process.
    const FCase Cases[] = {
        {TEXT("UTestThing"), {TEXT("Score"), TEXT("Bump")}},
        {TEXT("UTestEventChild"), {TEXT("Describe"), TEXT("Poke")}},
        {TEXT("UTestForgetful"), {TEXT("Lost")}},
        {TEXT("UTestThingChild"), {}}, // overrides a body, declares nothing
        {TEXT("UObject"), {}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.Class).ToUtf8());
        EXPECT_EQ(SkarnReflection::GetDeclaredNativeEvents(Case.Class), Case.Events);
    }
}

TEST(NativeEventTableTest, SlotsNumberEventsDownTheHierarchy)
{
    const UClass* Base = UTestThing::StaticClass();
    const UClass* Child = UTestEventChild::StaticClass();
    EXPECT_EQ(UObject::StaticClass()->NumEventSlots(), 0);
    EXPECT_EQ(Base->NumEventSlots(), 2);
    EXPECT_EQ(UTestThingChild::StaticClass()->NumEventSlots(), 2);
    // The base's 2 plus 2 of its own. An event's slot is the number of slots in the base plus its
    // position among the new ones: Describe gets 2 + 0 = 2 and Poke 2 + 1 = 3. UTestThingChild
    // adds none, so it stays at 2.
    EXPECT_EQ(Child->NumEventSlots(), 4);
    EXPECT_EQ(Base->FindFunctionByName(FName(TEXT("Score")))->GetEventSlot(), 0);
    EXPECT_EQ(Base->FindFunctionByName(FName(TEXT("Bump")))->GetEventSlot(), 1);
    EXPECT_EQ(Child->FindFunctionByName(FName(TEXT("Describe")))->GetEventSlot(), 2);
    EXPECT_EQ(Child->FindFunctionByName(FName(TEXT("Poke")))->GetEventSlot(), 3);
    // Record is a plain function, so it has no slot.
    EXPECT_EQ(Base->FindFunctionByName(FName(TEXT("Record")))->GetEventSlot(), INDEX_NONE);
    // Native classes override nothing, whatever slot is asked for.
    for (int32 Slot : {INDEX_NONE, 0, 3, 4, 1000})
        EXPECT_EQ(Child->GetEventOverride(Slot), nullptr);
}

TEST(NativeEventTableTest, NativeRaisesReachTheMostDerivedBody)
{
    UTestEventChild* Obj = NewObject<UTestEventChild>();
    UTestLeaf* Leaf = NewObject<UTestLeaf>(nullptr, nullptr, FName(TEXT("Leafy")));
    // UTestEventChild has no Score of its own, so the nearest native override answers: 10 * 1.5 +
    // 1000 = 1015.
    EXPECT_EQ(Obj->Score(10, 1.5f), 1015); // UTestThingChild's body
    EXPECT_EQ(Obj->Describe(TEXT("seen"), 3, Leaf), FString(TEXT("seen 3 Leafy")));
    Obj->Poke();
    EXPECT_EQ(Obj->Notes, 1);
}

TEST(NativeEventTableTest, ScriptOverridesComeFromTheNearestScriptClass)
{
    // Each lambda takes the object first and then the event's own parameters, in order.
    UClass* Script =
        FScriptClassBuilder(TEXT("BP_EventChild"), UTestEventChild::StaticClass())
            .Override(TEXT("Score"), [](UTestEventChild*, int32 Base, float) { return -Base; })
            .Override(TEXT("Describe"), [](UTestEventChild* Self, const FString& Prefix, int32 Count, UTestLeaf*)
                      { return Prefix + FString::Printf(TEXT("#%d"), Count + Self->Notes); })
            .Build();
    // The grandchild overrides Poke and Score again and keeps its parent's Describe.
    UClass* Grandchild = FScriptClassBuilder(TEXT("BP_EventChild2"), Script)
                             .Override(TEXT("Poke"), [](UTestEventChild* Self) { Self->Notes += 100; })
                             .Override(TEXT("Score"), [](UTestEventChild*, int32 Base, float) { return Base * 2; })
                             .Build();
    // A script class that overrides nothing keeps the fast path.
    UClass* Plain = FScriptClassBuilder(TEXT("BP_EventPlain"), UTestEventChild::StaticClass()).Build();

    struct FCase
    {
        const TCHAR* Label;
        UClass* Class;
        int32 Score;
        FString Describe;
        int32 NotesAfterPoke;
    };
    // The grandchild mixes three sources: its own Score gives 10 * 2 = 20, its own Poke adds 100,
    // and Describe comes from its parent. The script class leaves Poke alone, so the native body
    // adds 1.
    const FCase Cases[] = {
        {TEXT("native"), UTestEventChild::StaticClass(), 1010, TEXT("p 2 none"), 1},
        {TEXT("script"), Script, -10, TEXT("p#2"), 1},
        {TEXT("grandchild"), Grandchild, 20, TEXT("p#2"), 100},
        {TEXT("plain script"), Plain, 1010, TEXT("p 2 none"), 1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        // The pointer has the native type whatever the class, so the calls below are ordinary C++
        // calls that must find the script bodies by themselves.
        UTestEventChild* Obj = NewObject<UTestEventChild>(nullptr, Case.Class);
        ASSERT_NE(Obj, nullptr);
        EXPECT_EQ(Obj->Score(10, 1.f), Case.Score);
        // Has to come before Poke: the script body adds Notes to the count, so "p#2" is 2 + 0 and
        // would change once Notes had grown.
        EXPECT_EQ(Obj->Describe(TEXT("p"), 2, nullptr), Case.Describe);
        Obj->Poke();
        EXPECT_EQ(Obj->Notes, Case.NotesAfterPoke);
        // By name through ProcessEvent, the same body runs.
        int32 ByName = 0;
        // ByName starts at 0, which no case expects, so a call that ran no body would show.
        EXPECT_TRUE(CallFunctionByNameWithResult(Obj, FName(TEXT("Score")), ByName, int32(10), 1.f));
        EXPECT_EQ(ByName, Case.Score);
    }
    EXPECT_EQ(Plain->GetEventOverride(0), nullptr);
    // Slot 2 is Describe. Without this check the comparison below would also hold if both
    // overrides were null.
    EXPECT_NE(Grandchild->GetEventOverride(2), nullptr);
    EXPECT_EQ(Grandchild->GetEventOverride(2), Script->GetEventOverride(2)); // inherited, not copied
}

TEST(NativeEventTableTest, OutParametersComeBackThroughAnOverride)
{
    UClass* Script = FScriptClassBuilder(TEXT("BP_Bumper"), UTestThing::StaticClass())
                         .Override(TEXT("Bump"),
                                   [](UTestThing* Self, int32& InOut)
                                   {
                                       // Written before the nested raise, so 4 * 10 + 1 = 41 must
                                       // both reach Score and survive that call on its way back to
                                       // the caller's Value.
                                       InOut = InOut * 10 + 1;
                                       // Raising events again from inside an override is allowed.
                                       Self->Hits = Self->Score(InOut, 1.f);
                                   })
                         .Build();
    UTestThing* Obj = NewObject<UTestThing>(nullptr, Script);
    int32 Value = 4;
    Obj->Bump(Value);
    EXPECT_EQ(Value, 41);
    EXPECT_EQ(Obj->Hits, 41);
}

// GoogleTest runs suites whose names end in DeathTest ahead of the others. Each statement runs in
// a child process, which has to die with output matching the pattern.
TEST(NativeEventTableDeathTest, MisusesStopWithAMessage)
{
    EXPECT_DEATH(UTestForgetful::StaticClass(), "TestForgetful declares native events .*: Lost");
    EXPECT_DEATH(UTestConfused::StaticClass(), "Score is a native event of another class");
    // A declaration noted after its class was built (a registrant ran first) is checked as it is noted.
    UTestThing::StaticClass();
    // Ghost is noted only in the child process, so the list of UTestThing's events that other
    // tests check stays as it was.
    EXPECT_DEATH(SkarnReflection::DeclareNativeEvent(TEXT("UTestThing"), TEXT("Ghost")),
                 "UTestThing declares native events .*: Ghost");
    UClass* Script = FScriptClassBuilder(TEXT("BP_Finished"), UTestThing::StaticClass()).Build();
    // Score could have been overridden before Build, so it is the late call that is refused and
    // not the name.
    EXPECT_DEATH(Script->AddScriptOverride(FName(TEXT("Score")), [](UObject*, void*) {}),
                 "added after the class was finished");
}
