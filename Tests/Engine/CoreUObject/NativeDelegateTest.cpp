/*
 * Exercises single-cast and multicast delegates bound to static functions, lambdas, plain objects
 * and UObjects. Handlers report through return values, captured counters or the shared GLog, whose
 * order of entries shows which handlers ran and when. The fixture empties GLog before each test,
 * and some tests empty it again between broadcasts. UObject bindings are weak, so several tests
 * destroy or collect the listener and then expect the binding to read as unbound. The death test
 * at the end covers Execute with nothing to run.
 */
#include "ObjectTestTypes.h"

#include <gtest/gtest.h>

DECLARE_DELEGATE(FTestSimpleDelegate);
DECLARE_DELEGATE_OneParam(FTestOneParamDelegate, int32);
DECLARE_DELEGATE_RetVal_TwoParams(int32, FTestCombineDelegate, int32, int32);
DECLARE_MULTICAST_DELEGATE(FTestSimpleMulticast);
DECLARE_MULTICAST_DELEGATE_TwoParams(FTestHeardMulticast, const FString&, int32&);

// The macros only name existing templates, so two delegates declared with the same signature are
// the same type. The return type comes first, and it is void where the macro takes none.
static_assert(std::is_same_v<FTestSimpleDelegate, TBaseDelegate<void>>);
static_assert(std::is_same_v<FTestCombineDelegate, TBaseDelegate<int32, int32, int32>>);
static_assert(std::is_same_v<FTestHeardMulticast, TMulticastDelegate<void, const FString&, int32&>>);

namespace
{
// Written by the handlers below, which have no other way to report the order in which they ran.
TArray<FString> GLog;

// The UObject side of the bindings. Its Combine and CombineConst use other arithmetic than
// FPlainListener's, so a result tells which body ran.
class UTestListener : public UObject
{
    REFLECTED_CLASS(UTestListener, UObject)
public:
    int32 Bias = 0;
    int32 Combine(int32 A, int32 B) { return A * B + Bias; }
    // Values bound with the delegate arrive after the call's own arguments, so Payload has to be
    // the last parameter.
    int32 CombineConst(int32 A, int32 B, int32 Payload) const { return A - B + Payload; }
    void Hear(const FString& Word, int32& Count)
    {
        GLog.Add(FString::Printf(TEXT("%s:%s"), *GetName(), *Word));
        ++Count;
    }
    void Ping() { GLog.Add(GetName()); }
};
// Nothing needs registering: the tests bind these methods by C++ member pointer, not by reflected
// name.
void UTestListener::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

// The non-UObject side, bound by raw address. The tests declare it before the delegates that point
// to it, so it is destroyed after them.
struct FPlainListener
{
    FString Name;
    int32 Combine(int32 A, int32 B) { return A + B; }
    int32 CombineConst(int32 A, int32 B) const { return A + B + 100; }
    void Hear(const FString& Word, int32& Count)
    {
        GLog.Add(Name + TEXT(":") + Word);
        ++Count;
    }
    void Ping() { GLog.Add(Name); }
};

// The payload is a string, to show that bound values need not be plain numbers: with "ab", (3, 4)
// gives 3 + 4 + 2 = 9.
int32 StaticCombine(int32 A, int32 B, FString Payload)
{
    return A + B + Payload.Len();
}
void StaticHear(const FString& Word, int32& Count)
{
    GLog.Add(TEXT("static:") + Word);
    ++Count;
}

class NativeDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override { GLog.Empty(); }
    // The listener is not rooted, so a collection may destroy it unless the test roots it itself.
    UTestListener* MakeListener(const TCHAR* Name) { return NewObject<UTestListener>(nullptr, nullptr, FName(Name)); }
};
} // namespace

TEST_F(NativeDelegateTest, EveryKindOfSingleBindingExecutesWithItsPayload)
{
    UTestListener* Obj = MakeListener(TEXT("Obj"));
    Obj->Bias = 5;
    FPlainListener Plain;
    const FPlainListener& ConstPlain = Plain;
    const UTestListener* ConstObj = Obj;
    int32 Captured = 7;
    // Object is what IsBoundToObject is asked about. It is null for static functions and lambdas,
    // and asking about null must then answer false.
    struct FCase
    {
        const TCHAR* Label;
        FTestCombineDelegate Delegate;
        int32 Expected; // for (3, 4)
        const void* Object;
    };
    // Each row gives a result for (3, 4) that depends on its own body and payload: the capturing
    // lambda makes 3 + 4 + 7 = 14, the payload lambda 300 + 40 + 2 = 342, the UObject method 3 * 4
    // + 5 = 17 and its const one 3 - 4 + 10 = 9.
    const FCase Cases[] = {
        {TEXT("static with payload"), FTestCombineDelegate::CreateStatic(&StaticCombine, FString(TEXT("ab"))), 9,
         nullptr},
        {TEXT("lambda"), FTestCombineDelegate::CreateLambda([&Captured](int32 A, int32 B) { return A + B + Captured; }),
         14, nullptr},
        {TEXT("lambda with payload"),
         FTestCombineDelegate::CreateLambda([](int32 A, int32 B, int32 P) { return A * 100 + B * 10 + P; }, 2), 342,
         nullptr},
        {TEXT("raw"), FTestCombineDelegate::CreateRaw(&Plain, &FPlainListener::Combine), 7, &Plain},
        {TEXT("raw const"), FTestCombineDelegate::CreateRaw(&ConstPlain, &FPlainListener::CombineConst), 107, &Plain},
        {TEXT("uobject"), FTestCombineDelegate::CreateUObject(Obj, &UTestListener::Combine), 17, Obj},
        {TEXT("uobject const with payload"),
         FTestCombineDelegate::CreateUObject(ConstObj, &UTestListener::CombineConst, 10), 9, Obj},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        EXPECT_TRUE(Case.Delegate.IsBound());
        EXPECT_TRUE(Case.Delegate.GetHandle().IsValid());
        // Case is const here, so executing a delegate must not need a mutable one.
        EXPECT_EQ(Case.Delegate.Execute(3, 4), Case.Expected);
        EXPECT_EQ(Case.Delegate.IsBoundToObject(Case.Object), Case.Object != nullptr);
    }
    EXPECT_NE(Cases[0].Delegate.GetHandle(), Cases[1].Delegate.GetHandle());

    // A copy carries the same handle as its source but owns its own binding, so unbinding the copy
    // resets only the copy's handle.
    FTestCombineDelegate Copy = Cases[5].Delegate;
    EXPECT_EQ(Copy.GetHandle(), Cases[5].Delegate.GetHandle());
    Copy.Unbind();
    EXPECT_FALSE(Copy.IsBound());
    EXPECT_FALSE(Copy.GetHandle().IsValid());
    EXPECT_TRUE(Cases[5].Delegate.IsBound());
}

TEST_F(NativeDelegateTest, ExecuteIfBoundRunsOnlyWhatCanRun)
{
    FTestOneParamDelegate Delegate;
    EXPECT_FALSE(Delegate.IsBound());
    EXPECT_FALSE(Delegate.ExecuteIfBound(1));
    int32 Sum = 0;
    Delegate.BindLambda([&Sum](int32 V) { Sum += V; });
    EXPECT_TRUE(Delegate.ExecuteIfBound(2));
    Delegate.Execute(3);
    // The two calls that ran added 2 and 3; the call made while unbound added nothing.
    EXPECT_EQ(Sum, 5);
    // Rebinding replaces the binding and its handle.
    const FDelegateHandle First = Delegate.GetHandle();
    Delegate.BindLambda([&Sum](int32 V) { Sum -= V; });
    EXPECT_NE(Delegate.GetHandle(), First);
    Delegate.Execute(1);
    // 5 - 1 = 4 shows that only the new lambda ran. Had the old one stayed bound as well, the sum
    // would still be 5.
    EXPECT_EQ(Sum, 4);
}

TEST_F(NativeDelegateTest, AHandlerMayUnbindOrRebindItsOwnDelegate)
{
    FTestSimpleDelegate Delegate;
    int32 Calls = 0;
    Delegate.BindLambda(
        [&]
        {
            ++Calls;
            // Frees the binding that is running: it stays alive until it returns.
            Delegate.BindLambda([&Calls] { Calls += 10; });
        });
    // The first call adds 1 and installs the replacement, and the second runs the replacement and
    // adds 10, which makes 11.
    Delegate.Execute();
    Delegate.Execute();
    EXPECT_EQ(Calls, 11);
    // The lambda captures Delegate by reference, so it unbinds the very delegate that is executing
    // it. ExecuteIfBound still returns true because the handler did run.
    Delegate.BindLambda([&] { Delegate.Unbind(); });
    EXPECT_TRUE(Delegate.ExecuteIfBound());
    EXPECT_FALSE(Delegate.IsBound());
}

TEST_F(NativeDelegateTest, UObjectBindingsAreWeak)
{
    UTestListener* Obj = MakeListener(TEXT("Weak"));
    FTestSimpleDelegate Single = FTestSimpleDelegate::CreateUObject(Obj, &UTestListener::Ping);
    FTestSimpleMulticast Multi;
    Multi.AddUObject(Obj, &UTestListener::Ping);
    Single.Execute();
    Multi.Broadcast();
    EXPECT_EQ(GLog, (TArray<FString>{TEXT("Weak"), TEXT("Weak")}));

    Obj->MarkPendingKill();
    // The pending-kill mark alone is enough to unbind; no collection has run yet.
    EXPECT_FALSE(Single.IsBound());
    EXPECT_FALSE(Single.ExecuteIfBound());
    EXPECT_FALSE(Multi.IsBound());
    Multi.Broadcast();
    // Collected, and its slot reused by a new object: the bindings still read as gone.
    CollectGarbage();
    UTestListener* Next = MakeListener(TEXT("Next"));
    EXPECT_FALSE(Single.IsBound());
    Multi.Broadcast();
    // The two entries come from the calls made while the object was alive. Neither later broadcast
    // added one, not even with the new listener in memory.
    EXPECT_EQ(GLog.Num(), 2);

    // Binding to a null or pending-kill object binds nothing.
    FTestSimpleDelegate ToNull;
    ToNull.BindUObject(static_cast<UTestListener*>(nullptr), &UTestListener::Ping);
    EXPECT_FALSE(ToNull.IsBound());
    Next->MarkPendingKill();
    FTestSimpleDelegate ToDead = FTestSimpleDelegate::CreateUObject(Next, &UTestListener::Ping);
    EXPECT_FALSE(ToDead.IsBound());
    // Adding a destroyed object returns an invalid handle and leaves the list without a live
    // binding, so the multicast still reads as unbound.
    EXPECT_FALSE(Multi.AddUObject(Next, &UTestListener::Ping).IsValid());
    EXPECT_FALSE(Multi.IsBound());
}

TEST_F(NativeDelegateTest, MulticastBroadcastsInOrderAndRemovesByHandleOrObject)
{
    UTestListener* A = MakeListener(TEXT("A"));
    UTestListener* B = MakeListener(TEXT("B"));
    FPlainListener Plain{TEXT("Plain")};
    FTestHeardMulticast Heard;
    EXPECT_FALSE(Heard.IsBound());
    const FDelegateHandle HA = Heard.AddUObject(A, &UTestListener::Hear);
    const FDelegateHandle HStatic = Heard.AddStatic(&StaticHear);
    const FDelegateHandle HPlain = Heard.AddRaw(&Plain, &FPlainListener::Hear);
    const FDelegateHandle HB = Heard.AddUObject(B, &UTestListener::Hear);
    // The handle is dropped, so this lambda can no longer be removed on its own and stays until
    // Clear.
    Heard.AddLambda([](const FString& Word, int32& Count) { GLog.Add(TEXT("lambda:") + Word), ++Count; });
    const FDelegateHandle HA2 = Heard.AddUObject(A, &UTestListener::Hear);
    for (FDelegateHandle H : {HA, HStatic, HPlain, HB, HA2})
        EXPECT_TRUE(H.IsValid());
    // The same object and method may be added twice. Each addition gets its own handle and its own
    // call, which is why "A:one" appears twice below.
    EXPECT_NE(HA, HA2);
    EXPECT_TRUE(Heard.IsBound());
    EXPECT_TRUE(Heard.IsBoundToObject(&Plain));

    int32 Count = 0;
    Heard.Broadcast(TEXT("one"), Count);
    EXPECT_EQ(Count, 6); // the out parameter is shared by every handler
    EXPECT_EQ(GLog, (TArray<FString>{TEXT("A:one"), TEXT("static:one"), TEXT("Plain:one"), TEXT("B:one"),
                                     TEXT("lambda:one"), TEXT("A:one")}));

    // A handle works once: the second removal finds nothing and returns false, as does a default
    // handle that was never issued.
    EXPECT_TRUE(Heard.Remove(HStatic));
    EXPECT_FALSE(Heard.Remove(HStatic));
    EXPECT_FALSE(Heard.Remove(FDelegateHandle()));
    // Drops both of A's bindings, HA and HA2, in one call, which leaves Plain, B and the lambda in
    // their old order.
    Heard.RemoveAll(A);
    Heard.RemoveAll(nullptr); // removes nothing
    EXPECT_FALSE(Heard.IsBoundToObject(A));
    GLog.Empty();
    Heard.Broadcast(TEXT("two"), Count);
    EXPECT_EQ(GLog, (TArray<FString>{TEXT("Plain:two"), TEXT("B:two"), TEXT("lambda:two")}));

    Heard.Clear();
    EXPECT_FALSE(Heard.IsBound());
    GLog.Empty();
    Heard.Broadcast(TEXT("three"), Count);
    EXPECT_TRUE(GLog.IsEmpty());
}

TEST_F(NativeDelegateTest, AddedSingleCastDelegatesKeepTheirHandle)
{
    FPlainListener Plain{TEXT("Plain")};
    FTestSimpleMulticast Multi;
    const FTestSimpleDelegate Single = FTestSimpleDelegate::CreateRaw(&Plain, &FPlainListener::Ping);
    // Add keeps the handle of the delegate it is given, so the caller can remove the binding later
    // through Single. An unbound delegate adds nothing and gives an invalid handle.
    EXPECT_EQ(Multi.Add(Single), Single.GetHandle());
    EXPECT_FALSE(Multi.Add(FTestSimpleDelegate()).IsValid());
    // A copy broadcasts the same bindings; changing it leaves the original alone.
    FTestSimpleMulticast Copy = Multi;
    EXPECT_TRUE(Copy.Remove(Single.GetHandle()));
    EXPECT_FALSE(Copy.IsBound());
    Multi.Broadcast();
    EXPECT_EQ(GLog, (TArray<FString>{TEXT("Plain")}));
    EXPECT_TRUE(Multi.Remove(Single.GetHandle()));
    EXPECT_FALSE(Multi.IsBound());
}

// The rule while a broadcast runs: bindings added by a handler wait for the next broadcast, bindings removed before
// their turn are not called, and the running handler may remove itself.
TEST_F(NativeDelegateTest, HandlersChangeTheListDuringABroadcast)
{
    FTestSimpleMulticast Multi;
    UTestListener* Doomed = MakeListener(TEXT("Doomed"));
    // Both handles are declared ahead of the handler that captures them by reference, because
    // their values are only known once the later Add calls return.
    FDelegateHandle HLater;
    FDelegateHandle HSelf;
    int32 Round = 0;
    Multi.AddLambda([] { GLog.Add(TEXT("first")); });
    HSelf = Multi.AddLambda(
        [&]
        {
            GLog.Add(TEXT("meddler"));
            if (Round > 0)
                return;
            Multi.AddLambda([] { GLog.Add(TEXT("added")); });
            Multi.Remove(HLater);      // not yet called: not called
            Multi.Remove(HSelf);       // itself: finishes this call
            Doomed->MarkPendingKill(); // a later UObject binding is skipped
        });
    HLater = Multi.AddLambda([] { GLog.Add(TEXT("later")); });
    Multi.AddUObject(Doomed, &UTestListener::Ping);
    Multi.AddLambda([] { GLog.Add(TEXT("last")); });

    // "later" was removed and Doomed destroyed before their turns, so neither logs, and "added"
    // waits for the next round. The meddler's own entry is complete although it removed itself
    // halfway.
    Multi.Broadcast();
    EXPECT_EQ(GLog, (TArray<FString>{TEXT("first"), TEXT("meddler"), TEXT("last")}));
    ++Round;
    GLog.Empty();
    Multi.Broadcast();
    // New bindings go to the end of the list, so "added" runs after "last". The meddler is gone,
    // so it does not log again.
    EXPECT_EQ(GLog, (TArray<FString>{TEXT("first"), TEXT("last"), TEXT("added")}));
}

TEST_F(NativeDelegateTest, ClearAndNestedBroadcastsDuringABroadcast)
{
    FTestSimpleMulticast Multi;
    // Limits the nesting to one level: the first call sees 0 and broadcasts again, and the nested
    // call sees 1 and returns.
    int32 Depth = 0;
    Multi.AddLambda(
        [&]
        {
            GLog.Add(FString::Printf(TEXT("outer %d"), Depth));
            if (Depth++ == 0)
                Multi.Broadcast(); // a nested broadcast runs the whole list as it stands
        });
    Multi.AddLambda(
        [&]
        {
            GLog.Add(TEXT("clearer"));
            Multi.Clear();
            Multi.AddLambda([] { GLog.Add(TEXT("fresh")); });
        });
    Multi.AddLambda([] { GLog.Add(TEXT("never")); });
    // The outer broadcast logs "outer 0" and nests at once. The nested one logs "outer 1" and
    // "clearer", then empties the list and adds "fresh", which waits because both broadcasts began
    // before it was added.
    Multi.Broadcast();
    // The nested broadcast's clear reaches the outer one too: nothing after it runs.
    EXPECT_EQ(GLog, (TArray<FString>{TEXT("outer 0"), TEXT("outer 1"), TEXT("clearer")}));
    GLog.Empty();
    Multi.Broadcast();
    EXPECT_EQ(GLog, (TArray<FString>{TEXT("fresh")}));
}

TEST_F(NativeDelegateTest, CollectedObjectsAreSkipped)
{
    FTestSimpleMulticast Multi;
    for (int32 i = 0; i < 3; ++i)
        Multi.AddUObject(NewObject<UTestListener>(), &UTestListener::Ping);
    UTestListener* Kept = MakeListener(TEXT("Kept"));
    // The root is what keeps this listener through the collection, since its binding would not.
    Kept->AddToRoot();
    Multi.AddUObject(Kept, &UTestListener::Ping);
    CollectGarbage(); // nothing references the three: the delegate holds them weakly
    Multi.Broadcast();
    EXPECT_EQ(GLog, (TArray<FString>{TEXT("Kept")}));
    // Undoes AddToRoot, so that later collections can free the listener.
    Kept->RemoveFromRoot();
}

TEST(NativeDelegateDeathTest, ExecutingAnUnboundDelegateStops)
{
    FTestOneParamDelegate Unbound;
    // EXPECT_DEATH runs the statement in a child process and matches the text against its error
    // output, so this test process goes on.
    EXPECT_DEATH(Unbound.Execute(1), "Execute on an unbound delegate");
    UTestListener* Obj = NewObject<UTestListener>();
    FTestSimpleDelegate Gone = FTestSimpleDelegate::CreateUObject(Obj, &UTestListener::Ping);
    Obj->MarkPendingKill();
    // A binding whose object is gone stops just like one that was never bound. ExecuteIfBound is
    // the call to use where the object may have died.
    EXPECT_DEATH(Gone.Execute(), "Execute on an unbound delegate");
}
