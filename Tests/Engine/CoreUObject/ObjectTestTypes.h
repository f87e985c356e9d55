/*
 * Declares an enum, two nested structs and four object classes that give the object system one
 * small example of many property kinds. UTestThing is the centre: it holds leaves directly, in
 * containers, inside nested structs, weakly and through a delegate. The member defaults are test
 * data, since the tests compare against them.
 */
#pragma once
// Small reflected types that exercise the object system.
#include "CoreUObject.h"

REFLECTED_ENUM(ETestColour, TC_Red, TC_Green, TC_Blue, TC_MAX)

class UTestLeaf;

struct FTestInner
{
    REFLECTED_STRUCT(FTestInner)
    int32 Count = 3;
    // Reachable from UTestThing only through two levels of struct, Nested and then Inner, or
    // through an element of Many.
    UTestLeaf* Leaf = nullptr;
};

struct FTestOuter
{
    REFLECTED_STRUCT(FTestOuter)
    float Scale = 1.5f;
    FTestInner Inner;
    TArray<FTestInner> Many;
};

class UTestLeaf : public UObject
{
    REFLECTED_CLASS(UTestLeaf, UObject)
public:
    int32 Value = 0;
    // Belongs to one leaf, while the static counter below can still be read once the leaves are
    // gone.
    bool bBeginDestroyCalled = false;
    void BeginDestroy() override;
    static int32 BeginDestroyCount;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FTestSignal, int32, Amount, UTestLeaf*, Source);

class UTestThing : public UObject
{
    REFLECTED_CLASS(UTestThing, UObject)
public:
    UTestThing();

    // Reflected state of every kind the collector walks.
    float Speed = 2.5f;
    int32 Hits = 0;
    ETestColour Colour = ETestColour::TC_Green;
    FName Tag = FName(TEXT("Default"));
    FString Label = TEXT("thing");
    UTestLeaf* Leaf = nullptr;
    UTestLeaf* Part = nullptr; // a default subobject
    TArray<UTestLeaf*> Leaves;
    TMap<FName, UTestLeaf*> ByName;
    // Here the object is the key, where ByName has it as the value.
    TMap<UTestLeaf*, int32> Scores;
    TSet<UTestLeaf*> LeafSet;
    FTestOuter Nested;
    TSubclassOf<UTestLeaf> LeafClass;
    // A weak pointer does not keep its leaf alive.
    TWeakObjectPtr<UTestLeaf> Watched;
    FTestSignal OnSignal;
    UTestLeaf* Unreflected = nullptr; // not registered: keeps nothing alive

    // Native events.
    NATIVE_EVENT(int32, Score, (int32, Base), (float, Factor))
    NATIVE_EVENT(void, Bump, (int32&, InOut))
    // Plain reflected functions.
    void Record(int32 Amount, UTestLeaf* Source);
    void RecordOther(int32 Amount, UTestLeaf* Source);
    float Twice(float V) const { return V * 2.f; }
    static int32 Add(int32 A, int32 B) { return A + B; }

    // Not registered in Reflect; a plain log that Record and RecordOther write to.
    TArray<FString> Calls;
};

class UTestThingChild : public UTestThing
{
    REFLECTED_CLASS(UTestThingChild, UTestThing)
public:
    // Overrides the implementation, not Score itself, so callers of Score reach it by virtual
    // dispatch.
    int32 Score_Implementation(int32 Base, float Factor) override;
};

class UTestAbstract : public UObject
{
    REFLECTED_CLASS(UTestAbstract, UObject)
public:
    int32 Setting = 1;
};
