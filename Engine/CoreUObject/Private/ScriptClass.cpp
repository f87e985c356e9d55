#include "UObject/ScriptClass.h"

#include "UObject/Package.h"

FScriptClassBuilder::FScriptClassBuilder(const FString& InName, UClass* InParent, const FString& InPackagePath)
    : Name(InName), Parent(InParent), PackagePath(InPackagePath)
{
}

UClass* FScriptClassBuilder::Build()
{
    if (!Parent)
        SkarnReflection::FatalError(FString::Printf(TEXT("Script class %s has no parent"), *Name));
    UPackage* Package = UPackage::FindOrCreate(PackagePath, false);
    FString UniqueName = Name;
    for (int32 Suffix = 1; Package->FindType(UPackage::ETypeKind::Class, FName(UniqueName)); ++Suffix)
        UniqueName = FString::Printf(TEXT("%s_%d"), *Name, Suffix);

    UClass* Class =
        new UClass(FName(UniqueName), UniqueName, Parent, Parent->GetPropertiesSize(), Parent->GetConstructor());
    Class->AddClassFlags(CLASS_CompiledFromBlueprint | ExtraFlags);
    for (FPendingOverride& O : Overrides)
    {
        UFunction* Event = Parent->FindFunctionByName(O.Name);
        if (!Event || !Event->HasAnyFunctionFlags(FUNC_Event))
            SkarnReflection::FatalError(FString::Printf(TEXT("Script class %s: %s is not a native event of %s"), *Name,
                                                        *O.Name.ToString(), *Parent->GetName()));
        if (Event->GetParmsType() != O.ParmsType)
            SkarnReflection::FatalError(FString::Printf(
                TEXT("Script class %s: override of %s has the wrong parameters"), *Name, *O.Name.ToString()));
        Class->AddScriptOverride(O.Name, std::move(O.Body));
    }
    for (auto& Setter : Setters)
        Class->AddDefaultsSetter(std::move(Setter));
    for (auto& Hook : Hooks)
        Class->AddConstructionHook(std::move(Hook));
    Class->FinishBuilding();
    Package->AddType(UPackage::ETypeKind::Class, Class);
    UClass::RegisterScriptClass(Class);
    Class->GetDefaultObject();
    return Class;
}
