/*
 * Puts one hash store, TOrderedHash, behind both TMap and TSet, which differ in the element they
 * hold and in the KeyOf policy that reads its key. A lookup goes from GetTypeHash through Home to
 * a bucket, then bucket by bucket to a slot number, and At turns that number into the element.
 * TMap and TSet do this lookup before calling AddNew, which does not look for duplicates itself.
 * Slots, SlotHashes, Buckets, Shift and LiveCount describe one state and have to change together.
 * Pointers, references and iterators to elements must not be kept across an add or a removal.
 */
#pragma once
// TMap and TSet: hashed containers that iterate in insertion order, so runs are deterministic.
#include "Containers/Array.h"
#include "Templates/TypeHash.h"

#include <optional>
#include <utility>
#include <vector>

template <typename K, typename V> struct TPair
{
    // Not const, so code that reaches a stored pair can change its key. The map then needs Rehash
    // before the next lookup, because its index was built from the old key's hash.
    K Key;
    V Value;
    friend bool operator==(const TPair& A, const TPair& B) { return A.Key == B.Key && A.Value == B.Value; }
};

namespace SkarnContainers
{
// Insertion-ordered slots with an open-addressing index (linear probing) from key hash to slot.
// Removing empties its slot and takes its index entry out at once (backward shift, so the index has no dead
// entries); the empty slots are squeezed out, keeping order, once they pass a quarter of all slots. So add, find
// and remove cost the same at any size, and iteration skips at most a quarter of the slots.
// A slot's number is stable until a squeeze: reflection walks slots 0..GetMaxIndex() and skips empty ones.
template <typename ElementT, typename KeyT, typename KeyOf> class TOrderedHash
{
public:
    TOrderedHash() = default;
    TOrderedHash(const TOrderedHash&) = default;
    TOrderedHash& operator=(const TOrderedHash&) = default;
    // Moving the vectors does not reset Other's Shift and LiveCount. ForgetAll does, as a
    // LiveCount above zero with no buckets would send the next IndexOf into an empty index.
    TOrderedHash(TOrderedHash&& Other) noexcept
        : Slots(std::move(Other.Slots)), SlotHashes(std::move(Other.SlotHashes)), Buckets(std::move(Other.Buckets)),
          Shift(Other.Shift), LiveCount(Other.LiveCount)
    {
        Other.ForgetAll();
    }
    TOrderedHash& operator=(TOrderedHash&& Other) noexcept
    {
        // Without this test a self-move would end in ForgetAll and lose the contents.
        if (this != &Other)
        {
            Slots = std::move(Other.Slots);
            SlotHashes = std::move(Other.SlotHashes);
            Buckets = std::move(Other.Buckets);
            Shift = Other.Shift;
            LiveCount = Other.LiveCount;
            Other.ForgetAll();
        }
        return *this;
    }

    int32 Num() const { return LiveCount; }
    // One past the last slot, empty slots included, so it can be larger than Num.
    int32 GetMaxIndex() const { return static_cast<int32>(Slots.size()); }
    // The range tests come first, so INDEX_NONE and other numbers out of range give false without
    // touching Slots.
    bool IsValidIndex(int32 Slot) const { return Slot >= 0 && Slot < GetMaxIndex() && Slots[Slot].has_value(); }
    ElementT& At(int32 Slot)
    {
        checkf(IsValidIndex(Slot), L"Hashed container slot %d is not in use (%d slots)", Slot, GetMaxIndex());
        return *Slots[Slot];
    }
    const ElementT& At(int32 Slot) const
    {
        checkf(IsValidIndex(Slot), L"Hashed container slot %d is not in use (%d slots)", Slot, GetMaxIndex());
        return *Slots[Slot];
    }

    // Probes from the key's home bucket until it meets the key or an empty bucket. At most half of
    // the buckets are used, so an empty one is always there to end the loop. Keys that compare
    // equal must have equal hashes, or the key is missed.
    int32 IndexOf(const KeyT& Key) const
    {
        // An empty container may have no buckets at all; Mask would then wrap to 0xFFFFFFFF and
        // the first read would be out of bounds.
        if (LiveCount == 0)
            return INDEX_NONE;
        const uint32 Hash = GetTypeHash(Key);
        const uint32 Mask = static_cast<uint32>(Buckets.size()) - 1;
        for (uint32 B = Home(Hash);; B = (B + 1) & Mask)
        {
            const int32 Slot = Buckets[B];
            if (Slot < 0)
                return INDEX_NONE;
            // The stored hash is compared first, so most other keys met on the way are passed over
            // without a key comparison.
            if (SlotHashes[Slot] == Hash && KeyOf::Get(*Slots[Slot]) == Key)
                return Slot;
        }
    }
    // The caller has made sure the key is not present.
    int32 AddNew(ElementT&& Element)
    {
        // Grows the index before the new slot exists; done afterwards, the rebuild would index the
        // slot and InsertIntoIndex would enter it a second time. With 4 elements in 8 buckets, a
        // fifth gives 10 > 8 and the index goes to 16. With no buckets yet, 2 > 0 makes the first
        // 8.
        if ((static_cast<SIZE_T>(LiveCount) + 1) * 2 > Buckets.size())
            RebuildIndex(static_cast<SIZE_T>(LiveCount) + 1);
        // New elements go at the end even when there are empty slots before it, as filling one
        // would break insertion order.
        const int32 Slot = GetMaxIndex();
        Slots.emplace_back(std::move(Element));
        // Reads the key from the stored element, because Element has been moved from by now.
        SlotHashes.push_back(GetTypeHash(KeyOf::Get(*Slots.back())));
        ++LiveCount;
        InsertIntoIndex(Slot);
        return Slot;
    }
    void RemoveSlot(int32 Slot)
    {
        checkf(IsValidIndex(Slot), L"Hashed container slot %d is not in use (%d slots)", Slot, GetMaxIndex());
        RemoveFromIndex(Slot);
        Slots[Slot].reset();
        --LiveCount;
        const SIZE_T Holes = Slots.size() - static_cast<SIZE_T>(LiveCount);
        // With 8 slots, the first two removals leave them in place (4 and 8 are not above 8) and
        // the third squeezes (12 > 8). Removing the last element always gets here, so the storage
        // is freed then.
        if (Holes * 4 > Slots.size())
            Squeeze();
    }
    // One order-keeping pass; returns how many were removed.
    template <typename Predicate> int32 RemoveIf(Predicate Pred)
    {
        int32 Removed = 0;
        for (auto& Slot : Slots)
            if (Slot.has_value() && Pred(*Slot))
            {
                Slot.reset();
                ++Removed;
            }
        if (Removed > 0)
        {
            LiveCount -= Removed;
            Squeeze();
        }
        return Removed;
    }
    // After keys were changed in place (the collector nulls references): hashes and index are made again.
    void Invalidate()
    {
        for (SIZE_T i = 0; i < Slots.size(); ++i)
            if (Slots[i].has_value())
                SlotHashes[i] = GetTypeHash(KeyOf::Get(*Slots[i]));
        RebuildIndex(static_cast<SIZE_T>(LiveCount));
    }
    void Clear()
    {
        // Swapping with a temporary releases the memory, which clear() would keep as capacity.
        std::vector<std::optional<ElementT>>().swap(Slots);
        std::vector<uint32>().swap(SlotHashes);
        std::vector<int32>().swap(Buckets);
        Shift = 32;
        LiveCount = 0;
    }
    // Compares position by position, so the same elements inserted in another order are not equal.
    // Empty slots are skipped on both sides and do not matter.
    bool SameElements(const TOrderedHash& Other) const
    {
        if (LiveCount != Other.LiveCount)
            return false;
        auto A = begin();
        // Testing B alone is enough: the counts are equal, so A cannot run out first.
        for (auto B = Other.begin(); B != Other.end(); ++A, ++B)
            if (!(*A == *B))
                return false;
        return true;
    }

    // Visits the elements in use, in insertion order.
    template <typename ValueT, typename SlotIt> class TIterator
    {
    public:
        // Skips at once, so begin() lands on the first element in use, or equals end() when there
        // is none. End is kept to stop the skipping at the last slot.
        TIterator(SlotIt InIt, SlotIt InEnd) : It(InIt), End(InEnd) { SkipEmpty(); }
        ValueT& operator*() const { return **It; }
        ValueT* operator->() const { return &**It; }
        TIterator& operator++()
        {
            ++It;
            SkipEmpty();
            return *this;
        }
        friend bool operator==(const TIterator& A, const TIterator& B) { return A.It == B.It; }
        friend bool operator!=(const TIterator& A, const TIterator& B) { return A.It != B.It; }

    private:
        void SkipEmpty()
        {
            while (It != End && !It->has_value())
                ++It;
        }
        SlotIt It;
        SlotIt End;
    };
    using iterator = TIterator<ElementT, typename std::vector<std::optional<ElementT>>::iterator>;
    using const_iterator = TIterator<const ElementT, typename std::vector<std::optional<ElementT>>::const_iterator>;
    iterator begin() { return iterator(Slots.begin(), Slots.end()); }
    iterator end() { return iterator(Slots.end(), Slots.end()); }
    const_iterator begin() const { return const_iterator(Slots.begin(), Slots.end()); }
    const_iterator end() const { return const_iterator(Slots.end(), Slots.end()); }

private:
    // Fibonacci hashing spreads keys whose hashes differ only in high bits (pointers, strided numbers).
    uint32 Home(uint32 Hash) const { return Shift >= 32 ? 0u : static_cast<uint32>((Hash * 2654435769u) >> Shift); }

    // Takes the first free bucket from the home onwards. It compares no keys and relies on the
    // caller for a free bucket and for the slot not being indexed already.
    void InsertIntoIndex(int32 Slot)
    {
        const uint32 Mask = static_cast<uint32>(Buckets.size()) - 1;
        uint32 B = Home(SlotHashes[Slot]);
        while (Buckets[B] >= 0)
            B = (B + 1) & Mask;
        Buckets[B] = Slot;
    }
    // The slot must be in the index, since the first loop stops only on finding its number. The
    // search goes by the stored hash and not by the key.
    void RemoveFromIndex(int32 Slot)
    {
        const uint32 Mask = static_cast<uint32>(Buckets.size()) - 1;
        uint32 Hole = Home(SlotHashes[Slot]);
        while (Buckets[Hole] != Slot)
            Hole = (Hole + 1) & Mask;
        // Backward shift: pull later entries of the probe run into the hole when their home allows it.
        for (uint32 B = (Hole + 1) & Mask; Buckets[B] >= 0; B = (B + 1) & Mask)
        {
            const uint32 EntryHome = Home(SlotHashes[Buckets[B]]);
            // An entry may move back only if the hole is not before its home, or lookups starting
            // at that home would miss it. Say buckets 2, 3 and 4 hold entries with homes 2, 2 and
            // 4, and the first is removed: the second moves to 2 (1 >= 1), the third stays (0 >= 1
            // fails), and bucket 3 ends up empty. The mask keeps the distances right when a run
            // wraps past the last bucket.
            if (((B - EntryHome) & Mask) >= ((B - Hole) & Mask))
            {
                Buckets[Hole] = Buckets[B];
                Hole = B;
            }
        }
        Buckets[Hole] = -1;
    }
    // Room for at least Wanted entries at a load of at most one half.
    void RebuildIndex(SIZE_T Wanted)
    {
        // The size stays a power of two, which the probe mask and Shift both depend on. Wanted 5
        // needs 10 buckets, so it gets 16, with Bits 4 and Shift 28. Starting from 8 each time
        // lets the index shrink as well.
        SIZE_T Size = 8;
        uint32 Bits = 3;
        while (Size < Wanted * 2)
        {
            Size *= 2;
            ++Bits;
        }
        Buckets.assign(Size, -1);
        Shift = 32 - Bits;
        for (SIZE_T i = 0; i < Slots.size(); ++i)
            if (Slots[i].has_value())
                InsertIntoIndex(static_cast<int32>(i));
    }
    // Drops the empty slots, keeping order, and makes the index again for the new slot numbers.
    void Squeeze()
    {
        if (LiveCount == 0)
        {
            Clear();
            return;
        }
        SIZE_T Out = 0;
        for (SIZE_T i = 0; i < Slots.size(); ++i)
            if (Slots[i].has_value())
            {
                // Out never passes i, so a move cannot overwrite an element still to be read.
                // Slots a, empty, b, c become a, b, c, and the resize cuts off the tail.
                if (Out != i)
                {
                    Slots[Out].emplace(std::move(*Slots[i]));
                    Slots[i].reset();
                    // The hash travels with its element, so RebuildIndex need not hash the keys
                    // again.
                    SlotHashes[Out] = SlotHashes[i];
                }
                ++Out;
            }
        Slots.resize(Out);
        SlotHashes.resize(Out);
        RebuildIndex(static_cast<SIZE_T>(LiveCount));
    }
    void ForgetAll()
    {
        Slots.clear();
        SlotHashes.clear();
        Buckets.clear();
        Shift = 32;
        LiveCount = 0;
    }

    // Runs parallel to SlotHashes: entry i of both belongs to slot i, so they grow and shrink
    // together.
    std::vector<std::optional<ElementT>> Slots;
    std::vector<uint32> SlotHashes; // the key hash of each slot, kept for empty slots until the next squeeze
    std::vector<int32> Buckets;     // slot numbers; -1 is an empty bucket
    uint32 Shift = 32;              // 32 - log2(bucket count)
    int32 LiveCount = 0;
};

// The KeyOf policy for maps: the store hashes and compares the key alone, and the value plays no
// part in lookups.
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
    using iterator = typename FStore::iterator;
    using const_iterator = typename FStore::const_iterator;

    TMap() = default;
    TMap(std::initializer_list<TPair<K, V>> Init)
    {
        // When a key is repeated, the last value wins but the pair keeps the place of the first.
        for (const auto& P : Init)
            Add(P.Key, P.Value);
    }

    int32 Num() const { return Store.Num(); }
    // A key already present keeps its slot, its place in the order and its stored key; just the
    // value is replaced. The returned reference holds until the next add or removal.
    V& Add(const K& Key, const V& Value)
    {
        const int32 Slot = Store.IndexOf(Key);
        if (Slot != INDEX_NONE)
        {
            Store.At(Slot).Value = Value;
            return Store.At(Slot).Value;
        }
        // The pair is copied before the store grows, so Key and Value may refer to elements of
        // this map.
        return Store.At(Store.AddNew(TPair<K, V>{Key, Value})).Value;
    }
    V& Add(const K& Key) { return Add(Key, V()); }
    V& Emplace(const K& Key, const V& Value) { return Add(Key, Value); }
    V* Find(const K& Key)
    {
        const int32 Slot = Store.IndexOf(Key);
        return Slot == INDEX_NONE ? nullptr : &Store.At(Slot).Value;
    }
    const V* Find(const K& Key) const
    {
        const int32 Slot = Store.IndexOf(Key);
        return Slot == INDEX_NONE ? nullptr : &Store.At(Slot).Value;
    }
    // Returns a copy, and a default V for a missing key, so a stored default cannot be told from
    // an absent key.
    V FindRef(const K& Key) const
    {
        const V* Found = Find(Key);
        return Found ? *Found : V();
    }
    V& FindOrAdd(const K& Key)
    {
        const int32 Slot = Store.IndexOf(Key);
        if (Slot != INDEX_NONE)
            return Store.At(Slot).Value;
        return Store.At(Store.AddNew(TPair<K, V>{Key, V()})).Value;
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
    // Does not add a missing key as std::map does; the key has to be there already. FindOrAdd is
    // the call that inserts.
    V& operator[](const K& Key) { return FindChecked(Key); }
    const V& operator[](const K& Key) const { return FindChecked(Key); }
    // Walks the pairs, since values are not indexed, and returns the first match in insertion
    // order.
    const K* FindKey(const V& Value) const
    {
        for (const auto& P : Store)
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
    template <typename Predicate> int32 RemoveAll(Predicate Pred) { return Store.RemoveIf(Pred); }
    void Empty() { Store.Clear(); }
    // Frees the storage just as Empty does; no capacity is kept for refilling.
    void Reset() { Store.Clear(); }
    void Rehash() { Store.Invalidate(); }
    int32 GetKeys(TArray<K>& OutKeys) const
    {
        OutKeys.Reset();
        for (const auto& P : Store)
            OutKeys.Add(P.Key);
        return OutKeys.Num();
    }
    void GenerateKeyArray(TArray<K>& OutKeys) const { GetKeys(OutKeys); }
    void GenerateValueArray(TArray<V>& OutValues) const
    {
        OutValues.Reset();
        for (const auto& P : Store)
            OutValues.Add(P.Value);
    }
    friend bool operator==(const TMap& A, const TMap& B) { return A.Store.SameElements(B.Store); }

    // Slot access for reflection's walks: slots 0..GetMaxIndex()-1, of which those that IsValidIndex are in use,
    // in insertion order. Slot numbers hold until the next removal.
    int32 GetMaxIndex() const { return Store.GetMaxIndex(); }
    bool IsValidIndex(int32 Slot) const { return Store.IsValidIndex(Slot); }
    TPair<K, V>& GetPairAt(int32 Slot) { return Store.At(Slot); }
    const TPair<K, V>& GetPairAt(int32 Slot) const { return Store.At(Slot); }

    iterator begin() { return Store.begin(); }
    iterator end() { return Store.end(); }
    const_iterator begin() const { return Store.begin(); }
    const_iterator end() const { return Store.end(); }

private:
    FStore Store;
};

template <typename T> class TSet
{
    using FStore = SkarnContainers::TOrderedHash<T, T, SkarnContainers::TSelfKey<T>>;

public:
    using ElementType = T;
    using iterator = typename FStore::iterator;
    using const_iterator = typename FStore::const_iterator;

    TSet() = default;
    TSet(std::initializer_list<T> Init)
    {
        for (const auto& V : Init)
            Add(V);
    }

    int32 Num() const { return Store.Num(); }
    // An equal element already in the set is left as it is, not replaced. The flag, when given, is
    // written in both cases.
    void Add(const T& Value, bool* bIsAlreadyInSet = nullptr)
    {
        const bool bFound = Store.IndexOf(Value) != INDEX_NONE;
        if (bIsAlreadyInSet)
            *bIsAlreadyInSet = bFound;
        if (!bFound)
            Store.AddNew(T(Value));
    }
    bool Contains(const T& Value) const { return Store.IndexOf(Value) != INDEX_NONE; }
    // The result can be written through, but a change that affects the hash or equality needs
    // Rehash afterwards.
    T* Find(const T& Value)
    {
        const int32 Slot = Store.IndexOf(Value);
        return Slot == INDEX_NONE ? nullptr : &Store.At(Slot);
    }
    int32 Remove(const T& Value)
    {
        const int32 Slot = Store.IndexOf(Value);
        if (Slot == INDEX_NONE)
            return 0;
        Store.RemoveSlot(Slot);
        return 1;
    }
    template <typename Predicate> int32 RemoveAll(Predicate Pred) { return Store.RemoveIf(Pred); }
    void Empty() { Store.Clear(); }
    void Reset() { Store.Clear(); }
    void Rehash() { Store.Invalidate(); }
    TArray<T> Array() const
    {
        TArray<T> Out;
        // Num counts the elements in use, so no room is reserved for empty slots.
        Out.Reserve(Store.Num());
        for (const T& V : Store)
            Out.Add(V);
        return Out;
    }
    friend bool operator==(const TSet& A, const TSet& B) { return A.Store.SameElements(B.Store); }

    // Slot access for reflection's walks, as TMap's.
    int32 GetMaxIndex() const { return Store.GetMaxIndex(); }
    bool IsValidIndex(int32 Slot) const { return Store.IsValidIndex(Slot); }
    T& GetElementAt(int32 Slot) { return Store.At(Slot); }
    const T& GetElementAt(int32 Slot) const { return Store.At(Slot); }

    iterator begin() { return Store.begin(); }
    iterator end() { return Store.end(); }
    const_iterator begin() const { return Store.begin(); }
    const_iterator end() const { return Store.end(); }

private:
    FStore Store;
};
