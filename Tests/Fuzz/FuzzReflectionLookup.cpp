// Reflection lookups by text: classes, structs, enums, functions, properties and objects by name, and
// ResolvePropertyPath on a small reflected type with nested structs, arrays, a map and subobjects. Whatever a
// lookup answers must be real: a resolved value is read through its property, so a stray address shows.
#include "FuzzCommon.h"

#include "CoreUObject.h"
#include "UObject/Registration.h"
#include "UObject/ScriptClass.h"

// Each input becomes one text, tried in turn as a type name, a member name, an object name and a
// property path. The Reflect bodies say which members can be found, and GFuzzTypes lists the types
// under /Script/Fuzz. LLVMFuzzerInitialize builds one object graph under GHolder, and
// LLVMFuzzerTestOneInput then only reads that graph, so it is the same for each input. Properties
// found on the holder, on its Outer struct or by path go through ReadValue.
REFLECTED_ENUM(EFuzzMood, FM_Calm, FM_Angry, FM_MAX)

class UFuzzLeaf;

struct FFuzzInner
{
    REFLECTED_STRUCT(FFuzzInner)
    int32 Count = 3;
    TArray<float> Weights{1.f, 2.f};
    // Null in a new struct; start-up sets it only in Outer.Inner and Outer.Slots[2], so paths meet
    // both null and live pointers.
    UFuzzLeaf* Leaf = nullptr;
};

struct FFuzzOuter
{
    REFLECTED_STRUCT(FFuzzOuter)
    FString Label = TEXT("outer");
    FFuzzInner Inner;
    TArray<FFuzzInner> Slots;
};

class UFuzzLeaf : public UObject
{
    REFLECTED_CLASS(UFuzzLeaf, UObject)
public:
    int32 Value = 7;
    UFuzzLeaf* Next = nullptr;
    void Poke() { ++Value; }
};

class UFuzzHolder : public UObject
{
    REFLECTED_CLASS(UFuzzHolder, UObject)
public:
    // The member initialisers run before this body, so the nullptr given to Part below is replaced
    // here.
    UFuzzHolder() { Part = CreateDefaultSubobject<UFuzzLeaf>(TEXT("Part")); }
    float Speed = 1.5f;
    EFuzzMood Mood = EFuzzMood::FM_Angry;
    FName Tag = FName(TEXT("Holder"));
    UFuzzLeaf* Part = nullptr;
    UFuzzLeaf* Other = nullptr;
    FFuzzOuter Outer;
    TArray<FFuzzOuter> Many;
    TArray<UFuzzLeaf*> Leaves;
    TMap<FName, int32> Scores;
    int32 Twice(int32 V) const { return V * 2; }
};

// Only fields listed in a Reflect body can be found by name or path, so a new field needs an entry
// there too.
void FFuzzInner::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(Count)).Property(REFLECT_FIELD(Weights)).Property(REFLECT_FIELD(Leaf));
}
void FFuzzOuter::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(Label)).Property(REFLECT_FIELD(Inner)).Property(REFLECT_FIELD(Slots));
}
void UFuzzLeaf::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Value)).Property(REFLECT_MEMBER(Next)).Function(REFLECT_MEMBER(Poke));
}
void UFuzzHolder::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Speed))
        .Property(REFLECT_MEMBER(Mood))
        .Property(REFLECT_MEMBER(Tag))
        .Property(REFLECT_MEMBER(Part))
        .Property(REFLECT_MEMBER(Other))
        .Property(REFLECT_MEMBER(Outer))
        .Property(REFLECT_MEMBER(Many))
        .Property(REFLECT_MEMBER(Leaves))
        .Property(REFLECT_MEMBER(Scores))
        .Function(REFLECT_MEMBER(Twice), {TEXT("V")});
}

static FDeferredPackageRegistration GFuzzTypes(TEXT("/Script/Fuzz"),
                                               [](FPackageRegistrar& Types)
                                               {
                                                   Types.Enum<EFuzzMood>();
                                                   Types.Struct<FFuzzInner>();
                                                   Types.Struct<FFuzzOuter>();
                                                   Types.Class<UFuzzLeaf>();
                                                   Types.Class<UFuzzHolder>();
                                               });

namespace
{
// Set once at start-up and used without a null check by each input.
UFuzzHolder* GHolder = nullptr;

// Reading a value through its property touches every byte a print of it needs.
void ReadValue(FProperty* Property, void* Value)
{
    // Comes first because the reads below go straight through both pointers.
    FUZZ_CHECK(Property && Value);
    (void)Property->ExportText(Value);
    double Number = 0.0;
    (void)Property->GetNumericValue(Value, Number);
    // A non-null object is followed to its class, so a bad pointer is dereferenced and not just
    // printed.
    if (UObject* Object = Property->GetObjectValue(Value))
        FUZZ_CHECK(Object->GetClass() != nullptr);
}
} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitUObject();
    GHolder = NewObject<UFuzzHolder>(nullptr, nullptr, FName(TEXT("Holder")));
    // A plain global is not a reference the collector follows, so the root set keeps the holder
    // alive between inputs.
    GHolder->AddToRoot();
    // GHolder is the outer, which lets the search inside GHolder find this leaf by name.
    GHolder->Other = NewObject<UFuzzLeaf>(GHolder, nullptr, FName(TEXT("Other")));
    // Makes a chain from Other to Part to null, so a path can take one more hop and then run out.
    GHolder->Other->Next = GHolder->Part;
    GHolder->Outer.Inner.Leaf = GHolder->Other;
    // Slots 0 and 1 keep a null Leaf and slot 2 gets a live one; index 3 is just past the end.
    GHolder->Outer.Slots.SetNum(3);
    GHolder->Outer.Slots[2].Leaf = GHolder->Part;
    GHolder->Many.SetNum(2);
    GHolder->Leaves.Add(GHolder->Part);
    // A null element is in range but has no object behind it.
    GHolder->Leaves.Add(nullptr);
    GHolder->Scores.Add(FName(TEXT("Knight")), 3);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzedDataProvider In(Data, Size);
    // The order of the Consume calls decides which bytes feed which value; changing it changes
    // what saved inputs mean.
    const int64 EnumValue = In.ConsumeIntegral<int64>();
    const FString Text = ConsumeText(In, 96);
    const FName Name(Text);

    // A type is found by its name or its path, ignoring case.
    auto Named = [&](const UField* Field)
    {
        return Field->GetName().Equals(Text, ESearchCase::IgnoreCase) ||
               Field->GetPathName().Equals(Text, ESearchCase::IgnoreCase);
    };
    // A miss is fine for arbitrary text; only an answer is checked.
    if (UClass* Class = FindClass(Text))
        FUZZ_CHECK(Named(Class));
    if (UScriptStruct* Struct = FindStruct(Text))
        FUZZ_CHECK(Named(Struct));
    if (UEnum* Enum = FindEnum(Text))
        FUZZ_CHECK(Named(Enum) && Enum->NumEnums() > 0);
    (void)UPackage::Find(Text);

    UClass* HolderClass = UFuzzHolder::StaticClass();
    if (UFunction* Function = HolderClass->FindFunctionByName(Name))
        FUZZ_CHECK(Function->GetFName() == Name);
    (void)GHolder->FindFunction(Name);
    if (FProperty* Property = HolderClass->FindPropertyByName(Name))
        ReadValue(Property, Property->ContainerPtrToValuePtr(GHolder));
    // Offsets count from the property's own container, so this one needs the address of Outer, not
    // of GHolder.
    if (FProperty* Property = FFuzzOuter::StaticStruct()->FindPropertyByName(Name))
        ReadValue(Property, Property->ContainerPtrToValuePtr(&GHolder->Outer));

    UEnum* Mood = StaticEnum<EFuzzMood>();
    const int64 Value = Mood->GetValueByName(Name);
    FUZZ_CHECK(Value == INDEX_NONE || Mood->IsValidEnumValue(Value));
    // Needs each enumerator to have its own value: with an alias, the lookup by value could give
    // the other name.
    if (Value != INDEX_NONE)
        FUZZ_CHECK(Mood->GetNameByValue(Value) == Name);
    (void)Mood->GetNameStringByValue(EnumValue);
    (void)Mood->GetNameByValue(EnumValue);
    (void)Mood->GetIndexByName(Name);

    if (UObject* Found = StaticFindObject(nullptr, nullptr, Text))
        FUZZ_CHECK(Found->GetClass() != nullptr);
    if (UObject* Found = StaticFindObject(UFuzzLeaf::StaticClass(), GHolder, Text))
        FUZZ_CHECK(Found->GetOuter() == GHolder && Found->IsA(UFuzzLeaf::StaticClass()));

    // Starts null, so a property returned without an address fails the check in ReadValue.
    void* Resolved = nullptr;
    if (FProperty* Property = SkarnReflection::ResolvePropertyPath(GHolder, Text, Resolved))
        ReadValue(Property, Resolved);
    // With no object to start from, no text may resolve.
    FUZZ_CHECK(SkarnReflection::ResolvePropertyPath(nullptr, Text, Resolved) == nullptr);
    return 0;
}
