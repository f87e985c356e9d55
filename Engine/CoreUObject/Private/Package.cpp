/*
 * Keeps the list of packages and the types each one holds, and decides when queued type
 * registrations run. A FDeferredPackageRegistration built before InitUObject is queued; one built
 * later runs at once. Either way, a FPackageRegistrar hands classes, structs, enums and delegate
 * signatures to the package found or created for the path. Package paths are compared without
 * regard to case, both in lookups and in the check for a second list.
 */
#include "UObject/Package.h"

#include "UObject/Registration.h"

void UPackage::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

namespace
{
TArray<UPackage*>& Packages()
{
    // Made on first use and left allocated, so static constructors in other source files can use
    // the list whatever order they run in, and no static destructor takes it away at exit.
    static auto* Instance = new TArray<UPackage*>();
    return *Instance;
}

struct FDeferred
{
    FString Path;
    FDeferredPackageRegistration::FRegisterFunction Register;
};
TArray<FDeferred>& Deferred()
{
    static auto* Instance = new TArray<FDeferred>();
    return *Instance;
}
bool GUObjectInitialized = false;

void RunRegistration(const FDeferred& Entry)
{
    UPackage* Package = UPackage::FindOrCreate(Entry.Path, true);
    FPackageRegistrar Registrar(Package);
    Entry.Register(Registrar);
}
} // namespace

UPackage* UPackage::Find(const FString& Path)
{
    for (UPackage* P : Packages())
        if (P->GetName().Equals(Path, ESearchCase::IgnoreCase))
            return P;
    return nullptr;
}

UPackage* UPackage::FindOrCreate(const FString& Path, bool bNative)
{
    if (UPackage* Existing = Find(Path))
    {
        // Native is sticky: a later call with false does not clear it.
        Existing->bNativePackage |= bNative;
        return Existing;
    }
    UPackage* Package = NewObject<UPackage>(nullptr, nullptr, FName(Path), RF_Public | RF_Standalone);
    Package->bNativePackage = bNative;
    Package->AddToRoot();
    Packages().Add(Package);
    return Package;
}

const TArray<UPackage*>& UPackage::GetAllPackages()
{
    return Packages();
}

void UPackage::AddType(ETypeKind Kind, UField* Field)
{
    // The same field pointer is added once; a different field with the same kind and name is still
    // accepted here.
    if (ContainsType(Field))
        return;
    Field->SetPackage(this);
    Types.Add({Kind, Field});
}

bool UPackage::ContainsType(const UField* Field) const
{
    return Types.ContainsByPredicate([Field](const FTypeEntry& E) { return E.Field == Field; });
}

UField* UPackage::FindType(ETypeKind Kind, FName Name) const
{
    for (const FTypeEntry& E : Types)
        if (E.Kind == Kind && E.Field->GetFName() == Name)
            return E.Field;
    return nullptr;
}

UFunction* UPackage::FindSignature(FName Name) const
{
    return static_cast<UFunction*>(FindType(ETypeKind::Signature, Name));
}

void UPackage::AddSignature(std::unique_ptr<UFunction> Signature)
{
    // The first signature of a name wins. A later one is destroyed with the by-value argument, so
    // a caller must not keep a raw pointer to it.
    if (FindSignature(Signature->GetFName()))
        return;
    AddType(ETypeKind::Signature, Signature.get());
    // Types holds a plain pointer; this list is what keeps the signature alive.
    OwnedSignatures.push_back(std::move(Signature));
}

// ---- Registration

void FPackageRegistrar::AddClass(UClass* Class)
{
    if (Class->GetOutermost() && Class->GetOutermost() != Package)
        SkarnReflection::FatalError(FString::Printf(TEXT("Class %s is registered in two packages"), *Class->GetName()));
    Package->AddType(UPackage::ETypeKind::Class, Class);
}

void FPackageRegistrar::AddStruct(UScriptStruct* Struct)
{
    Package->AddType(UPackage::ETypeKind::Struct, Struct);
}
void FPackageRegistrar::AddEnum(UEnum* Enum)
{
    Package->AddType(UPackage::ETypeKind::Enum, Enum);
}
void FPackageRegistrar::AddSignature(std::unique_ptr<UFunction> Signature)
{
    Package->AddSignature(std::move(Signature));
}

FName FPackageRegistrar::SignatureFunctionName(const TCHAR* DelegateName)
{
    FString Name(DelegateName);
    // FOnHit becomes OnHit__DelegateSignature; a name without a capital F in front keeps its first
    // letter.
    if (Name.StartsWith(TEXT("F"), ESearchCase::CaseSensitive))
        Name = Name.Mid(1);
    return FName(Name + TEXT("__DelegateSignature"));
}

FDeferredPackageRegistration::FDeferredPackageRegistration(const TCHAR* PackagePath, FRegisterFunction Register)
{
    // A package's order is the order of its one list; a second list would make it depend on link order.
    static auto* Paths = new TArray<FString>();
    const FString Path(PackagePath);
    if (Paths->ContainsByPredicate([&Path](const FString& P) { return P.Equals(Path, ESearchCase::IgnoreCase); }))
        SkarnReflection::FatalError(
            FString::Printf(TEXT("Package %s has a second registration list; a module registers from one"), *Path));
    Paths->Add(Path);
    FDeferred Entry{Path, Register};
    if (GUObjectInitialized)
        RunRegistration(Entry);
    else
        Deferred().Add(Entry);
}

void InitUObject()
{
    if (GUObjectInitialized)
        return;
    // Set before the queue runs, so a registration object built from here on, even by one of these
    // callbacks, runs at once.
    GUObjectInitialized = true;
    GetTransientPackage();
    // Registrations queued while these run (none expected) are run too.
    for (int32 i = 0; i < Deferred().Num(); ++i)
        RunRegistration(Deferred()[i]);
    Deferred().Empty();
}

bool IsUObjectInitialized()
{
    return GUObjectInitialized;
}
