#pragma once
// Data tables: rows of one reflected struct derived from FTableRowBase, by name (names ignore case), in the order
// they were added.
//
// Rows come from content in C++ (AddRow) or from text, one line per row: the row's name, then the row as the property
// import reads a struct, "(Field=Value,...)", fields not listed keeping the struct's defaults. FindRow<T> gives a row
// as T when the table's struct is T or derived from it; a missing row, no name, no struct or a struct of another kind
// gives null with a warning on the engine's log that carries the caller's context. The collector walks the rows'
// object references, as it walks any reflected struct.
#include "CoreUObject.h"

struct FTableRowBase
{
    REFLECTED_STRUCT(FTableRowBase)
    virtual ~FTableRowBase() = default;
};

class UDataTable : public UObject
{
    REFLECTED_CLASS(UDataTable, UObject)
public:
    UDataTable() = default;
    ~UDataTable() override;

    // Only structs derived from FTableRowBase are taken (true); another struct than the current one empties the table,
    // whose rows are of the old one. A refused struct changes nothing.
    bool SetRowStruct(UScriptStruct* InRowStruct);
    UScriptStruct* GetRowStruct() const { return RowStruct; }

    template <typename T> T* FindRow(FName RowName, const FString& ContextString, bool bWarnIfRowMissing = true) const
    {
        return static_cast<T*>(FindRowOfStruct(T::StaticStruct(), RowName, ContextString, bWarnIfRowMissing));
    }
    // The row's memory, of the table's struct; none when there is no such row.
    void* FindRowUnchecked(FName RowName) const;

    // Adds a copy of RowData under RowName, or replaces the row of that name in its place. RowData must be of the
    // table's struct or derived from it (the table's part is copied); refused (false) otherwise and for no name.
    template <typename T> bool AddRow(FName RowName, const T& RowData)
    {
        return AddRowOfStruct(RowName, T::StaticStruct(), &RowData);
    }
    bool RemoveRow(FName RowName);
    void EmptyTable();
    TArray<FName> GetRowNames() const;

    // Replaces the rows with the text's, one a line (blank lines are skipped). When any line is bad (no name or
    // "None", a name given twice, a row that does not import, or no row struct) nothing changes: the problems are
    // returned, one a bad line ("line 3: ..."), and one warning goes to the engine's log.
    TArray<FString> CreateTableFromText(const FString& Text);

    void AddReferencedObjects(FReferenceCollector& Collector) override;

private:
    void* FindRowOfStruct(const UScriptStruct* Wanted, FName RowName, const FString& ContextString,
                          bool bWarnIfRowMissing) const;
    bool AddRowOfStruct(FName RowName, const UScriptStruct* Struct, const void* RowData);
    void* NewRow() const;
    void FreeRow(void* Row) const;
    void Warn(const FString& Text) const;

    UScriptStruct* RowStruct = nullptr;
    TMap<FName, void*> RowMap;
};
