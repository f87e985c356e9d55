/*
 * Keeps a table of named rows whose type is chosen at run time through RowStruct. Each row is a
 * separately allocated block that the table owns; RowStruct constructs, copies and destroys it, so
 * rows and struct must always match. Lookups check the requested struct before handing out a raw
 * pointer. CreateTableFromText replaces the contents as a whole or not at all, and
 * AddReferencedObjects shows the collector the references inside rows.
 */
#include "Engine/DataTable.h"

#include "Engine/Engine.h"

#include <new>

void FTableRowBase::Reflect(FStructBuilder& Struct)
{
    (void)Struct;
}

void UDataTable::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UDataTable::~UDataTable()
{
    EmptyTable();
}

// ---- Row memory: each row is a value of RowStruct in storage of its own.

void* UDataTable::NewRow() const
{
    // The alignment passed here must be the one FreeRow passes to the matching aligned delete.
    void* Row = ::operator new(RowStruct->GetStructureSize(), std::align_val_t(RowStruct->GetMinAlignment()));
    RowStruct->InitializeStruct(Row);
    return Row;
}

void UDataTable::FreeRow(void* Row) const
{
    // The destructor runs before the memory goes, so that strings, arrays and other members of the
    // row release what they own.
    RowStruct->DestroyStruct(Row);
    ::operator delete(Row, std::align_val_t(RowStruct->GetMinAlignment()));
}

void UDataTable::EmptyTable()
{
    // The map holds bare pointers, so emptying it alone would leak the rows.
    for (auto& Pair : RowMap)
        FreeRow(Pair.Value);
    RowMap.Empty();
}

bool UDataTable::SetRowStruct(UScriptStruct* InRowStruct)
{
    if (!InRowStruct || !InRowStruct->IsChildOf(FTableRowBase::StaticStruct()))
        return false;
    // Old rows must be destroyed by the struct that made them, hence the table is emptied before
    // RowStruct changes. Setting the same struct again keeps the rows.
    if (InRowStruct != RowStruct)
    {
        EmptyTable();
        RowStruct = InRowStruct;
    }
    return true;
}

void UDataTable::Warn(const FString& Text) const
{
    // Key -1 keeps one warning from replacing another. Without an engine the text is dropped.
    if (GEngine)
        GEngine->AddOnScreenDebugMessage(-1, 10.f, FColor::Yellow, Text);
}

// ---- Rows

void* UDataTable::FindRowUnchecked(FName RowName) const
{
    void* const* Found = RowMap.Find(RowName);
    return Found ? *Found : nullptr;
}

void* UDataTable::FindRowOfStruct(const UScriptStruct* Wanted, FName RowName, const FString& ContextString,
                                  bool bWarnIfRowMissing) const
{
    if (!RowStruct)
    {
        Warn(FString::Printf(TEXT("FindRow (%s): data table '%s' has no row struct"), *ContextString, *GetName()));
        return nullptr;
    }
    // Wanted may be the row struct itself or one of its parents, since a row can be read as its
    // base.
    if (!RowStruct->IsChildOf(Wanted))
    {
        Warn(FString::Printf(TEXT("FindRow (%s): rows of '%s' asked for, but data table '%s' holds '%s'"),
                             *ContextString, *Wanted->GetName(), *GetName(), *RowStruct->GetName()));
        return nullptr;
    }
    if (RowName.IsNone())
    {
        Warn(FString::Printf(TEXT("FindRow (%s): no row name given for data table '%s'"), *ContextString, *GetName()));
        return nullptr;
    }
    void* Row = FindRowUnchecked(RowName);
    if (!Row && bWarnIfRowMissing)
        Warn(FString::Printf(TEXT("FindRow (%s): row '%s' not found in data table '%s'"), *ContextString,
                             *RowName.ToString(), *GetName()));
    return Row;
}

bool UDataTable::AddRowOfStruct(FName RowName, const UScriptStruct* Struct, const void* RowData)
{
    // The test runs the other way from FindRowOfStruct: the incoming struct may derive from the
    // table's, because it then contains every field the row needs.
    if (RowName.IsNone() || !RowStruct || !Struct || !Struct->IsChildOf(RowStruct))
        return false;
    // The table's struct copies its own part of a derived row.
    if (void* Existing = FindRowUnchecked(RowName))
    {
        // Copying into the existing block keeps pointers that earlier lookups returned valid.
        RowStruct->CopyScriptStruct(Existing, RowData);
        return true;
    }
    void* Row = NewRow();
    RowStruct->CopyScriptStruct(Row, RowData);
    RowMap.Add(RowName, Row);
    return true;
}

bool UDataTable::RemoveRow(FName RowName)
{
    void* Row = FindRowUnchecked(RowName);
    if (!Row)
        return false;
    // The entry leaves the map before its memory is freed, so the map never holds a dangling row.
    RowMap.Remove(RowName);
    FreeRow(Row);
    return true;
}

TArray<FName> UDataTable::GetRowNames() const
{
    TArray<FName> Names;
    for (const auto& Pair : RowMap)
        Names.Add(Pair.Key);
    return Names;
}

// ---- Text

TArray<FString> UDataTable::CreateTableFromText(const FString& Text)
{
    TArray<FString> Problems;
    if (!RowStruct)
    {
        Problems.Add(TEXT("the table has no row struct"));
        Warn(FString::Printf(TEXT("Data table '%s': no row struct to read rows into; the table is unchanged"),
                             *GetName()));
        return Problems;
    }
    // Every row is read into storage of its own first; the table takes them only when all lines were good.
    TMap<FName, void*> Rows;
    TArray<FString> Lines;
    // Empty lines are kept so that Index + 1 stays the true line number in the reported problems.
    Text.ParseIntoArray(Lines, TEXT("\n"), false);
    for (int32 Index = 0; Index < Lines.Num(); ++Index)
    {
        const FString Line = Lines[Index].TrimStartAndEnd();
        if (Line.IsEmpty())
            continue;
        auto Problem = [&](const FString& What)
        { Problems.Add(FString::Printf(TEXT("line %d: %s"), Index + 1, *What)); };
        int32 NameEnd = 0;
        // The name ends at a bracket or blank: 'Sword (Damage=5)' gives the name 'Sword' and the
        // row text '(Damage=5)'.
        while (NameEnd < Line.Len() && Line[NameEnd] != '(' && Line[NameEnd] != ' ' && Line[NameEnd] != '\t')
            ++NameEnd;
        const FName RowName(*Line.Left(NameEnd));
        if (RowName.IsNone())
        {
            Problem(TEXT("no row name"));
            continue;
        }
        // Only names within this text clash; rows already in the table are about to be replaced
        // anyway.
        if (Rows.Contains(RowName))
        {
            Problem(FString::Printf(TEXT("row '%s' given again"), *RowName.ToString()));
            continue;
        }
        const FString RowText = Line.Mid(NameEnd).TrimStartAndEnd();
        void* Row = NewRow();
        SkarnReflection::FTextReader Reader(*RowText, *RowText + RowText.Len());
        // Text left over after a readable struct also makes the line bad. The failed row is not in
        // Rows yet, so it has to be freed here.
        if (!SkarnReflection::ImportStruct(Reader, RowStruct, Row, this) || !Reader.AtEnd())
        {
            Problem(FString::Printf(TEXT("row '%s' is not a %s: %s"), *RowName.ToString(), *RowStruct->GetName(),
                                    *RowText));
            FreeRow(Row);
            continue;
        }
        Rows.Add(RowName, Row);
    }
    if (Problems.Num() > 0)
    {
        // One bad line discards the good ones too; Rows still owns them at this point.
        for (auto& Pair : Rows)
            FreeRow(Pair.Value);
        Warn(FString::Printf(TEXT("Data table '%s': %d bad lines (first %s); the table is unchanged"), *GetName(),
                             Problems.Num(), *Problems[0]));
        return Problems;
    }
    // The old rows are freed first, then ownership of the new ones moves over with the map. Text
    // with no rows and no problems therefore leaves an empty table.
    EmptyTable();
    RowMap = std::move(Rows);
    return Problems;
}

void UDataTable::AddReferencedObjects(FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(Collector);
    // Rows live outside object memory, so the collector cannot find the objects they refer to
    // unless each row is visited here.
    if (RowStruct)
        for (auto& Pair : RowMap)
            RowStruct->VisitReferences(Pair.Value, Collector);
}
