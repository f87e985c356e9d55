/*
 * Turns an attack box design into a script class: the sphere is added as a box is constructed, the
 * other values go into the class defaults. One function returns the open builder for callers to
 * extend, while the other two build at once and take their teams from the same switch.
 */
#include "AttackBoxes.h"

#include "Shapes.h"
#include "Teams.h"

namespace SkarnholdContent
{
FScriptClassBuilder AttackBoxBuilder(const FString& Name, UClass* Parent, const FAttackBoxDesign& Design)
{
    FScriptClassBuilder Builder(Name, Parent);
    // The lambdas capture copies of the radius and teams, since Design may be a temporary that is
    // gone before the builder builds.
    Builder.Construction([Radius = Design.Radius](ABaseAttackBox* Self) { AddSphere(Self, Radius); })
        .Defaults([Targets = Design.Targets](ABaseAttackBox* Defaults) { Defaults->AttackBoxTargetTeams = Targets; })
        .Default(TEXT("DestroyMethod"), Design.DestroyMethod)
        .Default(TEXT("DestroyTimer"), Design.DestroyTimer)
        .Default(TEXT("MaximumHitsPerHurtBox"), Design.MaximumHitsPerHurtBox)
        .Default(TEXT("DamageToHealthJuice"), Design.Damage)
        .Default(TEXT("DamageToBlockJuice"), Design.BlockDamage);
    return Builder;
}

TArray<TSubclassOf<UBaseTeam>> TeamsOf(EAttackTargets Targets)
{
    switch (Targets)
    {
    case EAttackTargets::Monsters:
        return {MonstersTeam()};
    case EAttackTargets::Heroes:
        return {HeroesTeam()};
    case EAttackTargets::Everyone:
        // Leaves the switch for the return of both teams below, which also serves a value outside
        // the enum.
        break;
    }
    return {HeroesTeam(), MonstersTeam()};
}

UClass* MakeAttackBox(const TCHAR* Name, UClass* Parent, float Damage, float BlockDamage, float Radius,
                      EAttackTargets Targets)
{
    return AttackBoxBuilder(
               Name, Parent,
               {.Radius = Radius, .Targets = TeamsOf(Targets), .Damage = Damage, .BlockDamage = BlockDamage})
        .Build();
}

UClass* RetargetedAttackBox(const TCHAR* Name, UClass* Parent, EAttackTargets Targets)
{
    // Only the teams are written; no sphere is added here, so a second one never joins Parent's.
    return FScriptClassBuilder(Name, Parent)
        .Defaults([Teams = TeamsOf(Targets)](ABaseAttackBox* Defaults) { Defaults->AttackBoxTargetTeams = Teams; })
        .Build();
}
} // namespace SkarnholdContent
