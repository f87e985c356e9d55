/*
 * Puts int32 indices and counts in front of a vector's unsigned ones. Positions and counts
 * supplied by callers pass through checkf, directly or by way of operator[], CheckedCount or
 * IndexFromLast, before they reach the vector. Searches answer INDEX_NONE or null when nothing
 * matches, and the removing and testing methods build on them. Growing can move the elements, so
 * pointers, references and iterators taken earlier must not be used afterwards.
 */
#pragma once
// TArray: a dynamic array with the engine's operation names, over std::vector.
#include "HAL/Platform.h"
#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

template <typename T> class TArray
{
    // std::vector<bool> packs its elements into bits and has no real bool to refer to, so GetData
    // and operator[] could not work.
    static_assert(!std::is_same_v<T, bool>, "TArray<bool> is not supported; use TArray<uint8>");

public:
    using ElementType = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    TArray() = default;
    TArray(std::initializer_list<T> Init) : Items(Init) {}
    TArray(const T* Ptr, int32 Count)
    {
        // Null is accepted when Count is zero. The elements are copied, so the array does not keep
        // Ptr.
        checkf(Count >= 0 && (Ptr || Count == 0), L"TArray from %d elements at %p", Count,
               static_cast<const void*>(Ptr));
        Items.assign(Ptr, Ptr + Count);
    }

    int32 Num() const { return static_cast<int32>(Items.size()); }
    bool IsEmpty() const { return Items.empty(); }
    // This is the allocated capacity, not a limit on growth.
    int32 Max() const { return static_cast<int32>(Items.capacity()); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
    T* GetData() { return Items.data(); }
    const T* GetData() const { return Items.data(); }

    T& operator[](int32 Index)
    {
        checkf(IsValidIndex(Index), L"Array index out of bounds: %d from an array of size %d", Index, Num());
        return Items[Index];
    }
    const T& operator[](int32 Index) const
    {
        checkf(IsValidIndex(Index), L"Array index out of bounds: %d from an array of size %d", Index, Num());
        return Items[Index];
    }
    // Counts backwards from the end: 0 is the last element, 1 the one before it.
    T& Last(int32 IndexFromEnd = 0) { return (*this)[IndexFromLast(IndexFromEnd)]; }
    const T& Last(int32 IndexFromEnd = 0) const { return (*this)[IndexFromLast(IndexFromEnd)]; }
    T& Top() { return Last(); }

    int32 Add(const T& Item)
    {
        Items.push_back(Item);
        return Num() - 1;
    }
    int32 Add(T&& Item)
    {
        Items.push_back(std::move(Item));
        return Num() - 1;
    }
    template <typename... ArgsType> int32 Emplace(ArgsType&&... Args)
    {
        Items.emplace_back(std::forward<ArgsType>(Args)...);
        return Num() - 1;
    }
    int32 AddDefaulted(int32 Count = 1)
    {
        checkf(Count >= 0, L"AddDefaulted of %d elements", Count);
        const int32 Index = Num();
        // resize value-initialises what it adds: numbers and pointers become zero, and class types
        // run their default constructor. The returned index is that of the first new element.
        Items.resize(Items.size() + Count);
        return Index;
    }
    int32 AddZeroed(int32 Count = 1) { return AddDefaulted(Count); }
    // Searches from the front with ==, so the cost grows with the array. A match returns its
    // existing index and adds nothing.
    int32 AddUnique(const T& Item)
    {
        const int32 Index = Find(Item);
        return Index != INDEX_NONE ? Index : Add(Item);
    }
    void Push(const T& Item) { Add(Item); }
    T Pop()
    {
        // The value is moved out before pop_back destroys its slot. On an empty array the check
        // inside Last fires.
        T Result = std::move(Last());
        Items.pop_back();
        return Result;
    }
    int32 Insert(const T& Item, int32 Index)
    {
        // An index equal to Num() is allowed and appends.
        checkf(Index >= 0 && Index <= Num(), L"Insert index %d out of bounds (%d)", Index, Num());
        Items.insert(Items.begin() + Index, Item);
        return Index;
    }
    void Append(const TArray& Other) { Items.insert(Items.end(), Other.Items.begin(), Other.Items.end()); }
    TArray& operator+=(const TArray& Other)
    {
        Append(Other);
        return *this;
    }

    // Keeps the order of the remaining elements. The bounds are compared so that no sum can wrap round.
    void RemoveAt(int32 Index, int32 Count = 1)
    {
        checkf(Count >= 0 && Index >= 0 && Index <= Num() && Count <= Num() - Index,
               L"RemoveAt %d,%d out of bounds (%d)", Index, Count, Num());
        Items.erase(Items.begin() + Index, Items.begin() + Index + Count);
    }
    // Fills the gap with the last element and shifts nothing, so order is lost: removing index 1
    // from a, b, c, d leaves a, d, c.
    void RemoveAtSwap(int32 Index)
    {
        checkf(IsValidIndex(Index), L"RemoveAtSwap %d out of bounds (%d)", Index, Num());
        // The last element is just dropped, which avoids moving it onto itself.
        if (Index != Num() - 1)
            Items[Index] = std::move(Items.back());
        Items.pop_back();
    }
    // Removes every element equal to Item; returns how many.
    int32 Remove(const T& Item)
    {
        const auto OldNum = Items.size();
        Items.erase(std::remove(Items.begin(), Items.end(), Item), Items.end());
        return static_cast<int32>(OldNum - Items.size());
    }
    // Removes the first match alone, keeps the order of the rest and returns 0 or 1.
    int32 RemoveSingle(const T& Item)
    {
        const int32 Index = Find(Item);
        if (Index == INDEX_NONE)
            return 0;
        RemoveAt(Index);
        return 1;
    }
    template <typename Predicate> int32 RemoveAll(Predicate Pred)
    {
        const auto OldNum = Items.size();
        // remove_if moves the kept elements to the front in their order, and erase cuts off the
        // leftover tail.
        Items.erase(std::remove_if(Items.begin(), Items.end(), Pred), Items.end());
        return static_cast<int32>(OldNum - Items.size());
    }
    // With no slack the memory is offered back; otherwise the existing capacity stays and is
    // raised if Slack exceeds it.
    void Empty(int32 Slack = 0)
    {
        Items.clear();
        if (Slack == 0)
            Items.shrink_to_fit();
        else
            Items.reserve(CheckedCount(Slack));
    }
    // Keeps the capacity, so an array that is refilled repeatedly can reuse its memory.
    void Reset() { Items.clear(); }
    void Reserve(int32 Count) { Items.reserve(CheckedCount(Count)); }
    // A smaller count drops elements from the end; a larger one adds value-initialised ones.
    void SetNum(int32 Count) { Items.resize(CheckedCount(Count)); }
    void SetNumZeroed(int32 Count) { Items.resize(CheckedCount(Count)); }
    void Init(const T& Value, int32 Count) { Items.assign(CheckedCount(Count), Value); }

    int32 Find(const T& Item) const
    {
        for (int32 i = 0; i < Num(); ++i)
            if (Items[i] == Item)
                return i;
        return INDEX_NONE;
    }
    bool Find(const T& Item, int32& OutIndex) const
    {
        OutIndex = Find(Item);
        return OutIndex != INDEX_NONE;
    }
    int32 FindLast(const T& Item) const
    {
        // On an empty array i starts at -1 and the loop is skipped.
        for (int32 i = Num() - 1; i >= 0; --i)
            if (Items[i] == Item)
                return i;
        return INDEX_NONE;
    }
    // Lets a caller search by part of an element without building a whole one; T needs an == that
    // takes KeyType.
    template <typename KeyType> int32 IndexOfByKey(const KeyType& Key) const
    {
        for (int32 i = 0; i < Num(); ++i)
            if (Items[i] == Key)
                return i;
        return INDEX_NONE;
    }
    template <typename Predicate> int32 IndexOfByPredicate(Predicate Pred) const
    {
        for (int32 i = 0; i < Num(); ++i)
            if (Pred(Items[i]))
                return i;
        return INDEX_NONE;
    }
    // The result points into the array itself, so it is valid only until the elements move or are
    // removed.
    template <typename Predicate> T* FindByPredicate(Predicate Pred)
    {
        const int32 Index = IndexOfByPredicate(Pred);
        return Index == INDEX_NONE ? nullptr : &Items[Index];
    }
    template <typename Predicate> const T* FindByPredicate(Predicate Pred) const
    {
        const int32 Index = IndexOfByPredicate(Pred);
        return Index == INDEX_NONE ? nullptr : &Items[Index];
    }
    bool Contains(const T& Item) const { return Find(Item) != INDEX_NONE; }
    template <typename Predicate> bool ContainsByPredicate(Predicate Pred) const
    {
        return IndexOfByPredicate(Pred) != INDEX_NONE;
    }
    template <typename Predicate> TArray FilterByPredicate(Predicate Pred) const
    {
        TArray Out;
        for (const T& Item : Items)
            if (Pred(Item))
                Out.Add(Item);
        return Out;
    }

    // Equal elements may change places here; StableSort keeps their order.
    void Sort() { std::sort(Items.begin(), Items.end()); }
    // Pred says whether its first argument belongs before its second, and must return false for
    // equal ones.
    template <typename Predicate> void Sort(Predicate Pred) { std::sort(Items.begin(), Items.end(), Pred); }
    void StableSort() { std::stable_sort(Items.begin(), Items.end()); }
    template <typename Predicate> void StableSort(Predicate Pred)
    {
        std::stable_sort(Items.begin(), Items.end(), Pred);
    }
    void Swap(int32 A, int32 B) { std::swap((*this)[A], (*this)[B]); }

    friend bool operator==(const TArray& A, const TArray& B) { return A.Items == B.Items; }
    friend bool operator!=(const TArray& A, const TArray& B) { return A.Items != B.Items; }

    iterator begin() { return Items.begin(); }
    iterator end() { return Items.end(); }
    const_iterator begin() const { return Items.begin(); }
    const_iterator end() const { return Items.end(); }

    // Changes made through this reference bypass the checks above.
    std::vector<T>& GetStd() { return Items; }
    const std::vector<T>& GetStd() const { return Items; }

private:
    // A negative count would turn into a huge unsigned one.
    static size_t CheckedCount(int32 Count)
    {
        checkf(Count >= 0, L"Negative element count %d", Count);
        return static_cast<size_t>(Count);
    }
    int32 IndexFromLast(int32 IndexFromEnd) const
    {
        // Computed in 64 bits so that an extreme argument can't overflow before the check. With
        // three elements, Last(1) gives 3 - 1 - 1 = 1.
        const int64 Index = int64(Num()) - 1 - IndexFromEnd;
        checkf(Index >= 0 && Index < Num(), L"Last(%d) out of bounds (%d)", IndexFromEnd, Num());
        return static_cast<int32>(Index);
    }
    std::vector<T> Items;
};
