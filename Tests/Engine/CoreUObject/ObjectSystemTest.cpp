/*
 * Exercises class and enum metadata, object construction, casts and access to properties by name,
 * using the small reflected fixture types. Each test starts from a descriptor given by StaticClass
 * or StaticEnum, or from an object made by NewObject, and compares what reflection answers with
 * literals that mirror the fixtures' declarations and Reflect bodies. A changed default,
 * registration order or parameter name in the fixtures therefore has to be matched here. None of
 * these tests calls the collector, so they hold unrooted objects through raw pointers.
 */
#include "ObjectTestTypes.h"

#include <gtest/gtest.h>

TEST(ClassTest, NamesParentsFlagsAndLookup)
{
    UClass* Thing = UTestThing::StaticClass();
    // The registered name drops the leading U, and GetPrefixedName puts it back. FindClass below
    // is given the short form.
    EXPECT_EQ(Thing->GetName(), FString(TEXT("TestThing")));
    EXPECT_EQ(Thing->GetPrefixedName(), FString(TEXT("UTestThing")));
    EXPECT_EQ(Thing->GetSuperClass(), UObject::StaticClass());
    EXPECT_EQ(UObject::StaticClass()->GetName(), FString(TEXT("Object")));
    EXPECT_TRUE(UTestThingChild::StaticClass()->IsChildOf(Thing));
    EXPECT_FALSE(Thing->IsChildOf(UTestThingChild::StaticClass()));
    EXPECT_TRUE(UTestAbstract::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_FALSE(Thing->HasAnyClassFlags(CLASS_Abstract));
    // UTestThing's Reflect names no config, so this is the value a class has when it sets none
    // itself.
    EXPECT_EQ(Thing->GetConfigName(), FName(TEXT("Engine")));
    EXPECT_NE(Thing->GetDeclarationHash(), UTestThingChild::StaticClass()->GetDeclarationHash());
    EXPECT_EQ(FindClass(TEXT("TestThing")), Thing);
    // Lookup takes a bare name or a full package path, and an unknown name gives null.
    EXPECT_EQ(FindClass(TEXT("/Script/CoreUObject.Object")), UObject::StaticClass());
    EXPECT_EQ(FindClass(TEXT("NoSuchClass")), nullptr);

    // Properties in declaration order, with the flags they were given.
    const auto& Props = Thing->GetOwnProperties();
    // An ASSERT, because the lines below index Props and must not run on a shorter array.
    ASSERT_GE(Props.Num(), 3);
    EXPECT_EQ(Props[0]->GetName(), FString(TEXT("Speed")));
    EXPECT_EQ(Props[1]->GetName(), FString(TEXT("Hits")));
    // The flags given at registration are composites: CPF_EditAnywhere and CPF_BlueprintReadWrite
    // supply these two bits for Speed, and CPF_VisibleAnywhere supplies CPF_Edit with
    // CPF_EditConst for Hits.
    EXPECT_TRUE(Props[0]->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
    EXPECT_TRUE(Props[1]->HasAllPropertyFlags(CPF_Edit | CPF_EditConst));
    EXPECT_EQ(Thing->FindPropertyByName(FName(TEXT("Leaves")))->GetCPPType(), FString(TEXT("TArray<UTestLeaf*>")));
    EXPECT_EQ(Thing->FindPropertyByName(FName(TEXT("ByName")))->GetCPPType(), FString(TEXT("TMap<FName,UTestLeaf*>")));
    EXPECT_EQ(Thing->FindPropertyByName(FName(TEXT("LeafClass")))->GetCPPType(),
              FString(TEXT("TSubclassOf<UTestLeaf>")));
    EXPECT_EQ(Thing->FindPropertyByName(FName(TEXT("Colour")))->GetEnum(), StaticEnum<ETestColour>());
    EXPECT_EQ(Thing->FindPropertyByName(FName(TEXT("OnSignal")))->GetKind(), FProperty::EKind::MulticastDelegate);
    // Unreflected is a real member, but Reflect does not register it, so reflection cannot find
    // it.
    EXPECT_EQ(Thing->FindPropertyByName(FName(TEXT("Unreflected"))), nullptr);

    // Functions with parameter names and flags.
    UFunction* Score = Thing->FindFunctionByName(FName(TEXT("Score")));
    ASSERT_NE(Score, nullptr);
    EXPECT_TRUE(Score->HasAnyFunctionFlags(FUNC_Event));
    // The return value counts as a parameter: Base, Factor and ReturnValue make 3.
    ASSERT_EQ(Score->GetParameters().Num(), 3);
    EXPECT_EQ(Score->GetParameters()[1]->GetName(), FString(TEXT("Factor")));
    EXPECT_EQ(Score->GetReturnProperty()->GetName(), FString(TEXT("ReturnValue")));
    EXPECT_TRUE(Thing->FindFunctionByName(FName(TEXT("Add")))->HasAnyFunctionFlags(FUNC_Static | FUNC_BlueprintPure));
    // Nothing passes this flag by hand; it follows from Bump taking its int32 by reference.
    EXPECT_TRUE(Thing->FindFunctionByName(FName(TEXT("Bump")))->HasAnyFunctionFlags(FUNC_HasOutParms));
    // The child overrides only Score_Implementation and registers no function, so the lookup
    // climbs to the parent and returns the same UFunction.
    EXPECT_EQ(UTestThingChild::StaticClass()->FindFunctionByName(FName(TEXT("Score"))), Score);
}

TEST(EnumTest, QualifiedNamesNumberedFromZero)
{
    UEnum* E = StaticEnum<ETestColour>();
    EXPECT_EQ(E->GetName(), FString(TEXT("ETestColour")));
    // TC_MAX is an entry like the others, so the values run from 0 to 3.
    ASSERT_EQ(E->NumEnums(), 4);
    EXPECT_EQ(E->GetNameByIndex(0), FName(TEXT("ETestColour::TC_Red")));
    EXPECT_EQ(E->GetNameByValue(3), FName(TEXT("ETestColour::TC_MAX")));
    EXPECT_EQ(E->GetNameStringByValue(1), FString(TEXT("TC_Green")));
    EXPECT_EQ(E->GetValueByName(FName(TEXT("ETestColour::TC_Blue"))), 2);
    // Lookup by name needs the qualified form; the short name is not found.
    EXPECT_EQ(E->GetValueByName(FName(TEXT("TC_Blue"))), INDEX_NONE);
    EXPECT_EQ(sizeof(ETestColour), 1u);
}

TEST(NewObjectTest, DefaultsSubobjectsAndAbstractRefusal)
{
    UTestThing* A = NewObject<UTestThing>();
    UTestThing* B = NewObject<UTestThing>();
    ASSERT_TRUE(A && B);
    EXPECT_NE(A->GetFName(), B->GetFName());
    EXPECT_TRUE(A->GetName().StartsWith(TEXT("TestThing_")));
    EXPECT_EQ(A->GetOuter(), GetTransientPackage());
    EXPECT_FLOAT_EQ(A->Speed, 2.5f);
    ASSERT_NE(A->Part, nullptr);
    // The constructor creates Part for each instance, so two objects must not share one.
    EXPECT_NE(A->Part, B->Part);
    EXPECT_EQ(A->Part->GetOuter(), A);
    EXPECT_EQ(A->Part->GetFName(), FName(TEXT("Part")));
    EXPECT_EQ(A->GetDefaultSubobjectByName(FName(TEXT("Part"))), A->Part);

    UTestThing* CDO = UTestThing::StaticClass()->GetDefaultObject<UTestThing>();
    EXPECT_TRUE(CDO->HasAnyFlags(RF_ClassDefaultObject));
    // Being a template passes down from the class default object to its subobject; A is an
    // ordinary instance, so its Part is not one.
    EXPECT_TRUE(CDO->Part->HasAnyFlags(RF_ArchetypeObject));
    EXPECT_FALSE(A->Part->IsTemplate());

    // An abstract class cannot be instantiated, yet it still has a default object.
    EXPECT_EQ(NewObject<UTestAbstract>(), nullptr);
    EXPECT_NE(UTestAbstract::StaticClass()->GetDefaultObject(), nullptr);
    // The class asked for at run time must derive from the template argument; a leaf is not a
    // UTestThing, so the result is null.
    EXPECT_EQ(NewObject<UTestThing>(nullptr, UTestLeaf::StaticClass()), nullptr);
    EXPECT_EQ(StaticConstructObject(nullptr), nullptr);
    UTestThing* Named = NewObject<UTestThing>(A, nullptr, FName(TEXT("Named")));
    EXPECT_EQ(Named->GetPathName(), A->GetPathName() + TEXT(".Named"));
    EXPECT_EQ(FindObject<UTestThing>(A, TEXT("Named")), Named);
    EXPECT_EQ(Named->GetTypedOuter<UTestThing>(), A);
}

TEST(CastTest, IsACastAndSubclassOf)
{
    UObject* Obj = NewObject<UTestThingChild>();
    EXPECT_TRUE(Obj->IsA<UTestThing>());
    EXPECT_NE(Cast<UTestThing>(Obj), nullptr);
    EXPECT_EQ(Cast<UTestLeaf>(Obj), nullptr);
    EXPECT_EQ(Cast<UTestLeaf>(static_cast<UObject*>(nullptr)), nullptr);

    TSubclassOf<UTestThing> Good = UTestThingChild::StaticClass();
    // Assignment accepts an unrelated class, and the check comes on reading: Get and * give null
    // while GetRaw still shows what was stored.
    TSubclassOf<UTestThing> Unrelated = UTestLeaf::StaticClass();
    TSubclassOf<UTestThing> None;
    EXPECT_EQ(*Good, UTestThingChild::StaticClass());
    EXPECT_EQ(*Unrelated, nullptr);
    EXPECT_EQ(Unrelated.GetRaw(), UTestLeaf::StaticClass());
    EXPECT_EQ(None.Get(), nullptr);
    EXPECT_EQ(Unrelated.GetDefaultObject(), nullptr);
}

TEST(PropertyAccessTest, GetAndSetByNameAndPath)
{
    UTestThing* T = NewObject<UTestThing>();
    void* Value = nullptr;
    FProperty* P = SkarnReflection::ResolvePropertyPath(T, TEXT("Nested.Inner.Count"), Value);
    ASSERT_NE(P, nullptr);
    // Value now points into T itself, at the default count of 3, so the write of 9 through P shows
    // up in the member.
    EXPECT_EQ(*static_cast<int32*>(Value), 3);
    EXPECT_TRUE(P->SetNumericValue(Value, 9.0));
    EXPECT_EQ(T->Nested.Inner.Count, 9);
    EXPECT_NE(SkarnReflection::ResolvePropertyPath(T, TEXT("Part.Value"), Value), nullptr);
    EXPECT_EQ(Value, &T->Part->Value);
    EXPECT_EQ(SkarnReflection::ResolvePropertyPath(T, TEXT("Nested.Nope"), Value), nullptr);
    EXPECT_EQ(SkarnReflection::ResolvePropertyPath(T, TEXT("Leaf.Value"), Value), nullptr); // null pointer on the way

    FProperty* LeafProp = T->GetClass()->FindPropertyByName(FName(TEXT("Leaf")));
    UTestLeaf* L = NewObject<UTestLeaf>();
    EXPECT_TRUE(LeafProp->SetObjectValue(LeafProp->ContainerPtrToValuePtr(static_cast<void*>(T)), L));
    EXPECT_EQ(T->Leaf, L);
    // T is not a leaf, so the setter refuses it and the earlier leaf stays.
    EXPECT_FALSE(LeafProp->SetObjectValue(LeafProp->ContainerPtrToValuePtr(static_cast<void*>(T)), T));
    EXPECT_EQ(T->Leaf, L);
    EXPECT_EQ(T->GetClass()->FindPropertyByName(FName(TEXT("Colour")))->ExportText(&T->Colour),
              FString(TEXT("TC_Green")));
}
