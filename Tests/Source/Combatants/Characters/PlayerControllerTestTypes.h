#pragma once
// Players for the player-controller tests: a game of local players under APrimaryPlayerController (FTestGame),
// script classes of a player character with a hurt box and its actions, enemies to hit, checkpoints with a root,
// a camera, and a fighter of another class whose action manager writes down every event it is raised with.
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Combatants/Resurrection/CheckPoint.h"
#include "GameFramework/Character.h"
#include "Support/Game/TestGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// "AT_Block pressed 'Name'".
std::string DescribeRequest(EActionType Type, bool bPressed, const FString& Name);

// The entries of an engine array, for the matchers.
template <typename T> std::vector<T> ToVector(const TArray<T>& Array)
{
    return std::vector<T>(Array.begin(), Array.end());
}

// An action manager that writes every event it is raised with ("Start AT_Block pressed ''", "Forward 0.5",
// "Side 0") before doing what the game's does.
class URecordingActionManager : public UActionManager
{
    REFLECTED_CLASS(URecordingActionManager, UActionManager)
public:
    bool ActionMoveForward_Implementation(float axis) override;
    bool ActionMoveSide_Implementation(float axis) override;
    bool ActionStart_Implementation(EActionType type, bool pressed, const FString& actionName) override;
    std::vector<std::string> Heard;
    // The entries that start with Prefix.
    std::vector<std::string> HeardOf(const std::string& Prefix) const;
};

// A pawn that is no player character: its action manager records.
class AInputTestFighter : public ACharacter
{
    REFLECTED_CLASS(AInputTestFighter, ACharacter)
public:
    AInputTestFighter();
    URecordingActionManager* ActionManager = nullptr;
};

// Binds every action of the project on a pawn's own input component, below the controller's in the stack, so a
// test sees what the controller's bindings let through.
class AInputEchoFighter : public AInputTestFighter
{
    REFLECTED_CLASS(AInputEchoFighter, AInputTestFighter)
public:
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
    void HeardAttackFocus() { Echoes.push_back("AttackFocus"); }
    void HeardBypass() { Echoes.push_back("Bypass"); }
    void HeardShield() { Echoes.push_back("Shield"); }
    std::vector<std::string> Echoes;
};

// Hears the requests a player character's action manager is offered.
class UActionRequestRecorder : public UObject
{
    REFLECTED_CLASS(UActionRequestRecorder, UObject)
public:
    void OnAttempt(UActionManager* ActionManager, const FAttackCreationDataGroup& OldAction,
                   const FActionIdentifier& NewActionID, bool Pressed);
    void Watch(UActionManager* Manager);
    // "<owner>: AT_Block pressed ''", oldest first.
    std::vector<std::string> Heard;
};

class PlayerControllerFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game of these players under APrimaryPlayerController; Build places the map before play begins.
    void StartGame(std::vector<int32> ControllerIds, std::function<void(UWorld*)> Build = {});
    APrimaryPlayerController* Controller(int32 Index) const;
    UWorld* World() const { return Game ? Game->Get() : nullptr; }

    // A player character (or any pawn class) at Location, possessed by player Index's controller.
    ABasicPlayer* SpawnPlayerFor(int32 Index, const FVector& Location, float Yaw = 0.f);
    template <typename T> T* SpawnPawnFor(int32 Index, UClass* Class, const FVector& Location, float Yaw = 0.f)
    {
        T* Pawn = World()->SpawnActor<T>(Class, Location, FRotator(0.f, Yaw, 0.f));
        if (Pawn && Controller(Index))
            Controller(Index)->Possess(Pawn);
        return Pawn;
    }
    ABasicEnemy* SpawnEnemy(const FVector& Location, float Yaw = 180.f);
    // In InWorld, or the game's world; a map's Build passes the world it is building.
    ACheckPoint* SpawnCheckPoint(int32 Number, const FVector& Location, UWorld* InWorld = nullptr);
    AActor* SpawnCamera(float Yaw);

    std::unique_ptr<FTestGame> Game;
    UClass* Heroes = nullptr;
    UClass* Monsters = nullptr;
    // 100 health on the heroes' team.
    UClass* HeroHurtBox = nullptr;
    // 60 health on the monsters' team.
    UClass* MonsterHurtBox = nullptr;
    // Hits monsters for 10.
    UClass* Sweep = nullptr;
    // A sweep, a focus attack, a spell, a dash, a block and a custom "GrowWeapon" slot of the block type, played by
    // the anim driver; walks at 300.
    UClass* PlayerClass = nullptr;
    UClass* EnemyClass = nullptr;
    UClass* CheckPointClass = nullptr;
    UClass* CameraClass = nullptr;
};
