#pragma once
// TRecordLog: what the headless engine records of one output (sound calls, messages, drawings...), oldest first.
// A long run records without end, so a log keeps at most its capacity of the newest entries: once full, the oldest
// quarter goes at once (dropping one at a time would move the whole log for every entry) and is counted. Readers
// that want everything drain the log each frame; the others read what is left.
#include "Containers/Array.h"

template <typename T> class TRecordLog
{
public:
    using const_iterator = typename TArray<T>::const_iterator;
    static constexpr int32 DefaultCapacity = 4096;

    explicit TRecordLog(int32 InCapacity = DefaultCapacity) { SetCapacity(InCapacity); }

    void Add(T Entry)
    {
        if (Entries.Num() >= Capacity)
            DropOldest(Capacity > 4 ? Capacity / 4 : 1);
        Entries.Add(std::move(Entry));
    }

    // The entries kept, oldest first.
    const TArray<T>& GetEntries() const { return Entries; }
    operator const TArray<T>&() const { return Entries; }
    int32 Num() const { return Entries.Num(); }
    bool IsEmpty() const { return Entries.IsEmpty(); }
    const T& operator[](int32 Index) const { return Entries[Index]; }
    const T& Last(int32 IndexFromEnd = 0) const { return Entries.Last(IndexFromEnd); }
    const_iterator begin() const { return Entries.begin(); }
    const_iterator end() const { return Entries.end(); }

    // Entries dropped to stay within the capacity since the log was last emptied or drained.
    int64 GetDroppedCount() const { return Dropped; }
    int32 GetCapacity() const { return Capacity; }
    // At least one; a smaller capacity drops the oldest entries now.
    void SetCapacity(int32 InCapacity)
    {
        Capacity = InCapacity > 0 ? InCapacity : 1;
        if (Entries.Num() > Capacity)
            DropOldest(Entries.Num() - Capacity);
    }

    // Forgets every entry and the dropped count.
    void Empty()
    {
        Entries.Empty();
        Dropped = 0;
    }
    // Hands the entries to the reader and starts again, dropped count included.
    TArray<T> Drain()
    {
        TArray<T> Out = std::move(Entries);
        Entries = TArray<T>();
        Dropped = 0;
        return Out;
    }

private:
    void DropOldest(int32 Count)
    {
        Entries.RemoveAt(0, Count);
        Dropped += Count;
    }

    TArray<T> Entries;
    int64 Dropped = 0;
    int32 Capacity = DefaultCapacity;
};
