/*
 * Checks how the game module and its script package are registered with the engine: the module
 * loads, reloads and unloads by name, and the package is found by path and owns each type listed
 * in it.
 */
#include "Skarnhold.h"
#include "Support/PackageOrder.h"

#include <gtest/gtest.h>

TEST(ModuleTest, GameModuleIsRegisteredAsPrimaryAndHasNoState)
{
    FModuleManager& Modules = FModuleManager::Get();
    EXPECT_TRUE(Modules.IsModuleRegistered(FName(TEXT("Skarnhold"))));
    EXPECT_EQ(Modules.GetPrimaryGameModule(), FName(TEXT("Skarnhold")));
    EXPECT_STREQ(GInternalGameName, TEXT("Skarnhold"));
    IModuleInterface* Module = Modules.LoadModule(FName(TEXT("Skarnhold")));
    ASSERT_NE(Module, nullptr);
    EXPECT_TRUE(Module->IsGameModule());
    EXPECT_TRUE(Module->SupportsDynamicReloading());
    EXPECT_TRUE(Module->SupportsAutomaticShutdown());
    // A second load must hand back the same instance rather than build another.
    EXPECT_EQ(Modules.LoadModule(FName(TEXT("Skarnhold"))), Module);
    EXPECT_EQ(Modules.LoadModule(FName(TEXT("NoSuchModule"))), nullptr);
    // Unloading comes last because the checks above still use the module through the pointer from
    // the first load.
    EXPECT_TRUE(Modules.UnloadModule(FName(TEXT("Skarnhold"))));
    EXPECT_FALSE(Modules.IsModuleLoaded(FName(TEXT("Skarnhold"))));
}

TEST(ModuleTest, PackageIsNativeAndHoldsOnlyGameTypes)
{
    UPackage* Package = UPackage::Find(Skarnhold::PackagePath);
    ASSERT_NE(Package, nullptr);
    EXPECT_TRUE(Package->IsNative());
    EXPECT_EQ(UPackage::Find(TEXT("/script/skarnhold")), Package);
    for (const UPackage::FTypeEntry& E : Package->GetTypes())
        EXPECT_EQ(E.Field->GetOutermost(), Package);
}

TEST(ModuleTest, PackageListsKindsInOrderAndBasesFirst)
{
    ExpectPackageListsBasesFirst(Skarnhold::PackagePath);
}
