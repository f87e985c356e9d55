// Property import (the inverse of export), element access to arrays, maps and sets, and indexed property paths.
#include "CoreUObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

REFLECTED_ENUM(ETextMood, TM_Calm, TM_Angry, TM_MAX)

class UTextLeaf : public UObject
{
    REFLECTED_CLASS(UTextLeaf, UObject)
public:
    int32 Value = 0;
};

// A derived leaf, used to show that an object, class or weak property of the base type accepts and
// reads back a subclass.
class UTextLeafChild : public UTextLeaf
{
    REFLECTED_CLASS(UTextLeafChild, UTextLeaf)
};

struct FTextSlot
{
    REFLECTED_STRUCT(FTextSlot)
    FName Animation;
    int32 Frames = 0;
    // The round-trip cases compare with ==, both on a single slot and on whole arrays of slots, so
    // the struct needs it.
    friend bool operator==(const FTextSlot& A, const FTextSlot& B)
    {
        return A.Animation == B.Animation && A.Frames == B.Frames;
    }
};

// An array-like container of another layout: each element in a cell of its own, as the game's stable containers.
template <typename T> class TTestCellArray
{
public:
    int32 Num() const { return static_cast<int32>(Cells.size()); }
    T& operator[](int32 Index) { return *Cells[Index]; }
    const T& operator[](int32 Index) const { return *Cells[Index]; }
    int32 AddDefaulted(int32 Count)
    {
        // Returns the index of the first new cell: with 2 cells and a Count of 3 it returns 2, and
        // Num becomes 5.
        const int32 First = Num();
        for (int32 i = 0; i < Count; ++i)
            Cells.push_back(std::make_shared<T>());
        return First;
    }
    // The range goes straight to vector::erase and must lie inside the array. The view test below
    // expects FArrayProperty::RemoveAt to refuse other ranges.
    void RemoveAt(int32 Index, int32 Count) { Cells.erase(Cells.begin() + Index, Cells.begin() + Index + Count); }
    void Empty() { Cells.clear(); }
    TTestCellArray() = default;
    // Copies the values into new cells. Copying the shared pointers instead would leave both
    // arrays pointing at the same elements, and a write to one would show in the other.
    TTestCellArray(const TTestCellArray& Other)
    {
        for (const auto& Cell : Other.Cells)
            Cells.push_back(std::make_shared<T>(*Cell));
    }
    TTestCellArray& operator=(const TTestCellArray& Other)
    {
        // Copying first and swapping afterwards makes self-assignment harmless and leaves this
        // array unchanged if an allocation throws.
        TTestCellArray Copy(Other);
        Cells.swap(Copy.Cells);
        return *this;
    }
    // The copy operations written above suppress the implicit moves, so they are asked for by
    // name. A move hands over the cells without copying elements.
    TTestCellArray(TTestCellArray&&) = default;
    TTestCellArray& operator=(TTestCellArray&&) = default;

private:
    std::vector<std::shared_ptr<T>> Cells;
};
// Lets reflection treat the cell array as an array property by going through its member functions,
// which is why the class offers Num, indexing, AddDefaulted, RemoveAt and Empty.
template <typename T>
struct SkarnReflection::TArrayContainer<TTestCellArray<T>>
    : SkarnReflection::TArrayContainerByMembers<TTestCellArray<T>, T>
{
};

DECLARE_DYNAMIC_DELEGATE_OneParam(FTextCallback, int32, Amount);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTextSignal, int32, Amount);

// One object with a member for each property kind under test. The starting values matter: the
// round-trip test asserts that each case changes its member, so a default must differ from the
// value that the case sets.
class UTextHolder : public UObject
{
    REFLECTED_CLASS(UTextHolder, UObject)
public:
    bool bFlag = false;
    int32 I32 = 0;
    uint8 U8 = 0;
    int64 I64 = 0;
    uint32 U32 = 0;
    float F = 0.f;
    double D = 0.0;
    ETextMood Mood = ETextMood::TM_Calm;
    FName Tag;
    FString Label;
    FText Title;
    FVector Where = FVector::ZeroVector;
    FVector2D Flat;
    FRotator Facing;
    FQuat Spin = FQuat::Identity;
    FTransform Pose;
    FColor Tint;
    FLinearColor Glow;
    UTextLeaf* Leaf = nullptr;
    TSubclassOf<UTextLeaf> LeafClass;
    // A raw class pointer takes any class, here even UTextHolder, while LeafClass above is limited
    // to UTextLeaf and its children.
    UClass* AnyClass = nullptr;
    TWeakObjectPtr<UTextLeaf> Watched;
    FTextSlot Slot;
    TArray<FTextSlot> Slots;
    TArray<int32> Numbers;
    TArray<FString> Words;
    TArray<TArray<int32>> Grid;
    TArray<UTextLeaf*> Leaves;
    TMap<FName, int32> Scores;
    TMap<FString, UTextLeaf*> LeavesByLabel;
    TSet<FName> Tags;
    TTestCellArray<int32> Cells;
    TTestCellArray<UTextLeaf*> LeafCells;
    FTextCallback Callback;
    FTextSignal OnSignal;

    // Matches the signature of FTextCallback. HandleFloat differs only in its parameter type,
    // which must be enough for the import to refuse its name.
    void Handle(int32 Amount) { I32 += Amount; }
    void HandleFloat(float Amount) { F += Amount; }
};

void UTextLeaf::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Value));
}
void UTextLeafChild::Reflect(FClassBuilder& Class)
{
    (void)Class;
}
void FTextSlot::Reflect(FStructBuilder& Struct)
{
    // This order is also the printed order, so swapping the two calls would change pinned texts
    // such as (Animation=Run,Frames=12).
    Struct.Property(REFLECT_FIELD(Animation)).Property(REFLECT_FIELD(Frames));
}
void UTextHolder::Reflect(FClassBuilder& Class)
{
    // A member added here is picked up by the walk test, which goes over all properties of the
    // class. The round-trip test covers it only once it has a row in RoundTrips; LeafCells and
    // OnSignal have none.
    Class.Property(REFLECT_MEMBER(bFlag))
        .Property(REFLECT_MEMBER(I32))
        .Property(REFLECT_MEMBER(U8))
        .Property(REFLECT_MEMBER(I64))
        .Property(REFLECT_MEMBER(U32))
        .Property(REFLECT_MEMBER(F))
        .Property(REFLECT_MEMBER(D))
        .Property(REFLECT_MEMBER(Mood))
        .Property(REFLECT_MEMBER(Tag))
        .Property(REFLECT_MEMBER(Label))
        .Property(REFLECT_MEMBER(Title))
        .Property(REFLECT_MEMBER(Where))
        .Property(REFLECT_MEMBER(Flat))
        .Property(REFLECT_MEMBER(Facing))
        .Property(REFLECT_MEMBER(Spin))
        .Property(REFLECT_MEMBER(Pose))
        .Property(REFLECT_MEMBER(Tint))
        .Property(REFLECT_MEMBER(Glow))
        .Property(REFLECT_MEMBER(Leaf))
        .Property(REFLECT_MEMBER(LeafClass))
        .Property(REFLECT_MEMBER(AnyClass))
        .Property(REFLECT_MEMBER(Watched))
        .Property(REFLECT_MEMBER(Slot))
        .Property(REFLECT_MEMBER(Slots))
        .Property(REFLECT_MEMBER(Numbers))
        .Property(REFLECT_MEMBER(Words))
        .Property(REFLECT_MEMBER(Grid))
        .Property(REFLECT_MEMBER(Leaves))
        .Property(REFLECT_MEMBER(Scores))
        .Property(REFLECT_MEMBER(LeavesByLabel))
        .Property(REFLECT_MEMBER(Tags))
        .Property(REFLECT_MEMBER(Cells))
        .Property(REFLECT_MEMBER(LeafCells))
        .Property(REFLECT_MEMBER(Callback))
        .Property(REFLECT_MEMBER(OnSignal))
        .Function(REFLECT_MEMBER(Handle), {TEXT("Amount")})
        .Function(REFLECT_MEMBER(HandleFloat), {TEXT("Amount")});
}

namespace
{
// Fetches a property of UTextHolder by name. EXPECT records a failure without stopping, and the
// helpers below dereference the result, so the name must be one that the class registers.
FProperty* Prop(const TCHAR* Name)
{
    FProperty* P = UTextHolder::StaticClass()->FindPropertyByName(FName(Name));
    EXPECT_NE(P, nullptr) << "no property " << FString(Name).ToUtf8();
    return P;
}
void* At(UObject* Object, const TCHAR* Name)
{
    return Prop(Name)->ContainerPtrToValuePtr(static_cast<void*>(Object));
}
FString Export(UObject* Object, const TCHAR* Name)
{
    return Prop(Name)->ExportText(At(Object, Name));
}
// ImportText returns null on failure, which becomes false here. The object is passed a second time
// as the owner: object names are looked up starting from it, and a callback's function name is
// bound on it.
bool Import(UObject* Object, const TCHAR* Name, const FString& Text)
{
    return Prop(Name)->ImportText(*Text, At(Object, Name), Object) != nullptr;
}
// Turns the engine's string into a std::string, which the test library can compare and print
// readably.
std::string Utf8(const FString& S)
{
    return S.ToUtf8();
}

// Three leaves beside the holders (in the transient package), so names resolve as export prints them.
struct FLeaves
{
    // The names are fixed because the pinned texts and the malformed list spell them out. A set of
    // leaves must be alive while a case that names them is imported.
    UTextLeaf* A = NewObject<UTextLeaf>(nullptr, nullptr, FName(TEXT("LeafA")));
    UTextLeaf* B = NewObject<UTextLeaf>(nullptr, nullptr, FName(TEXT("LeafB")));
    UTextLeafChild* C = NewObject<UTextLeafChild>(nullptr, nullptr, FName(TEXT("LeafC")));
};

// One case of the round-trip table: Set puts the value into a holder, and Same decides whether two
// holders agree on that one member.
struct FRoundTrip
{
    const TCHAR* Property;
    std::function<void(UTextHolder*, const FLeaves&)> Set;
    std::function<bool(const UTextHolder*, const UTextHolder*)> Same;
    const TCHAR* Text; // the printed form, pinned; null where it is long
};

// Builds a case whose property name is the member's own name turned into a string, so the two
// cannot drift apart. Value is pasted into the Set lambda and may therefore use H and L. A value
// with commas inside braces or angle brackets must be wrapped in parentheses, since the
// preprocessor would otherwise split it into several arguments.
#define ROUND_TRIP(Member, Value, Text)                                                                                \
    FRoundTrip                                                                                                         \
    {                                                                                                                  \
        TEXT(#Member),                                                                                                 \
            [](UTextHolder* H, const FLeaves& L)                                                                       \
        {                                                                                                              \
            (void)L;                                                                                                   \
            H->Member = Value;                                                                                         \
        },                                                                                                             \
            [](const UTextHolder* A, const UTextHolder* B) { return A->Member == B->Member; }, Text                    \
    }

std::vector<FRoundTrip> RoundTrips()
{
    // Static because the lambdas made by ROUND_TRIP capture nothing; they can name a static local
    // but not an ordinary one.
    static const FTextSlot Run{FName(TEXT("Run")), 12};
    static const FTextSlot Jump{FName(TEXT("Jump")), -3};
    // Numbers sit at the edges of their types. The lowest int32 is written as -2147483647 - 1
    // because 2147483648 alone does not fit an int. Words holds a comma, an empty string and a
    // closing bracket, which survive only because strings are quoted. Scores and Tags are listed
    // out of alphabetical order to show that printing keeps the order of insertion.
    return {
        ROUND_TRIP(bFlag, true, TEXT("True")),
        ROUND_TRIP(I32, -2147483647 - 1, TEXT("-2147483648")),
        ROUND_TRIP(U8, 255, TEXT("255")),
        ROUND_TRIP(I64, std::numeric_limits<int64>::max(), TEXT("9223372036854775807")),
        ROUND_TRIP(U32, 4294967295u, TEXT("4294967295")),
        ROUND_TRIP(F, 0.1f, TEXT("0.1")),
        ROUND_TRIP(D, -1234.5, TEXT("-1234.5")),
        ROUND_TRIP(Mood, ETextMood::TM_Angry, TEXT("TM_Angry")),
        ROUND_TRIP(Tag, FName(TEXT("Attack Left")), TEXT("Attack Left")),
        ROUND_TRIP(Label, FString(TEXT("say \"hi\", then \\ go")), TEXT("\"say \\\"hi\\\", then \\\\ go\"")),
        ROUND_TRIP(Title, FText::FromString(TEXT("Round (1), fight")), TEXT("\"Round (1), fight\"")),
        ROUND_TRIP(Where, FVector(1.5f, -2.f, 300.25f), TEXT("X=1.500 Y=-2.000 Z=300.250")),
        ROUND_TRIP(Flat, FVector2D(0.5f, 8.f), TEXT("X=0.500 Y=8.000")),
        ROUND_TRIP(Facing, FRotator(10.f, -90.f, 0.5f), TEXT("P=10.000000 Y=-90.000000 R=0.500000")),
        ROUND_TRIP(Spin, FQuat(0.f, 0.f, 0.70710677f, 0.70710677f), nullptr),
        FRoundTrip{TEXT("Pose"),
                   [](UTextHolder* H, const FLeaves&)
                   { H->Pose = FTransform(FRotator(0.f, 90.f, 0.f), FVector(1.f, 2.f, 3.f), FVector(2.f)); },
                   [](const UTextHolder* A, const UTextHolder* B)
                   {
                       // Exact comparison of each component, with no tolerance, so the printed
                       // text has to carry enough digits to rebuild the same floats.
                       return A->Pose.GetTranslation() == B->Pose.GetTranslation() &&
                              A->Pose.GetRotation().X == B->Pose.GetRotation().X &&
                              A->Pose.GetRotation().Y == B->Pose.GetRotation().Y &&
                              A->Pose.GetRotation().Z == B->Pose.GetRotation().Z &&
                              A->Pose.GetRotation().W == B->Pose.GetRotation().W &&
                              A->Pose.GetScale3D() == B->Pose.GetScale3D();
                   },
                   nullptr},
        ROUND_TRIP(Tint, FColor(1, 2, 250, 128), TEXT("(R=1,G=2,B=250,A=128)")),
        ROUND_TRIP(Glow, FLinearColor(0.25f, 0.5f, 1.f, 0.75f), TEXT("(R=0.250000,G=0.500000,B=1.000000,A=0.750000)")),
        ROUND_TRIP(Leaf, L.B, TEXT("LeafB")),
        ROUND_TRIP(LeafClass, UTextLeafChild::StaticClass(), TEXT("TextLeafChild")),
        ROUND_TRIP(AnyClass, UTextHolder::StaticClass(), TEXT("TextHolder")),
        ROUND_TRIP(Watched, L.C, TEXT("LeafC")),
        ROUND_TRIP(Slot, Run, TEXT("(Animation=Run,Frames=12)")),
        ROUND_TRIP(Slots, (TArray<FTextSlot>{Run, Jump}),
                   TEXT("((Animation=Run,Frames=12),(Animation=Jump,Frames=-3))")),
        ROUND_TRIP(Numbers, (TArray<int32>{3, -1, 0}), TEXT("(3,-1,0)")),
        ROUND_TRIP(Words, (TArray<FString>{TEXT("a,b"), TEXT(""), TEXT(")")}), TEXT("(\"a,b\",\"\",\")\")")),
        ROUND_TRIP(Grid, (TArray<TArray<int32>>{{1, 2}, {}, {3}}), TEXT("((1,2),(),(3))")),
        ROUND_TRIP(Leaves, (TArray<UTextLeaf*>{L.A, nullptr, L.C}), TEXT("(LeafA,None,LeafC)")),
        ROUND_TRIP(Scores, (TMap<FName, int32>{{FName(TEXT("B")), 2}, {FName(TEXT("A")), 1}}), TEXT("((B, 2),(A, 1))")),
        ROUND_TRIP(LeavesByLabel, (TMap<FString, UTextLeaf*>{{TEXT("x, y"), L.A}, {TEXT("z"), nullptr}}),
                   TEXT("((\"x, y\", LeafA),(\"z\", None))")),
        ROUND_TRIP(Tags, (TSet<FName>{FName(TEXT("Heavy")), FName(TEXT("Fast"))}), TEXT("(Heavy,Fast)")),
        FRoundTrip{TEXT("Cells"),
                   [](UTextHolder* H, const FLeaves&)
                   {
                       // Cells gets a handwritten case because its container has no == and cannot
                       // be filled from a braced list.
                       H->Cells.AddDefaulted(2);
                       H->Cells[0] = 7;
                       H->Cells[1] = 9;
                   },
                   [](const UTextHolder* A, const UTextHolder* B) {
                       // The count is compared first. Against a fresh target it is 2 to 0, so the
                       // expression stops before it indexes an empty array.
                       return A->Cells.Num() == B->Cells.Num() && A->Cells[0] == B->Cells[0] &&
                              A->Cells[1] == B->Cells[1];
                   },
                   TEXT("(7,9)")},
        FRoundTrip{TEXT("Callback"),
                   [](UTextHolder* H, const FLeaves&) { H->Callback.BindUFunction(H, FName(TEXT("Handle"))); },
                   [](const UTextHolder* A, const UTextHolder* B)
                   {
                       // Bound to the same function on the object filled.
                       return A->Callback.GetFunctionName() == B->Callback.GetFunctionName() &&
                              B->Callback.GetUObject() == B;
                   },
                   TEXT("Handle")},
    };
}

// Each case fills a source, prints the member, reads the text into a fresh target, and then
// compares both the values and a second printing. The second printing shows that text made from an
// imported value is the same as the text it came from.
TEST(PropertyImportTest, EveryKindReadsBackWhatItPrints)
{
    const FLeaves Leaves;
    for (const FRoundTrip& Case : RoundTrips())
    {
        SCOPED_TRACE(Utf8(Case.Property));
        UTextHolder* Source = NewObject<UTextHolder>();
        UTextHolder* Target = NewObject<UTextHolder>();
        Case.Set(Source, Leaves);
        const FString Text = Export(Source, Case.Property);
        // Cases without pinned text are still checked by reading the text back.
        if (Case.Text)
        {
            EXPECT_EQ(Utf8(Text), Utf8(Case.Text));
        }
        // If Set left the default in place, the comparison after the import would hold even if the
        // import did nothing.
        ASSERT_FALSE(Case.Same(Source, Target)) << "the case must change the value";
        ASSERT_TRUE(Import(Target, Case.Property, Text)) << Utf8(Text);
        EXPECT_TRUE(Case.Same(Source, Target)) << Utf8(Text) << " read back as " << Utf8(Export(Target, Case.Property));
        EXPECT_EQ(Utf8(Export(Target, Case.Property)), Utf8(Text));
    }
}

// Reads spellings that the round trip does not produce, such as other letter cases, extra spaces,
// a plus sign or an exponent. One holder serves all the cases, so each import overwrites whatever
// the one before left in that member.
TEST(PropertyImportTest, ReadsNumbersAndNamesInEveryPrintedForm)
{
    UTextHolder* H = NewObject<UTextHolder>();
    struct FCase
    {
        const TCHAR* Property;
        const TCHAR* Text;
        std::function<bool(const UTextHolder*)> Holds;
    };
    // Each lambda states what must hold after the import. NaN is recognised by being unequal to
    // itself. Negative zero equals zero, so only signbit can show that the sign was kept. The
    // value 1e300 fits a double but not a float. U32 accepts -0, because its value is still zero,
    // while U8 refuses -1 in the malformed list below.
    const FCase Cases[] = {
        {TEXT("F"), TEXT("inf"), [](const UTextHolder* T) { return T->F == std::numeric_limits<float>::infinity(); }},
        {TEXT("F"), TEXT("-inf"), [](const UTextHolder* T) { return T->F == -std::numeric_limits<float>::infinity(); }},
        {TEXT("F"), TEXT("nan"), [](const UTextHolder* T) { return T->F != T->F; }},
        {TEXT("F"), TEXT("-nan"), [](const UTextHolder* T) { return T->F != T->F; }},
        {TEXT("F"), TEXT("  -0.0 "), [](const UTextHolder* T) { return T->F == 0.f && std::signbit(T->F); }},
        {TEXT("F"), TEXT("2.5e2"), [](const UTextHolder* T) { return T->F == 250.f; }},
        {TEXT("D"), TEXT("1e300"), [](const UTextHolder* T) { return T->D == 1e300; }},
        {TEXT("I32"), TEXT("+17"), [](const UTextHolder* T) { return T->I32 == 17; }},
        {TEXT("I64"), TEXT("-9223372036854775808"),
         [](const UTextHolder* T) { return T->I64 == std::numeric_limits<int64>::min(); }},
        {TEXT("U32"), TEXT("-0"), [](const UTextHolder* T) { return T->U32 == 0; }},
        {TEXT("bFlag"), TEXT("true"), [](const UTextHolder* T) { return T->bFlag; }},
        {TEXT("Mood"), TEXT("ETextMood::TM_Angry"),
         [](const UTextHolder* T) { return T->Mood == ETextMood::TM_Angry; }},
        {TEXT("Tag"), TEXT("None"), [](const UTextHolder* T) { return T->Tag.IsNone(); }},
        // A transform printed before rotation and scale were printed: its translation alone.
        {TEXT("Pose"), TEXT("X=4.000 Y=5.000 Z=6.000"),
         [](const UTextHolder* T)
         {
             // The parts missing from the text come out as a scale of 1 and no rotation. Text with
             // two of the three parts is not accepted; the malformed list has such a case.
             return T->Pose.GetTranslation() == FVector(4.f, 5.f, 6.f) && T->Pose.GetScale3D() == FVector(1.f) &&
                    T->Pose.GetRotation().W == 1.f;
         }},
        {TEXT("Leaf"), TEXT("None"), [](const UTextHolder* T) { return T->Leaf == nullptr; }},
        {TEXT("Callback"), TEXT("None"), [](const UTextHolder* T) { return !T->Callback.IsBound(); }},
        {TEXT("Numbers"), TEXT(" ( 1 , 2 ) "),
         [](const UTextHolder* T) {
             return T->Numbers == TArray<int32>{1, 2};
         }},
        {TEXT("Numbers"), TEXT("()"), [](const UTextHolder* T) { return T->Numbers.Num() == 0; }},
    };
    // A new holder already has no tag, leaf, numbers or callback, so the None and () cases would
    // hold without any import. These values give them something to clear.
    H->Tag = FName(TEXT("Old"));
    H->Leaf = NewObject<UTextLeaf>();
    H->Numbers = {9};
    H->Callback.BindUFunction(H, FName(TEXT("Handle")));
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Utf8(FString(Case.Property) + TEXT(" <- ") + Case.Text));
        ASSERT_TRUE(Import(H, Case.Property, Case.Text));
        EXPECT_TRUE(Case.Holds(H));
    }
}

// A failed import must return null and leave the member as it was, even when the first part of the
// text was good. In (1,2, two numbers parse before the text breaks off, and neither may be stored.
TEST(PropertyImportTest, MalformedTextFailsAndLeavesTheValueAlone)
{
    const FLeaves Leaves;
    struct FCase
    {
        const TCHAR* Property;
        const TCHAR* Text;
    };
    // Several numbers lie just past a limit: 2147483648 and -2147483649 for int32, 256 for uint8,
    // 4294967296 for uint32. For floats, 1e39 is beyond the largest float, about 3.4e38, and 1e400
    // beyond the largest double, about 1.8e308. Others have a good start and a bad end, such as
    // 12abc or True False, so the whole text must be consumed. In Scores, A and a are the same key
    // because names ignore case.
    const FCase Cases[] = {
        {TEXT("bFlag"), TEXT("")},
        {TEXT("bFlag"), TEXT("yes")},
        {TEXT("bFlag"), TEXT("True False")},
        {TEXT("I32"), TEXT("12abc")},
        {TEXT("I32"), TEXT("1.5")},
        {TEXT("I32"), TEXT("2147483648")},
        {TEXT("I32"), TEXT("-2147483649")},
        {TEXT("I32"), TEXT("--1")},
        {TEXT("I32"), TEXT("+")},
        {TEXT("I32"), TEXT("0x10")},
        {TEXT("I32"), TEXT("99999999999999999999999")},
        {TEXT("U8"), TEXT("256")},
        {TEXT("U8"), TEXT("-1")},
        {TEXT("U32"), TEXT("4294967296")},
        {TEXT("I64"), TEXT("9223372036854775808")},
        {TEXT("F"), TEXT("1e39")},
        {TEXT("F"), TEXT("abc")},
        {TEXT("F"), TEXT("1.2.3")},
        {TEXT("F"), TEXT(".")},
        {TEXT("F"), TEXT("1e")},
        {TEXT("F"), TEXT("infx")},
        {TEXT("D"), TEXT("1e400")},
        {TEXT("Mood"), TEXT("TM_Nope")},
        {TEXT("Mood"), TEXT("ETestColour::TC_Red")},
        {TEXT("Mood"), TEXT("1")},
        {TEXT("Mood"), TEXT("")},
        {TEXT("Tag"), TEXT("")},
        {TEXT("Tag"), TEXT("   ")},
        {TEXT("Label"), TEXT("unquoted")},
        {TEXT("Label"), TEXT("\"open")},
        {TEXT("Label"), TEXT("\"bad \\x escape\"")},
        {TEXT("Label"), TEXT("\"ends\\")},
        {TEXT("Label"), TEXT("\"a\" trailing")},
        {TEXT("Title"), TEXT("plain")},
        {TEXT("Where"), TEXT("X=1 Y=2")},
        {TEXT("Where"), TEXT("X=1 Y=2 Z=three")},
        {TEXT("Where"), TEXT("Y=1 X=2 Z=3")},
        {TEXT("Where"), TEXT("X=1 Y=2 Z=3 W=4")},
        {TEXT("Flat"), TEXT("X=1")},
        {TEXT("Facing"), TEXT("P=1 Y=2")},
        {TEXT("Spin"), TEXT("X=0 Y=0 Z=0")},
        {TEXT("Pose"), TEXT("X=1 Y=2 Z=3|")},
        {TEXT("Pose"), TEXT("X=1 Y=2 Z=3|X=0 Y=0 Z=0 W=1")},
        {TEXT("Pose"), TEXT("X=1 Y=2 Z=3|X=0 Y=0 Z=0 W=1|X=1 Y=1")},
        {TEXT("Tint"), TEXT("(R=1,G=2,B=3)")},
        {TEXT("Tint"), TEXT("(R=256,G=0,B=0,A=0)")},
        {TEXT("Tint"), TEXT("R=1,G=2,B=3,A=4")},
        {TEXT("Glow"), TEXT("(R=1,G=2,B=3,A=x)")},
        {TEXT("Leaf"), TEXT("NoSuchObject")},
        {TEXT("Leaf"), TEXT("TextHolder_Target")}, // an object of the wrong class
        {TEXT("Leaf"), TEXT("/Engine/Transient.Nope")},
        {TEXT("Leaf"), TEXT("/No/Package.LeafA")},
        {TEXT("Leaf"), TEXT("/Engine/Transient..LeafA")},
        {TEXT("LeafClass"), TEXT("TextHolder")}, // not a leaf class
        {TEXT("LeafClass"), TEXT("NoSuchClass")},
        {TEXT("Watched"), TEXT("NoSuchObject")},
        {TEXT("Slot"), TEXT("(Animation=Run,Nope=1)")},
        {TEXT("Slot"), TEXT("(Animation=Run")},
        {TEXT("Slot"), TEXT("(Frames=x)")},
        {TEXT("Slot"), TEXT("(Frames=1,)")},
        {TEXT("Slot"), TEXT("Animation=Run")},
        {TEXT("Slot"), TEXT("(Frames=1)(Frames=2)")},
        {TEXT("Slot"), TEXT("(Frames 1)")},
        {TEXT("Slots"), TEXT("((Frames=1),(Frames=x))")}, // the first element parses: nothing may be kept
        {TEXT("Numbers"), TEXT("(1,2,")},
        {TEXT("Numbers"), TEXT("(1,,2)")},
        {TEXT("Numbers"), TEXT("(1 2)")},
        {TEXT("Numbers"), TEXT("1,2")},
        {TEXT("Numbers"), TEXT("((1))")},
        {TEXT("Numbers"), TEXT("(1,2))")},
        {TEXT("Numbers"), TEXT("(1,2")},
        {TEXT("Numbers"), TEXT("")},
        {TEXT("Words"), TEXT("(\"a\",b)")},
        {TEXT("Grid"), TEXT("((1),2)")},
        {TEXT("Leaves"), TEXT("(LeafA,Nope)")},
        {TEXT("Scores"), TEXT("((A, 1),(B, x))")},
        {TEXT("Scores"), TEXT("((A, 1),(a, 2))")}, // the same key twice
        {TEXT("Scores"), TEXT("((A 1))")},
        {TEXT("Scores"), TEXT("(A, 1)")},
        {TEXT("Tags"), TEXT("(A,A)")},
        {TEXT("Tags"), TEXT("(A,)")},
        {TEXT("Cells"), TEXT("(1,x)")},
        {TEXT("Callback"), TEXT("NoSuchFunction")},
        {TEXT("Callback"), TEXT("HandleFloat")}, // another signature
        {TEXT("OnSignal"), TEXT("(0 bindings)")},
        {TEXT("OnSignal"), TEXT("()")},
    };
    // The fixed name lets a row above refer to this object: the lookup finds it, but a holder is
    // not a leaf, so the import must fail on its class.
    UTextHolder* Target = NewObject<UTextHolder>(nullptr, nullptr, FName(TEXT("TextHolder_Target")));
    // Gives the members values other than their defaults, so that a failed import which reset one
    // to its default would be noticed.
    for (const FRoundTrip& Case : RoundTrips())
        Case.Set(Target, Leaves);
    // One known element, so that a first element kept from ((Frames=1),(Frames=x)) could not be
    // mistaken for the old content.
    Target->Slots = {FTextSlot{FName(TEXT("Keep")), 5}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Utf8(FString(Case.Property) + TEXT(" <- ") + Case.Text));
        // The printed text serves as the snapshot, so one comparison works for every kind of
        // property, including those without ==.
        const FString Before = Export(Target, Case.Property);
        EXPECT_EQ(Prop(Case.Property)->ImportText(Case.Text, At(Target, Case.Property), Target), nullptr);
        EXPECT_EQ(Utf8(Export(Target, Case.Property)), Utf8(Before));
    }
    EXPECT_EQ(Target->Slots, (TArray<FTextSlot>{FTextSlot{FName(TEXT("Keep")), 5}}));
    // Missing text and a missing destination are reported as failures. The owner is left out in
    // both calls, as a number needs none.
    EXPECT_EQ(Prop(TEXT("I32"))->ImportText(nullptr, At(Target, TEXT("I32"))), nullptr);
    EXPECT_EQ(Prop(TEXT("I32"))->ImportText(TEXT("1"), nullptr), nullptr);
}

TEST(PropertyImportTest, StructTextKeepsTheFieldsItLeavesOut)
{
    UTextHolder* H = NewObject<UTextHolder>();
    H->Slot = {FName(TEXT("Idle")), 4};
    // Only Frames is named, so Idle must stay: the fields are read over the existing value, not
    // over a fresh struct.
    ASSERT_TRUE(Import(H, TEXT("Slot"), TEXT("(Frames=9)")));
    EXPECT_EQ(H->Slot, (FTextSlot{FName(TEXT("Idle")), 9}));
    // Field names match in any letter case and any order, and spaces around names, equals signs
    // and commas are skipped.
    ASSERT_TRUE(Import(H, TEXT("Slot"), TEXT("( frames = 2 , Animation = Walk )")));
    EXPECT_EQ(H->Slot, (FTextSlot{FName(TEXT("Walk")), 2}));
    // Elements of an array are new: they start from the struct's defaults.
    H->Slots = {FTextSlot{FName(TEXT("Old")), 1}};
    ASSERT_TRUE(Import(H, TEXT("Slots"), TEXT("((Frames=3))")));
    EXPECT_EQ(H->Slots, (TArray<FTextSlot>{FTextSlot{NAME_None, 3}}));
}

TEST(PropertyImportTest, ObjectsResolveNearTheOwnerOrByPathName)
{
    // Two leaves share the name Inside, one within Holder and one next to it. The search starts at
    // the owner and moves outward, so Holder finds its own leaf first, while Other contains none
    // and reaches the one in the transient package.
    UTextHolder* Holder = NewObject<UTextHolder>(nullptr, nullptr, FName(TEXT("Holder")));
    UTextLeaf* Inside = NewObject<UTextLeaf>(Holder, nullptr, FName(TEXT("Inside")));
    UTextLeaf* Beside = NewObject<UTextLeaf>(nullptr, nullptr, FName(TEXT("Inside"))); // same name, further out
    ASSERT_TRUE(Import(Holder, TEXT("Leaf"), TEXT("Inside")));
    EXPECT_EQ(Holder->Leaf, Inside);
    UTextHolder* Other = NewObject<UTextHolder>();
    ASSERT_TRUE(Import(Other, TEXT("Leaf"), TEXT("Inside")));
    EXPECT_EQ(Other->Leaf, Beside);
    // A full path names the object exactly, so Other now gets the leaf inside Holder although
    // Beside is nearer.
    ASSERT_TRUE(Import(Other, TEXT("Leaf"), Inside->GetPathName()));
    EXPECT_EQ(Utf8(Inside->GetPathName()), "/Engine/Transient.Holder.Inside");
    EXPECT_EQ(Other->Leaf, Inside);
    // A gone object is not found.
    Inside->MarkPendingKill();
    EXPECT_FALSE(Import(Other, TEXT("Leaf"), TEXT("/Engine/Transient.Holder.Inside")));
    // The failed import leaves the old pointer. No collection has run since the leaf was marked,
    // so it still compares equal.
    EXPECT_EQ(Other->Leaf, Inside);
}

// Prints any value by walking it through the container views and struct fields only.
FString Walk(const FProperty* P, const void* Value)
{
    if (const FArrayProperty* Array = CastField<FArrayProperty>(P))
    {
        FString Out = TEXT("(");
        for (int32 i = 0; i < Array->Num(Value); ++i)
            Out += (i ? TEXT(",") : TEXT("")) + Walk(Array->GetInner(), Array->GetElement(Value, i));
        return Out + TEXT(")");
    }
    if (const FMapProperty* Map = CastField<FMapProperty>(P))
    {
        FString Out = TEXT("(");
        bool bFirst = true;
        // GetMaxIndex bounds the slots and is not the number of entries, because removed entries
        // can leave holes. IsValidIndex skips those. The comma depends on bFirst and not on the
        // slot number, since slot 0 may itself be a hole.
        for (int32 Slot = 0; Slot < Map->GetMaxIndex(Value); ++Slot)
            if (Map->IsValidIndex(Value, Slot))
            {
                // An entry prints as (key, value) with a space after the inner comma, while
                // entries are joined by a comma alone. GetValue wants a non-const container, hence
                // the cast; nothing is written through it.
                Out += (bFirst ? TEXT("(") : TEXT(",(")) + Walk(Map->GetKeyProperty(), Map->GetKey(Value, Slot)) +
                       TEXT(", ") + Walk(Map->GetValueProperty(), Map->GetValue(const_cast<void*>(Value), Slot)) +
                       TEXT(")");
                bFirst = false;
            }
        return Out + TEXT(")");
    }
    if (const FSetProperty* Set = CastField<FSetProperty>(P))
    {
        FString Out = TEXT("(");
        bool bFirst = true;
        for (int32 Slot = 0; Slot < Set->GetMaxIndex(Value); ++Slot)
            if (Set->IsValidIndex(Value, Slot))
            {
                Out += (bFirst ? TEXT("") : TEXT(",")) + Walk(Set->GetElementProperty(), Set->GetElement(Value, Slot));
                bFirst = false;
            }
        return Out + TEXT(")");
    }
    // Comes after the container checks and handles reflected structs, printing the fields as
    // Name=Value in the order of GetAllProperties.
    if (const UScriptStruct* Struct = P->GetStruct())
    {
        FString Out = TEXT("(");
        bool bFirst = true;
        for (FProperty* Field : Struct->GetAllProperties())
        {
            Out += (bFirst ? TEXT("") : TEXT(",")) + Field->GetName() + TEXT("=") +
                   Walk(Field, Field->ContainerPtrToValuePtr(Value));
            bFirst = false;
        }
        return Out + TEXT(")");
    }
    return P->ExportText(Value);
}

TEST(ContainerPropertyTest, ReflectionWalksEveryContainerAsExportPrintsIt)
{
    const FLeaves Leaves;
    UTextHolder* H = NewObject<UTextHolder>();
    for (const FRoundTrip& Case : RoundTrips())
        Case.Set(H, Leaves);
    H->Scores.Remove(FName(TEXT("B"))); // leaves an empty slot for the walk to skip
    H->Scores.Add(FName(TEXT("C")), 3);
    for (FProperty* P : UTextHolder::StaticClass()->GetAllProperties())
    {
        SCOPED_TRACE(Utf8(P->GetName()));
        const void* Value = P->ContainerPtrToValuePtr(static_cast<const void*>(H));
        // Covers all the registered members, including those without a round-trip case, so a new
        // property kind must print the same both ways.
        EXPECT_EQ(Utf8(Walk(P, Value)), Utf8(P->ExportText(Value)));
    }
    EXPECT_EQ(CastField<FArrayProperty>(Prop(TEXT("Cells")))->GetInner()->GetCPPType(), FString(TEXT("int32")));
    // The type is spelled as TArray although the member is a TTestCellArray: the property
    // describes how the value behaves, not which container stores it.
    EXPECT_EQ(Prop(TEXT("Cells"))->GetCPPType(), FString(TEXT("TArray<int32>")));
    // CastField answers null when the property is of another kind: a struct is not an array, and
    // an array is not a map.
    EXPECT_EQ(CastField<FArrayProperty>(Prop(TEXT("Slot"))), nullptr);
    EXPECT_EQ(CastField<FMapProperty>(Prop(TEXT("Numbers"))), nullptr);
}

TEST(ContainerPropertyTest, ArraysAreFilledAndEmptiedThroughTheView)
{
    // Runs the same steps on two layouts, a TArray of structs and a cell array whose elements are
    // allocated one by one. Code that reached elements by pointer arithmetic from the first would
    // work for one and not the other.
    for (const TCHAR* Name : {TEXT("Slots"), TEXT("Cells")})
    {
        SCOPED_TRACE(Utf8(Name));
        UTextHolder* H = NewObject<UTextHolder>();
        const FArrayProperty* Array = CastField<FArrayProperty>(Prop(Name));
        ASSERT_NE(Array, nullptr);
        void* Value = At(H, Name);
        const FProperty* Inner = Array->GetInner();
        // Returns the index of the first new element, 0 for an empty array. A negative count adds
        // nothing and gives INDEX_NONE, and the count of 3 checked next confirms it.
        EXPECT_EQ(Array->AddDefaulted(Value, 3), 0);
        EXPECT_EQ(Array->AddDefaulted(Value, -1), INDEX_NONE);
        ASSERT_EQ(Array->Num(Value), 3);
        const TCHAR* Texts[] = {TEXT("(Animation=A,Frames=1)"), TEXT("(Animation=B,Frames=2)"),
                                TEXT("(Animation=C,Frames=3)")};
        const TCHAR* Numbers[] = {TEXT("1"), TEXT("2"), TEXT("3")};
        // The element property decides which text fits: struct text for Slots, plain numbers for
        // Cells.
        for (int32 i = 0; i < 3; ++i)
            ASSERT_NE(Inner->ImportText(Inner->GetStruct() ? Texts[i] : Numbers[i], Array->GetElement(Value, i), H),
                      nullptr);
        EXPECT_EQ(Array->GetElement(Value, 3), nullptr);
        EXPECT_EQ(Array->GetElement(Value, -1), nullptr);
        // Ranges that reach outside, including ones whose end overflows, remove nothing.
        EXPECT_FALSE(Array->RemoveAt(Value, 1, 3));
        EXPECT_FALSE(Array->RemoveAt(Value, -1, 1));
        EXPECT_FALSE(Array->RemoveAt(Value, 1, -1));
        EXPECT_FALSE(Array->RemoveAt(Value, 2, std::numeric_limits<int32>::max()));
        EXPECT_FALSE(Array->RemoveAt(Value, std::numeric_limits<int32>::max(), 1));
        ASSERT_EQ(Array->Num(Value), 3);
        EXPECT_TRUE(Array->RemoveAt(Value, 0, 1));
        EXPECT_EQ(Utf8(Array->ExportText(Value)),
                  Inner->GetStruct() ? "((Animation=B,Frames=2),(Animation=C,Frames=3))" : "(2,3)");
        // An empty range at a valid start counts as success, even though nothing is removed.
        EXPECT_TRUE(Array->RemoveAt(Value, 0, 0));
        Array->Empty(Value);
        EXPECT_EQ(Array->Num(Value), 0);
    }
}

TEST(ContainerPropertyTest, MapsAndSetsByKeyAndBySlot)
{
    UTextHolder* H = NewObject<UTextHolder>();
    const FMapProperty* Map = CastField<FMapProperty>(Prop(TEXT("Scores")));
    ASSERT_NE(Map, nullptr);
    void* Value = At(H, TEXT("Scores"));
    EXPECT_EQ(Map->GetKeyProperty()->GetCPPType(), FString(TEXT("FName")));
    EXPECT_EQ(Map->GetValueProperty()->GetCPPType(), FString(TEXT("int32")));
    for (const TCHAR* Key : {TEXT("A"), TEXT("B"), TEXT("C")})
    {
        FName Name(Key);
        // Keys are passed by address and must point to a value of the key property's type, here an
        // FName. The result is the address of the value, new or already there, and the import
        // below writes 7 through it.
        void* Slot = Map->FindOrAdd(Value, &Name);
        ASSERT_NE(Map->GetValueProperty()->ImportText(TEXT("7"), Slot), nullptr);
    }
    // The entry was added as B; names ignore case, so b finds and removes it.
    FName B(TEXT("b"));
    EXPECT_EQ(*static_cast<int32*>(Map->FindValue(Value, &B)), 7);
    EXPECT_TRUE(Map->Remove(Value, &B));
    EXPECT_FALSE(Map->Remove(Value, &B));
    EXPECT_EQ(Map->FindValue(Value, &B), nullptr);
    EXPECT_EQ(Map->Num(Value), 2);
    // A and C keep their order, and the slot freed by B does not show in the text.
    EXPECT_EQ(Utf8(Map->ExportText(Value)), "((A, 7),(C, 7))");
    EXPECT_EQ(Map->GetKey(Value, -1), nullptr);
    // GetMaxIndex is one past the last slot, so there is no value there.
    EXPECT_EQ(Map->GetValue(Value, Map->GetMaxIndex(Value)), nullptr);

    const FSetProperty* Set = CastField<FSetProperty>(Prop(TEXT("Tags")));
    ASSERT_NE(Set, nullptr);
    void* Tags = At(H, TEXT("Tags"));
    FName Heavy(TEXT("Heavy")), Fast(TEXT("Fast"));
    EXPECT_TRUE(Set->Add(Tags, &Heavy));
    // Adding an element that is already present reports false and does not store it twice.
    EXPECT_FALSE(Set->Add(Tags, &Heavy));
    EXPECT_TRUE(Set->Add(Tags, &Fast));
    EXPECT_TRUE(Set->Contains(Tags, &Fast));
    EXPECT_TRUE(Set->Remove(Tags, &Heavy));
    EXPECT_FALSE(Set->Contains(Tags, &Heavy));
    // GetElement gives null for a slot without an element, so the loop needs no separate validity
    // check. Heavy has been removed, which leaves Fast as the only element to count.
    int32 Live = 0;
    for (int32 Slot = 0; Slot < Set->GetMaxIndex(Tags); ++Slot)
        if (const void* Element = Set->GetElement(Tags, Slot))
        {
            EXPECT_EQ(*static_cast<const FName*>(Element), Fast);
            ++Live;
        }
    EXPECT_EQ(Live, 1);
    Set->Empty(Tags);
    EXPECT_EQ(Set->Num(Tags), 0);
}

TEST(ContainerPropertyTest, ACellArrayIsWalkedByTheCollector)
{
    UTextHolder* H = NewObject<UTextHolder>();
    // The root keeps the holder alive and gives the collector a place to start. Nothing else
    // refers to Kept, so it survives only if the collector follows the pointers in the cells.
    H->AddToRoot();
    UTextLeaf* Kept = NewObject<UTextLeaf>();
    UTextLeaf* Gone = NewObject<UTextLeaf>();
    H->LeafCells.AddDefaulted(2);
    H->LeafCells[0] = Kept;
    H->LeafCells[1] = Gone;
    // The cell still points to this leaf, but a leaf marked this way is to be collected anyway,
    // and the collector sets the cell to null. The array keeps both cells.
    Gone->MarkPendingKill();
    CollectGarbage();
    EXPECT_EQ(H->LeafCells[0], Kept);
    EXPECT_EQ(H->LeafCells[1], nullptr);
    EXPECT_TRUE(IsValid(Kept));
    // Copies through the property are deep, as the container's own.
    UTextHolder* Copy = NewObject<UTextHolder>();
    // The destination comes first and the source second.
    Prop(TEXT("LeafCells"))->CopyValue(At(Copy, TEXT("LeafCells")), At(H, TEXT("LeafCells")));
    EXPECT_EQ(Copy->LeafCells[0], Kept);
    // Undoes AddToRoot, so that a later collection may free the holder.
    H->RemoveFromRoot();
}

TEST(PropertyPathTest, ArraysAreIndexedInPaths)
{
    UTextHolder* H = NewObject<UTextHolder>();
    H->Slots = {FTextSlot{FName(TEXT("A")), 1}, FTextSlot{FName(TEXT("B")), 2}, FTextSlot{FName(TEXT("C")), 3}};
    H->Grid = {{1, 2}, {3, 4, 5}};
    UTextLeaf* Leaf = NewObject<UTextLeaf>();
    // The null comes first on purpose: Leaves[0].Value appears below among the paths that cannot
    // be followed.
    H->Leaves = {nullptr, Leaf};
    H->Cells.AddDefaulted(2);

    void* Value = nullptr;
    // The result comes in two parts: the returned property tells the type, and Value receives the
    // address inside H. Used together they can read or write the element, as the import below
    // does.
    FProperty* P = SkarnReflection::ResolvePropertyPath(H, TEXT("Slots[2].Animation"), Value);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(Value, &H->Slots[2].Animation);
    EXPECT_EQ(P->GetCPPType(), FString(TEXT("FName")));
    ASSERT_NE(P->ImportText(TEXT("Jump"), Value), nullptr);
    EXPECT_EQ(H->Slots[2].Animation, FName(TEXT("Jump")));

    P = SkarnReflection::ResolvePropertyPath(H, TEXT("Slots[0]"), Value);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(Value, &H->Slots[0]);
    // A path that ends in an index gives the property of the element, not of the array, so its
    // struct is FTextSlot.
    EXPECT_EQ(P->GetStruct(), FTextSlot::StaticStruct());
    // Indices are applied from left to right: [1] selects {3, 4, 5} and [2] its third number, 5.
    ASSERT_NE(SkarnReflection::ResolvePropertyPath(H, TEXT("Grid[1][2]"), Value), nullptr);
    EXPECT_EQ(Value, &H->Grid[1][2]);
    // The element is an object pointer, so the dot continues inside the leaf it points to, and the
    // address found belongs to that leaf and not to H.
    ASSERT_NE(SkarnReflection::ResolvePropertyPath(H, TEXT("Leaves[1].Value"), Value), nullptr);
    EXPECT_EQ(Value, &Leaf->Value);
    ASSERT_NE(SkarnReflection::ResolvePropertyPath(H, TEXT("Cells[1]"), Value), nullptr);
    EXPECT_EQ(Value, &H->Cells[1]);

    // Every path that cannot be followed is not found, and the out value is left alone.
    const TCHAR* Missing[] = {
        TEXT("Slots[3].Animation"), TEXT("Slots[-1].Frames"), TEXT("Slots[99999999999].Frames"),
        TEXT("Slots[2147483647]"),  TEXT("Slots["),           TEXT("Slots[]"),
        TEXT("Slots[a]"),           TEXT("Slots[1"),          TEXT("Slots]1["),
        TEXT("Slots[1]x"),          TEXT("Slots[1]["),        TEXT("Slots[ 1]"),
        TEXT("Slots[+1]"),          TEXT("Slots[1].Nope"),    TEXT("[1]"),
        TEXT("Slot[0].Frames"),     TEXT("I32[0]"),           TEXT("Grid[1][3]"),
        TEXT("Grid[0][0][0]"),
        TEXT("Leaves[0].Value"), // a null element on the way
        TEXT("Scores[0]"),          TEXT("Tags[0]"),
    };
    // Slots has 3 elements, so index 3 is one past the end, while 99999999999 does not even fit an
    // int32. An index is digits only: a sign, a space or a letter makes the path invalid.
    // Grid[0][0] is already a number and I32 is no array, so a further index leads nowhere. Maps
    // and sets cannot be indexed in a path, which is why Scores[0] and Tags[0] are listed.
    for (const TCHAR* Path : Missing)
    {
        SCOPED_TRACE(Utf8(Path));
        // Starts at a known address and not at null, so that a resolver which cleared the out
        // value on failure would be noticed.
        void* Untouched = &H->I32;
        EXPECT_EQ(SkarnReflection::ResolvePropertyPath(H, Path, Untouched), nullptr);
        EXPECT_EQ(Untouched, &H->I32);
    }
}
} // namespace
