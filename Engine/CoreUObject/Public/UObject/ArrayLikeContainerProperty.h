#pragma once
// Array-like containers of a module's own, reflected as arrays.
//
// A module that keeps elements in a container of its own (not the engine's TArray) can have reflection see a
// member of that container as an array of its elements: the property reads "TArray<Element>", is of the Array
// kind, and is copied, walked by the collector and printed element by element. The module declares its container
// by specialising TArrayLikeContainerTraits next to the container's definition, so every file that names the
// container sees the declaration:
//
//     template <typename E> struct TArrayLikeContainerTraits<TMyArray<E>>
//     {
//         static constexpr bool bIsArrayLike = true;
//         using ElementType = E;
//     };
//
// The container must offer Num(), operator[] (const and not), begin()/end() over elements and copy assignment
// that copies the elements. Included by PropertyTypes.h; nothing else needs to include it.
#include "UObject/PropertyTypes.h"

#include <memory>

template <typename T> struct TArrayLikeContainerTraits
{
    static constexpr bool bIsArrayLike = false;
};

namespace SkarnReflection
{
template <typename T>
concept CArrayLikeContainer = TArrayLikeContainerTraits<T>::bIsArrayLike;

// The property of a member whose type is an array-like container.
template <typename T> class TArrayLikeContainerProperty : public FProperty
{
public:
    using ElementType = typename TArrayLikeContainerTraits<T>::ElementType;
    static_assert(!CArrayLikeContainer<ElementType>, "An array-like container of array-like containers");

    TArrayLikeContainerProperty(FName InName, EPropertyFlags InFlags)
        : FProperty(InName, InFlags, typeid(T), EKind::Array),
          Inner(std::make_unique<TParamProperty<ElementType>>(InName, 0, InFlags))
    {
    }

    FString GetCPPType() const override { return FString(TEXT("TArray<")) + TypeName<ElementType>() + TEXT(">"); }
    void CopyValue(void* Dest, const void* Src) const override { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); }
    bool ContainsObjectReferences() const override { return MayContainRefs<ElementType>(); }
    void VisitReferences(void* Value, FReferenceCollector& Collector) const override
    {
        if constexpr (MayContainRefs<ElementType>())
            for (ElementType& Element : *static_cast<T*>(Value))
                VisitRefs(Element, Collector);
        else
        {
            (void)Value;
            (void)Collector;
        }
    }
    FString ExportText(const void* Value) const override
    {
        FString Out = TEXT("(");
        bool bFirst = true;
        for (const ElementType& Element : *static_cast<const T*>(Value))
        {
            if (!bFirst)
                Out += TEXT(",");
            bFirst = false;
            Out += ExportValue(Element);
        }
        return Out + TEXT(")");
    }

    // Element access: how many elements, where one is, and the property that reads one (at offset 0 of the
    // element's address).
    int32 Num(const void* Value) const { return static_cast<const T*>(Value)->Num(); }
    void* GetElementPtr(void* Value, int32 Index) const
    {
        T& Container = *static_cast<T*>(Value);
        return Index >= 0 && Index < Container.Num() ? static_cast<void*>(&Container[Index]) : nullptr;
    }
    const FProperty* GetInner() const { return Inner.get(); }

private:
    std::unique_ptr<FProperty> Inner;
};

// Registered array-like containers get their own property class; every other type is a TValueProperty.
template <typename T> struct TPropertyClassFor
{
    using Type = std::conditional_t<CArrayLikeContainer<T>, TArrayLikeContainerProperty<T>, TValueProperty<T>>;
};
} // namespace SkarnReflection
