#pragma once
// Random character names drawn from the names file, "Config/CharacterNames" under the game directory.
//
// The file is 8-bit text: one byte a character, bytes of 128 and above read as '?', and a zero byte ends the
// text. Lines end at CR LF, a lone CR or a lone LF, and nothing is trimmed. Empty lines and lines whose first two
// characters are "//" are skipped. Every other line is read for double-quoted tokens, left to right, ignoring
// what lies between them: character, token type, text, then an optional flag that makes the entry unique when it
// is "Unique" in any case. Inside a token a backslash takes the next character as it is. A line adds an entry
// only when its first three tokens are closed; the flag counts even unclosed, up to the end of the line.
//
// The database is program-wide: the first component constructed (the class default object included) loads it.
// Draws take entries from the working database, and unique entries leave it when drawn; a refill puts back the
// copy made at the last load, and a reload reads the file again in place of both.
#include "Components/ActorComponent.h"
#include "Flow/CharacterNamePool.h"

REFLECTED_ENUM(ECharacterName, CN_Thugget, CN_RangedThugget, CN_Porc, CN_FiletMignonitaur, CN_ChicKing, CN_MAX)
REFLECTED_ENUM(ETokenType, TT_FullName, TT_FirstName, TT_LastName, TT_Title, TT_MAX)

class UCharacterNameComponent : public UActorComponent
{
    REFLECTED_CLASS(UCharacterNameComponent, UActorComponent)
public:
    // Character name -> token type -> candidates, both keys matched ignoring case and kept as first written.
    using FNameDatabase = TMap<FString, TMap<FString, FCharacterNamePool>>;

    UCharacterNameComponent();

    // A full name, or a first name with a last name or a title. False when no name could be made; Name then holds
    // the first name when one was drawn (and used up, when unique), else it is left alone.
    static bool GetRandomCharacterName(ECharacterName Character, FString& Name);
    static bool GetRandomCharacterNameToken(ECharacterName Character, ETokenType TokenType, FString& TokenText);
    // Puts back every entry drawn since the last load, when a draw was made since then.
    static void RefillCharacterNameDatabase();
    // Reads the file again; a missing or unreadable file leaves the database as it was.
    static void ReloadCharacterNameDatabaseFromFile();

    // How the file names a character and a token type; "Invalid" for the bounds and any other value.
    static FString CharacterToString(ECharacterName Character);
    static FString TokenTypeToString(ETokenType TokenType);

    // ---- Internals, not reflected; public so that tests and the fuzz target can drive them.
    static FString GetCharacterNameFilePath();
    static void LoadCharacterNameDatabase();
    // Steps of a load after the file has been read: the working database is emptied, the data lines are added in
    // file order, and the result becomes the copy a refill puts back.
    static void LoadCharacterNameDatabaseFromBytes(const TArray<uint8>& Bytes);
    // The file's lines that carry data, by the byte and line rules above.
    static TArray<FString> ReadNameFileLines(const TArray<uint8>& Bytes);
    static void AddNameLine(const FString& Line);
    // True when character, token type and text were found; Flag is empty when the line has no fourth token.
    static bool ParseNameLine(const FString& Line, FString& Character, FString& TokenType, FString& Text,
                              FString& Flag);
    // Skips to Opening at or after StartPosition, then collects characters up to an unescaped Closing. True, with
    // OutPosition at the closing character, when it was found; false when the line ended first (OutToken then
    // holds what was collected, and an escape with nothing after it adds nothing).
    static bool ExtractQuotedToken(const FString& Source, int32 StartPosition, TCHAR Opening, TCHAR Escape,
                                   TCHAR Closing, FString& OutToken, int32& OutPosition);
    static bool DrawToken(const FString& Character, const FString& TokenType, FString& OutText);

    static const FNameDatabase& GetNameDatabase() { return NameDatabase; }
    static const FNameDatabase& GetPristineNameDatabase() { return PristineNameDatabase; }
    static bool IsDatabaseLoaded() { return DatabaseLoaded; }
    static bool IsDatabaseModified() { return DatabaseModified; }
    // Tests only: back to the state at program start, so that tests do not see each other's draws.
    static void ResetCharacterNameDatabaseForTesting();

private:
    static FNameDatabase NameDatabase;
    static FNameDatabase PristineNameDatabase;
    static bool DatabaseLoaded;
    static bool DatabaseModified;
};
