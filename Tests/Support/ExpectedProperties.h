#pragma once
// Checks a reflected type's own properties against a table (names in declaration order, types and flags), and a
// class's own callable functions against a list.
#include "CoreUObject.h"

#include <gtest/gtest.h>

#include <vector>

struct FExpectedProperty
{
    const char* Name;
    const char* Type;
    EPropertyFlags Flags;
};

inline void ExpectOwnProperties(const UStruct* Type, const std::vector<FExpectedProperty>& Expected)
{
    const TArray<FProperty*>& Properties = Type->GetOwnProperties();
    ASSERT_EQ(Properties.Num(), static_cast<int32>(Expected.size()));
    for (int32 i = 0; i < Properties.Num(); ++i)
    {
        const FExpectedProperty& P = Expected[i];
        EXPECT_EQ(Properties[i]->GetName().ToUtf8(), P.Name);
        EXPECT_EQ(Properties[i]->GetCPPType().ToUtf8(), P.Type) << P.Name;
        EXPECT_EQ(Properties[i]->GetPropertyFlags(), P.Flags) << P.Name;
    }
}

// Checks a class's own reflected functions against a list of names in declaration order: each one callable from
// scripts and final, neither an event nor static.
inline void ExpectOwnCallableFinalFunctions(const UClass* Class, const std::vector<const char*>& Names)
{
    const TArray<UFunction*>& Own = Class->GetOwnFunctions();
    ASSERT_EQ(Own.Num(), static_cast<int32>(Names.size()));
    for (int32 i = 0; i < Own.Num(); ++i)
    {
        SCOPED_TRACE(Names[i]);
        EXPECT_EQ(Own[i]->GetName().ToUtf8(), Names[i]);
        EXPECT_TRUE(Own[i]->HasAnyFunctionFlags(FUNC_BlueprintCallable));
        EXPECT_TRUE(Own[i]->HasAnyFunctionFlags(FUNC_Final));
        EXPECT_FALSE(Own[i]->HasAnyFunctionFlags(FUNC_Event | FUNC_Static));
    }
}
