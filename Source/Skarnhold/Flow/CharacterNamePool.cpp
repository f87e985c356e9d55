#include "Flow/CharacterNamePool.h"

#include <bit>

namespace
{
int32 LowBit(int32 I)
{
    return I & -I;
}
} // namespace

void FCharacterNamePool::Add(FCharacterNameToken Token)
{
    Entries.Add(std::move(Token));
    Out.Add(0);
    // The new node counts itself and the nodes below it that its range covers.
    const int32 Node = Entries.Num();
    int32 Count = 1;
    for (int32 Child = Node - 1; Child > Node - LowBit(Node); Child -= LowBit(Child))
        Count += Counts[Child];
    Counts.Add(Count);
    ++Remaining;
}

const FCharacterNameToken& FCharacterNamePool::Take(int32 Index)
{
    checkf(Index >= 0 && Index < Remaining, L"Name %d taken from a list of %d", Index, Remaining);
    // Down the tree from its widest node: the last position whose count of entries still in is at most Index.
    const int32 Size = Entries.Num();
    int32 Position = 0;
    int32 Rest = Index;
    for (int32 Step = static_cast<int32>(std::bit_floor(static_cast<uint32>(Size))); Step > 0; Step >>= 1)
    {
        const int32 Next = Position + Step;
        if (Next <= Size && Counts[Next] <= Rest)
        {
            Position = Next;
            Rest -= Counts[Next];
        }
    }
    // Position is the entry's index from 0.
    const FCharacterNameToken& Token = Entries[Position];
    if (Token.Unique)
    {
        Out[Position] = 1;
        for (int32 Node = Position + 1; Node <= Size; Node += LowBit(Node))
            --Counts[Node];
        --Remaining;
    }
    return Token;
}

void FCharacterNamePool::Refill()
{
    if (Remaining == Entries.Num())
        return;
    for (int32 Node = 1; Node <= Entries.Num(); ++Node)
        Counts[Node] = LowBit(Node);
    for (uint8& Flag : Out)
        Flag = 0;
    Remaining = Entries.Num();
}

int32 FCharacterNamePool::NextIn(int32 Index) const
{
    while (Index < Entries.Num() && Out[Index])
        ++Index;
    return Index;
}

bool operator==(const FCharacterNamePool& A, const FCharacterNamePool& B)
{
    if (A.Num() != B.Num())
        return false;
    for (auto ItA = A.begin(), ItB = B.begin(); ItA != A.end(); ++ItA, ++ItB)
        if (!(*ItA == *ItB))
            return false;
    return true;
}
