#pragma once
#include "UObject/Class.h"

// A package: holds top-level objects and, for a script package, the reflected types of one module.
class UPackage : public UObject
{
    REFLECTED_CLASS(UPackage, UObject)
public:
    enum class ETypeKind : uint8
    {
        Enum,
        Struct,
        Class,
        Signature,
    };
    struct FTypeEntry
    {
        ETypeKind Kind;
        UField* Field;
    };

    // Finds or makes the package with this path ("/Script/Skarnhold").
    static UPackage* FindOrCreate(const FString& Path, bool bNative);
    static UPackage* Find(const FString& Path);
    static const TArray<UPackage*>& GetAllPackages();

    bool IsNative() const { return bNativePackage; }
    // Registered types in registration order.
    const TArray<FTypeEntry>& GetTypes() const { return Types; }
    void AddType(ETypeKind Kind, UField* Field);
    bool ContainsType(const UField* Field) const;
    UField* FindType(ETypeKind Kind, FName Name) const;
    // The delegate signatures registered with this package.
    UFunction* FindSignature(FName Name) const;
    void AddSignature(std::unique_ptr<UFunction> Signature);

private:
    bool bNativePackage = false;
    TArray<FTypeEntry> Types;
    std::vector<std::unique_ptr<UFunction>> OwnedSignatures;
};
