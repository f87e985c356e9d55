// Reaching a property by a path of names and array indices: "HurtBoxStats.HealthJuice.Max", "Sphere.SphereRadius",
// "Slots[2].Animation".
#include "UObject/ScriptClass.h"

namespace SkarnReflection
{
namespace
{
// Splits "Slots[2][0]" into the name and its indices. False for brackets that are not [digits] one after another,
// or an index too large for int32.
bool SplitIndices(const FString& Step, FString& OutName, TArray<int32>& OutIndices)
{
    const std::wstring& Text = Step.GetStd();
    const SIZE_T Open = Text.find(L'[');
    OutName = FString(Text.substr(0, Open));
    OutIndices.Reset();
    if (Open == std::wstring::npos)
        return Text.find(L']') == std::wstring::npos;
    SIZE_T At = Open;
    while (At < Text.size())
    {
        if (Text[At] != L'[')
            return false;
        ++At;
        int64 Index = 0;
        const SIZE_T First = At;
        for (; At < Text.size() && Text[At] >= L'0' && Text[At] <= L'9'; ++At)
        {
            Index = Index * 10 + (Text[At] - L'0');
            // Checked after each digit, so Index stays far below the int64 limit however long the
            // digit string is. 2147483647 passes, 2147483648 fails.
            if (Index > 0x7fffffff)
                return false;
        }
        // Rejects [] (no digits), [2 (text ends) and [2x] (something other than a closing
        // bracket).
        if (At == First || At == Text.size() || Text[At] != L']')
            return false;
        ++At;
        OutIndices.Add(static_cast<int32>(Index));
    }
    return true;
}
} // namespace

// Walks the path one step at a time, keeping the address of the current container and the struct
// that describes it. Returns the last property and puts its value's address in OutValue; on
// failure it returns null and leaves OutValue alone. Slots[2].Animation finds Slots, moves to
// element 2, then looks up Animation in what that element holds.
FProperty* ResolvePropertyPath(UObject* Object, const FString& Path, void*& OutValue)
{
    TArray<FString> Steps;
    // Empty steps are dropped here, so A..B reads as A.B.
    Path.ParseIntoArray(Steps, TEXT("."), true);
    void* Container = static_cast<void*>(Object);
    const UStruct* Struct = Object ? Object->GetClass() : nullptr;
    UObject* ContainerObject = Object;
    for (int32 i = 0; i < Steps.Num() && Struct; ++i)
    {
        FString Name;
        TArray<int32> Indices;
        if (!SplitIndices(Steps[i], Name, Indices) || Name.IsEmpty())
            return nullptr;
        const FProperty* P = Struct->FindPropertyByName(FName(Name));
        const bool bLast = i == Steps.Num() - 1;
        if (!P)
        {
            // A default subobject by name ("Sphere.SphereRadius").
            UObject* Sub = ContainerObject && !bLast && Indices.IsEmpty()
                               ? ContainerObject->GetDefaultSubobjectByName(FName(Name))
                               : nullptr;
            // An indexed step or the last step cannot be a subobject, since the path must end at a
            // property.
            if (!Sub)
                return nullptr;
            Container = static_cast<void*>(Sub);
            ContainerObject = Sub;
            Struct = Sub->GetClass();
            continue;
        }
        void* Value = P->ContainerPtrToValuePtr(Container);
        // Each index steps into an element; the element's property describes it from then on.
        for (int32 Index : Indices)
        {
            const FArrayProperty* Array = CastField<FArrayProperty>(P);
            void* Element = Array ? Array->GetElement(Value, Index) : nullptr;
            // An index on something that is not an array also ends up here.
            if (!Element)
                return nullptr;
            P = Array->GetInner();
            Value = Element;
        }
        if (bLast)
        {
            OutValue = Value;
            return const_cast<FProperty*>(P);
        }
        if (P->GetKind() == FProperty::EKind::Struct)
        {
            Container = Value;
            // Inside a struct value there is no object to ask, so the subobject fallback is off
            // until an object pointer leads to one again.
            ContainerObject = nullptr;
            Struct = P->GetStruct();
        }
        else if (UObject* Pointee = P->GetObjectValue(Value))
        {
            Container = static_cast<void*>(Pointee);
            ContainerObject = Pointee;
            Struct = Pointee->GetClass();
        }
        else
            return nullptr;
    }
    // Reached with a null object, a path without steps, or a struct property that gives no struct.
    return nullptr;
}
} // namespace SkarnReflection
