#pragma once
// What every module's package keeps, whichever module made it: it is native, holds only its own types, and lists
// a class after its base when the base is in the same package.
#include "CoreUObject.h"

#include <gtest/gtest.h>

// The position of Field in the package's list, or INDEX_NONE.
inline int32 IndexInPackage(const UPackage* Package, const UField* Field)
{
    const TArray<UPackage::FTypeEntry>& Types = Package->GetTypes();
    for (int32 i = 0; i < Types.Num(); ++i)
        if (Types[i].Field == Field)
            return i;
    return INDEX_NONE;
}

inline void ExpectPackageListsBasesFirst(const TCHAR* Path)
{
    using EKind = UPackage::ETypeKind;
    SCOPED_TRACE(FString(Path).ToUtf8());
    const UPackage* Package = UPackage::Find(Path);
    ASSERT_NE(Package, nullptr);
    EXPECT_TRUE(Package->IsNative());
    const TArray<UPackage::FTypeEntry>& Types = Package->GetTypes();
    ASSERT_GT(Types.Num(), 0);
    for (int32 i = 0; i < Types.Num(); ++i)
    {
        SCOPED_TRACE(Types[i].Field->GetName().ToUtf8());
        EXPECT_EQ(Types[i].Field->GetOutermost(), Package);
        if (Types[i].Kind != EKind::Class)
            continue;
        // A base in the same package comes before the class.
        const UClass* Super = static_cast<UClass*>(Types[i].Field)->GetSuperClass();
        if (Super && Super->GetOutermost() == Package)
        {
            EXPECT_LT(IndexInPackage(Package, Super), i);
        }
    }
}
