/*
 * Refers to a UObject by index and serial number, so holders can detect that it has gone instead
 * of keeping a dangling pointer. FWeakObjectPtr does the lookup and comparison, and TWeakObjectPtr
 * adds the static type on top. Each access goes through Get, so a result can turn null between two
 * calls.
 */
#pragma once
#include "UObject/ObjectMacros.h"

class UObject;

struct FWeakObjectPtr
{
    FWeakObjectPtr() = default;
    FWeakObjectPtr(const UObject* Object) { *this = Object; }
    FWeakObjectPtr& operator=(const UObject* Object);

    // The object while it lives; pending-kill objects read as gone unless asked for.
    UObject* Get(bool bEvenIfPendingKill = false) const;
    bool IsValid() const { return Get() != nullptr; }
    // Pointed at something once, which is now gone.
    bool IsStale() const { return ObjectIndex != INDEX_NONE && !Get(true); }
    void Reset()
    {
        ObjectIndex = INDEX_NONE;
        ObjectSerialNumber = 0;
    }
    friend bool operator==(const FWeakObjectPtr& A, const FWeakObjectPtr& B)
    {
        return A.ObjectIndex == B.ObjectIndex && A.ObjectSerialNumber == B.ObjectSerialNumber;
    }
    friend bool operator!=(const FWeakObjectPtr& A, const FWeakObjectPtr& B) { return !(A == B); }

private:
    int32 ObjectIndex = INDEX_NONE;
    int32 ObjectSerialNumber = 0;
};

template <typename T> struct TWeakObjectPtr : public FWeakObjectPtr
{
    TWeakObjectPtr() = default;
    TWeakObjectPtr(const T* Object) : FWeakObjectPtr(Object) {}
    TWeakObjectPtr(std::nullptr_t) {}
    // Takes part in overload resolution only when U* converts to T*, so derived to base compiles
    // and the reverse doesn't.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : FWeakObjectPtr(Other)
    {
    }
    TWeakObjectPtr& operator=(const T* Object)
    {
        FWeakObjectPtr::operator=(Object);
        return *this;
    }
    T* Get(bool bEvenIfPendingKill = false) const { return static_cast<T*>(FWeakObjectPtr::Get(bEvenIfPendingKill)); }
    T* operator->() const { return Get(); }
    // The object must still be alive, since Get returns null otherwise.
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Null matches only a pointer that was never set or was reset; a stale one compares unequal to
    // null.
    friend bool operator==(const TWeakObjectPtr& A, const T* B) { return A.Get(true) == B && (B || !A.IsStale()); }
};

template <typename T> uint32 GetTypeHash(const TWeakObjectPtr<T>& P)
{
    return GetTypeHash(static_cast<const void*>(P.Get(true)));
}
