/*
 * Exercises dynamic delegates, which bind an object together with the name of a reflected
 * function. The test classes note what reaches them in counters or lists of text; a test binds
 * them to an OnSignal member, broadcasts and then reads the notes. A broadcast walks a copy of the
 * binding list taken when it starts, so a handler may bind, unbind or kill objects meanwhile. A
 * function must be listed in its class's Reflect before it can be bound.
 */
#include "ObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
// Removes another binding and destroys an object while a broadcast runs.
class UTestMeddler : public UObject
{
    REFLECTED_CLASS(UTestMeddler, UObject)
public:
    // Victim and Source have to be set before the first broadcast, because Meddle uses both
    // without a null test.
    UTestThing* Victim = nullptr;
    UTestThing* Source = nullptr;
    int32 Calls = 0;
    void Meddle(int32, UTestLeaf*)
    {
        ++Calls;
        // This changes the live list only; the running broadcast still holds the binding in its
        // copy. In a second broadcast there is no such binding left, and the removal has to do
        // nothing.
        Source->OnSignal.RemoveDynamic(Victim, &UTestThing::RecordOther);
        // Adds one more binding at every call, so the number of Meddle bindings doubles with each
        // broadcast: 1, 2, 4.
        Source->OnSignal.AddDynamic(this, &UTestMeddler::Meddle);
        Victim->MarkPendingKill();
    }
};
void UTestMeddler::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(Meddle), {TEXT("Amount"), TEXT("Source")});
}

// Binds its own delegate in its constructor, as actors bind their overlap events.
class UTestSelfBinder : public UObject
{
    REFLECTED_CLASS(UTestSelfBinder, UObject)
public:
    // Also runs for the class default object, whose OnSignal then holds a binding to that default
    // object. Copying it into a new instance would make the instance call the wrong object.
    UTestSelfBinder() { OnSignal.AddDynamic(this, &UTestSelfBinder::Heard); }
    FTestSignal OnSignal;
    int32 Count = 0;
    void Heard(int32, UTestLeaf*) { ++Count; }
};
void UTestSelfBinder::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(OnSignal), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(Count))
        .Function(REFLECT_MEMBER(Heard), {TEXT("Amount"), TEXT("Source")});
}
} // namespace

TEST(DelegateTest, ConstructorBindingsNameTheNewObjectNotItsArchetype)
{
    UTestSelfBinder* A = NewObject<UTestSelfBinder>();
    UClass* Script = FScriptClassBuilder(TEXT("BP_SelfBinder"), UTestSelfBinder::StaticClass()).Build();
    // B's class is built on top of the native one, so B is initialised from the default object of
    // the script class and takes a different path than A.
    UTestSelfBinder* B = NewObject<UTestSelfBinder>(nullptr, Script);
    A->OnSignal.Broadcast(1, nullptr);
    B->OnSignal.Broadcast(1, nullptr);
    EXPECT_EQ(A->Count, 1);
    EXPECT_EQ(B->Count, 1);
    EXPECT_EQ(A->OnSignal.NumBindings(), 1);
    // A binding copied from the archetype would have been counted here and not on A or B.
    EXPECT_EQ(UTestSelfBinder::StaticClass()->GetDefaultObject<UTestSelfBinder>()->Count, 0);
}

TEST(DelegateTest, BindByNameBroadcastInOrderAndRemove)
{
    UTestThing* Source = NewObject<UTestThing>();
    UTestThing* A = NewObject<UTestThing>();
    UTestThing* B = NewObject<UTestThing>();
    Source->OnSignal.AddDynamic(A, &UTestThing::Record);
    Source->OnSignal.AddDynamic(B, &UTestThing::Record);
    Source->OnSignal.AddDynamic(A, &UTestThing::RecordOther);
    Source->OnSignal.AddDynamic(A, &UTestThing::Record); // no duplicate test, as the engine
    EXPECT_EQ(Source->OnSignal.NumBindings(), 4);
    EXPECT_TRUE(Source->OnSignal.IsAlreadyBound(B, &UTestThing::Record));
    EXPECT_FALSE(Source->OnSignal.IsAlreadyBound(B, &UTestThing::RecordOther));

    Source->OnSignal.Broadcast(7, nullptr);
    // A's two Record bindings are first and last in the list, with RecordOther between them, so
    // the list shows both the order and the duplicate.
    EXPECT_EQ(A->Calls, (TArray<FString>{TEXT("Record 7 none"), TEXT("Other 7"), TEXT("Record 7 none")}));
    EXPECT_EQ(B->Calls, (TArray<FString>{TEXT("Record 7 none")}));

    // RemoveDynamic takes out the first match only.
    Source->OnSignal.RemoveDynamic(A, &UTestThing::Record);
    A->Calls.Empty();
    Source->OnSignal.Broadcast(1, nullptr);
    // The first Record binding is gone and the last one remains, so "Other" now comes first.
    EXPECT_EQ(A->Calls, (TArray<FString>{TEXT("Other 1"), TEXT("Record 1 none")}));

    // The name comes from the spelling after the last "::".
    EXPECT_EQ(SkarnDelegates::FunctionNameFromSpelling(TEXT("&AHitBox::OnBeginOverlap")),
              FName(TEXT("OnBeginOverlap")));
    EXPECT_EQ(SkarnDelegates::FunctionNameFromSpelling(TEXT("&Outer::Inner::Fn")), FName(TEXT("Fn")));
}

TEST(DelegateTest, BroadcastWalksASnapshotAndSkipsDeadObjects)
{
    UTestThing* Source = NewObject<UTestThing>();
    UTestThing* Victim = NewObject<UTestThing>();
    UTestThing* After = NewObject<UTestThing>();
    UTestMeddler* Meddler = NewObject<UTestMeddler>();
    Meddler->Victim = Victim;
    Meddler->Source = Source;
    // Bound first on purpose: Meddle has to run before the bindings of Victim are reached, or they
    // would be called while Victim is still alive.
    Source->OnSignal.AddDynamic(Meddler, &UTestMeddler::Meddle);
    Source->OnSignal.AddDynamic(Victim, &UTestThing::RecordOther);
    Source->OnSignal.AddDynamic(After, &UTestThing::Record);
    Source->OnSignal.AddDynamic(Victim, &UTestThing::Record);

    Source->OnSignal.Broadcast(2, nullptr);
    // The snapshot still holds Victim's Record binding, but Victim is pending kill now: skipped.
    EXPECT_EQ(Meddler->Calls, 1); // the binding added during the broadcast waits for the next one
    EXPECT_TRUE(Victim->Calls.IsEmpty());
    EXPECT_EQ(After->Calls.Num(), 1);

    Source->OnSignal.Broadcast(3, nullptr);
    // Two Meddle bindings exist by now, so this broadcast adds 2 to the 1 from before.
    EXPECT_EQ(Meddler->Calls, 3);
    EXPECT_TRUE(Victim->Calls.IsEmpty());
}

TEST(DelegateDeathTest, HandlerMustBeReflected)
{
    UTestThing* Source = NewObject<UTestThing>();
    UTestThing* A = NewObject<UTestThing>();
    // The death comes at binding time, not at the first broadcast. EXPECT_DEATH runs the statement
    // in a child process, so Source keeps no binding here.
    EXPECT_DEATH(Source->OnSignal.AddUFunction(A, FName(TEXT("NotAFunction"))), "not a reflected function");
}
