#pragma once
// A travel URL: a map and its options, "Map?Option?Key=Value#Portal". Headless there are no hosts or protocols.
//
// A map is a package name or path ("Arena", "/Game/Maps/Arena", "/Game/Maps/Arena.Arena"): letters, digits and
// "_-./"; the map registry knows it by its short name. Options are the '?'-separated parts after the map, each a key
// or "Key=Value"; empty parts are dropped, and a later option replaces an earlier one of the same key (keys ignore
// case). Text with a control character, white space or any other character outside these forms gives an invalid
// URL (Valid is false; the parts read so far stay, for the report).
#include "CoreMinimal.h"

enum ETravelType
{
    // The text is the whole URL.
    TRAVEL_Absolute,
    // The text is read against a base URL: its map, options and portal are kept unless the text gives its own;
    // options of the text are added to the base's, replacing those of the same key.
    TRAVEL_Relative,
};

struct FURL
{
    FString Map;
    TArray<FString> Op;
    FString Portal;
    bool Valid = true;

    FURL() = default;
    // A URL of the map alone.
    explicit FURL(const TCHAR* InMap);
    // Base may be null (then the text stands alone whatever the type).
    FURL(const FURL* Base, const TCHAR* TextURL, ETravelType Type);

    // The registry's name of the map: the part after the last '/', up to the first '.'.
    FName GetMapName() const;
    bool HasOption(const TCHAR* Key) const;
    // The value of "Key=Value", or Default when the option is missing or has no value.
    const TCHAR* GetOption(const TCHAR* Key, const TCHAR* Default) const;
    // Adds "Key" or "Key=Value", replacing an option of the same key.
    void AddOption(const FString& Option);
    // "Map?A?B=1#Portal"
    FString ToString() const;
};
