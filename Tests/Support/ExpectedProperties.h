#pragma once
// Checks a reflected type's own properties against a table: names in declaration order, types and flags.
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
