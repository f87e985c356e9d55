#pragma once
// Native delegates, single-cast (TBaseDelegate) and multicast (TMulticastDelegate). A binding calls a static
// function, a lambda, a member function of a plain C++ object (raw: the caller keeps the object alive) or a member
// function of a UObject, held weakly: once the object has gone or is pending kill it is no longer called. Extra
// payload values given when binding are passed after the delegate's own parameters.
#include "Delegates/IDelegateInstance.h"
#include "UObject/Object.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace SkarnDelegates
{
enum class EBindingKind : uint8
{
    Static,
    Lambda,
    Raw,
    UObject,
};

// One binding. It does not change once made, so copies of a delegate share it.
template <typename R, typename... P> struct TBinding
{
    std::function<R(P...)> Call;
    EBindingKind Kind = EBindingKind::Static;
    const void* UserObject = nullptr; // the object of a raw or UObject binding
    FWeakObjectPtr Object;            // UObject bindings only
    FDelegateHandle Handle{FDelegateHandle::GenerateNewHandle};

    // False once the object of a UObject binding has gone or is pending kill.
    bool IsCallable() const { return Kind != EBindingKind::UObject || Object.Get() != nullptr; }
};
template <typename R, typename... P> using TBindingPtr = std::shared_ptr<const TBinding<R, P...>>;

// Keeps a parameter out of template argument deduction, so a handler's type is fixed by the delegate's signature
// and the payload's types.
template <typename T> struct TIdentity
{
    using Type = T;
};

[[noreturn]] void FailUnboundExecute();

// Makes bindings for a signature; shared by both kinds of delegate.
template <typename R, typename... P> struct TBindings
{
    using FPtr = TBindingPtr<R, P...>;

    template <typename F> static FPtr Make(EBindingKind Kind, const void* UserObject, const UObject* Object, F&& Call)
    {
        auto Binding = std::make_shared<TBinding<R, P...>>();
        Binding->Call = std::forward<F>(Call);
        Binding->Kind = Kind;
        Binding->UserObject = UserObject;
        Binding->Object = Object;
        return Binding;
    }

    template <typename... V> static FPtr Static(typename TIdentity<R (*)(P..., V...)>::Type Fn, V... Vars)
    {
        return Make(EBindingKind::Static, nullptr, nullptr,
                    [Fn, Vars...](P... Params) -> R { return Fn(std::forward<P>(Params)..., Vars...); });
    }
    template <typename F, typename... V> static FPtr Lambda(F&& Functor, V... Vars)
    {
        return Make(EBindingKind::Lambda, nullptr, nullptr,
                    [Fn = std::forward<F>(Functor), Vars...](P... Params) mutable -> R
                    { return Fn(std::forward<P>(Params)..., Vars...); });
    }
    template <typename C, typename M, typename... V>
    static FPtr Method(EBindingKind Kind, C* Obj, const UObject* Object, M Fn, V... Vars)
    {
        return Make(Kind, Obj, Object,
                    [Obj, Fn, Vars...](P... Params) -> R { return (Obj->*Fn)(std::forward<P>(Params)..., Vars...); });
    }
};
} // namespace SkarnDelegates

// A single-cast delegate: at most one binding, run with Execute.
template <typename R, typename... P> class TBaseDelegate
{
    using FBindings = SkarnDelegates::TBindings<R, P...>;
    template <typename T> using TId = typename SkarnDelegates::TIdentity<T>::Type;

public:
    TBaseDelegate() = default;

    template <typename... V> static TBaseDelegate CreateStatic(TId<R (*)(P..., V...)> Fn, V... Vars)
    {
        TBaseDelegate D;
        D.BindStatic(Fn, Vars...);
        return D;
    }
    template <typename F, typename... V> static TBaseDelegate CreateLambda(F&& Functor, V... Vars)
    {
        TBaseDelegate D;
        D.BindLambda(std::forward<F>(Functor), Vars...);
        return D;
    }
    template <typename C, typename... V> static TBaseDelegate CreateRaw(C* Obj, TId<R (C::*)(P..., V...)> Fn, V... Vars)
    {
        TBaseDelegate D;
        D.BindRaw(Obj, Fn, Vars...);
        return D;
    }
    template <typename C, typename... V>
    static TBaseDelegate CreateRaw(const C* Obj, TId<R (C::*)(P..., V...) const> Fn, V... Vars)
    {
        TBaseDelegate D;
        D.BindRaw(Obj, Fn, Vars...);
        return D;
    }
    template <typename C, typename... V>
    static TBaseDelegate CreateUObject(C* Obj, TId<R (C::*)(P..., V...)> Fn, V... Vars)
    {
        TBaseDelegate D;
        D.BindUObject(Obj, Fn, Vars...);
        return D;
    }
    template <typename C, typename... V>
    static TBaseDelegate CreateUObject(const C* Obj, TId<R (C::*)(P..., V...) const> Fn, V... Vars)
    {
        TBaseDelegate D;
        D.BindUObject(Obj, Fn, Vars...);
        return D;
    }

    template <typename... V> void BindStatic(TId<R (*)(P..., V...)> Fn, V... Vars)
    {
        Binding = Fn ? FBindings::Static(Fn, Vars...) : nullptr;
    }
    template <typename F, typename... V> void BindLambda(F&& Functor, V... Vars)
    {
        Binding = FBindings::Lambda(std::forward<F>(Functor), Vars...);
    }
    // The object must outlive the binding, or be unbound first.
    template <typename C, typename... V> void BindRaw(C* Obj, TId<R (C::*)(P..., V...)> Fn, V... Vars)
    {
        Binding = Obj && Fn ? FBindings::Method(SkarnDelegates::EBindingKind::Raw, Obj, nullptr, Fn, Vars...) : nullptr;
    }
    template <typename C, typename... V> void BindRaw(const C* Obj, TId<R (C::*)(P..., V...) const> Fn, V... Vars)
    {
        Binding = Obj && Fn ? FBindings::Method(SkarnDelegates::EBindingKind::Raw, Obj, nullptr, Fn, Vars...) : nullptr;
    }
    // Held weakly. A null, gone or pending-kill object leaves the delegate unbound.
    template <typename C, typename... V> void BindUObject(C* Obj, TId<R (C::*)(P..., V...)> Fn, V... Vars)
    {
        static_assert(std::is_base_of_v<UObject, C>, "BindUObject takes a UObject; use BindRaw for other objects");
        Binding = IsValid(Obj) && Fn ? FBindings::Method(SkarnDelegates::EBindingKind::UObject, Obj, Obj, Fn, Vars...)
                                     : nullptr;
    }
    template <typename C, typename... V> void BindUObject(const C* Obj, TId<R (C::*)(P..., V...) const> Fn, V... Vars)
    {
        static_assert(std::is_base_of_v<UObject, C>, "BindUObject takes a UObject; use BindRaw for other objects");
        Binding = IsValid(Obj) && Fn ? FBindings::Method(SkarnDelegates::EBindingKind::UObject, Obj, Obj, Fn, Vars...)
                                     : nullptr;
    }
    void Unbind() { Binding.reset(); }

    // Bound to something that can be called: a UObject binding reads as unbound once its object has gone.
    bool IsBound() const { return Binding && Binding->IsCallable(); }
    bool IsBoundToObject(const void* UserObject) const
    {
        return Binding && UserObject && Binding->UserObject == UserObject;
    }
    // The handle of the current binding (unset when unbound); a multicast delegate it is added to uses the same.
    FDelegateHandle GetHandle() const { return Binding ? Binding->Handle : FDelegateHandle(); }

    // Runs the binding; executing an unbound delegate stops the program with a message.
    R Execute(P... Params) const
    {
        const auto Running = Binding; // the handler may unbind or rebind this delegate
        if (!Running || !Running->IsCallable())
            SkarnDelegates::FailUnboundExecute();
        return Running->Call(std::forward<P>(Params)...);
    }
    // Runs the binding if there is one that can be called; true when it ran.
    bool ExecuteIfBound(P... Params) const requires std::is_void_v<R>
    {
        const auto Running = Binding;
        if (!Running || !Running->IsCallable())
            return false;
        Running->Call(std::forward<P>(Params)...);
        return true;
    }

    const SkarnDelegates::TBindingPtr<R, P...>& GetBinding() const { return Binding; }

private:
    SkarnDelegates::TBindingPtr<R, P...> Binding;
};

template <typename R, typename... P> class TMulticastDelegate;

// A multicast delegate: any number of bindings, run in the order they were added by Broadcast.
//
// During a broadcast, handlers may add and remove bindings (their own included) and clear the delegate: a binding
// added during a broadcast is not called by it, and one removed before its turn is not called. Bindings whose
// UObject has gone are skipped, and are dropped when the delegate is next changed outside a broadcast. The
// delegate itself must outlive its broadcast.
template <typename... P> class TMulticastDelegate<void, P...>
{
    using FBindings = SkarnDelegates::TBindings<void, P...>;
    using FEntry = SkarnDelegates::TBindingPtr<void, P...>;
    template <typename T> using TId = typename SkarnDelegates::TIdentity<T>::Type;

public:
    using FDelegate = TBaseDelegate<void, P...>;

    TMulticastDelegate() = default;
    TMulticastDelegate(const TMulticastDelegate& Other) : Entries(Other.LiveEntries()) {}
    TMulticastDelegate& operator=(const TMulticastDelegate& Other)
    {
        if (this != &Other)
            Entries = Other.LiveEntries();
        return *this;
    }

    // Adds a single-cast delegate's binding under its handle; an unbound one adds nothing (unset handle).
    FDelegateHandle Add(const FDelegate& Delegate) { return AddEntry(Delegate.GetBinding()); }
    template <typename... V> FDelegateHandle AddStatic(TId<void (*)(P..., V...)> Fn, V... Vars)
    {
        return AddEntry(Fn ? FBindings::Static(Fn, Vars...) : nullptr);
    }
    template <typename F, typename... V> FDelegateHandle AddLambda(F&& Functor, V... Vars)
    {
        return AddEntry(FBindings::Lambda(std::forward<F>(Functor), Vars...));
    }
    // The object must outlive the binding, or be removed first.
    template <typename C, typename... V> FDelegateHandle AddRaw(C* Obj, TId<void (C::*)(P..., V...)> Fn, V... Vars)
    {
        return AddEntry(Obj && Fn ? FBindings::Method(SkarnDelegates::EBindingKind::Raw, Obj, nullptr, Fn, Vars...)
                                  : nullptr);
    }
    template <typename C, typename... V>
    FDelegateHandle AddRaw(const C* Obj, TId<void (C::*)(P..., V...) const> Fn, V... Vars)
    {
        return AddEntry(Obj && Fn ? FBindings::Method(SkarnDelegates::EBindingKind::Raw, Obj, nullptr, Fn, Vars...)
                                  : nullptr);
    }
    // Held weakly. A null, gone or pending-kill object adds nothing (unset handle).
    template <typename C, typename... V> FDelegateHandle AddUObject(C* Obj, TId<void (C::*)(P..., V...)> Fn, V... Vars)
    {
        static_assert(std::is_base_of_v<UObject, C>, "AddUObject takes a UObject; use AddRaw for other objects");
        return AddEntry(IsValid(Obj) && Fn
                            ? FBindings::Method(SkarnDelegates::EBindingKind::UObject, Obj, Obj, Fn, Vars...)
                            : nullptr);
    }
    template <typename C, typename... V>
    FDelegateHandle AddUObject(const C* Obj, TId<void (C::*)(P..., V...) const> Fn, V... Vars)
    {
        static_assert(std::is_base_of_v<UObject, C>, "AddUObject takes a UObject; use AddRaw for other objects");
        return AddEntry(IsValid(Obj) && Fn
                            ? FBindings::Method(SkarnDelegates::EBindingKind::UObject, Obj, Obj, Fn, Vars...)
                            : nullptr);
    }

    // Removes the binding with this handle; true when there was one.
    bool Remove(FDelegateHandle Handle)
    {
        if (!Handle.IsValid())
            return false;
        return RemoveWhere([&](const FEntry& E) { return E->Handle == Handle; }, true) > 0;
    }
    // Removes every binding to this object (raw or UObject).
    void RemoveAll(const void* UserObject)
    {
        if (UserObject)
            RemoveWhere([&](const FEntry& E) { return E->UserObject == UserObject; }, false);
    }
    void Clear()
    {
        RemoveWhere([](const FEntry&) { return true; }, false);
    }

    // True when some binding can be called.
    bool IsBound() const
    {
        for (const FEntry& E : Entries)
            if (E && E->IsCallable())
                return true;
        return false;
    }
    bool IsBoundToObject(const void* UserObject) const
    {
        for (const FEntry& E : Entries)
            if (E && UserObject && E->UserObject == UserObject)
                return true;
        return false;
    }

    // Calls the bindings present when it starts, in the order they were added (see the rules above).
    void Broadcast(P... Params) const
    {
        const size_t Count = Entries.size();
        ++BroadcastDepth;
        for (size_t i = 0; i < Count && i < Entries.size(); ++i)
        {
            const FEntry Entry = Entries[i]; // kept alive if the handler removes it
            if (Entry && Entry->IsCallable())
                Entry->Call(Params...);
        }
        --BroadcastDepth;
        Compact();
    }

private:
    FDelegateHandle AddEntry(FEntry Entry)
    {
        if (!Entry)
            return FDelegateHandle();
        Compact();
        Entries.push_back(Entry);
        return Entry->Handle;
    }
    // During a broadcast removed bindings leave a hole, so the broadcast's positions stay put.
    template <typename Pred> int32 RemoveWhere(Pred Matches, bool bFirstOnly)
    {
        int32 Removed = 0;
        for (FEntry& E : Entries)
            if (E && Matches(E))
            {
                E = nullptr;
                ++Removed;
                if (bFirstOnly)
                    break;
            }
        Compact();
        return Removed;
    }
    void Compact() const
    {
        if (BroadcastDepth == 0)
            std::erase_if(Entries, [](const FEntry& E) { return !E || !E->IsCallable(); });
    }
    std::vector<FEntry> LiveEntries() const
    {
        std::vector<FEntry> Out;
        for (const FEntry& E : Entries)
            if (E && E->IsCallable())
                Out.push_back(E);
        return Out;
    }

    mutable std::vector<FEntry> Entries;
    mutable int32 BroadcastDepth = 0;
};
