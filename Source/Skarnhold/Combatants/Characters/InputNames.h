#pragma once
// The project's input names, in one table with what each means. The player controller binds them, the content maps
// them to keys and buttons, and bots press them; every one of those reads its names from here, so renaming an input
// cannot leave a copy behind that injects into nothing. A test holds the bindings, the mappings and what bots
// inject to this table.
#include "Combat/AttackCreationData.h"
#include "CoreUObject.h"

namespace SkarnInput
{
// The stick's two axes.
inline constexpr const TCHAR* MoveForward = TEXT("MoveForward");
inline constexpr const TCHAR* MoveRight = TEXT("MoveRight");
// The actions.
inline constexpr const TCHAR* AttackFocus = TEXT("AttackFocus");
inline constexpr const TCHAR* AttackSweep = TEXT("AttackSweep");
inline constexpr const TCHAR* CastSpell = TEXT("CastSpell");
inline constexpr const TCHAR* Dodge = TEXT("Dodge");
inline constexpr const TCHAR* Shield = TEXT("Shield");
inline constexpr const TCHAR* GrowWeapon = TEXT("GrowWeapon");
inline constexpr const TCHAR* Pause = TEXT("Pause");
inline constexpr const TCHAR* Bypass = TEXT("Bypass");
// The custom action "GrowWeapon" starts: the slot of this name, whatever its kind.
inline constexpr const TCHAR* GrowWeaponAction = TEXT("GrowWeapon");

enum class EInputKind : uint8
{
    Axis,
    Action,
};

// One input name and what it means.
struct FInputName
{
    const TCHAR* Name = nullptr;
    EInputKind Kind = EInputKind::Action;
    // The slot the action starts: its kind and, for a custom action, the slot's name. AT_MAX for an input that
    // starts none (the axes, "Pause", "Bypass").
    EActionType Action = EActionType::AT_MAX;
    const TCHAR* CustomAction = TEXT("");
    // Its release is heard too (ending a charge, or marking a waiting follow-up as released).
    bool bReleaseBound = false;
};

// Every input name: the axes, then the actions, in the order the player controller binds them.
const TArray<FInputName>& Names();
// The entry of a name; none for a name the game does not use.
const FInputName* Find(FName Name);
// The action input that starts a slot kind (for AT_Custom, "GrowWeapon"); NAME_None for a kind that no input starts.
FName ActionFor(EActionType Type);
} // namespace SkarnInput
