/*
 * Keeps the table of statically linked modules and runs their life cycle. Registration stores an
 * initializer under a name, LoadModule calls it on first use, and unloading shuts the module down
 * but keeps the entry, so it can be loaded again. Order remembers registration order for the final
 * teardown.
 */
#include "Modules/ModuleManager.h"

#include <cwchar>

TCHAR GInternalGameName[64] = L"None";

FGameNameRegistrant::FGameNameRegistrant(const TCHAR* GameName)
{
    // wcsncpy writes no terminator when the name has 63 characters or more, so the last element is
    // set by hand.
    std::wcsncpy(GInternalGameName, GameName, 63);
    GInternalGameName[63] = 0;
}

FModuleManager& FModuleManager::Get()
{
    static FModuleManager* Instance = new FModuleManager();
    return *Instance;
}

void FModuleManager::RegisterStaticallyLinkedModule(FName ModuleName, FInitializer Initializer, bool bPrimaryGameModule)
{
    for (FEntry& E : Entries)
        if (E.Name == ModuleName)
        {
            // Registering a name again swaps the initializer only; a module already loaded keeps
            // running, and its place in Order is unchanged.
            E.Initializer = std::move(Initializer);
            return;
        }
    Entries.push_back({ModuleName, std::move(Initializer), nullptr});
    Order.Add(ModuleName);
    if (bPrimaryGameModule)
        PrimaryGameModule = ModuleName;
}

IModuleInterface* FModuleManager::LoadModule(FName ModuleName)
{
    for (FEntry& E : Entries)
        if (E.Name == ModuleName)
        {
            if (!E.Module)
            {
                E.Module = E.Initializer();
                // The module is stored before it starts, so a LoadModule for the same name from
                // StartupModule returns it and does not create a second one.
                E.Module->StartupModule();
            }
            return E.Module.get();
        }
    return nullptr;
}

IModuleInterface* FModuleManager::GetModule(FName ModuleName) const
{
    for (const FEntry& E : Entries)
        if (E.Name == ModuleName)
            return E.Module.get();
    return nullptr;
}

bool FModuleManager::IsModuleRegistered(FName ModuleName) const
{
    for (const FEntry& E : Entries)
        if (E.Name == ModuleName)
            return true;
    return false;
}

bool FModuleManager::UnloadModule(FName ModuleName)
{
    for (FEntry& E : Entries)
        if (E.Name == ModuleName && E.Module)
        {
            E.Module->PreUnloadCallback();
            E.Module->ShutdownModule();
            E.Module.reset();
            return true;
        }
    return false;
}

void FModuleManager::UnloadAllModules()
{
    // Last registered goes first, so a module can still use those registered before it while
    // shutting down.
    for (int32 i = Order.Num() - 1; i >= 0; --i)
        UnloadModule(Order[i]);
}

TArray<FName> FModuleManager::GetRegisteredModules() const
{
    return Order;
}
