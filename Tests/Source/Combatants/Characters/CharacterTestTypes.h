#pragma once
// Players and enemies for the character tests: script classes of the game's characters as their assets would make
// them, on the ground plane, with hurt boxes of the two test teams.
#include "Source/Combatants/Actions/ActionManagerTestTypes.h"

#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Items/Collector.h"

#include <string>
#include <vector>

class CharacterFixture : public ActionManagerFixture
{
protected:
    void SetUp() override;

    ABasicPlayer* SpawnPlayer(const FVector& Location = FVector(0, 0, 88), float Yaw = 0.f, UClass* Class = nullptr);
    ABasicEnemy* SpawnEnemy(const FVector& Location = FVector(150, 0, 88), float Yaw = 180.f, UClass* Class = nullptr);
    // Tells Player's hurt box that it killed Victim, as a finished attack would.
    static void ReportKill(ABasicPlayer* Player, ABaseHurtBox* Victim);

    // Team A hurt box, a collector and a walking speed of 300 (in MaxWalkSpeedCrouched); its events are recorded.
    UClass* PlayerClass = nullptr;
    // The same without a collector.
    UClass* PlayerWithoutCollector = nullptr;
    // Team B hurt box with 10 health, walking speed 200.
    UClass* EnemyClass = nullptr;
    UClass* FrailHurtBoxB = nullptr;
    // What the player script class's overrides heard, in order.
    static std::vector<std::string> Heard;
};
