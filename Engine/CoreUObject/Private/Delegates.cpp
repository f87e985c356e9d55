/*
 * Script delegates hold an object and a function name and are resolved by name at each use, so a
 * binding can go dead when its object does. Binding passes through CheckHandler, which stops on a
 * mismatch, while Invoke repeats the same tests and quietly returns false. Native delegates take
 * their handle IDs and their unbound failure from here.
 */
#include "UObject/ScriptDelegates.h"

#include "Delegates/DelegateSignatureImpl.h"
#include "UObject/Reflection.h"

#include <cstdlib>

bool FScriptDelegate::IsBound() const
{
    UObject* O = Object.Get();
    return O && O->FindFunction(FunctionName);
}

namespace SkarnDelegates
{
// Reduces a handler's source spelling to its bare name: "&AFoo::OnHit" is cut after the last "::"
// to "OnHit", and "& OnHit" loses the ampersand, then the space.
FName FunctionNameFromSpelling(const TCHAR* Spelling)
{
    FString S = FString(Spelling).TrimStartAndEnd();
    const int32 Colons = S.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
    if (Colons != INDEX_NONE)
        S = S.Mid(Colons + 2);
    else if (S.StartsWith(TEXT("&")))
        S = S.Mid(1);
    return FName(S.TrimStartAndEnd());
}

void CheckHandler(UObject* Object, FName FunctionName, std::type_index ParmsType)
{
    if (!Object)
        SkarnReflection::FatalError(FString::Printf(TEXT("Binding %s to a null object"), *FunctionName.ToString()));
    UFunction* Function = Object->FindFunction(FunctionName);
    if (!Function)
        SkarnReflection::FatalError(
            FString::Printf(TEXT("Unable to bind delegate to %s: it is not a reflected function of %s"),
                            *FunctionName.ToString(), *Object->GetClass()->GetName()));
    if (Function->GetParmsType() != ParmsType)
        SkarnReflection::FatalError(
            FString::Printf(TEXT("Unable to bind delegate to %s: its parameters differ"), *FunctionName.ToString()));
}

bool Invoke(const FScriptDelegate& Binding, void* Parms, std::type_index ParmsType)
{
    UObject* Object = Binding.GetUObject();
    if (!Object)
        return false;
    UFunction* Function = Object->FindFunction(Binding.GetFunctionName());
    // ProcessEvent treats a parameter type mismatch as fatal, so it is filtered out before the
    // call.
    if (!Function || Function->GetParmsType() != ParmsType)
        return false;
    Object->ProcessEvent(Function, Parms, ParmsType);
    return true;
}
} // namespace SkarnDelegates

// ---- Native delegates

uint64 FDelegateHandle::GenerateNewID()
{
    // The first ID is 1, which leaves 0 free.
    static uint64 NextID = 0;
    return ++NextID;
}

namespace SkarnDelegates
{
void FailUnboundExecute()
{
    SkarnReflection::FatalError(TEXT("Execute on an unbound delegate (its object may have gone); use ExecuteIfBound"));
    std::abort();
}
} // namespace SkarnDelegates
