/*
 * Builds a plain-text listing of the reflected types in one package. ListPackageTypes goes through
 * the package's type entries once for each group it prints, so the output is ordered by kind first
 * and by entry order second. The helpers in the unnamed namespace turn flags, functions and
 * properties into text fragments, and the verbose mode adds their lines below the type they belong
 * to. Nothing is kept between calls: the text grows in one local string, which is converted to
 * UTF-8 at the end.
 */
#include "TypeListing.h"

namespace
{
// Joins the names of the set flags in table order, so a property with CPF_Transient and CPF_Edit
// reads "Edit|Transient". A flag without a row in the table is left out silently, and a property
// with none of them gives an empty string, printed as "[]".
FString PropertyFlagsText(const FProperty* P)
{
    struct FFlagName
    {
        EPropertyFlags Flag;
        const TCHAR* Name;
    };
    static const FFlagName Names[] = {
        {CPF_Edit, TEXT("Edit")},
        {CPF_EditConst, TEXT("EditConst")},
        {CPF_DisableEditOnInstance, TEXT("DisableEditOnInstance")},
        {CPF_DisableEditOnTemplate, TEXT("DisableEditOnTemplate")},
        {CPF_BlueprintVisible, TEXT("BlueprintVisible")},
        {CPF_BlueprintReadOnly, TEXT("BlueprintReadOnly")},
        {CPF_BlueprintAssignable, TEXT("BlueprintAssignable")},
        {CPF_Transient, TEXT("Transient")},
        {CPF_AdvancedDisplay, TEXT("AdvancedDisplay")},
        {CPF_OutParm, TEXT("Out")},
        {CPF_ConstParm, TEXT("Const")},
    };
    TArray<FString> Out;
    for (const FFlagName& F : Names)
        if (P->HasAnyPropertyFlags(F.Flag))
            Out.Add(F.Name);
    return FString::Join(Out, TEXT("|"));
}

// Works like PropertyFlagsText, with its own table: FUNC_Public and FUNC_Static give
// "Static|Public".
FString FunctionFlagsText(const UFunction* F)
{
    struct FFlagName
    {
        EFunctionFlags Flag;
        const TCHAR* Name;
    };
    static const FFlagName Names[] = {
        {FUNC_BlueprintCallable, TEXT("Callable")},
        {FUNC_BlueprintPure, TEXT("Pure")},
        {FUNC_Static, TEXT("Static")},
        {FUNC_Event, TEXT("NativeEvent")},
        {FUNC_Const, TEXT("Const")},
        {FUNC_Public, TEXT("Public")},
        {FUNC_Delegate, TEXT("Delegate")},
        {FUNC_MulticastDelegate, TEXT("Multicast")},
    };
    TArray<FString> Out;
    for (const FFlagName& N : Names)
        if (F->HasAnyFunctionFlags(N.Flag))
            Out.Add(N.Name);
    return FString::Join(Out, TEXT("|"));
}

// Gives one line without indent or line break, for example "Heal(float Amount) -> bool
// [Callable|Public]"; the callers add both.
FString FunctionText(const UFunction* F)
{
    TArray<FString> Params;
    // The return property can be among the parameters, so it is filtered out by pointer and
    // printed after the arrow instead.
    for (const FProperty* P : F->GetParameters())
        if (P != F->GetReturnProperty())
            Params.Add(P->GetCPPType() + TEXT(" ") + P->GetName());
    FString Text = F->GetName() + TEXT("(") + FString::Join(Params, TEXT(", ")) + TEXT(")");
    // A function without a return property gets no arrow at all.
    if (const FProperty* R = F->GetReturnProperty())
        Text += TEXT(" -> ") + R->GetCPPType();
    return Text + TEXT(" [") + FunctionFlagsText(F) + TEXT("]");
}

// Serves structs and classes alike, because a UClass is also a UStruct.
void AppendMembers(FString& Out, const UStruct* Struct)
{
    for (const FProperty* P : Struct->GetOwnProperties())
        Out += TEXT("  property ") + P->GetName() + TEXT(": ") + P->GetCPPType() + TEXT(" [") + PropertyFlagsText(P) +
               TEXT("]\n");
}
} // namespace

std::string ListPackageTypes(const UPackage* Package, bool bVerbose)
{
    using EKind = UPackage::ETypeKind;
    FString Out = TEXT("package ") + Package->GetName() + TEXT("\n");
    // The kind filter is what makes the unchecked static_cast in each callback valid, so the kind
    // passed here and the cast must be changed together.
    auto Each = [&](EKind Kind, auto&& Fn)
    {
        for (const UPackage::FTypeEntry& E : Package->GetTypes())
            if (E.Kind == Kind)
                Fn(E.Field);
    };
    Each(EKind::Enum,
         [&](UField* Field)
         {
             const UEnum* Enum = static_cast<UEnum*>(Field);
             Out += TEXT("enum ") + Enum->GetName();
             // The number printed is the index of the entry, so three entries read A=0 B=1 C=2.
             for (int32 i = 0; i < Enum->NumEnums(); ++i)
                 Out += FString::Printf(TEXT(" %s=%d"), *Enum->GetNameByIndex(i).ToString(), i);
             Out += TEXT("\n");
         });
    Each(EKind::Struct,
         [&](UField* Field)
         {
             Out += TEXT("struct ") + Field->GetName() + TEXT("\n");
             if (bVerbose)
                 AppendMembers(Out, static_cast<UStruct*>(Field));
         });
    Each(EKind::Class,
         [&](UField* Field)
         {
             const UClass* Class = static_cast<UClass*>(Field);
             Out += TEXT("class ") + Class->GetName();
             if (const UClass* Super = Class->GetSuperClass())
                 Out += TEXT(" : ") + Super->GetName();
             if (Class->HasAnyClassFlags(CLASS_Abstract))
                 Out += TEXT(" abstract");
             Out += TEXT("\n");
             if (bVerbose)
             {
                 AppendMembers(Out, Class);
                 for (const UFunction* F : Class->GetOwnFunctions())
                     Out += TEXT("  function ") + FunctionText(F) + TEXT("\n");
             }
         });
    Each(EKind::Signature,
         [&](UField* Field)
         {
             Out += TEXT("signature ") + Field->GetName() + TEXT("\n");
             if (bVerbose)
                 Out += TEXT("  ") + FunctionText(static_cast<UFunction*>(Field)) + TEXT("\n");
         });
    // Classes are visited a second time so that the events come after all other groups. This group
    // does not depend on bVerbose.
    Each(EKind::Class,
         [&](UField* Field)
         {
             const UClass* Class = static_cast<UClass*>(Field);
             for (const UFunction* F : Class->GetOwnNativeEvents())
                 Out += TEXT("event ") + Class->GetName() + TEXT(".") + F->GetName() + TEXT("\n");
         });
    return Out.ToUtf8();
}
