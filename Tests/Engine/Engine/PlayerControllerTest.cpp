// Player controllers and local players: which controller is first, iteration in spawn order, which controllers are
// local and primary, view targets, possession and the control rotation, a pawn going away, instigators, ignored move
// input, and the camera component.
#include "GameFramework/PlayerController.h"
#include "Camera/CameraComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/Character.h"
#include "GameFramework/Pawn.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

// Each test builds its own FTestWorld, spawns controllers, pawns or plain actors into it and
// checks what the getters answer after each step. Inside a test the steps build on each other:
// links made by SetPlayer and Possess, counted ignore requests and summed input carry over into
// the later expectations, so moving a line changes what follows. ASSERT_NE ends a test where a
// null pointer would be used next, while EXPECT lets it go on.
TEST(PlayerControllerTest, FirstControllerIsTheFirstLocalPlayersElseTheFirstSpawnedElseNone)
{
    FTestWorld World;
    EXPECT_EQ(World->GetFirstPlayerController(), nullptr);
    APlayerController* A = World.Spawn<APlayerController>();
    APlayerController* B = World.Spawn<APlayerController>();
    World.Spawn<AController>(); // not a player controller
    EXPECT_EQ(World->GetFirstPlayerController(), A);

    // The first local player's controller wins over spawn order.
    ULocalPlayer* P0 = World->CreateLocalPlayer(0);
    ASSERT_NE(P0, nullptr);
    EXPECT_EQ(World->GetFirstPlayerController(), A) << "a local player without a controller falls back";
    // SetPlayer links both sides at once. B was spawned second, so from here it can come first
    // only through the player, not through spawn order.
    B->SetPlayer(P0);
    EXPECT_EQ(P0->PlayerController, B);
    EXPECT_EQ(B->GetLocalPlayer(), P0);
    EXPECT_EQ(World->GetFirstPlayerController(), B);

    // A taken or negative controller id makes no player.
    EXPECT_EQ(World->CreateLocalPlayer(0), nullptr);
    EXPECT_EQ(World->CreateLocalPlayer(-1), nullptr);
    ULocalPlayer* P1 = World->CreateLocalPlayer(1);
    ASSERT_NE(P1, nullptr);
    EXPECT_EQ(P1->GetControllerId(), 1);

    // Handing the player to another controller unlinks the previous one.
    A->SetPlayer(P0);
    EXPECT_EQ(B->GetLocalPlayer(), nullptr);
    EXPECT_EQ(World->GetFirstPlayerController(), A);

    // A destroyed controller is neither first nor listed, and lets its player go.
    A->Destroy();
    EXPECT_EQ(P0->PlayerController, nullptr);
    // P0 has just lost its controller and P1 never had one, so the answer comes from spawn order
    // again. A is passed over although it has not been collected yet.
    EXPECT_EQ(World->GetFirstPlayerController(), B);
    B->Destroy();
    EXPECT_EQ(World->GetFirstPlayerController(), nullptr);
    World.Tick();
    World.CollectGarbage();
    EXPECT_EQ(World->GetFirstPlayerController(), nullptr);
    // The two are P0 and P1: the refused requests for ids 0 and -1 left no entry behind.
    EXPECT_EQ(World->GetLocalPlayers().Num(), 2) << "local players outlive their controllers";
}

TEST(PlayerControllerTest, ControllersIterateInSpawnOrder)
{
    FTestWorld World;
    APlayerController* A = World.Spawn<APlayerController>();
    World.Spawn<APawn>();
    APlayerController* B = World.Spawn<APlayerController>();
    APlayerController* C = World.Spawn<APlayerController>();
    EXPECT_EQ(World->GetPlayerControllers(), (TArray<APlayerController*>{A, B, C}));
    // The list must be right straight after Destroy, before a tick or a collection has run.
    B->Destroy();
    EXPECT_EQ(World->GetPlayerControllers(), (TArray<APlayerController*>{A, C}));
    World.Tick();
    World.CollectGarbage();
    APlayerController* D = World.Spawn<APlayerController>();
    // D goes to the end and does not take the place B left, so the order stays that of spawning.
    EXPECT_EQ(World->GetPlayerControllers(), (TArray<APlayerController*>{A, C, D}));
}

TEST(PlayerControllerTest, AControllerIsLocalWithAPlayerAndPrimaryWithTheFirstOne)
{
    FTestWorld World;
    UGameInstance* Instance = World->GetGameInstance();
    FString Error;
    ULocalPlayer* P2 = Instance->CreateLocalPlayer(2, Error, true);
    ULocalPlayer* P0 = Instance->CreateLocalPlayer(0, Error, true);
    ASSERT_NE(P2, nullptr);
    ASSERT_NE(P0, nullptr);
    APlayerController* Bare = World.Spawn<APlayerController>();
    struct FCase
    {
        const char* Name;
        APlayerController* Controller;
        bool bLocal;
        bool bPrimary;
    };
    // The first player is the first made, whatever its id.
    const FCase Cases[] = {{"first player's", P2->PlayerController, true, true},
                           {"second player's", P0->PlayerController, true, false},
                           {"without a player", Bare, false, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ASSERT_NE(Case.Controller, nullptr);
        EXPECT_EQ(Case.Controller->IsLocalController(), Case.bLocal);
        EXPECT_EQ(Case.Controller->IsPrimaryPlayer(), Case.bPrimary);
    }
    // Once the first player leaves, the next one is first.
    APlayerController* Second = P0->PlayerController;
    Instance->RemoveLocalPlayer(P2);
    EXPECT_TRUE(Second->IsPrimaryPlayer());
    // A player of this machine that is in no world's game instance is local, not primary.
    Bare->SetPlayer(NewObject<ULocalPlayer>(Instance));
    EXPECT_TRUE(Bare->IsLocalController());
    EXPECT_FALSE(Bare->IsPrimaryPlayer());
}

TEST(PlayerControllerTest, APawnGoingAwayLeavesItsControllerInactiveUntilItPossessesAgain)
{
    FTestWorld World;
    APlayerController* Controller = World.Spawn<APlayerController>();
    APawn* Pawn = World.Spawn<APawn>();
    APawn* Other = World.Spawn<APawn>();
    Controller->Possess(Pawn);
    EXPECT_FALSE(Controller->IsInactive());

    // Another pawn's going is none of its business.
    Controller->PawnPendingDestroy(Other);
    EXPECT_EQ(Controller->GetPawn(), Pawn);
    EXPECT_FALSE(Controller->IsInactive());
    Controller->PawnPendingDestroy(nullptr);
    EXPECT_FALSE(Controller->IsInactive()) << "none is not its pawn while it has one";

    Controller->PawnPendingDestroy(Pawn);
    EXPECT_EQ(Controller->GetPawn(), nullptr);
    EXPECT_EQ(Pawn->GetController(), nullptr);
    EXPECT_TRUE(Controller->IsInactive());
    EXPECT_TRUE(IsValid(Pawn)) << "the pawn is let go, not destroyed";

    Controller->Possess(Other);
    EXPECT_FALSE(Controller->IsInactive());

    // A controller without a pawn is told with none, as the game modes tell theirs.
    APlayerController* Pawnless = World.Spawn<APlayerController>();
    Pawnless->PawnPendingDestroy(Pawnless->GetPawn());
    EXPECT_TRUE(Pawnless->IsInactive());
}

TEST(PlayerControllerTest, ViewTargetIsTheSetActorElseThePawnElseTheController)
{
    FTestWorld World;
    APlayerController* PC = World.Spawn<APlayerController>();
    EXPECT_EQ(PC->GetViewTarget(), PC);
    APawn* Pawn = World.Spawn<APawn>();
    PC->Possess(Pawn);
    EXPECT_EQ(PC->GetViewTarget(), Pawn);
    AActor* Camera = World.Spawn<AActor>();
    PC->SetViewTarget(Camera);
    EXPECT_EQ(PC->GetViewTarget(), Camera);
    // A view target that is destroyed, then collected, gives the default back.
    Camera->Destroy();
    // Possession is untouched by the loss of the camera, so the pawn is next in line, both while
    // the destroyed camera is still in memory and after it is collected.
    EXPECT_EQ(PC->GetViewTarget(), Pawn);
    World.Tick();
    World.CollectGarbage();
    EXPECT_EQ(PC->GetViewTarget(), Pawn);
    PC->SetViewTarget(nullptr);
    PC->UnPossess();
    // With neither a set target nor a pawn left, the last fallback is the controller itself.
    EXPECT_EQ(PC->GetViewTarget(), PC);
}

TEST(PlayerControllerTest, PossessionTakesThePawnsRotationAsControlRotation)
{
    FTestWorld World;
    AController* Controller = World.Spawn<APlayerController>();
    APawn* Pawn = World.Spawn<APawn>(FVector::ZeroVector, FRotator(0.f, 135.f, 0.f));
    // Starts the control rotation at yaw -20, away from the pawn's 135, so the equality below can
    // hold only if Possess overwrites it.
    Controller->SetControlRotation(FRotator(0.f, -20.f, 0.f));
    Controller->Possess(Pawn);
    EXPECT_FLOAT_EQ(Controller->GetControlRotation().Yaw, Pawn->GetActorRotation().Yaw);
    EXPECT_FLOAT_EQ(Pawn->GetControlRotation().Yaw, Pawn->GetActorRotation().Yaw);
}

TEST(PlayerControllerTest, APawnIsItsOwnInstigatorAndLeadsToItsController)
{
    FTestWorld World;
    APawn* Pawn = World.Spawn<APawn>();
    EXPECT_EQ(Pawn->GetInstigator(), Pawn);
    EXPECT_EQ(Pawn->GetInstigatorController(), nullptr);
    AController* Controller = World.Spawn<APlayerController>();
    Controller->Possess(Pawn);
    EXPECT_EQ(Pawn->GetInstigatorController(), Controller);

    // What a pawn spawns with itself as instigator leads to the same controller; other actors to none.
    FActorSpawnParameters Params;
    Params.Instigator = Pawn;
    AActor* Shot = World->SpawnActor(AActor::StaticClass(), static_cast<FVector const*>(nullptr), nullptr, Params);
    ASSERT_NE(Shot, nullptr);
    // The shot has no controller of its own: the answer goes by way of its instigator, the pawn,
    // to whoever possesses that pawn.
    EXPECT_EQ(Shot->GetInstigatorController(), Controller);
    EXPECT_EQ(World.Spawn<AActor>()->GetInstigatorController(), nullptr);
    Controller->UnPossess();
    EXPECT_EQ(Pawn->GetInstigatorController(), nullptr);
}

TEST(PlayerControllerTest, MoveInputIsDroppedWhileIgnoredUnlessForced)
{
    FTestWorld World;
    APawn* Pawn = World.Spawn<APawn>();
    AController* Controller = World.Spawn<APlayerController>();
    Controller->Possess(Pawn);
    Controller->SetIgnoreMoveInput(true);
    Controller->SetIgnoreMoveInput(true);
    Pawn->AddMovementInput(FVector(1.f, 0.f, 0.f), 1.f);
    EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector::ZeroVector);
    Pawn->AddMovementInput(FVector(0.f, 1.f, 0.f), 2.f, true);
    // The unforced input left nothing behind, so the sum is the forced one alone: (0, 1, 0) scaled
    // by 2 gives (0, 2, 0).
    EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector(0.f, 2.f, 0.f));
    // Two requests to ignore need two to lift.
    Controller->SetIgnoreMoveInput(false);
    EXPECT_TRUE(Controller->IsMoveInputIgnored());
    Controller->SetIgnoreMoveInput(false);
    // One lift more than there were requests. It must do no harm: input is accepted afterwards.
    Controller->SetIgnoreMoveInput(false);
    EXPECT_FALSE(Controller->IsMoveInputIgnored());
    Pawn->AddMovementInput(FVector(1.f, 0.f, 0.f), 1.f);
    // No tick runs in this test, so nothing uses up the pending input and it keeps adding: (0, 2,
    // 0) plus (1, 0, 0).
    EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector(1.f, 2.f, 0.f));
    // Without a controller nothing ignores it.
    Controller->SetIgnoreMoveInput(true);
    // The ignore request belongs to the controller, so it stops counting for the pawn once the two
    // are parted, and (1, 2, 0) grows to (2, 2, 0).
    Controller->UnPossess();
    Pawn->AddMovementInput(FVector(1.f, 0.f, 0.f), 1.f);
    EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector(2.f, 2.f, 0.f));
}

TEST(PlayerControllerTest, CameraComponentHasAFieldOfViewAndTheAxesOfItsTransform)
{
    FTestWorld World;
    AActor* Holder = World.Spawn<AActor>();
    UCameraComponent* Camera = NewObject<UCameraComponent>(Holder);
    Holder->SetRootComponent(Camera);
    Camera->RegisterComponent();
    EXPECT_FLOAT_EQ(Camera->FieldOfView, 90.f);
    // The camera is the root, so turning the actor turns it too. A yaw of 90 takes forward from +X
    // to +Y and right from +Y to -X; the tolerance absorbs float error in the sine and cosine.
    Holder->SetActorRotation(FRotator(0.f, 90.f, 0.f));
    EXPECT_NEAR(Camera->GetForwardVector().X, 0.f, 1e-5f);
    EXPECT_NEAR(Camera->GetForwardVector().Y, 1.f, 1e-5f);
    EXPECT_NEAR(Camera->GetRightVector().X, -1.f, 1e-5f);
    EXPECT_NEAR(Camera->GetRightVector().Y, 0.f, 1e-5f);
    // Class names are reported without the U or A prefix of the C++ type.
    EXPECT_EQ(UCameraComponent::StaticClass()->GetName(), FString(TEXT("CameraComponent")));
    EXPECT_EQ(APlayerController::StaticClass()->GetName(), FString(TEXT("PlayerController")));
}
