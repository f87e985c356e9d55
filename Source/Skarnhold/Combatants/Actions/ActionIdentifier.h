#pragma once
// The name of one action of a combatant: its kind and, for a custom action, its name. Requests to the action
// manager and the steps of a combo tree both name actions this way.
#include "Combat/AttackCreationData.h"
#include "CoreUObject.h"

struct FActionIdentifier
{
    REFLECTED_STRUCT(FActionIdentifier)

    EActionType ActionType = EActionType::AT_AttackFocus;
    // Needed for AT_Custom; for other kinds it may pick one of several slots of that kind.
    FString CustomAction;

    // Action names as designers type them: case does not matter, compared character by character after towlower;
    // an empty name equals only an empty name.
    static bool NamesMatch(const FString& A, const FString& B);
};
