#pragma once
// TMap and TSet: hashed containers that iterate in insertion order, so runs are deterministic.
#include "Containers/Array.h"
#include "Templates/TypeHash.h"

#include <unordered_map>

template <typename K, typename V> struct TPair
{
    K Key;
    V Value;
    friend bool operator==(const TPair& A, const TPair& B) { return A.Key == B.Key && A.Value == B.Value; }
};

namespace SkarnContainers
{
// Insertion-ordered storage with a hash index from key to slot.
template <typename ElementT, typename KeyT, typename KeyOf> class TOrderedHash
{
public:
    int32 Num() const { return Elements.Num(); }
    int32 IndexOf(const KeyT& Key) const
    {
        if (Elements.Num() < 8)
        {
            for (int32 i = 0; i < Elements.Num(); ++i)
                if (KeyOf::Get(Elements[i]) == Key)
                    return i;
            return INDEX_NONE;
        }
        EnsureIndex();
        auto Range = Index.equal_range(GetTypeHash(Key));
        for (auto It = Range.first; It != Range.second; ++It)
            if (KeyOf::Get(Elements[It->second]) == Key)
                return It->second;
        return INDEX_NONE;
    }
    int32 AddNew(ElementT&& Element)
    {
        const int32 Slot = Elements.Add(std::move(Element));
        if (bIndexValid)
            Index.emplace(GetTypeHash(KeyOf::Get(Elements[Slot])), Slot);
        return Slot;
    }
    void RemoveSlot(int32 Slot)
    {
        Elements.RemoveAt(Slot);
        bIndexValid = false;
        Index.clear();
    }
    // After keys were changed in place (the collector nulls references).
    void Invalidate()
    {
        Index.clear();
        bIndexValid = false;
    }
    void Clear()
    {
        Elements.Empty();
        Index.clear();
        bIndexValid = false;
    }
    TArray<ElementT> Elements;

private:
    void EnsureIndex() const
    {
        if (bIndexValid)
            return;
        Index.clear();
        for (int32 i = 0; i < Elements.Num(); ++i)
            Index.emplace(GetTypeHash(KeyOf::Get(Elements[i])), i);
        bIndexValid = true;
    }
    mutable std::unordered_multimap<uint32, int32> Index;
    mutable bool bIndexValid = false;
};

template <typename K, typename V> struct TPairKey
{
    static const K& Get(const TPair<K, V>& P) { return P.Key; }
};
template <typename T> struct TSelfKey
{
    static const T& Get(const T& V) { return V; }
};
} // namespace SkarnContainers

template <typename K, typename V> class TMap
{
    using FStore = SkarnContainers::TOrderedHash<TPair<K, V>, K, SkarnContainers::TPairKey<K, V>>;

public:
    using KeyType = K;
    using ValueType = V;
    using ElementType = TPair<K, V>;

    TMap() = default;
    TMap(std::initializer_list<TPair<K, V>> Init)
    {
        for (const auto& P : Init)
            Add(P.Key, P.Value);
    }

    int32 Num() const { return Store.Num(); }
    V& Add(const K& Key, const V& Value)
    {
        const int32 Slot = Store.IndexOf(Key);
        if (Slot != INDEX_NONE)
        {
            Store.Elements[Slot].Value = Value;
            return Store.Elements[Slot].Value;
        }
        return Store.Elements[Store.AddNew(TPair<K, V>{Key, Value})].Value;
    }
    V& Add(const K& Key) { return Add(Key, V()); }
    V& Emplace(const K& Key, const V& Value) { return Add(Key, Value); }
    V* Find(const K& Key)
    {
        const int32 Slot = Store.IndexOf(Key);
        return Slot == INDEX_NONE ? nullptr : &Store.Elements[Slot].Value;
    }
    const V* Find(const K& Key) const
    {
        const int32 Slot = Store.IndexOf(Key);
        return Slot == INDEX_NONE ? nullptr : &Store.Elements[Slot].Value;
    }
    V FindRef(const K& Key) const
    {
        const V* Found = Find(Key);
        return Found ? *Found : V();
    }
    V& FindOrAdd(const K& Key)
    {
        const int32 Slot = Store.IndexOf(Key);
        if (Slot != INDEX_NONE)
            return Store.Elements[Slot].Value;
        return Store.Elements[Store.AddNew(TPair<K, V>{Key, V()})].Value;
    }
    V& FindChecked(const K& Key)
    {
        V* Found = Find(Key);
        checkf(Found, L"TMap::FindChecked: key not found");
        return *Found;
    }
    const V& FindChecked(const K& Key) const
    {
        const V* Found = Find(Key);
        checkf(Found, L"TMap::FindChecked: key not found");
        return *Found;
    }
    V& operator[](const K& Key) { return FindChecked(Key); }
    const V& operator[](const K& Key) const { return FindChecked(Key); }
    const K* FindKey(const V& Value) const
    {
        for (const auto& P : Store.Elements)
            if (P.Value == Value)
                return &P.Key;
        return nullptr;
    }
    bool Contains(const K& Key) const { return Store.IndexOf(Key) != INDEX_NONE; }
    int32 Remove(const K& Key)
    {
        const int32 Slot = Store.IndexOf(Key);
        if (Slot == INDEX_NONE)
            return 0;
        Store.RemoveSlot(Slot);
        return 1;
    }
    template <typename Predicate> int32 RemoveAll(Predicate Pred)
    {
        int32 Removed = 0;
        for (int32 i = Store.Num() - 1; i >= 0; --i)
            if (Pred(Store.Elements[i]))
            {
                Store.RemoveSlot(i);
                ++Removed;
            }
        return Removed;
    }
    void Empty() { Store.Clear(); }
    void Reset() { Store.Clear(); }
    void Rehash() { Store.Invalidate(); }
    int32 GetKeys(TArray<K>& OutKeys) const
    {
        OutKeys.Reset();
        for (const auto& P : Store.Elements)
            OutKeys.Add(P.Key);
        return OutKeys.Num();
    }
    void GenerateKeyArray(TArray<K>& OutKeys) const { GetKeys(OutKeys); }
    void GenerateValueArray(TArray<V>& OutValues) const
    {
        OutValues.Reset();
        for (const auto& P : Store.Elements)
            OutValues.Add(P.Value);
    }
    friend bool operator==(const TMap& A, const TMap& B) { return A.Store.Elements == B.Store.Elements; }

    auto begin() { return Store.Elements.begin(); }
    auto end() { return Store.Elements.end(); }
    auto begin() const { return Store.Elements.begin(); }
    auto end() const { return Store.Elements.end(); }

private:
    FStore Store;
};

template <typename T> class TSet
{
    using FStore = SkarnContainers::TOrderedHash<T, T, SkarnContainers::TSelfKey<T>>;

public:
    using ElementType = T;
    TSet() = default;
    TSet(std::initializer_list<T> Init)
    {
        for (const auto& V : Init)
            Add(V);
    }

    int32 Num() const { return Store.Num(); }
    void Add(const T& Value, bool* bIsAlreadyInSet = nullptr)
    {
        const bool bFound = Store.IndexOf(Value) != INDEX_NONE;
        if (bIsAlreadyInSet)
            *bIsAlreadyInSet = bFound;
        if (!bFound)
            Store.AddNew(T(Value));
    }
    bool Contains(const T& Value) const { return Store.IndexOf(Value) != INDEX_NONE; }
    T* Find(const T& Value)
    {
        const int32 Slot = Store.IndexOf(Value);
        return Slot == INDEX_NONE ? nullptr : &Store.Elements[Slot];
    }
    int32 Remove(const T& Value)
    {
        const int32 Slot = Store.IndexOf(Value);
        if (Slot == INDEX_NONE)
            return 0;
        Store.RemoveSlot(Slot);
        return 1;
    }
    template <typename Predicate> int32 RemoveAll(Predicate Pred)
    {
        int32 Removed = 0;
        for (int32 i = Store.Num() - 1; i >= 0; --i)
            if (Pred(Store.Elements[i]))
            {
                Store.RemoveSlot(i);
                ++Removed;
            }
        return Removed;
    }
    void Empty() { Store.Clear(); }
    void Reset() { Store.Clear(); }
    void Rehash() { Store.Invalidate(); }
    TArray<T> Array() const { return Store.Elements; }
    friend bool operator==(const TSet& A, const TSet& B) { return A.Store.Elements == B.Store.Elements; }

    auto begin() { return Store.Elements.begin(); }
    auto end() { return Store.Elements.end(); }
    auto begin() const { return Store.Elements.begin(); }
    auto end() const { return Store.Elements.end(); }

private:
    FStore Store;
};
