/*
 * Gives modules a base whose lifecycle hooks do nothing and whose support queries answer true, so
 * a module overrides just what it needs. Deriving from FDefaultGameModuleImpl makes IsGameModule
 * return true.
 */
#pragma once
#include "CoreMinimal.h"

class IModuleInterface
{
public:
    virtual ~IModuleInterface() = default;
    virtual void StartupModule() {}
    virtual void PreUnloadCallback() {}
    virtual void PostLoadCallback() {}
    virtual void ShutdownModule() {}
    virtual bool SupportsDynamicReloading() { return true; }
    virtual bool SupportsAutomaticShutdown() { return true; }
    virtual bool IsGameModule() const { return false; }
};

// A module with no state of its own.
class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
    bool IsGameModule() const override { return true; }
};
