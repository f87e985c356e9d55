#pragma once
// TSubclassOf<T>: a class reference. It may be null or name an unrelated class; reading it through
// Get() or * yields null unless the class derives from T.
#include "UObject/Class.h"

template <typename T> class TSubclassOf
{
public:
    TSubclassOf() = default;
    TSubclassOf(UClass* InClass) : Class(InClass) {}
    TSubclassOf(std::nullptr_t) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    TSubclassOf(const TSubclassOf<U>& Other) : Class(Other.GetRaw())
    {
    }
    TSubclassOf& operator=(UClass* InClass)
    {
        Class = InClass;
        return *this;
    }

    UClass* Get() const { return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr; }
    UClass* operator*() const { return Get(); }
    UClass* operator->() const { return Get(); }
    operator UClass*() const { return Get(); }
    // The stored class without the check.
    UClass* GetRaw() const { return Class; }
    T* GetDefaultObject() const
    {
        UClass* C = Get();
        return C ? static_cast<T*>(C->GetDefaultObject()) : nullptr;
    }
    friend bool operator==(const TSubclassOf& A, const TSubclassOf& B) { return A.Class == B.Class; }
    friend bool operator!=(const TSubclassOf& A, const TSubclassOf& B) { return A.Class != B.Class; }

private:
    UClass* Class = nullptr;
};
