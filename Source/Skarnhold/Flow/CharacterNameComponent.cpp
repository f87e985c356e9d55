/*
 * Parses quoted name entries from bytes into a two-level table and draws random names from it. A
 * load goes from bytes to lines to tokens to pools, then copies the finished table so that a
 * refill can undo draws. The enum-based getters turn their arguments into the strings that serve
 * as table keys, so a file entry is reached only when its first two tokens match those strings.
 * All state is static: a draw made by one caller changes what the next caller can get.
 */
#include "Flow/CharacterNameComponent.h"

#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

UCharacterNameComponent::FNameDatabase UCharacterNameComponent::NameDatabase;
// Written only by a load and by the test reset, never by a draw, so it can restore the working
// table any number of times.
UCharacterNameComponent::FNameDatabase UCharacterNameComponent::PristineNameDatabase;
// A failed reload does not clear this: the entries of the earlier load stay in use.
bool UCharacterNameComponent::DatabaseLoaded = false;
bool UCharacterNameComponent::DatabaseModified = false;

namespace
{
// These four are both the results of TokenTypeToString and the keys GetRandomCharacterName draws
// with. Changing one cuts off the file lines that use the old wording.
const TCHAR* const FullName = TEXT("Full Name");
const TCHAR* const FirstName = TEXT("First Name");
const TCHAR* const LastName = TEXT("Last Name");
const TCHAR* const Title = TEXT("Title");
} // namespace

void UCharacterNameComponent::Reflect(FClassBuilder& Class)
{
    Class
        .Function(&UCharacterNameComponent::GetRandomCharacterName, TEXT("GetRandomCharacterName"),
                  {TEXT("Character"), TEXT("Name")})
        .Function(&UCharacterNameComponent::GetRandomCharacterNameToken, TEXT("GetRandomCharacterNameToken"),
                  {TEXT("Character"), TEXT("TokenType"), TEXT("TokenText")})
        .Function(&UCharacterNameComponent::RefillCharacterNameDatabase, TEXT("RefillCharacterNameDatabase"))
        .Function(&UCharacterNameComponent::ReloadCharacterNameDatabaseFromFile,
                  TEXT("ReloadCharacterNameDatabaseFromFile"));
}

UCharacterNameComponent::UCharacterNameComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
    // Every construction tries until one finds the file.
    if (!DatabaseLoaded)
        LoadCharacterNameDatabase();
}

// The result is the outer key of the table. A value without a case gives "Invalid", which finds no
// pool unless the file itself uses that word as a character.
FString UCharacterNameComponent::CharacterToString(ECharacterName Character)
{
    switch (Character)
    {
    case ECharacterName::CN_Thugget:
        return TEXT("Thugget");
    case ECharacterName::CN_RangedThugget:
        return TEXT("Ranged Thugget");
    case ECharacterName::CN_Porc:
        return TEXT("Porc");
    case ECharacterName::CN_FiletMignonitaur:
        return TEXT("Filet Mignonitaur");
    case ECharacterName::CN_ChicKing:
        return TEXT("ChicKing");
    default:
        return TEXT("Invalid");
    }
}

FString UCharacterNameComponent::TokenTypeToString(ETokenType TokenType)
{
    switch (TokenType)
    {
    case ETokenType::TT_FullName:
        return FullName;
    case ETokenType::TT_FirstName:
        return FirstName;
    case ETokenType::TT_LastName:
        return LastName;
    case ETokenType::TT_Title:
        return Title;
    default:
        return TEXT("Invalid");
    }
}

// ---- The file

FString UCharacterNameComponent::GetCharacterNameFilePath()
{
    return FPaths::GameDir() + TEXT("Config/CharacterNames");
}

void UCharacterNameComponent::LoadCharacterNameDatabase()
{
    TArray<uint8> Bytes;
    // The return comes before anything is emptied or flagged, which is what lets a failed reload
    // keep the old entries.
    if (!FFileHelper::LoadFileToArray(Bytes, *GetCharacterNameFilePath()))
        return;
    LoadCharacterNameDatabaseFromBytes(Bytes);
}

void UCharacterNameComponent::LoadCharacterNameDatabaseFromBytes(const TArray<uint8>& Bytes)
{
    // Emptied first, so that a reload neither doubles every entry nor brings back drawn unique ones.
    NameDatabase.Empty();
    for (const FString& Line : ReadNameFileLines(Bytes))
        AddNameLine(Line);
    // The copy is taken before any draw can reach the new entries, so it holds each unique one.
    PristineNameDatabase = NameDatabase;
    DatabaseLoaded = true;
    DatabaseModified = false;
}

TArray<FString> UCharacterNameComponent::ReadNameFileLines(const TArray<uint8>& Bytes)
{
    TArray<FString> Lines;
    FString Line;
    auto EndLine = [&]()
    {
        // The test looks at the very first characters. A line such as " // note", with a leading
        // space, is kept here and is dropped later by ParseNameLine for lack of quoted tokens.
        if (!Line.IsEmpty() && !Line.StartsWith(TEXT("//"), ESearchCase::CaseSensitive))
            Lines.Add(Line);
        Line.Empty();
    };
    for (int32 i = 0; i < Bytes.Num(); ++i)
    {
        const uint8 Byte = Bytes[i];
        if (Byte == 0)
            break;
        if (Byte == '\r' || Byte == '\n')
        {
            // CR LF is consumed as one line end. Without the skip the LF would end a second, empty
            // line, which EndLine would drop anyway.
            if (Byte == '\r' && i + 1 < Bytes.Num() && Bytes[i + 1] == '\n')
                ++i;
            EndLine();
            continue;
        }
        Line += Byte >= 128 ? TEXT('?') : static_cast<TCHAR>(Byte);
    }
    // Keeps a last line that has no line end, and the text collected before a zero byte.
    EndLine();
    return Lines;
}

// The character and token type are not checked against the enums; an unknown one gets its own
// pool. A repeated line adds a second entry, which doubles the chance of that text.
void UCharacterNameComponent::AddNameLine(const FString& Line)
{
    FString Character, TokenType, Text, Flag;
    if (!ParseNameLine(Line, Character, TokenType, Text, Flag))
        return;
    const bool bUnique = Flag.Equals(TEXT("Unique"), ESearchCase::IgnoreCase);
    NameDatabase.FindOrAdd(Character).FindOrAdd(TokenType).Add(FCharacterNameToken{Text, bUnique});
}

bool UCharacterNameComponent::ParseNameLine(const FString& Line, FString& Character, FString& TokenType, FString& Text,
                                            FString& Flag)
{
    // Cleared up front because a return from the loop below never reaches the flag's own
    // extraction.
    Flag.Empty();
    FString* const Required[] = {&Character, &TokenType, &Text};
    int32 Position = 0;
    for (FString* Token : Required)
    {
        int32 Closing = INDEX_NONE;
        if (!ExtractQuotedToken(Line, Position, TEXT('"'), TEXT('\\'), TEXT('"'), *Token, Closing))
            return false;
        // Steps past the closing quote; otherwise it would be read as the opening quote of the
        // next token.
        Position = Closing + 1;
    }
    // The flag counts even without its closing quote.
    int32 Closing = INDEX_NONE;
    ExtractQuotedToken(Line, Position, TEXT('"'), TEXT('\\'), TEXT('"'), Flag, Closing);
    return true;
}

bool UCharacterNameComponent::ExtractQuotedToken(const FString& Source, int32 StartPosition, TCHAR Opening,
                                                 TCHAR Escape, TCHAR Closing, FString& OutToken, int32& OutPosition)
{
    OutToken.Empty();
    const int32 Len = Source.Len();
    // Until a closing character is found the position is the end of the source, so a further call
    // from there finds nothing.
    OutPosition = Len;
    int32 i = StartPosition < 0 ? 0 : StartPosition;
    while (i < Len && Source[i] != Opening)
        ++i;
    // The first ++i steps over the opening character. When none was found, i goes from Len to Len
    // + 1 and the loop is skipped. Example: for the source "a\"b" with its outer quotes, read from
    // 0, the token is a"b and OutPosition is 5.
    for (++i; i < Len; ++i)
    {
        const TCHAR C = Source[i];
        if (C == Escape)
        {
            // An escape at the end of the line has nothing to take: the token stays open.
            if (i + 1 >= Len)
                return false;
            OutToken += Source[++i];
        }
        else if (C == Closing)
        {
            OutPosition = i;
            return true;
        }
        else
            OutToken += C;
    }
    return false;
}

// ---- Draws

bool UCharacterNameComponent::DrawToken(const FString& Character, const FString& TokenType, FString& OutText)
{
    if (!DatabaseLoaded)
        return false;
    // Find is used rather than FindOrAdd, so asking for an unknown character or type adds no empty
    // pool to the table.
    TMap<FString, FCharacterNamePool>* Types = NameDatabase.Find(Character);
    FCharacterNamePool* Tokens = Types ? Types->Find(TokenType) : nullptr;
    // Also guards the remainder below, which would divide by zero on an empty pool. OutText is
    // untouched on this path. With 3 entries left and a random value of 7, the index drawn is 7 %
    // 3 = 1.
    if (!Tokens || Tokens->IsEmpty())
        return false;
    // A unique entry leaves the list and the later ones move down, at the same cost wherever it was.
    OutText = Tokens->Take(FMath::Rand() % Tokens->Num()).Text;
    // Set for entries that are not unique too. The next refill then makes a copy that may change
    // nothing.
    DatabaseModified = true;
    return true;
}

bool UCharacterNameComponent::GetRandomCharacterNameToken(ECharacterName Character, ETokenType TokenType,
                                                          FString& TokenText)
{
    return DrawToken(CharacterToString(Character), TokenTypeToString(TokenType), TokenText);
}

bool UCharacterNameComponent::GetRandomCharacterName(ECharacterName Character, FString& Name)
{
    const FString Who = CharacterToString(Character);
    // An even random value tries a full name first, an odd one a first name. The other kind is
    // tried only when the first has no entries left.
    const bool bFullNameFirst = FMath::Rand() % 2 == 0;
    const TCHAR* const FirstTry = bFullNameFirst ? FullName : FirstName;
    const TCHAR* const SecondTry = bFullNameFirst ? FirstName : FullName;
    FString Part;
    bool bFullName = false;
    if (DrawToken(Who, FirstTry, Part))
        bFullName = bFullNameFirst;
    else if (DrawToken(Who, SecondTry, Part))
        bFullName = !bFullNameFirst;
    else
        return false;
    // Stored before the second part is sought, so the caller gets the first name even when the
    // result is false.
    Name = Part;
    if (bFullName)
        return true;

    // A first name wants a last name or a title. When neither is left, the first name stays drawn.
    const bool bLastNameFirst = FMath::Rand() % 2 == 0;
    FString Second;
    // The second draw runs only when the first fails, so at most one last name or title is used up
    // per name.
    if (DrawToken(Who, bLastNameFirst ? LastName : Title, Second) ||
        DrawToken(Who, bLastNameFirst ? Title : LastName, Second))
    {
        Name = Part + TEXT(" ") + Second;
        return true;
    }
    return false;
}

void UCharacterNameComponent::RefillCharacterNameDatabase()
{
    // Copying the whole table is skipped when no draw has been made since the last load or refill.
    if (DatabaseModified)
        NameDatabase = PristineNameDatabase;
    DatabaseModified = false;
}

void UCharacterNameComponent::ReloadCharacterNameDatabaseFromFile()
{
    LoadCharacterNameDatabase();
}

void UCharacterNameComponent::ResetCharacterNameDatabaseForTesting()
{
    NameDatabase.Empty();
    PristineNameDatabase.Empty();
    // With this false, draws fail until a load succeeds, and the next component constructed tries
    // one.
    DatabaseLoaded = false;
    DatabaseModified = false;
}
