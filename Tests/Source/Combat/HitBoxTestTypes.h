#pragma once
// A small arena for the hit-box tests: a world, two teams, script classes of hurt and attack boxes with a
// sphere each, and combatants to carry them.
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEffectResponseFunctor.h"
#include "Combat/VariableDamageMethodAttackBox.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Everything the boxes broadcast, in order.
class UHitBoxSpy : public UObject
{
    REFLECTED_CLASS(UHitBoxSpy, UObject)
public:
    std::vector<std::string> Log;
    void OnHitSomething(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox);
    void OnKilledSomething(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox);
    void OnDeath(ABaseHurtBox* HurtBox);
    void OnResurrect(ABaseHurtBox* HurtBox);
    void OnTakeAttack(ABaseAttackBox* AttackBox);
    void OnInitialized();
    void Watch(ABaseHurtBox* Box);
};

// A combatant: an actor with a scene root, so hurt boxes can attach to it.
class AHitBoxTestCombatant : public AActor
{
    REFLECTED_CLASS(AHitBoxTestCombatant, AActor)
public:
    AHitBoxTestCombatant();
};

class HitBoxFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A hurt box of team A (or B) at Location, without a combatant.
    ABaseHurtBox* SpawnHurtBox(const FVector& Location, UClass* Class = nullptr);
    // An initialised attack box targeting team B, by default DoNotAutoCleanUp, placed at Location.
    ABaseAttackBox* SpawnAttackBox(const FVector& Location, ABaseHurtBox* Attacker, UClass* Class = nullptr,
                                   bool bInitialize = true);
    void Step(int32 Frames = 1, float Delta = 1.f / 60.f);

    UWorld* World = nullptr;
    UHitBoxSpy* Spy = nullptr;
    UClass* TeamA = nullptr;
    UClass* TeamB = nullptr;
    UClass* TeamBChild = nullptr;
    UClass* HurtBoxA = nullptr;       // team A, 100 health
    UClass* HurtBoxB = nullptr;       // team B, 100 health
    UClass* AttackBoxClass = nullptr; // targets team B, 10 damage
    UClass* VariableAttackBoxClass = nullptr;
};
