/*
 * Keeps a registry of modules by name and creates their objects on demand. The macros define
 * static registrants whose constructors pass a name and a factory to the manager during static
 * initialisation, so Get() must already work then. LoadModule later turns a registered name into a
 * started module.
 */
#pragma once
#include "Modules/ModuleInterface.h"

#include <functional>
#include <memory>

// The engine's game name; the primary game module's registrant writes it.
extern TCHAR GInternalGameName[64];

class FModuleManager
{
public:
    using FInitializer = std::function<std::unique_ptr<IModuleInterface>()>;
    static FModuleManager& Get();

    void RegisterStaticallyLinkedModule(FName ModuleName, FInitializer Initializer, bool bPrimaryGameModule);
    // Makes the module object (once) and starts it up. Null when no such module is registered.
    IModuleInterface* LoadModule(FName ModuleName);
    IModuleInterface* GetModule(FName ModuleName) const;
    bool IsModuleLoaded(FName ModuleName) const { return GetModule(ModuleName) != nullptr; }
    bool IsModuleRegistered(FName ModuleName) const;
    bool UnloadModule(FName ModuleName);
    void UnloadAllModules();
    TArray<FName> GetRegisteredModules() const;
    FName GetPrimaryGameModule() const { return PrimaryGameModule; }

private:
    struct FEntry
    {
        FName Name;
        FInitializer Initializer;
        // Owned here; the raw pointers callers receive do not keep the module alive.
        std::unique_ptr<IModuleInterface> Module;
    };
    TArray<FName> Order;
    std::vector<FEntry> Entries;
    FName PrimaryGameModule;
};

template <typename ModuleClass> struct FStaticallyLinkedModuleRegistrant
{
    FStaticallyLinkedModuleRegistrant(const TCHAR* ModuleName, bool bPrimary = false)
    {
        // Registering stores the lambda and constructs no ModuleClass, which must be
        // default-constructible and derive from IModuleInterface.
        FModuleManager::Get().RegisterStaticallyLinkedModule(
            FName(ModuleName), [] { return std::unique_ptr<IModuleInterface>(new ModuleClass()); }, bPrimary);
    }
};

struct FGameNameRegistrant
{
    explicit FGameNameRegistrant(const TCHAR* GameName);
};

// IMPLEMENT_MODULE(FFoo, Bar) defines ModuleRegistrantBar and registers FFoo under the name "Bar".
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)                                                                  \
    static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName));
#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
// GameName is a string literal, ModuleName a bare token. Statics in one source file are
// constructed in order, so the game name registrant runs before the module registers as primary.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName)                                           \
    static FGameNameRegistrant GameNameRegistrant##ModuleName(TEXT(GameName));                                         \
    static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName), true);
