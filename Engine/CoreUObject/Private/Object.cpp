/*
 * Builds, names, finds and tracks every UObject. StaticConstructObject pushes an initializer on a
 * stack, the UObject constructor claims it and enters the object in the global array, and
 * archetype values and script hooks follow before PostInitProperties. The array gives each object
 * a slot and serial number, which weak pointers compare, and links the slots into chains by outer
 * and name and by base name for lookup. Destruction takes the object out of these chains again, so
 * its outer and name must not change while it is registered without the index being updated.
 */
#include "UObject/Object.h"

#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

#include <limits>
#include <unordered_map>

// The stack of objects under construction; a constructor reads the top entry.
struct FObjectConstruction
{
    static TArray<FObjectInitializer*>& Stack()
    {
        static TArray<FObjectInitializer*>* Instance = new TArray<FObjectInitializer*>();
        return *Instance;
    }
};

void UObject::Reflect(FClassBuilder& Class)
{
    Class.Config(TEXT("Engine"));
}

const FObjectInitializer& FObjectInitializer::Get()
{
    auto& Stack = FObjectConstruction::Stack();
    checkf(Stack.Num() > 0, L"An object is being constructed outside NewObject");
    return *Stack.Last();
}

UObject::UObject()
{
    InitFromConstructionContext();
}
UObject::UObject(const FObjectInitializer&)
{
    InitFromConstructionContext();
}

void UObject::InitFromConstructionContext()
{
    auto& Stack = FObjectConstruction::Stack();
    // The entry must be unclaimed. An object created directly inside another's constructor would
    // find the outer object's entry already taken and stop here, since only StaticConstructObject
    // pushes a fresh one.
    checkf(Stack.Num() > 0 && Stack.Last()->Obj == nullptr, L"Objects must be made with NewObject");
    FObjectInitializer* Init = Stack.Last();
    Init->Obj = this;
    ClassPrivate = Init->Class;
    OuterPrivate = Init->Outer;
    NamePrivate = Init->Name;
    Flags = Init->Flags;
    // Before the native constructor body runs, so the variables exist for the object's whole life.
    ScriptVariableBlock = ClassPrivate ? ClassPrivate->CreateScriptBlock() : nullptr;
    // Comes last because the array files the object under the outer and name set above.
    FUObjectArray::Get().AllocateIndex(this);
}

UObject::~UObject()
{
    // The class that made the block also has to free it, so ClassPrivate must still be alive here.
    if (ScriptVariableBlock)
        ClassPrivate->DestroyScriptBlock(ScriptVariableBlock);
    if (InternalIndex != INDEX_NONE)
        FUObjectArray::Get().FreeIndex(this);
}

FString UObject::GetPathName() const
{
    // Recurses to the outermost object and joins the names with dots, as in
    // "/Game/Map.Level.Door".
    if (!OuterPrivate)
        return GetName();
    return OuterPrivate->GetPathName() + TEXT(".") + GetName();
}

FString UObject::GetFullName() const
{
    return (ClassPrivate ? ClassPrivate->GetName() : FString(TEXT("None"))) + TEXT(" ") + GetPathName();
}

UPackage* UObject::GetOutermost() const
{
    const UObject* Top = this;
    while (Top->OuterPrivate)
        Top = Top->OuterPrivate;
    // The outermost object need not be a package; the result is then null.
    return const_cast<UPackage*>(static_cast<const UPackage*>(Top->IsA(UPackage::StaticClass()) ? Top : nullptr));
}

bool UObject::IsIn(const UObject* SomeOuter) const
{
    // Starts at the outer, so an object is not in itself, and a null SomeOuter gives false.
    for (const UObject* O = OuterPrivate; O; O = O->OuterPrivate)
        if (O == SomeOuter)
            return true;
    return false;
}

bool UObject::IsA(const UClass* SomeBase) const
{
    return SomeBase && ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

void UObject::MarkPendingKill()
{
    SetFlags(RF_PendingKill);
}

bool UObject::IsValidLowLevel() const
{
    const FUObjectItem* Item = FUObjectArray::Get().IndexToItem(InternalIndex);
    return Item && Item->Object == this;
}

UWorld* UObject::GetWorld() const
{
    return OuterPrivate ? OuterPrivate->GetWorld() : nullptr;
}

UFunction* UObject::FindFunction(FName Name) const
{
    return ClassPrivate->FindFunctionByName(Name);
}

UFunction* UObject::FindFunctionChecked(FName Name) const
{
    UFunction* Function = FindFunction(Name);
    checkf(Function, L"Failed to find function %ls in %ls", *Name.ToString(), *GetFullName());
    return Function;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms, std::type_index ParmsType)
{
    checkf(Function, L"ProcessEvent without a function on %ls", *GetFullName());
    // Parms is an untyped pointer, so this comparison is what ties the caller's block to the
    // layout the function expects.
    checkf(ParmsType == Function->GetParmsType(), L"ProcessEvent %ls: the parameter block does not match",
           *Function->GetName());
    if (Function->HasAnyFunctionFlags(FUNC_Event))
    {
        // Script classes sit below the native ones, so the walk stops at the first native class.
        // The most derived override wins and replaces the native body; calling the parent version
        // is left to the override.
        for (UClass* C = ClassPrivate; C && C->IsScriptClass(); C = C->GetSuperClass())
            if (const UClass::FOverride* Override = C->FindScriptOverride(Function->GetFName()))
            {
                (*Override)(this, Parms);
                return;
            }
    }
    Function->Invoke(this, Parms);
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectName, UClass* Class, bool bTransient)
{
    auto& Stack = FObjectConstruction::Stack();
    // Only the object whose entry is on top may add parts. This holds in its native constructor
    // and again in the script hooks, when StaticConstructObject pushes the same entry back.
    checkf(Stack.Num() > 0 && Stack.Last()->Obj == this,
           L"CreateDefaultSubobject %ls must be called from the constructor of %ls", *SubobjectName.ToString(),
           *GetName());
    // Building the part pushes and pops an entry of its own. This pointer stays good through that,
    // as the initializer lives in the frame of StaticConstructObject and the stack holds only its
    // address.
    FObjectInitializer* OuterInit = Stack.Last();
    EObjectFlags SubFlags = RF_DefaultSubObject | RF_Public;
    // Parts of a template become templates too. The collector treats that flag as a root, and the
    // parts serve as archetypes for the same-named parts of later objects.
    if (HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
        SubFlags |= RF_ArchetypeObject;
    if (bTransient)
        SubFlags |= RF_Transient;
    // Null when the class is null or abstract; no part is recorded then.
    UObject* Sub = StaticConstructObject(Class, this, SubobjectName, SubFlags);
    if (Sub)
        OuterInit->Subobjects.Add(Sub);
    return Sub;
}

UObject* UObject::GetDefaultSubobjectByName(FName Name) const
{
    // Get(true) also finds parts that are pending kill; parts already deleted are skipped through
    // their weak pointers.
    for (const FWeakObjectPtr& Sub : DefaultSubobjects)
        if (UObject* O = Sub.Get(true); O && O->NamePrivate == Name)
            return O;
    return nullptr;
}

void UObject::GetDefaultSubobjects(TArray<UObject*>& Out) const
{
    Out.Reset();
    for (const FWeakObjectPtr& Sub : DefaultSubobjects)
        if (UObject* O = Sub.Get(true))
            Out.Add(O);
}

// ---- Construction

namespace
{
// Copies reflected values from an archetype and points references into the archetype's own subobjects at the
// new object's subobjects of the same names.
class FArchetypeRemapper : public FReferenceCollector
{
public:
    FArchetypeRemapper(const UObject* InArchetype, UObject* InInstance) : Archetype(InArchetype), Instance(InInstance)
    {
    }
    void HandleObjectReference(UObject*& Object, const UObject*) override
    {
        // References to anything outside the archetype are shared with the new object unchanged.
        if (!Object || (Object != Archetype && !Object->IsIn(Archetype)))
            return;
        // The path runs from the archetype down. A reference to Archetype.Body.Mesh gives Body,
        // Mesh and is looked up again as Instance.Body.Mesh. The archetype itself gives an empty
        // path and so maps to the instance, and a missing step maps to null.
        TArray<FName> Path;
        for (const UObject* O = Object; O != Archetype; O = O->GetOuter())
            Path.Insert(O->GetFName(), 0);
        UObject* Mapped = Instance;
        for (const FName& Step : Path)
            Mapped = Mapped ? Mapped->GetDefaultSubobjectByName(Step) : nullptr;
        Object = Mapped;
    }

private:
    const UObject* Archetype;
    UObject* Instance;
};

void CopyProperties(UObject* Dest, const UObject* Src, FArchetypeRemapper& Remapper)
{
    // The source's property offsets are applied to both objects, so the destination must be of the
    // same class or derived from it. Properties that only the derived class has keep their
    // constructed values.
    if (!Dest->GetClass()->IsChildOf(Src->GetClass()))
        return;
    for (FProperty* P : Src->GetClass()->GetAllProperties())
    {
        // Bindings made by a constructor name the object being built; the archetype's would name the archetype.
        if (P->GetKind() == FProperty::EKind::MulticastDelegate || P->GetKind() == FProperty::EKind::Delegate)
            continue;
        void* DestValue = P->ContainerPtrToValuePtr(static_cast<void*>(Dest));
        P->CopyValue(DestValue, P->ContainerPtrToValuePtr(static_cast<const void*>(Src)));
        // The plain copy still points into the archetype, so the references are redirected
        // afterwards, in the destination only.
        if (P->ContainsObjectReferences())
            P->VisitReferences(DestValue, Remapper);
    }
}

// Per class: its name as the base of generated names and the next number to try.
struct FGeneratedNames
{
    FName Base;
    int32 Next = 0;
};

std::unordered_map<const UClass*, FGeneratedNames>& GeneratedNames()
{
    static auto* Names = new std::unordered_map<const UClass*, FGeneratedNames>();
    return *Names;
}
} // namespace

// Tries numbers from a per-class counter until one is free under Outer. The counter carries on
// from its last value, so a long run of objects does not probe all the earlier names again.
FName MakeUniqueObjectName(UObject* Outer, UClass* Class)
{
    FGeneratedNames& Names = GeneratedNames()[Class];
    if (Names.Base.IsNone())
    {
        // The class's whole name is the base, so a class "Golem_2" names its objects "Golem_2_0", "Golem_2_1"...
        const FString ClassName = Class ? Class->GetName() : FString();
        Names.Base = FName(ClassName.IsEmpty() ? FString(TEXT("Object")) : ClassName, 1);
    }
    const FUObjectArray& Array = FUObjectArray::Get();
    for (;;)
    {
        const int32 N = Names.Next;
        // Wraps early enough that N + 1 below cannot overflow. The stored number is one above the
        // printed one: counter 0 gives number 1, shown as "_0".
        Names.Next = N < std::numeric_limits<int32>::max() - 1 ? N + 1 : 0;
        const FName Candidate(Names.Base, N + 1);
        if (!Array.IsNameInUse(Outer, Candidate))
            return Candidate;
    }
}

FName MakeUniqueObjectName(UObject* Outer, UClass* Class, FName BaseName)
{
    if (BaseName.IsNone())
        return MakeUniqueObjectName(Outer, Class);
    // The number comes from the class's counter, as for generated names, so "Item" taken twice over gives "Item_0"
    // and "Item_1" (or later numbers), never a second table entry.
    FGeneratedNames& Names = GeneratedNames()[Class];
    const FName Base(BaseName, 0);
    const FUObjectArray& Array = FUObjectArray::Get();
    for (;;)
    {
        const int32 N = Names.Next;
        Names.Next = N < std::numeric_limits<int32>::max() - 1 ? N + 1 : 0;
        const FName Candidate(Base, N + 1);
        if (!Array.IsNameInUse(Outer, Candidate))
            return Candidate;
    }
}

// Makes an object in a fixed order: native constructor, archetype values, script hooks, the
// archetype's values for parts the hooks made, then PostInitProperties. Returns null for a null
// class, or an abstract one unless its default object is wanted.
UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags, UObject* Template)
{
    if (!Class)
        return nullptr;
    const bool bIsDefaultObject = (Flags & RF_ClassDefaultObject) != 0;
    if (Class->HasAnyClassFlags(CLASS_Abstract) && !bIsDefaultObject)
        return nullptr;
    // Only packages and default objects may stand without an outer. This comes before naming,
    // because a generated name has to be unique within the final outer.
    if (!Outer && !bIsDefaultObject && !Class->IsChildOf(UPackage::StaticClass()))
        Outer = GetTransientPackage();
    if (Name.IsNone())
        Name = MakeUniqueObjectName(Outer, Class);

    UObject* Archetype = Template;
    // An ordinary object starts from its class default. A script class's default object starts
    // from its parent's, and a native one has no archetype, so what its constructor set stands.
    if (!Archetype)
    {
        if (bIsDefaultObject)
            Archetype = Class->IsScriptClass() ? Class->GetSuperClass()->GetDefaultObject() : nullptr;
        else
            Archetype = Class->GetDefaultObject();
    }

    FObjectInitializer Init;
    Init.Class = Class;
    Init.Outer = Outer;
    Init.Name = Name;
    Init.Flags = Flags;
    Init.Archetype = Archetype;

    auto& Stack = FObjectConstruction::Stack();
    // Nested constructions push above this entry and pop before returning, so it is on top again
    // whenever this object's constructor is running its own code.
    Stack.Add(&Init);
    UObject* Obj = Class->GetConstructor()();
    Stack.Pop();
    check(Obj == Init.Obj);
    // Must come before the copy: the remapper finds the instance's parts by name through
    // DefaultSubobjects, and would otherwise turn references to them into null.
    for (UObject* Sub : Init.Subobjects)
        Obj->DefaultSubobjects.Add(Sub);

    // Reflected values from the archetype, for the object and the parts its constructor made.
    auto CopyFromArchetype = [&](int32 FirstSubobject, bool bSelf)
    {
        if (!Archetype || Archetype == Obj)
            return;
        FArchetypeRemapper Remapper(Archetype, Obj);
        if (bSelf)
            CopyProperties(Obj, Archetype, Remapper);
        // Each part has already taken its own class defaults while being built; the archetype's
        // matching part now overrides them. A part the archetype lacks keeps what it has.
        for (int32 i = FirstSubobject; i < Init.Subobjects.Num(); ++i)
            if (UObject* SubArchetype = Archetype->GetDefaultSubobjectByName(Init.Subobjects[i]->GetFName()))
                CopyProperties(Init.Subobjects[i], SubArchetype, Remapper);
    };
    CopyFromArchetype(0, true);

    // Script classes then add their own parts, base-most first, back in the construction context. What they set
    // stands: it comes after the archetype's values. Their parts take the archetype's part of the same name.
    TArray<const UClass*> ScriptChain;
    for (const UClass* C = Class; C && C->IsScriptClass(); C = C->GetSuperClass())
        ScriptChain.Insert(C, 0);
    // Marks where the hooks' parts begin. With two native parts and one from a hook, only index 2
    // is added and filled below, so the native parts are not listed twice.
    const int32 NativeSubobjects = Init.Subobjects.Num();
    if (ScriptChain.Num() > 0)
    {
        Stack.Add(&Init);
        for (const UClass* C : ScriptChain)
            for (const auto& Hook : C->GetConstructionHooks())
                Hook(Obj);
        Stack.Pop();
        for (int32 i = NativeSubobjects; i < Init.Subobjects.Num(); ++i)
            Obj->DefaultSubobjects.Add(Init.Subobjects[i]);
        // The object itself is left out, since a second copy would overwrite what the hooks just
        // set.
        CopyFromArchetype(NativeSubobjects, false);
    }
    // Runs last so that it sees the final values and all the parts.
    Obj->PostInitProperties();
    return Obj;
}

UObject* StaticFindObject(UClass* Class, UObject* Outer, const FString& Name)
{
    // A text never made into a name names no object, and looking for it adds nothing to the table.
    const FName Wanted(Name, FNAME_Find);
    return Wanted.IsNone() ? nullptr : StaticFindObjectFast(Class, Outer, Wanted);
}

UObject* StaticFindObjectFast(UClass* Class, UObject* Outer, FName Name)
{
    if (Name.IsNone())
        return nullptr;
    // A null Outer means any outer, not objects that have none.
    return FUObjectArray::Get().FindObject(Class, Outer, Name, Outer == nullptr);
}

UPackage* GetTransientPackage()
{
    static UPackage* Transient = UPackage::FindOrCreate(TEXT("/Engine/Transient"), false);
    return Transient;
}

// ---- The object array

// The registries below are made once and never destroyed: objects live until the process ends, and exit-time
// destructors must not pull tables out from under them.
FUObjectArray& FUObjectArray::Get()
{
    static FUObjectArray* Instance = new FUObjectArray();
    return *Instance;
}

void FUObjectArray::AllocateIndex(UObject* Object)
{
    // Freed slots are reused before the array grows, so an index alone does not identify an
    // object. The fresh serial number does: a weak pointer to slot 5 with serial 40 fails once the
    // slot holds serial 41.
    int32 Index;
    if (FreeSlots.Num() > 0)
        Index = FreeSlots.Pop();
    else
        Index = Items.AddDefaulted();
    Items[Index].Object = Object;
    Items[Index].SerialNumber = NextSerial++;
    Items[Index].bMarked = false;
    Object->InternalIndex = Index;
    ++LiveCount;
    // Reads the object back from the slot, so the slot must be filled first.
    AddToNameIndex(Index);
}

void FUObjectArray::FreeIndex(UObject* Object)
{
    const int32 Index = Object->InternalIndex;
    // An index whose slot holds another object is left alone, so its present owner is not
    // unregistered.
    if (!Items.IsValidIndex(Index) || Items[Index].Object != Object)
        return;
    // Needs the slot's object and links, so it runs before they are cleared.
    RemoveFromNameIndex(Index);
    Items[Index].Object = nullptr;
    Items[Index].SerialNumber = 0;
    FreeSlots.Add(Index);
    Object->InternalIndex = INDEX_NONE;
    --LiveCount;
}

// Each chain is a doubly linked list through the slots, its first slot kept in the maps, so entering and leaving
// cost the same however many objects share a name.
void FUObjectArray::AddToNameIndex(int32 Index)
{
    FUObjectItem& Item = Items[Index];
    const UObject* Object = Item.Object;
    // The reference points into the hash table and is valid only until the table next changes;
    // nothing between here and the write to OuterHead touches it.
    int32& OuterHead = ByOuterAndName.FindOrAdd(Object->GetOuter(), Object->GetFName());
    Item.PrevInOuter = INDEX_NONE;
    Item.NextInOuter = OuterHead;
    if (OuterHead != INDEX_NONE)
        Items[OuterHead].PrevInOuter = Index;
    OuterHead = Index;

    const int32 Base = Object->GetFName().GetComparisonIndex();
    // The table is indexed directly by the name's comparison index, so it is padded with empty
    // chains up to that index.
    while (ByBaseName.Num() <= Base)
        ByBaseName.Add(INDEX_NONE);
    Item.PrevWithName = INDEX_NONE;
    Item.NextWithName = ByBaseName[Base];
    if (ByBaseName[Base] != INDEX_NONE)
        Items[ByBaseName[Base]].PrevWithName = Index;
    ByBaseName[Base] = Index;
}

// Unlinks the slot from both chains. The outer's address serves only as a key and is not followed,
// so the outer may already have been deleted in the same collection.
void FUObjectArray::RemoveFromNameIndex(int32 Index)
{
    FUObjectItem& Item = Items[Index];
    const UObject* Object = Item.Object;
    if (Item.NextInOuter != INDEX_NONE)
        Items[Item.NextInOuter].PrevInOuter = Item.PrevInOuter;
    // Without a predecessor the slot is the chain's head, so the map must move on to the next one.
    // When the chain becomes empty the entry is removed, because a head of INDEX_NONE would read
    // as an unused table slot and cut the probe run of other keys.
    if (Item.PrevInOuter != INDEX_NONE)
        Items[Item.PrevInOuter].NextInOuter = Item.NextInOuter;
    else if (Item.NextInOuter != INDEX_NONE)
        ByOuterAndName.FindOrAdd(Object->GetOuter(), Object->GetFName()) = Item.NextInOuter;
    else
        ByOuterAndName.Remove(Object->GetOuter(), Object->GetFName());

    if (Item.NextWithName != INDEX_NONE)
        Items[Item.NextWithName].PrevWithName = Item.PrevWithName;
    if (Item.PrevWithName != INDEX_NONE)
        Items[Item.PrevWithName].NextWithName = Item.NextWithName;
    else
        ByBaseName[Object->GetFName().GetComparisonIndex()] = Item.NextWithName;
    Item.PrevInOuter = Item.NextInOuter = Item.PrevWithName = Item.NextWithName = INDEX_NONE;
}

// Chains hold the newest object first, so the lowest slot index is chosen to make the result
// independent of chain order: matches in slots 9, 4 and 7 give 4. Pending-kill objects are passed
// over, and a null class accepts any.
UObject* FUObjectArray::FindObject(const UClass* Class, const UObject* Outer, FName Name, bool bAnyOuter) const
{
    int32 Best = INDEX_NONE;
    auto Consider = [&](int32 Index)
    {
        const UObject* O = Items[Index].Object;
        if ((Best == INDEX_NONE || Index < Best) && O->GetFName() == Name && !O->IsPendingKill() &&
            (!Class || O->IsA(Class)))
            Best = Index;
    };
    if (bAnyOuter)
    {
        const int32 Base = Name.GetComparisonIndex();
        for (int32 i = ByBaseName.IsValidIndex(Base) ? ByBaseName[Base] : INDEX_NONE; i != INDEX_NONE;
             i = Items[i].NextWithName)
            Consider(i);
    }
    else
    {
        for (int32 i = ByOuterAndName.Find(Outer, Name); i != INDEX_NONE; i = Items[i].NextInOuter)
            Consider(i);
    }
    return Best != INDEX_NONE ? Items[Best].Object : nullptr;
}

bool FUObjectArray::IsNameInUse(const UObject* Outer, FName Name) const
{
    // Unlike FindObject, this counts pending-kill objects too: a name stays taken until its object
    // is freed.
    return ByOuterAndName.Find(Outer, Name) != INDEX_NONE;
}

// First slot to probe for a key. The mask works as a modulo only for a power of two, which Grow
// keeps by starting at 1024 and doubling, and the table must not be empty. The shift folds high
// bits of the products into the low bits the mask retains.
uint32 FUObjectArray::FOuterNameMap::Home(const UObject* Outer, FName Name) const
{
    uint64 H = static_cast<uint64>(reinterpret_cast<uintptr_t>(Outer)) * 0x9E3779B97F4A7C15ull;
    H ^= static_cast<uint64>(GetTypeHash(Name)) * 0xC2B2AE3D27D4EB4Full;
    H ^= H >> 29;
    return static_cast<uint32>(H) & static_cast<uint32>(Slots.Num() - 1);
}

int32 FUObjectArray::FOuterNameMap::Locate(const UObject* Outer, FName Name) const
{
    if (Slots.Num() == 0)
        return INDEX_NONE;
    const uint32 Mask = static_cast<uint32>(Slots.Num() - 1);
    // Linear probing, wrapping at the end of the table. It stops at the first empty slot, which
    // exists because the table is at most half full.
    for (uint32 i = Home(Outer, Name);; i = (i + 1) & Mask)
    {
        const FSlot& Slot = Slots[static_cast<int32>(i)];
        if (Slot.Head == INDEX_NONE)
            return INDEX_NONE;
        if (Slot.Outer == Outer && Slot.Name == Name)
            return static_cast<int32>(i);
    }
}

int32 FUObjectArray::FOuterNameMap::Find(const UObject* Outer, FName Name) const
{
    const int32 i = Locate(Outer, Name);
    return i != INDEX_NONE ? Slots[i].Head : INDEX_NONE;
}

// Returns the head stored for the key, adding the key if needed. The reference does not survive a
// later insertion or removal. The caller must give a new entry a real index, since the slot counts
// as empty until then.
int32& FUObjectArray::FOuterNameMap::FindOrAdd(const UObject* Outer, FName Name)
{
    if (const int32 i = Locate(Outer, Name); i != INDEX_NONE)
        return Slots[i].Head;
    // At most half full, so probes stay short.
    if ((Count + 1) * 2 > Slots.Num())
        Grow();
    // The mask and home are worked out after any growth, as both depend on the table size. With
    // 1024 slots, the 513th entry makes 1026 and doubles the table first.
    const uint32 Mask = static_cast<uint32>(Slots.Num() - 1);
    uint32 i = Home(Outer, Name);
    while (Slots[static_cast<int32>(i)].Head != INDEX_NONE)
        i = (i + 1) & Mask;
    ++Count;
    FSlot& Slot = Slots[static_cast<int32>(i)];
    Slot.Outer = Outer;
    Slot.Name = Name;
    return Slot.Head; // INDEX_NONE until the caller sets it
}

void FUObjectArray::FOuterNameMap::Remove(const UObject* Outer, FName Name)
{
    int32 Hole = Locate(Outer, Name);
    if (Hole == INDEX_NONE)
        return;
    // Close the gap: pull back each later entry of the run that may sit in the hole without passing its home.
    const uint32 Mask = static_cast<uint32>(Slots.Num() - 1);
    // Suppose entries with homes 5, 5 and 6 fill slots 5, 6 and 7. Removing slot 5 moves the
    // second back to 5 and the third to 6, and slot 7 is cleared. An entry already at its home
    // stays put, because moving it ahead of its home would hide it from Locate.
    for (uint32 j = (static_cast<uint32>(Hole) + 1) & Mask;; j = (j + 1) & Mask)
    {
        FSlot& Next = Slots[static_cast<int32>(j)];
        if (Next.Head == INDEX_NONE)
            break;
        // Both distances are masked so that they hold across the end of the table: from hole 1023
        // to slot 1 of 1024 is 2.
        const uint32 FromHome = (j - Home(Next.Outer, Next.Name)) & Mask;
        const uint32 FromHole = (j - static_cast<uint32>(Hole)) & Mask;
        if (FromHome >= FromHole)
        {
            Slots[Hole] = Next;
            Hole = static_cast<int32>(j);
        }
    }
    Slots[Hole] = FSlot();
    --Count;
}

void FUObjectArray::FOuterNameMap::Grow()
{
    TArray<FSlot> Old = std::move(Slots);
    Slots.Reset();
    Slots.SetNum(Old.Num() > 0 ? Old.Num() * 2 : 1024);
    const uint32 Mask = static_cast<uint32>(Slots.Num() - 1);
    // Homes change with the size, so each entry is placed anew. Keys are already distinct, so the
    // first empty slot will do, and Count stays as it was.
    for (const FSlot& Slot : Old)
        if (Slot.Head != INDEX_NONE)
        {
            uint32 i = Home(Slot.Outer, Slot.Name);
            while (Slots[static_cast<int32>(i)].Head != INDEX_NONE)
                i = (i + 1) & Mask;
            Slots[static_cast<int32>(i)] = Slot;
        }
}

// ---- Weak pointers

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
    // An object that has no slot cannot be tracked, so the pointer becomes null.
    if (Object && Object->GetUniqueID() != INDEX_NONE)
    {
        ObjectIndex = Object->GetUniqueID();
        ObjectSerialNumber = FUObjectArray::Get().IndexToItem(ObjectIndex)->SerialNumber;
    }
    else
        Reset();
    return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
    if (ObjectIndex == INDEX_NONE)
        return nullptr;
    const FUObjectItem* Item = FUObjectArray::Get().IndexToItem(ObjectIndex);
    // A matching serial number proves the slot still holds the same object and not a later one
    // that reused the index.
    if (!Item || !Item->Object || Item->SerialNumber != ObjectSerialNumber)
        return nullptr;
    // Unreachable objects are hidden as well, so destruction callbacks during a collection do not
    // pick up an object about to be deleted unless they ask for it with the flag.
    if (!bEvenIfPendingKill && Item->Object->HasAnyFlags(RF_PendingKill | RF_Unreachable))
        return nullptr;
    return Item->Object;
}
