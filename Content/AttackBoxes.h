#pragma once
// Attack boxes: a sphere that hits the hurt boxes of its target teams for its damage and goes when its time is up,
// and the fighters' kind built on it.
#include "Combat/BaseAttackBox.h"
#include "UObject/ScriptClass.h"

namespace SkarnholdContent
{
// What an attack box is beyond its class: by default a fighter's, which hits each of its targets once and lasts a
// quarter of a second.
struct FAttackBoxDesign
{
    // The sphere at its root.
    float Radius = 70.f;
    // The teams whose hurt boxes it hits; none, nobody's.
    TArray<TSubclassOf<UBaseTeam>> Targets = {};
    // Taken from a hurt box's health, or from its block when it blocks.
    float Damage = 0.f;
    float BlockDamage = 0.f;
    EAttackBoxDestroyType DestroyMethod = EAttackBoxDestroyType::Timer;
    float DestroyTimer = 0.25f;
    // How often it may hit one hurt box; 0, without limit.
    int32 MaximumHitsPerHurtBox = 1;
};
// An attack box of Parent (ABaseAttackBox or a subclass) as Design says. Callers add to the builder and build.
FScriptClassBuilder AttackBoxBuilder(const FString& Name, UClass* Parent, const FAttackBoxDesign& Design);

// Whom a fighter's attack box hits: the arena's fighters hit anyone on the other side, the heroes and their foes only
// each other.
enum class EAttackTargets : uint8
{
    Everyone,
    Monsters,
    Heroes,
};
TArray<TSubclassOf<UBaseTeam>> TeamsOf(EAttackTargets Targets);

// A fighter's attack box (70 sphere by default, each target hit once, a quarter of a second).
UClass* MakeAttackBox(const TCHAR* Name, UClass* Parent, float Damage, float BlockDamage, float Radius = 70.f,
                      EAttackTargets Targets = EAttackTargets::Everyone);
// A subclass of an attack box that hits only the given targets.
UClass* RetargetedAttackBox(const TCHAR* Name, UClass* Parent, EAttackTargets Targets);
} // namespace SkarnholdContent
