/*
 * Checks variables that a script class adds to a native parent, whose values live in a separate
 * block on the object. Tests declare variables through the builder, create instances, and reach
 * the values by property path, using the two helpers below to print or edit them in place. From
 * there they follow the values through defaults, copying from a template, inheritance and garbage
 * collection. Death tests cover declarations that the builder refuses.
 */
#include "ObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
// A script class of UTestThing with one variable of every kind the content uses.
UClass* MakeVariableClass(const TCHAR* Name = TEXT("BP_WithVariables"))
{
    // Several tests build this class under the same default name, and a taken name gets a suffix.
    // Use the returned pointer rather than looking the class up by name.
    FTestInner Inner;
    Inner.Count = 7;
    return FScriptClassBuilder(Name, UTestThing::StaticClass())
        .Variable<bool>(TEXT("bAwake"), true)
        .Variable<int32>(TEXT("Rounds"), 3)
        .Variable<float>(TEXT("Stamina"), 12.5f)
        .Variable<FName>(TEXT("Mood"), FName(TEXT("Calm")))
        .Variable<FString>(TEXT("Motto"), TEXT("hold fast"))
        .Variable<FVector>(TEXT("Home"), FVector(1, 2, 3))
        .Variable<UTestLeaf*>(TEXT("Favourite"))
        .Variable<TArray<int32>>(TEXT("Tally"), {4, 5})
        .Variable<TArray<FString>>(TEXT("Words"), {TEXT("a"), TEXT("b")})
        .Variable<TArray<UTestLeaf*>>(TEXT("Friends"))
        .Variable<FTestInner>(TEXT("Pocket"), Inner, CPF_VisibleAnywhere)
        .Build();
}

// Resolving a path yields two things: the property, which knows the type, and the address of the
// value inside this object. A path that does not resolve gives a marker text, so a comparison
// fails readably.
FString Exported(UObject* Object, const TCHAR* Path)
{
    void* Value = nullptr;
    FProperty* Property = SkarnReflection::ResolvePropertyPath(Object, Path, Value);
    return Property ? Property->ExportText(Value) : FString(TEXT("<missing>"));
}

// Returns a reference into the object's own storage, so assigning to the result changes the
// object. The path must resolve and T must fit the property, because the address is cast straight
// to T. The check is an EXPECT since gtest's ASSERT macros need a function returning void.
template <typename T> T& ValueOf(UObject* Object, const TCHAR* Path)
{
    void* Value = nullptr;
    FProperty* Property = SkarnReflection::ResolvePropertyPath(Object, Path, Value);
    EXPECT_TRUE(Property && Property->IsOfType<T>()) << *FString(Path);
    return *static_cast<T*>(Value);
}
} // namespace

TEST(ScriptVariableTest, DeclaredTypesDefaultsAndPrinting)
{
    UClass* Class = MakeVariableClass();
    UTestThing* Obj = NewObject<UTestThing>(nullptr, Class);
    ASSERT_NE(Obj, nullptr);
    ASSERT_NE(Obj->GetScriptVariableBlock(), nullptr);
    EXPECT_EQ(NewObject<UTestThing>()->GetScriptVariableBlock(), nullptr); // the native class has none

    // One row for each variable in MakeVariableClass. The text is the exported form: strings are
    // quoted but names are not, arrays and structs use parentheses, and a null object prints as
    // None.
    struct FCase
    {
        const TCHAR* Name;
        const TCHAR* CPPType;
        FString Text;
        FProperty::EKind Kind;
    };
    const FCase Cases[] = {
        {TEXT("bAwake"), TEXT("bool"), TEXT("True"), FProperty::EKind::Bool},
        {TEXT("Rounds"), TEXT("int32"), TEXT("3"), FProperty::EKind::Numeric},
        {TEXT("Stamina"), TEXT("float"), TEXT("12.5"), FProperty::EKind::Numeric},
        {TEXT("Mood"), TEXT("FName"), TEXT("Calm"), FProperty::EKind::Name},
        {TEXT("Motto"), TEXT("FString"), TEXT("\"hold fast\""), FProperty::EKind::Str},
        {TEXT("Home"), TEXT("FVector"), FVector(1, 2, 3).ToString(), FProperty::EKind::Value},
        {TEXT("Favourite"), TEXT("UTestLeaf*"), TEXT("None"), FProperty::EKind::Object},
        {TEXT("Tally"), TEXT("TArray<int32>"), TEXT("(4,5)"), FProperty::EKind::Array},
        {TEXT("Words"), TEXT("TArray<FString>"), TEXT("(\"a\",\"b\")"), FProperty::EKind::Array},
        {TEXT("Friends"), TEXT("TArray<UTestLeaf*>"), TEXT("()"), FProperty::EKind::Array},
        {TEXT("Pocket"), TEXT("FTestInner"), TEXT("(Count=7,Leaf=None)"), FProperty::EKind::Struct},
    };
    for (const FCase& Case : Cases)
    {
        // The same checks run for every row, so the trace adds the variable's name to a failure
        // message.
        SCOPED_TRACE(FString(Case.Name).ToUtf8());
        FProperty* Property = Class->FindPropertyByName(FName(Case.Name));
        ASSERT_NE(Property, nullptr);
        EXPECT_EQ(Property->GetCPPType(), FString(Case.CPPType));
        EXPECT_EQ(Property->GetKind(), Case.Kind);
        EXPECT_EQ(Exported(Obj, Case.Name).ToUtf8(), Case.Text.ToUtf8());
        // The class default object must show the same text, as new instances take their starting
        // values from it.
        EXPECT_EQ(Exported(Class->GetDefaultObject(), Case.Name).ToUtf8(), Case.Text.ToUtf8());
        // Listed after the native parent's properties, in declaration order.
        EXPECT_TRUE(Class->GetOwnProperties().Contains(Property));
    }
    // The flag comes from the optional last argument of Variable.
    EXPECT_TRUE(Class->FindPropertyByName(FName(TEXT("Pocket")))->HasAllPropertyFlags(CPF_VisibleAnywhere));
    // Pocket is declared last, so it also ends the full list, after the native properties.
    EXPECT_EQ(Class->GetAllProperties().Last()->GetFName(), FName(TEXT("Pocket")));
    // The native parent's state is untouched by the block.
    EXPECT_FLOAT_EQ(Obj->Speed, 2.5f);
    EXPECT_NE(Obj->Part, nullptr);
}

TEST(ScriptVariableTest, EachObjectHasItsOwnValues)
{
    UClass* Class = MakeVariableClass();
    UTestThing* A = NewObject<UTestThing>(nullptr, Class);
    UTestThing* B = NewObject<UTestThing>(nullptr, Class);
    // Edits a number, a string, an array and a struct member on A. B and the class default object
    // must keep the declared values, which would fail if instances shared storage, most visibly
    // for the array.
    ValueOf<int32>(A, TEXT("Rounds")) = 9;
    ValueOf<FString>(A, TEXT("Motto")) = TEXT("run");
    ValueOf<TArray<int32>>(A, TEXT("Tally")).Add(6);
    ValueOf<int32>(A, TEXT("Pocket.Count")) = 1;
    EXPECT_EQ(ValueOf<int32>(B, TEXT("Rounds")), 3);
    EXPECT_EQ(ValueOf<FString>(B, TEXT("Motto")), FString(TEXT("hold fast")));
    EXPECT_EQ(ValueOf<TArray<int32>>(B, TEXT("Tally")).Num(), 2);
    EXPECT_EQ(ValueOf<int32>(B, TEXT("Pocket.Count")), 7);
    EXPECT_EQ(ValueOf<int32>(Class->GetDefaultObject(), TEXT("Rounds")), 3);

    // An object made from another as its template starts from that object's values, as native properties do.
    UTestThing* C = NewObject<UTestThing>(nullptr, Class, NAME_None, RF_NoFlags, A);
    // 9 and three elements are A's edited state; the class defaults would give 3 and two elements.
    EXPECT_EQ(ValueOf<int32>(C, TEXT("Rounds")), 9);
    EXPECT_EQ(ValueOf<TArray<int32>>(C, TEXT("Tally")).Num(), 3);
    // Emptying C's array leaves A's three elements in place, so the template's array was copied
    // rather than shared.
    ValueOf<TArray<int32>>(C, TEXT("Tally")).Empty();
    EXPECT_EQ(ValueOf<TArray<int32>>(A, TEXT("Tally")).Num(), 3);
}

TEST(ScriptVariableTest, DefaultsByNameAndNumbersByReflection)
{
    UTestLeaf* Asset = NewObject<UTestLeaf>(nullptr, nullptr, FName(TEXT("LeafAsset")));
    // Rooted because the class default will point at it, and it has to outlive any collection.
    Asset->AddToRoot();
    // Rounds is declared as 3 and then overwritten by 8.0, stored as the int32 8. Default works on
    // the new variables by name, including a path into the struct.
    UClass* Class = FScriptClassBuilder(TEXT("BP_VariableDefaults"), UTestThing::StaticClass())
                        .Variable<int32>(TEXT("Rounds"), 3)
                        .Variable<UTestLeaf*>(TEXT("Favourite"))
                        .Variable<FTestInner>(TEXT("Pocket"))
                        .Default(TEXT("Rounds"), 8.0) // numbers convert, after the declared default
                        .Default(TEXT("Favourite"), Asset)
                        .Default(TEXT("Pocket.Count"), 12)
                        .Build();
    UTestThing* Obj = NewObject<UTestThing>(nullptr, Class);
    EXPECT_EQ(ValueOf<int32>(Obj, TEXT("Rounds")), 8);
    EXPECT_EQ(ValueOf<UTestLeaf*>(Obj, TEXT("Favourite")), Asset);
    EXPECT_EQ(ValueOf<int32>(Obj, TEXT("Pocket.Count")), 12);

    // Each resolve call overwrites Value, so a property may only be used with the address from its
    // own call. After Favourite is resolved, Value no longer refers to Rounds.
    void* Value = nullptr;
    FProperty* Rounds = SkarnReflection::ResolvePropertyPath(Obj, TEXT("Rounds"), Value);
    ASSERT_NE(Rounds, nullptr);
    // Numeric access goes through double whatever the stored type is; 4.0 is stored as an int32
    // and reads back exactly.
    EXPECT_TRUE(Rounds->SetNumericValue(Value, 4.0));
    double Read = 0;
    EXPECT_TRUE(Rounds->GetNumericValue(Value, Read));
    EXPECT_EQ(Read, 4.0);
    FProperty* Favourite = SkarnReflection::ResolvePropertyPath(Obj, TEXT("Favourite"), Value);
    EXPECT_FALSE(Favourite->SetObjectValue(Value, NewObject<UTestThing>())); // the wrong class is refused
    // A refused assignment leaves the earlier object in place.
    EXPECT_EQ(Favourite->GetObjectValue(Value), Asset);
    EXPECT_EQ(Favourite->GetPropertyClass(), UTestLeaf::StaticClass());
}

TEST(ScriptVariableTest, CollectorKeepsReferencedObjectsAndNullsPendingKillOnes)
{
    UClass* Class = MakeVariableClass();
    UTestThing* Root = NewObject<UTestThing>(nullptr, Class);
    Root->AddToRoot();
    // None of these leaves is rooted. They stay reachable through Root alone, by a direct pointer,
    // array elements and a pointer within a struct.
    UTestLeaf* Kept = NewObject<UTestLeaf>();
    UTestLeaf* InArray = NewObject<UTestLeaf>();
    UTestLeaf* InStruct = NewObject<UTestLeaf>();
    UTestLeaf* Doomed = NewObject<UTestLeaf>();
    ValueOf<UTestLeaf*>(Root, TEXT("Favourite")) = Kept;
    ValueOf<TArray<UTestLeaf*>>(Root, TEXT("Friends")) = {InArray, Doomed};
    ValueOf<UTestLeaf*>(Root, TEXT("Pocket.Leaf")) = InStruct;
    // Weak pointers observe without keeping anything alive. The order matters below: 0 is Kept, 1
    // InArray, 2 InStruct and 3 Doomed.
    const FWeakObjectPtr Weak[] = {Kept, InArray, InStruct, Doomed};

    CollectGarbage();
    for (const FWeakObjectPtr& W : Weak)
        EXPECT_NE(W.Get(true), nullptr);

    // A marked object is destroyed even while a variable refers to it, and the collector clears
    // that reference. One is held directly and the other in an array, to cover both.
    Doomed->MarkPendingKill();
    Kept->MarkPendingKill();
    CollectGarbage();
    EXPECT_EQ(ValueOf<UTestLeaf*>(Root, TEXT("Favourite")), nullptr);
    const TArray<UTestLeaf*>& Friends = ValueOf<TArray<UTestLeaf*>>(Root, TEXT("Friends"));
    // The array keeps its length: the dead entry becomes null instead of being removed, so the
    // indices of other elements do not shift.
    ASSERT_EQ(Friends.Num(), 2);
    EXPECT_EQ(Friends[0], InArray);
    EXPECT_EQ(Friends[1], nullptr);
    EXPECT_EQ(ValueOf<UTestLeaf*>(Root, TEXT("Pocket.Leaf")), InStruct);
    EXPECT_EQ(Weak[0].Get(true), nullptr);
    EXPECT_EQ(Weak[3].Get(true), nullptr);
    EXPECT_NE(Weak[1].Get(true), nullptr);

    // Once the holder goes, what only its variables held goes with it; the block's values are destroyed with it
    // (the sanitizer build reports a leak otherwise).
    Root->RemoveFromRoot();
    Root->MarkPendingKill();
    // Friends refers to an array stored in Root's block, so it must not be read after this
    // collection.
    CollectGarbage();
    EXPECT_EQ(Weak[1].Get(true), nullptr);
    EXPECT_EQ(Weak[2].Get(true), nullptr);
}

TEST(ScriptVariableTest, ScriptSubclassAppendsItsVariablesToItsParents)
{
    UClass* Parent = FScriptClassBuilder(TEXT("BP_VariableParent"), UTestThing::StaticClass())
                         .Variable<int32>(TEXT("Rounds"), 3)
                         .Variable<FString>(TEXT("Motto"), TEXT("hold fast"))
                         .Build();
    UClass* Child = FScriptClassBuilder(TEXT("BP_VariableChild"), Parent)
                        .Variable<TArray<UTestLeaf*>>(TEXT("Friends"))
                        .Variable<bool>(TEXT("bLoud"), true)
                        .Default(TEXT("Rounds"), 5)
                        .Build();
    // The child's block has room for the parent's variables plus its own two. Rounds is not
    // declared again: both classes find the same property object.
    EXPECT_GT(Child->GetScriptBlockSize(), Parent->GetScriptBlockSize());
    EXPECT_EQ(Child->FindPropertyByName(FName(TEXT("Rounds"))), Parent->FindPropertyByName(FName(TEXT("Rounds"))));

    UTestThing* P = NewObject<UTestThing>(nullptr, Parent);
    UTestThing* C = NewObject<UTestThing>(nullptr, Child);
    // The child's default of 5 applies to its own instances and does not write back to the parent,
    // which stays at 3.
    EXPECT_EQ(ValueOf<int32>(P, TEXT("Rounds")), 3);
    EXPECT_EQ(ValueOf<int32>(C, TEXT("Rounds")), 5);
    EXPECT_EQ(ValueOf<FString>(C, TEXT("Motto")), FString(TEXT("hold fast")));
    EXPECT_TRUE(ValueOf<bool>(C, TEXT("bLoud")));
    // Lookup by name goes up to parents, never down to subclasses.
    EXPECT_EQ(Parent->FindPropertyByName(FName(TEXT("bLoud"))), nullptr);

    // A child's references are walked like its parent's.
    C->AddToRoot();
    // Held by nothing but the array variable that the child added, so it survives only if the
    // child's own references are visited.
    UTestLeaf* Friend = NewObject<UTestLeaf>();
    ValueOf<TArray<UTestLeaf*>>(C, TEXT("Friends")).Add(Friend);
    const FWeakObjectPtr Weak(Friend);
    CollectGarbage();
    EXPECT_NE(Weak.Get(true), nullptr);
}

TEST(ScriptVariableTest, ObjectVariableTypedByAScriptClass)
{
    // A class built at run time has no C++ type to give Variable as a template argument.
    // ObjectVariable takes the UClass as a value instead.
    UClass* LeafScript = FScriptClassBuilder(TEXT("BP_SpecialLeaf"), UTestLeaf::StaticClass()).Build();
    UTestLeaf* Special = NewObject<UTestLeaf>(nullptr, LeafScript);
    Special->AddToRoot();
    UClass* Class = FScriptClassBuilder(TEXT("BP_PicksSpecialLeaves"), UTestThing::StaticClass())
                        .ObjectVariable(TEXT("Chosen"), LeafScript, Special)
                        .ObjectVariable(TEXT("Spare"), LeafScript)
                        .Build();
    FProperty* Chosen = Class->FindPropertyByName(FName(TEXT("Chosen")));
    ASSERT_NE(Chosen, nullptr);
    EXPECT_EQ(Chosen->GetPropertyClass(), LeafScript);
    // The printed type is made from the script class's name, not from its native parent UTestLeaf.
    EXPECT_EQ(Chosen->GetCPPType(), FString(TEXT("BP_SpecialLeaf*")));
    EXPECT_EQ(Chosen->GetKind(), FProperty::EKind::Object);

    UTestThing* Obj = NewObject<UTestThing>(nullptr, Class);
    Obj->AddToRoot();
    // Read as UObject*, since no C++ type stands for the script class.
    EXPECT_EQ(ValueOf<UObject*>(Obj, TEXT("Chosen")), Special);
    EXPECT_EQ(Exported(Obj, TEXT("Chosen")), Special->GetName());
    void* Value = nullptr;
    FProperty* Spare = SkarnReflection::ResolvePropertyPath(Obj, TEXT("Spare"), Value);
    EXPECT_FALSE(Spare->SetObjectValue(Value, NewObject<UTestLeaf>())); // the native parent class does not fit
    UTestLeaf* Another = NewObject<UTestLeaf>(nullptr, LeafScript);
    EXPECT_TRUE(Spare->SetObjectValue(Value, Another));
    // From here Spare is the one thing keeping Another alive, so surviving the collection shows
    // that variables typed this way are visited too.
    const FWeakObjectPtr Watch(Another);
    CollectGarbage();
    EXPECT_EQ(Watch.Get(), Another);
    Another->MarkPendingKill();
    CollectGarbage();
    // Clearing works as it does for variables with a C++ type.
    EXPECT_EQ(ValueOf<UObject*>(Obj, TEXT("Spare")), nullptr);
}

TEST(ScriptVariableDeathTest, NameTakenByAParentPropertyStops)
{
    // Hits is a native property of UTestThing, and a variable may not reuse a name from anywhere
    // in the parent chain.
    EXPECT_DEATH(
        FScriptClassBuilder(TEXT("BP_Clash1"), UTestThing::StaticClass()).Variable<int32>(TEXT("Hits")).Build(),
        "property Hits registered twice");
    // Built outside EXPECT_DEATH, so the parent must succeed and the failure can only come from
    // the child. The differing type, float against int32, does not excuse the repeated name.
    UClass* Parent =
        FScriptClassBuilder(TEXT("BP_ClashParent"), UTestThing::StaticClass()).Variable<int32>(TEXT("Rounds")).Build();
    EXPECT_DEATH(FScriptClassBuilder(TEXT("BP_Clash2"), Parent).Variable<float>(TEXT("Rounds")).Build(),
                 "property Rounds registered twice");
}

TEST(ScriptVariableDeathTest, ObjectVariableWithoutAClassOrWithAnUnfitDefaultStops)
{
    EXPECT_DEATH(
        FScriptClassBuilder(TEXT("BP_NoClass"), UTestThing::StaticClass()).ObjectVariable(TEXT("X"), nullptr).Build(),
        "variable X has no class");
    // The default has to be an instance of the variable's class, and a UTestThing is not a
    // UTestLeaf. The expected text is a regular expression, so the pointer's star is escaped.
    EXPECT_DEATH(FScriptClassBuilder(TEXT("BP_BadDefault"), UTestThing::StaticClass())
                     .ObjectVariable(TEXT("X"), UTestLeaf::StaticClass(), NewObject<UTestThing>())
                     .Build(),
                 "'X' takes a UTestLeaf\\*");
}
