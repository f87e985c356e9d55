#pragma once
// Actors and a fixture for the input tests: a probe whose handlers write what they hear into one log, a controller
// and a pawn that count their setup, and a world with the test's own key table.
#include "Components/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the handlers heard, oldest first: "A.Dodge.Pressed", "A.MoveForward=0.5", "A.Tick".
std::vector<std::string>& InputLog();
// The entries that start with Prefix.
std::vector<std::string> InputLogOf(const std::string& Prefix);

// The controller's input stack, top first.
std::vector<UInputComponent*> StackOf(const APlayerController* Controller);

class AInputProbe : public AActor
{
    REFLECTED_CLASS(AInputProbe, AActor)
public:
    AInputProbe();
    void Tick(float DeltaSeconds) override;

    void DodgePressed() { Hear("Dodge.Pressed"); }
    void DodgeReleased() { Hear("Dodge.Released"); }
    void ShieldPressed() { Hear("Shield.Pressed"); }
    void BypassPressed() { Hear("Bypass.Pressed"); }
    void MoveForward(float Value);
    void MoveRight(float Value);

    // Binds the probe's handlers on Input: Dodge pressed and released, Shield, Bypass, and the two axes.
    void BindAll(UInputComponent* Input, bool bConsume = true);

    std::string Label;
    bool bLogTick = false;

private:
    void Hear(const std::string& What);
};

class AInputTestController : public APlayerController
{
    REFLECTED_CLASS(AInputTestController, APlayerController)
public:
    void SetupInputComponent() override;
    int32 SetupCount = 0;
};

class AInputTestPawn : public APawn
{
    REFLECTED_CLASS(AInputTestPawn, APawn)
public:
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
    void DodgePressed() { ++Dodges; }
    void MoveForward(float Value);

    int32 SetupCount = 0;
    int32 Dodges = 0;
    int32 AxisCalls = 0;
    float Forward = 0.f;
};

class InputTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A local player of ControllerId with a controller of Class in the test world.
    ULocalPlayer* AddPlayer(int32 ControllerId, UClass* Class = AInputTestController::StaticClass());
    AInputProbe* SpawnProbe(const std::string& Label);

    FTestWorld World;
    FInputSettings SavedSettings;
};
