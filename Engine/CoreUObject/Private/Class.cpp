/*
 * Builds and looks up the runtime descriptions of classes, structs and enums. Registering a class
 * or struct creates its type object, lets a Reflect callback fill it through a builder, and
 * appends it to a process-wide list that the Find functions search. FinishBuilding seals a class:
 * it hashes the declaration, builds the event table and sets the flag that refuses further
 * overrides. Member lookups climb from a type to its supers, and default objects are made on
 * request, super first. Registration errors end the program through FatalError.
 */
#include "UObject/Class.h"

#include "UObject/Package.h"
#include "UObject/Reflection.h"

#include <cwctype>

namespace
{
// Created on first use, so registrations that run during static initialisation find the list ready
// whatever the order of the source files. It is never deleted, so it also outlasts static
// destruction. The other lists here work the same way.
TArray<UClass*>& AllClasses()
{
    static auto* Instance = new TArray<UClass*>();
    return *Instance;
}
TArray<UScriptStruct*>& AllStructs()
{
    static auto* Instance = new TArray<UScriptStruct*>();
    return *Instance;
}
TArray<UEnum*>& AllEnums()
{
    static auto* Instance = new TArray<UEnum*>();
    return *Instance;
}

// "ABaseHurtBox" -> "BaseHurtBox": one engine prefix letter followed by the name.
FString StripPrefix(const FString& PrefixedName, const TCHAR* Prefixes)
{
    // The upper-case second letter tells a prefix from an ordinary initial: "Actor" stays whole,
    // while "AAIController" loses one letter and becomes "AIController". The length test comes
    // first so that index 1 exists.
    if (PrefixedName.Len() > 1 && std::wcschr(Prefixes, PrefixedName[0]) && std::iswupper(PrefixedName[1]))
        return PrefixedName.Mid(1);
    return PrefixedName;
}

template <typename T> T* FindField(TArray<T*>& All, const FString& NameOrPath)
{
    // A dot means a full path such as "/Script/Native.Foo"; without one only the short name is
    // compared. Either way case is ignored and the earliest registered match wins.
    const bool bIsPath = NameOrPath.Contains(TEXT("."));
    for (T* Field : All)
    {
        if (bIsPath ? Field->GetPathName().Equals(NameOrPath, ESearchCase::IgnoreCase)
                    : Field->GetName().Equals(NameOrPath, ESearchCase::IgnoreCase))
            return Field;
    }
    return nullptr;
}

// Takes the running hash and returns the new one, so calls can be chained over several texts. Each
// character is mixed in before the multiply, which makes the order of characters and texts count.
uint32 HashText(uint32 Hash, const FString& Text)
{
    for (TCHAR C : Text.GetStd())
    {
        Hash ^= static_cast<uint32>(C);
        Hash *= 16777619u;
    }
    return Hash;
}
// Holds the pointers it is given, not copies, so both texts must live as long as the list; string
// literals do.
struct FDeclaredEvent
{
    const TCHAR* ClassName;
    const TCHAR* EventName;
};
TArray<FDeclaredEvent>& DeclaredNativeEvents()
{
    static auto* Instance = new TArray<FDeclaredEvent>();
    return *Instance;
}

// Every event the class declares must be one of its own registered events.
void CheckNativeEventsRegistered(const UClass* Class)
{
    TArray<FString> Missing;
    for (const FDeclaredEvent& Declared : DeclaredNativeEvents())
    {
        if (!Class->GetPrefixedName().Equals(Declared.ClassName))
            continue;
        // Looks only at the class's own functions: an event inherited under the same name does not
        // satisfy the declaration.
        const UFunction* Event = Class->FindFunctionByName(FName(Declared.EventName), false);
        if (!Event || !Event->HasAnyFunctionFlags(FUNC_Event))
            Missing.Add(Declared.EventName);
    }
    // Names are gathered first so that one failure reports all the missing events together.
    if (!Missing.IsEmpty())
        SkarnReflection::FatalError(FString::Printf(TEXT("%s declares native events its Reflect does not register: %s "
                                                         "(each needs NativeEvent(REFLECT_EVENT(Name)))"),
                                                    *Class->GetPrefixedName(), *FString::Join(Missing, TEXT(", "))));
}
} // namespace

namespace SkarnReflection
{
// Does not return, and callers rely on that by using the checked value straight afterwards. The
// flush gets the message out before abort ends the process.
void FatalError(const FString& Message)
{
    std::fprintf(stderr, "Fatal: %s\n", Message.ToUtf8().c_str());
    std::fflush(stderr);
    std::abort();
}

// Super must already be built, because the UClass constructor copies its flags, config name and
// event slot count once. Reflect has to run before the event check and FinishBuilding, which both
// read what it registered. The class joins the list last, so FindClass cannot return it half
// built.
UClass* RegisterNativeClass(const TCHAR* PrefixedName, UClass* Super, SIZE_T Size, UClass::FConstructor Constructor,
                            void (*Reflect)(FClassBuilder&))
{
    const FString Prefixed(PrefixedName);
    UClass* Class = new UClass(FName(StripPrefix(Prefixed, TEXT("AUI"))), Prefixed, Super, Size, Constructor);
    Class->AddClassFlags(CLASS_Native);
    FClassBuilder Builder(Class);
    Reflect(Builder);
    CheckNativeEventsRegistered(Class);
    Class->FinishBuilding();
    AllClasses().Add(Class);
    return Class;
}

bool DeclareNativeEvent(const TCHAR* ClassPrefixedName, const TCHAR* EventName)
{
    DeclaredNativeEvents().Add({ClassPrefixedName, EventName});
    // A class built before its library noted all of its events (a registrant that ran first) is held to the rest
    // here.
    for (UClass* Class : AllClasses())
        if (Class->HasAnyClassFlags(CLASS_Native) && Class->GetPrefixedName().Equals(ClassPrefixedName))
            CheckNativeEventsRegistered(Class);
    return true;
}

// Gives the names in the order they were declared, or an empty array for a class that declared
// none.
TArray<FString> GetDeclaredNativeEvents(const FString& ClassPrefixedName)
{
    TArray<FString> Names;
    for (const FDeclaredEvent& Declared : DeclaredNativeEvents())
        if (ClassPrefixedName.Equals(Declared.ClassName))
            Names.Add(Declared.EventName);
    return Names;
}

UScriptStruct* RegisterNativeStruct(const TCHAR* PrefixedName, const UScriptStruct::FOps& Ops,
                                    void (*Reflect)(FStructBuilder&))
{
    const FString Prefixed(PrefixedName);
    UScriptStruct* Struct = new UScriptStruct(FName(StripPrefix(Prefixed, TEXT("F"))), Prefixed, Ops);
    FStructBuilder Builder(Struct);
    Reflect(Builder);
    AllStructs().Add(Struct);
    return Struct;
}

// Entries is a comma-separated list, and an entry's position becomes its value: "Idle, Run, Jump"
// gives 0, 1 and 2. The C++ enumerators must therefore count up from 0 without gaps. Blanks around
// entries are trimmed and empty entries take no position.
UEnum* RegisterNativeEnum(const TCHAR* Name, const char* Entries)
{
    TArray<FString> Parts;
    FString(Entries).ParseIntoArray(Parts, TEXT(","), true);
    TArray<FString> Short;
    for (const FString& P : Parts)
    {
        const FString Trimmed = P.TrimStartAndEnd();
        if (!Trimmed.IsEmpty())
            Short.Add(Trimmed);
    }
    UEnum* Enum = new UEnum(FName(Name), Short);
    AllEnums().Add(Enum);
    return Enum;
}

FString ExportObjectName(const UObject* Object)
{
    return Object ? Object->GetName() : FString(TEXT("None"));
}
FString ExportClassName(const UClass* Class)
{
    return Class ? Class->GetName() : FString(TEXT("None"));
}
FString ExportEnum(const UEnum* Enum, int64 Value)
{
    // Without an enum description the value is written as a plain decimal number.
    return Enum ? Enum->GetNameStringByValue(Value) : FString::Printf(TEXT("%lld"), static_cast<long long>(Value));
}
// Writes "(A=...,B=...)" with inherited properties first, or "()" when there are none. Struct must
// not be null, and Value must point at an instance of it.
FString ExportStruct(const UScriptStruct* Struct, const void* Value)
{
    FString Out = TEXT("(");
    bool bFirst = true;
    for (FProperty* P : Struct->GetAllProperties())
    {
        if (!bFirst)
            Out += TEXT(",");
        bFirst = false;
        Out += P->GetName() + TEXT("=") + P->ExportText(P->ContainerPtrToValuePtr(Value));
    }
    return Out + TEXT(")");
}
} // namespace SkarnReflection

// ---- UField, UStruct

FString UField::GetPathName() const
{
    // A type without a package still gets a full path, under "/Script/Native".
    const FString Outer = Package ? Package->GetName() : FString(TEXT("/Script/Native"));
    return Outer + TEXT(".") + GetName();
}

TArray<FProperty*> UStruct::GetAllProperties() const
{
    // The recursion puts the properties of the topmost struct first and this struct's own last.
    // The array is built anew on each call.
    TArray<FProperty*> Out = SuperStruct ? SuperStruct->GetAllProperties() : TArray<FProperty*>();
    Out.Append(Properties);
    return Out;
}

FProperty* UStruct::FindPropertyByName(FName PropName) const
{
    for (const UStruct* S = this; S; S = S->SuperStruct)
        for (FProperty* P : S->Properties)
            if (P->GetFName() == PropName)
                return P;
    return nullptr;
}

// A struct counts as a child of itself; a null Base gives false.
bool UStruct::IsChildOf(const UStruct* Base) const
{
    if (!Base)
        return false;
    for (const UStruct* S = this; S; S = S->SuperStruct)
        if (S == Base)
            return true;
    return false;
}

// Container must be an instance of this struct or of one derived from it, since each property
// finds its value by its place in the container.
void UStruct::VisitReferences(void* Container, FReferenceCollector& Collector) const
{
    for (const UStruct* S = this; S; S = S->SuperStruct)
        for (FProperty* P : S->Properties)
            if (P->ContainsObjectReferences())
                P->VisitReferences(P->ContainerPtrToValuePtr(Container), Collector);
}

void UStruct::AddProperty(std::unique_ptr<FProperty> Property)
{
    // The search includes supers, so a property may not reuse an inherited name; FName equality
    // makes that hold for spellings differing only in case.
    if (FindPropertyByName(Property->GetFName()))
        SkarnReflection::FatalError(
            FString::Printf(TEXT("%s: property %s registered twice"), *GetName(), *Property->GetName()));
    // The raw pointer is taken before the move, which leaves Property empty. Properties is the
    // list to walk, and OwnedProperties keeps the objects alive.
    Properties.Add(Property.get());
    OwnedProperties.push_back(std::move(Property));
}

// ---- UFunction

void UFunction::Invoke(UObject* Object, void* Parms) const
{
    checkf(Thunk, L"Function %ls has no native body", *GetName());
    Thunk(Object, Parms);
}

void UFunction::AddParameter(std::unique_ptr<FProperty> Param, bool bIsReturn)
{
    // A return value is listed among the parameters as well as being remembered in ReturnProperty.
    Parameters.Add(Param.get());
    if (bIsReturn)
        ReturnProperty = Param.get();
    OwnedParameters.push_back(std::move(Param));
}

// ---- UEnum

UEnum::UEnum(FName InName, const TArray<FString>& ShortNames)
{
    Name = InName;
    // Entries are stored qualified, as in "EState::Idle", so lookups by name need the enum's name
    // in front.
    for (const FString& S : ShortNames)
        Names.Add(FName(InName.ToString() + TEXT("::") + S));
}

FName UEnum::GetNameByIndex(int32 Index) const
{
    return Names.IsValidIndex(Index) ? Names[Index] : FName();
}
FName UEnum::GetNameByValue(int64 Value) const
{
    // Values are positions in Names, so the value serves as the index; one past the end gives
    // NAME_None.
    return GetNameByIndex(static_cast<int32>(Value));
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
    if (!Names.IsValidIndex(Index))
        return FString();
    const FString Full = Names[Index].ToString();
    FString Right;
    // "EState::Idle" gives "Idle"; a name without "::" comes back whole.
    return Full.Split(TEXT("::"), nullptr, &Right) ? Right : Full;
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
    return GetNameStringByIndex(static_cast<int32>(Value));
}

int32 UEnum::GetIndexByName(FName QualifiedName) const
{
    return Names.Find(QualifiedName);
}
int64 UEnum::GetValueByName(FName QualifiedName) const
{
    // An unknown name gives -1, the INDEX_NONE of the search.
    return GetIndexByName(QualifiedName);
}

// ---- UClass

UClass::UClass(FName InName, FString InPrefixedName, UClass* InSuper, SIZE_T InSize, FConstructor InConstructor)
    : Size(InSize), Constructor(InConstructor)
{
    Name = InName;
    PrefixedName = std::move(InPrefixedName);
    SuperStruct = InSuper;
    if (InSuper)
    {
        // Only the flags in the CLASS_Inherit mask pass down. CLASS_Native, for one, is set by
        // RegisterNativeClass itself.
        ClassFlags = InSuper->ClassFlags & CLASS_Inherit;
        ConfigName = InSuper->ConfigName;
        EventSlotCount = InSuper->EventSlotCount;
    }
}

UClass* UClass::GetNativeClass() const
{
    // A native class returns itself; a script class returns its nearest native ancestor.
    const UClass* C = this;
    while (C && !C->HasAnyClassFlags(CLASS_Native))
        C = C->GetSuperClass();
    return const_cast<UClass*>(C);
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
    // The making flag stops recursion: if constructing the default object asks for it again, the
    // caller gets null instead of a second construction.
    if (DefaultObject || !bCreateIfNeeded || bMakingDefaultObject)
        return DefaultObject;
    bMakingDefaultObject = true;
    if (UClass* Super = GetSuperClass())
        Super->GetDefaultObject();
    // Class default objects live in their class's package; a class not yet registered has none.
    UObject* Outer = Package;
    UObject* CDO =
        StaticConstructObject(const_cast<UClass*>(this), Outer, FName(FString(TEXT("Default__")) + GetName()),
                              RF_ClassDefaultObject | RF_ArchetypeObject | RF_Public);
    // Rooted so that garbage collection keeps it for the life of the class.
    CDO->AddToRoot();
    // Stored before the setters run, so a setter that asks the class for its default object
    // receives this one.
    DefaultObject = CDO;
    for (auto& Setter : DefaultsSetters)
        Setter(CDO);
    bMakingDefaultObject = false;
    return DefaultObject;
}

UFunction* UClass::FindFunctionByName(FName FunctionName, bool bIncludeSuper) const
{
    // Starts at this class, so its own function hides a super's of the same name. With
    // bIncludeSuper false the loop ends after one round.
    for (const UClass* C = this; C; C = bIncludeSuper ? C->GetSuperClass() : nullptr)
        for (UFunction* F : C->Functions)
            if (F->GetFName() == FunctionName)
                return F;
    return nullptr;
}

TArray<UFunction*> UClass::GetOwnNativeEvents() const
{
    return Functions.FilterByPredicate([](UFunction* F) { return F->HasAnyFunctionFlags(FUNC_Event); });
}

const UClass::FOverride* UClass::FindScriptOverride(FName EventName) const
{
    // Covers overrides added to this class itself; inherited ones are found through
    // EventOverrides.
    return ScriptOverrides.Find(EventName);
}

void UClass::AddScriptOverride(FName EventName, FOverride Override)
{
    // The event table points at the overrides, so they are fixed once the class is finished.
    if (HasAnyClassFlags(CLASS_Constructed))
        SkarnReflection::FatalError(FString::Printf(TEXT("%s: override of %s added after the class was finished"),
                                                    *GetName(), *EventName.ToString()));
    ScriptOverrides.Add(EventName, std::move(Override));
}

void UClass::AddFunction(std::unique_ptr<UFunction> Function)
{
    // Only this class's own functions are checked, so redeclaring a super's function is allowed,
    // unlike a property.
    if (FindFunctionByName(Function->GetFName(), false))
        SkarnReflection::FatalError(
            FString::Printf(TEXT("%s: function %s registered twice"), *GetName(), *Function->GetName()));
    Function->SetOwnerClass(this);
    Function->SetPackage(Package);
    Functions.Add(Function.get());
    OwnedFunctions.push_back(std::move(Function));
}

void UClass::FinishBuilding()
{
    // The hash covers the prefixed name, the size, own property names and types, and own function
    // names, in registration order. Reordering members changes it; changing a function's
    // parameters does not.
    uint32 Hash = HashText(2166136261u, PrefixedName);
    Hash = HashText(Hash, FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Size)));
    for (FProperty* P : Properties)
        Hash = HashText(HashText(Hash, P->GetName()), P->GetCPPType());
    for (UFunction* F : Functions)
        Hash = HashText(Hash, F->GetName());
    DeclarationHash = Hash;
    BuildEventTable();
    AddClassFlags(CLASS_Constructed);
}

void UClass::BuildEventTable()
{
    // Only script classes override events; a native class's table stays empty, so its raises take the fast path.
    if (!IsScriptClass())
        return;
    const UClass* Super = GetSuperClass();
    // Starts from the super's table, so inherited overrides stay in force. With three slots, a
    // super overriding slot 1 and this class slot 2, the result is null, the super's entry, this
    // class's entry. Inherited entries point into the super's ScriptOverrides, so the super must
    // outlive this class.
    EventOverrides = Super->EventOverrides;
    EventOverrides.SetNum(EventSlotCount); // the new slots start null
    for (const auto& Entry : ScriptOverrides)
    {
        const UFunction* Event = FindFunctionByName(Entry.Key);
        if (!Event || Event->GetEventSlot() == INDEX_NONE)
            SkarnReflection::FatalError(
                FString::Printf(TEXT("%s: %s is not a native event"), *GetName(), *Entry.Key.ToString()));
        EventOverrides[Event->GetEventSlot()] = &Entry.Value;
    }
    // Without any override the table is dropped, so raises on this class take the fast path at once.
    if (!EventOverrides.ContainsByPredicate([](const FOverride* O) { return O != nullptr; }))
        EventOverrides.Empty();
}

void UClass::RegisterScriptClass(UClass* Class)
{
    AllClasses().Add(Class);
}

UClass* FindClass(const FString& NameOrPath)
{
    return FindField(AllClasses(), NameOrPath);
}
UScriptStruct* FindStruct(const FString& NameOrPath)
{
    return FindField(AllStructs(), NameOrPath);
}
UEnum* FindEnum(const FString& NameOrPath)
{
    return FindField(AllEnums(), NameOrPath);
}
