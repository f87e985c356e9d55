#pragma once
// The candidates for one name part of one character, in file order. Drawing a unique entry takes it out of the list,
// and the entries after it move down one index, as they would in an array. The entries themselves never move: a
// count tree over them (a Fenwick tree of the entries still in) finds the Nth remaining entry and takes one out in
// the log of the list's length, so a draw costs the same however many entries have been drawn before it.
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

// One candidate name part.
struct FCharacterNameToken
{
    FString Text;
    // Leaves the working database once drawn.
    bool Unique = false;

    friend bool operator==(const FCharacterNameToken& A, const FCharacterNameToken& B)
    {
        return A.Text.Equals(B.Text, ESearchCase::CaseSensitive) && A.Unique == B.Unique;
    }
};

class FCharacterNamePool
{
public:
    // Appends an entry after every other, in or taken out.
    void Add(FCharacterNameToken Token);
    // The entries still in.
    int32 Num() const { return Remaining; }
    bool IsEmpty() const { return Remaining == 0; }
    // The entry at Index among those still in, 0 first; a unique entry leaves the list. Index must be below Num().
    const FCharacterNameToken& Take(int32 Index);
    // Every entry in again.
    void Refill();

    // Walks the entries still in, in order.
    class FConstIterator
    {
    public:
        const FCharacterNameToken& operator*() const { return Pool->Entries[Index]; }
        const FCharacterNameToken* operator->() const { return &Pool->Entries[Index]; }
        FConstIterator& operator++()
        {
            Index = Pool->NextIn(Index + 1);
            return *this;
        }
        friend bool operator==(const FConstIterator& A, const FConstIterator& B) { return A.Index == B.Index; }
        friend bool operator!=(const FConstIterator& A, const FConstIterator& B) { return A.Index != B.Index; }

    private:
        friend class FCharacterNamePool;
        FConstIterator(const FCharacterNamePool* InPool, int32 InIndex) : Pool(InPool), Index(InIndex) {}
        const FCharacterNamePool* Pool;
        int32 Index;
    };
    FConstIterator begin() const { return FConstIterator(this, NextIn(0)); }
    FConstIterator end() const { return FConstIterator(this, Entries.Num()); }

    // The same entries still in, in the same order, whatever was taken out to get there.
    friend bool operator==(const FCharacterNamePool& A, const FCharacterNamePool& B);
    friend bool operator!=(const FCharacterNamePool& A, const FCharacterNamePool& B) { return !(A == B); }

private:
    // The first entry still in at or after Index; Entries.Num() when none is.
    int32 NextIn(int32 Index) const;

    // Every entry added, in order.
    TArray<FCharacterNameToken> Entries;
    // 1 for an entry taken out.
    TArray<uint8> Out;
    // The count tree, from 1: Counts[i] is how many of the entries i - lowbit(i) + 1 to i (counted from 1) are still
    // in. Counts[0] is unused.
    TArray<int32> Counts = {0};
    int32 Remaining = 0;
};
