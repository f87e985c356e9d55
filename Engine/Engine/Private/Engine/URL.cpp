/*
 * Parses travel text such as map?key=value?flag#portal into a map, options and a portal, and joins
 * them again. A relative URL starts from the parts of a base and replaces what the text names.
 * Forbidden characters clear Valid but do not stop the parsing, so callers check Valid before they
 * use the result.
 */
#include "Engine/URL.h"

namespace
{
bool IsMapChar(TCHAR C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' || C == '-' ||
           C == '/' || C == '.';
}

// Option and portal text: printable, no white space, none of the URL's own separators or quotes.
bool IsOptionChar(TCHAR C)
{
    return C > ' ' && C < 127 && C != '?' && C != '#' && C != '"';
}

FString KeyOf(const FString& Option)
{
    // "a=1" gives "a" and the bare flag "b" gives "b". "=1" gives an empty key, which the
    // constructor refuses.
    FString Key;
    return Option.Split(TEXT("="), &Key, nullptr) ? Key : Option;
}

bool AllOf(const FString& Text, bool (*Allowed)(TCHAR))
{
    for (int32 i = 0; i < Text.Len(); ++i)
        if (!Allowed(Text[i]))
            return false;
    return true;
}
} // namespace

FURL::FURL(const TCHAR* InMap) : Map(InMap)
{
    Valid = AllOf(Map, &IsMapChar);
}

FURL::FURL(const FURL* Base, const TCHAR* TextURL, ETravelType Type)
{
    if (Base && Type == TRAVEL_Relative)
    {
        Map = Base->Map;
        Op = Base->Op;
        Portal = Base->Portal;
    }
    FString Text(TextURL ? TextURL : TEXT(""));
    // The portal, then the options, then the map.
    FString Before, After;
    // Cutting the portal off first means a "?" behind the "#" is checked as portal text and makes
    // the URL invalid, instead of starting an option.
    if (Text.Split(TEXT("#"), &Before, &After))
    {
        if (!AllOf(After, &IsOptionChar))
            Valid = false;
        Portal = After;
        Text = Before;
    }
    const int32 FirstOption = Text.Find(TEXT("?"));
    const FString MapText = FirstOption == INDEX_NONE ? Text : Text.Left(FirstOption);
    // Empty map text keeps the base's map: "?b=2" relative to "Town?a=1" gives "Town?a=1?b=2".
    if (!AllOf(MapText, &IsMapChar))
        Valid = false;
    else if (!MapText.IsEmpty())
        Map = MapText;
    if (FirstOption != INDEX_NONE)
    {
        TArray<FString> Options;
        Text.Mid(FirstOption + 1).ParseIntoArray(Options, TEXT("?"), true);
        for (const FString& Option : Options)
        {
            if (!AllOf(Option, &IsOptionChar) || KeyOf(Option).IsEmpty())
                Valid = false;
            else
                AddOption(Option);
        }
    }
}

FName FURL::GetMapName() const
{
    // "/Game/Maps/Town.Town" becomes "Town.Town" at the last slash, then "Town" at the first dot.
    FString Name = Map;
    const int32 Slash = Name.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
    if (Slash != INDEX_NONE)
        Name = Name.Mid(Slash + 1);
    const int32 Dot = Name.Find(TEXT("."));
    if (Dot != INDEX_NONE)
        Name = Name.Left(Dot);
    return FName(*Name);
}

bool FURL::HasOption(const TCHAR* Key) const
{
    const FString Wanted(Key);
    return Op.ContainsByPredicate([&](const FString& Option) { return KeyOf(Option) == Wanted; });
}

const TCHAR* FURL::GetOption(const TCHAR* Key, const TCHAR* Default) const
{
    const FString Wanted(Key);
    for (const FString& Option : Op)
    {
        // A bare flag has no value, so it yields Default; HasOption finds it. The returned pointer
        // reaches into the stored option and lasts only while that string is unchanged.
        const int32 Equals = Option.Find(TEXT("="));
        if (Equals != INDEX_NONE && Option.Left(Equals) == Wanted)
            return *Option + Equals + 1;
    }
    return Default;
}

void FURL::AddOption(const FString& Option)
{
    const FString Key = KeyOf(Option);
    // A known key is replaced in place, so keys stay unique and keep their order.
    const int32 Existing = Op.IndexOfByPredicate([&](const FString& Each) { return KeyOf(Each) == Key; });
    if (Existing != INDEX_NONE)
        Op[Existing] = Option;
    else
        Op.Add(Option);
}

FString FURL::ToString() const
{
    FString Out = Map;
    for (const FString& Option : Op)
        Out += TEXT("?") + Option;
    if (!Portal.IsEmpty())
        Out += TEXT("#") + Portal;
    return Out;
}
