#pragma once
// TStableArray: an array with TArray's operation names whose elements each live in their own cell, so an element
// never moves while it is in the array, whatever is inserted or removed around it. Walks take a pin of the cells
// present when they begin: the pinned elements stay alive and in place even if the array changes under the walk.
// Copies are deep, as TArray's are.
#include "CoreMinimal.h"
#include "UObject/PropertyTypes.h"

#include <initializer_list>
#include <memory>
#include <vector>

template <typename T> class TStableArray
{
    using FCell = std::shared_ptr<T>;

    template <typename ValueT, typename BaseIt> class TIterator
    {
    public:
        explicit TIterator(BaseIt InIt) : It(InIt) {}
        ValueT& operator*() const { return **It; }
        ValueT* operator->() const { return It->get(); }
        TIterator& operator++()
        {
            ++It;
            return *this;
        }
        friend bool operator==(const TIterator& A, const TIterator& B) { return A.It == B.It; }
        friend bool operator!=(const TIterator& A, const TIterator& B) { return A.It != B.It; }

    private:
        BaseIt It;
    };

public:
    using ElementType = T;
    using iterator = TIterator<T, typename std::vector<FCell>::iterator>;
    using const_iterator = TIterator<const T, typename std::vector<FCell>::const_iterator>;
    // The elements a walk visits, kept alive for as long as the pin is held.
    using FPin = std::vector<FCell>;

    TStableArray() = default;
    TStableArray(std::initializer_list<T> Init)
    {
        for (const T& Item : Init)
            Add(Item);
    }
    TStableArray(const TStableArray& Other) { CopyCells(Other); }
    TStableArray(TStableArray&&) noexcept = default;
    TStableArray& operator=(const TStableArray& Other)
    {
        if (this != &Other)
        {
            TStableArray Copy(Other);
            Cells.swap(Copy.Cells);
        }
        return *this;
    }
    TStableArray& operator=(TStableArray&&) noexcept = default;

    int32 Num() const { return static_cast<int32>(Cells.size()); }
    bool IsEmpty() const { return Cells.empty(); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }

    T& operator[](int32 Index)
    {
        checkf(IsValidIndex(Index), L"Array index out of bounds: %d from an array of size %d", Index, Num());
        return *Cells[Index];
    }
    const T& operator[](int32 Index) const
    {
        checkf(IsValidIndex(Index), L"Array index out of bounds: %d from an array of size %d", Index, Num());
        return *Cells[Index];
    }
    T& Last(int32 IndexFromEnd = 0) { return (*this)[Num() - 1 - IndexFromEnd]; }
    const T& Last(int32 IndexFromEnd = 0) const { return (*this)[Num() - 1 - IndexFromEnd]; }

    // The new cell is made before the array changes, so adding one of the array's own elements is safe.
    int32 Add(const T& Item) { return AddCell(std::make_shared<T>(Item)); }
    int32 Add(T&& Item) { return AddCell(std::make_shared<T>(std::move(Item))); }
    template <typename... ArgsType> int32 Emplace(ArgsType&&... Args)
    {
        return AddCell(std::make_shared<T>(std::forward<ArgsType>(Args)...));
    }
    int32 AddDefaulted(int32 Count = 1)
    {
        const int32 Index = Num();
        for (int32 i = 0; i < Count; ++i)
            AddCell(std::make_shared<T>());
        return Index;
    }
    int32 Insert(const T& Item, int32 Index) { return InsertCell(std::make_shared<T>(Item), Index); }
    int32 Insert(T&& Item, int32 Index) { return InsertCell(std::make_shared<T>(std::move(Item)), Index); }

    // Keeps the order of the remaining elements.
    void RemoveAt(int32 Index, int32 Count = 1)
    {
        checkf(Count >= 0 && Index >= 0 && Index <= Num() && Count <= Num() - Index,
               L"RemoveAt %d,%d out of bounds (%d)", Index, Count, Num());
        Cells.erase(Cells.begin() + Index, Cells.begin() + Index + Count);
    }
    // One pass that keeps the order of the remaining elements; returns how many were removed.
    template <typename Predicate> int32 RemoveAll(Predicate Pred)
    {
        const auto OldNum = Cells.size();
        std::erase_if(Cells, [&Pred](const FCell& Cell) { return Pred(static_cast<const T&>(*Cell)); });
        return static_cast<int32>(OldNum - Cells.size());
    }
    void Empty(int32 Slack = 0)
    {
        Cells.clear();
        if (Slack == 0)
            Cells.shrink_to_fit();
        else
            Cells.reserve(Slack);
    }
    void Reset() { Cells.clear(); }
    void Reserve(int32 Count) { Cells.reserve(Count); }

    FPin Pin() const { return Cells; }

    iterator begin() { return iterator(Cells.begin()); }
    iterator end() { return iterator(Cells.end()); }
    const_iterator begin() const { return const_iterator(Cells.begin()); }
    const_iterator end() const { return const_iterator(Cells.end()); }

private:
    void CopyCells(const TStableArray& Other)
    {
        Cells.reserve(Other.Cells.size());
        for (const FCell& Cell : Other.Cells)
            Cells.push_back(std::make_shared<T>(*Cell));
    }
    int32 AddCell(FCell&& Cell)
    {
        Cells.push_back(std::move(Cell));
        return Num() - 1;
    }
    int32 InsertCell(FCell&& Cell, int32 Index)
    {
        checkf(Index >= 0 && Index <= Num(), L"Insert index %d out of bounds (%d)", Index, Num());
        Cells.insert(Cells.begin() + Index, std::move(Cell));
        return Index;
    }

    std::vector<FCell> Cells;
};

// Reflection sees a TStableArray member as an array of its elements.
namespace SkarnReflection
{
template <typename T> struct TArrayContainer<TStableArray<T>> : TArrayContainerByMembers<TStableArray<T>, T>
{
};
} // namespace SkarnReflection
