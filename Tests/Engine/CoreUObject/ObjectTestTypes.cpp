/*
 * Registers the fields, events and functions of the object-system test types with the reflection
 * builders, and gives those types small bodies whose effects a test can read back. A destroyed
 * leaf raises a count shared by all leaves, the two recording functions append to one log in call
 * order, and the two events compute plain results. The child type registers nothing of its own and
 * builds its score on its parent's.
 */
#include "ObjectTestTypes.h"

void FTestInner::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(Count), CPF_EditAnywhere).Property(REFLECT_FIELD(Leaf), CPF_EditAnywhere);
}

void FTestOuter::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(Scale)).Property(REFLECT_FIELD(Inner)).Property(REFLECT_FIELD(Many));
}

// Counts over all leaves and is not reset here, so compare it with a value read beforehand.
int32 UTestLeaf::BeginDestroyCount = 0;
void UTestLeaf::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Value), CPF_EditAnywhere);
}
void UTestLeaf::BeginDestroy()
{
    Super::BeginDestroy();
    bBeginDestroyCalled = true;
    ++BeginDestroyCount;
}

UTestThing::UTestThing()
{
    Part = CreateDefaultSubobject<UTestLeaf>(TEXT("Part"));
}

void UTestThing::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Speed), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(Hits), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(Colour), CPF_EditDefaultsOnly)
        .Property(REFLECT_MEMBER(Tag))
        .Property(REFLECT_MEMBER(Label))
        .Property(REFLECT_MEMBER(Leaf))
        .Property(REFLECT_MEMBER(Part), CPF_VisibleAnywhere)
        .Property(REFLECT_MEMBER(Leaves))
        .Property(REFLECT_MEMBER(ByName))
        .Property(REFLECT_MEMBER(Scores))
        .Property(REFLECT_MEMBER(LeafSet))
        .Property(REFLECT_MEMBER(Nested))
        .Property(REFLECT_MEMBER(LeafClass))
        .Property(REFLECT_MEMBER(Watched))
        .Property(REFLECT_MEMBER(OnSignal), CPF_BlueprintAssignable)
        .NativeEvent(REFLECT_EVENT(Score))
        .NativeEvent(REFLECT_EVENT(Bump))
        .Function(REFLECT_MEMBER(Record), {TEXT("Amount"), TEXT("Source")})
        .Function(REFLECT_MEMBER(RecordOther), {TEXT("Amount"), TEXT("Source")})
        .Function(REFLECT_MEMBER(Twice), {TEXT("V")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(Add), {TEXT("A"), TEXT("B")}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

int32 UTestThing::Score_Implementation(int32 Base, float Factor)
{
    // The cast drops the fraction: Base 3 and Factor 1.5 give 4.5, so 4, and 1004 from the child.
    return static_cast<int32>(Base * Factor);
}
void UTestThing::Bump_Implementation(int32& InOut)
{
    InOut += 1;
}
void UTestThing::Record(int32 Amount, UTestLeaf* Source)
{
    Calls.Add(FString::Printf(TEXT("Record %d %s"), Amount, Source ? *Source->GetName() : TEXT("none")));
}
void UTestThing::RecordOther(int32 Amount, UTestLeaf*)
{
    // Takes the same parameters as Record but logs another word, so the log tells which of the two
    // ran.
    Calls.Add(FString::Printf(TEXT("Other %d"), Amount));
}

void UTestThingChild::Reflect(FClassBuilder& Class)
{
    (void)Class;
}
int32 UTestThingChild::Score_Implementation(int32 Base, float Factor)
{
    return 1000 + Super::Score_Implementation(Base, Factor);
}

void UTestAbstract::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract).Property(REFLECT_MEMBER(Setting), CPF_EditAnywhere);
}
