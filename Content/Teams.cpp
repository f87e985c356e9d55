/*
 * Both accessors read one shared pair of script classes, so asking for either side builds both.
 */
#include "Teams.h"

#include "Combat/BaseTeam.h"
#include "UObject/ScriptClass.h"

namespace SkarnholdContent
{
namespace
{
struct FTeams
{
    UClass* Heroes = nullptr;
    UClass* Monsters = nullptr;
};

const FTeams& Teams()
{
    // The braces fill the fields in declaration order, so Heroes must stay declared first.
    static const FTeams Made{FScriptClassBuilder(TEXT("BP_TeamHeroes"), UBaseTeam::StaticClass()).Build(),
                             FScriptClassBuilder(TEXT("BP_TeamMonsters"), UBaseTeam::StaticClass()).Build()};
    return Made;
}
} // namespace

UClass* HeroesTeam()
{
    return Teams().Heroes;
}

UClass* MonstersTeam()
{
    return Teams().Monsters;
}
} // namespace SkarnholdContent
