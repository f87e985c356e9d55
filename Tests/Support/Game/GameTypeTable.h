#pragma once
// The table of the game's expected reflected types (Tests/Data/GameTypes.tsv): kind, name, parent, abstract flag
// and detail (enumerators, signature position or source folder).
#include <string>
#include <vector>

struct FGameTypeRow
{
    std::string Kind, Name, Parent, Abstract, Detail;
};

std::vector<FGameTypeRow> LoadGameTypeTable();
