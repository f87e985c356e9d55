/*
 * Builds classes at run time from a native or script parent, and manages the memory for their
 * added variables. The builder records variables, overrides, setters and hooks, and Build applies
 * them to a new UClass in a fixed order before finishing, registering and instantiating its
 * default object. Added variables live in a separate block for each object. UClass lays that block
 * out while variables are added, then creates and destroys it from the same list.
 */
#include "UObject/ScriptClass.h"

#include "UObject/Package.h"

FScriptClassBuilder::FScriptClassBuilder(const FString& InName, UClass* InParent, const FString& InPackagePath)
    : Name(InName), Parent(InParent), PackagePath(InPackagePath)
{
}

FScriptClassBuilder& FScriptClassBuilder::ObjectVariable(const FString& VarName, UClass* Class, UObject* Default,
                                                         EPropertyFlags PropFlags)
{
    // Nothing touches a class yet: two callbacks are stored, one to add the variable during Build
    // and one to set its default on the default object. They capture by value because the second
    // is moved into the class and may outlast the builder.
    const FName VariableName(VarName);
    const FString ClassName = Name;
    Variables.push_back(
        {[VariableName, Class, PropFlags, ClassName](UClass* Owner)
         {
             if (!Class)
                 SkarnReflection::FatalError(FString::Printf(TEXT("Script class %s: variable %s has no class"),
                                                             *ClassName, *VariableName.ToString()));
             auto Property =
                 std::make_unique<SkarnReflection::FScriptObjectVariableProperty>(VariableName, PropFlags, Class);
             // The reference is taken before the move and stays good, since moving the unique_ptr
             // does not move the property itself.
             FScriptVariableStorage& Storage = *Property;
             Owner->AddScriptVariable(std::move(Property), Storage);
         },
         [VariableName, Default](UObject* DefaultObject)
         {
             FProperty* Property = DefaultObject->GetClass()->FindPropertyByName(VariableName);
             if (!Property->SetObjectValue(Property->ContainerPtrToValuePtr(static_cast<void*>(DefaultObject)),
                                           Default))
                 SkarnReflection::FatalError(FString::Printf(TEXT("Script class %s: '%s' takes a %s"),
                                                             *DefaultObject->GetClass()->GetName(),
                                                             *VariableName.ToString(), *Property->GetCPPType()));
         }});
    return *this;
}

// Call once per builder, because the override bodies, setters and hooks are moved out into the
// class.
UClass* FScriptClassBuilder::Build()
{
    if (!Parent)
        SkarnReflection::FatalError(FString::Printf(TEXT("Script class %s has no parent"), *Name));
    UPackage* Package = UPackage::FindOrCreate(PackagePath, false);
    FString UniqueName = Name;
    // With "Foo" and "Foo_1" already in the package, the new class becomes "Foo_2"; existing
    // classes are left alone.
    for (int32 Suffix = 1; Package->FindType(UPackage::ETypeKind::Class, FName(UniqueName)); ++Suffix)
        UniqueName = FString::Printf(TEXT("%s_%d"), *Name, Suffix);

    // The parent's size and constructor serve unchanged, as script variables add nothing to the
    // C++ object.
    UClass* Class =
        new UClass(FName(UniqueName), UniqueName, Parent, Parent->GetPropertiesSize(), Parent->GetConstructor());
    Class->AddClassFlags(CLASS_CompiledFromBlueprint | ExtraFlags);
    for (const auto& [Key, Value] : ClassMetaData)
        Class->SetMetaData(Key, Value);
    Class->BeginScriptVariables();
    for (FPendingVariable& V : Variables)
        V.AddTo(Class);
    for (FPendingOverride& O : Overrides)
    {
        UFunction* Event = Parent->FindFunctionByName(O.Name);
        if (!Event || !Event->HasAnyFunctionFlags(FUNC_Event))
            SkarnReflection::FatalError(FString::Printf(TEXT("Script class %s: %s is not a native event of %s"), *Name,
                                                        *O.Name.ToString(), *Parent->GetName()));
        // The body reads its parameters as ParmsType, so a different type would make it misread
        // the caller's memory.
        if (Event->GetParmsType() != O.ParmsType)
            SkarnReflection::FatalError(FString::Printf(
                TEXT("Script class %s: override of %s has the wrong parameters"), *Name, *O.Name.ToString()));
        Class->AddScriptOverride(O.Name, std::move(O.Body));
    }
    // Declared defaults first, so the class's own Default and Defaults calls may change them.
    for (FPendingVariable& V : Variables)
        Class->AddDefaultsSetter(std::move(V.SetDefault));
    for (auto& Setter : Setters)
        Class->AddDefaultsSetter(std::move(Setter));
    for (auto& Hook : Hooks)
        Class->AddConstructionHook(std::move(Hook));
    Class->FinishBuilding();
    Package->AddType(UPackage::ETypeKind::Class, Class);
    UClass::RegisterScriptClass(Class);
    // Made last, when the setters can already find the class by name and its event table is in
    // place.
    Class->GetDefaultObject();
    return Class;
}

// ---- Script-class variables

void UClass::BeginScriptVariables()
{
    // Must run before the first AddScriptVariable, so that new variables are placed after the
    // inherited ones and inherited offsets stay valid in the larger block.
    if (const UClass* Super = GetSuperClass())
    {
        ScriptBlockSize = Super->ScriptBlockSize;
        ScriptBlockAlignment = Super->ScriptBlockAlignment;
        ScriptVariables = Super->ScriptVariables;
    }
}

void UClass::AddScriptVariable(std::unique_ptr<FProperty> Property, FScriptVariableStorage& Storage)
{
    const SIZE_T Alignment = Storage.GetValueAlignment();
    // Rounds the end of the block up to the variable's alignment: size 12 with alignment 8 gives
    // offset 16, and an 8-byte value then makes the size 24.
    Storage.BlockOffset = (ScriptBlockSize + Alignment - 1) / Alignment * Alignment;
    ScriptBlockSize = Storage.BlockOffset + Storage.GetValueSize();
    ScriptBlockAlignment = FMath::Max(ScriptBlockAlignment, Alignment);
    ScriptVariables.Add(&Storage);
    AddProperty(std::move(Property));
}

void* UClass::CreateScriptBlock() const
{
    // A class without script variables, inherited ones included, has no block; DestroyScriptBlock
    // accepts the null.
    if (ScriptVariables.IsEmpty())
        return nullptr;
    void* Block = ::operator new(ScriptBlockSize, std::align_val_t(ScriptBlockAlignment));
    for (const FScriptVariableStorage* V : ScriptVariables)
        V->ConstructValue(static_cast<char*>(Block) + V->GetBlockOffset());
    return Block;
}

// Block must come from CreateScriptBlock of this same class, since the offsets and the alignment
// given to delete have to match.
void UClass::DestroyScriptBlock(void* Block) const
{
    if (!Block)
        return;
    // Values are destroyed in the reverse of their construction order, inherited ones last.
    for (int32 i = ScriptVariables.Num() - 1; i >= 0; --i)
        ScriptVariables[i]->DestroyValue(static_cast<char*>(Block) + ScriptVariables[i]->GetBlockOffset());
    ::operator delete(Block, std::align_val_t(ScriptBlockAlignment));
}
