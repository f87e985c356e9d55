// Projecting a point of the world onto a player's view: through the view target's camera (its location, rotation
// and horizontal field of view), else the view target itself with 90 degrees; the centre and the edges of the view;
// a point beside it lands outside; at or behind the eye is refused; in a four-way split the player's own quarter, in
// its own pixels; and the refusals for a controller without a local player, a player without a view, and a world
// without the game viewport.
#include "Camera/CameraComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "GameFramework/PlayerController.h"
#include "GameMapsSettings.h"

#include <gtest/gtest.h>

#include <limits>

class AProjectionCamera : public AActor
{
    REFLECTED_CLASS(AProjectionCamera, AActor)
public:
    AProjectionCamera()
    {
        Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
        SetRootComponent(Camera);
    }
    UCameraComponent* Camera = nullptr;
};
void AProjectionCamera::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Camera));
}

// Something to look from that has no camera.
class AProjectionPost : public AActor
{
    REFLECTED_CLASS(AProjectionPost, AActor)
public:
    AProjectionPost() { SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); }
};
void AProjectionPost::Reflect(FClassBuilder&) {}

namespace
{
class ProjectionTest : public testing::Test
{
protected:
    void Start(int32 NumPlayers)
    {
        FGameMapsSettings::Get().GameViewportClientClass = TEXT("/Script/Engine.GameViewportClient");
        FMapDefinition Map;
        Map.Name = FName(TEXT("ProjectionTestMap"));
        Map.GameModeClass = TEXT("/Script/Engine.GameMode");
        FMapRegistry::Register(Map);
        UEngine::CreateHeadlessEngine();
        Viewport = GEngine->CreateGameViewport();
        for (int32 Id = 0; Id < NumPlayers; ++Id)
        {
            FString Error;
            ASSERT_NE(GEngine->GetGameInstance()->CreateLocalPlayer(Id, Error, false), nullptr) << Error.ToUtf8();
        }
        World = FMapRegistry::LoadMap(Map.Name);
        ASSERT_NE(World, nullptr);
        Lens = World->SpawnActor<AProjectionCamera>();
        ASSERT_NE(Lens, nullptr);
        for (ULocalPlayer* Player : GEngine->GetGameInstance()->GetLocalPlayers())
            Player->PlayerController->SetViewTarget(Lens);
    }
    APlayerController* Controller(int32 Index) const
    {
        return GEngine->GetGameInstance()->GetLocalPlayers()[Index]->PlayerController;
    }
    static void ExpectNear(FVector2D Actual, FVector2D Expected)
    {
        EXPECT_NEAR(Actual.X, Expected.X, 0.05f);
        EXPECT_NEAR(Actual.Y, Expected.Y, 0.05f);
    }

    UGameViewportClient* Viewport = nullptr;
    UWorld* World = nullptr;
    AProjectionCamera* Lens = nullptr;
};

struct FCase
{
    const char* What;
    FVector Point;
    bool bOnView;
    FVector2D Expected;
};
} // namespace

TEST_F(ProjectionTest, ThroughTheCameraOntoTheWholeView)
{
    Start(1);
    // The eye at the origin looking along +X with 90 degrees across 1920 x 1080: at 1000 ahead the view is 2000
    // wide and 1125 high.
    const FCase Cases[] = {
        {"centre", FVector(1000.f, 0.f, 0.f), true, {960.f, 540.f}},
        {"right edge", FVector(1000.f, 1000.f, 0.f), true, {1920.f, 540.f}},
        {"left edge", FVector(1000.f, -1000.f, 0.f), true, {0.f, 540.f}},
        {"top edge", FVector(1000.f, 0.f, 562.5f), true, {960.f, 0.f}},
        {"bottom edge", FVector(1000.f, 0.f, -562.5f), true, {960.f, 1080.f}},
        {"twice as far, same place", FVector(2000.f, 1000.f, 562.5f), true, {1440.f, 270.f}},
        {"beside the view", FVector(1000.f, 2000.f, 0.f), true, {2880.f, 540.f}},
        {"behind", FVector(-1000.f, 0.f, 0.f), false, {0.f, 0.f}},
        {"level with the eye", FVector(0.f, 500.f, 0.f), false, {0.f, 0.f}},
        {"at the eye", FVector(0.f, 0.f, 0.f), false, {0.f, 0.f}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        FVector2D Screen(-7.f, -7.f);
        EXPECT_EQ(Controller(0)->ProjectWorldLocationToScreen(Case.Point, Screen), Case.bOnView);
        ExpectNear(Screen, Case.Expected);
    }

    // The camera's own rotation and field of view count.
    Lens->Camera->SetRelativeRotation(FRotator(0.f, 90.f, 0.f));
    FVector2D Screen;
    EXPECT_TRUE(Controller(0)->ProjectWorldLocationToScreen(FVector(0.f, 1000.f, 0.f), Screen));
    ExpectNear(Screen, {960.f, 540.f});
    EXPECT_TRUE(Controller(0)->ProjectWorldLocationToScreen(FVector(-1000.f, 1000.f, 0.f), Screen));
    ExpectNear(Screen, {1920.f, 540.f}); // turned to +Y, -X is on its right
    Lens->Camera->SetRelativeRotation(FRotator::ZeroRotator);
    Lens->Camera->FieldOfView = 60.f;
    const float HalfWidth = 1000.f * FMath::Tan(FMath::DegreesToRadians(30.f));
    EXPECT_TRUE(Controller(0)->ProjectWorldLocationToScreen(FVector(1000.f, HalfWidth, 0.f), Screen));
    ExpectNear(Screen, {1920.f, 540.f});
    // Looking down at the ground: a point below the eye, ahead, is at the centre.
    Lens->Camera->FieldOfView = 90.f;
    Lens->Camera->SetRelativeRotation(FRotator(-45.f, 0.f, 0.f));
    EXPECT_TRUE(Controller(0)->ProjectWorldLocationToScreen(FVector(1000.f, 0.f, -1000.f), Screen));
    ExpectNear(Screen, {960.f, 540.f});

    for (float FieldOfView : {0.f, 180.f, -30.f, std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE(FieldOfView);
        Lens->Camera->FieldOfView = FieldOfView;
        Screen = FVector2D(3.f, 3.f);
        EXPECT_FALSE(Controller(0)->ProjectWorldLocationToScreen(FVector(1000.f, 0.f, -1000.f), Screen));
        EXPECT_EQ(Screen, FVector2D::ZeroVector);
    }
}

TEST_F(ProjectionTest, AViewTargetWithoutACameraLooksFromItselfWithNinetyDegrees)
{
    Start(1);
    AActor* Watcher = World->SpawnActor<AProjectionPost>(FVector(-1000.f, 0.f, 0.f), FRotator(0.f, 90.f, 0.f));
    ASSERT_NE(Watcher, nullptr);
    Controller(0)->SetViewTarget(Watcher);
    FVector2D Screen;
    EXPECT_TRUE(Controller(0)->ProjectWorldLocationToScreen(FVector(-1000.f, 1000.f, 0.f), Screen));
    ExpectNear(Screen, {960.f, 540.f});
    EXPECT_TRUE(Controller(0)->ProjectWorldLocationToScreen(FVector(-2000.f, 1000.f, 0.f), Screen));
    ExpectNear(Screen, {1920.f, 540.f});

    // With no view target set and no pawn, the controller itself is the view (it has no root: at the origin).
    Controller(0)->SetViewTarget(nullptr);
    EXPECT_TRUE(Controller(0)->ProjectWorldLocationToScreen(FVector(500.f, -500.f, 0.f), Screen));
    ExpectNear(Screen, {0.f, 540.f});
}

TEST_F(ProjectionTest, InAFourWaySplitEachPlayerGetsItsOwnQuarterInItsOwnPixels)
{
    Start(4);
    Viewport->LayoutPlayers();
    ASSERT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), ESplitScreenType::FourPlayer);
    for (int32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        FVector2D Screen;
        EXPECT_TRUE(Controller(i)->ProjectWorldLocationToScreen(FVector(1000.f, 0.f, 0.f), Screen));
        ExpectNear(Screen, {480.f, 270.f});
        EXPECT_TRUE(Controller(i)->ProjectWorldLocationToScreen(FVector(1000.f, 1000.f, 562.5f), Screen));
        ExpectNear(Screen, {960.f, 0.f});
    }
}

TEST_F(ProjectionTest, WithoutALocalPlayerAViewOrTheGameViewportNothingIsProjected)
{
    Start(1);
    const FVector Ahead(1000.f, 0.f, 0.f);
    FVector2D Screen(1.f, 1.f);
    APlayerController* Unplayed = World->SpawnActor<APlayerController>();
    ASSERT_NE(Unplayed, nullptr);
    Unplayed->SetViewTarget(Lens);
    EXPECT_FALSE(Unplayed->ProjectWorldLocationToScreen(Ahead, Screen)) << "no local player";
    EXPECT_EQ(Screen, FVector2D::ZeroVector);

    ULocalPlayer* Player = Controller(0)->GetLocalPlayer();
    Player->Size = FVector2D::ZeroVector;
    Screen = FVector2D(1.f, 1.f);
    EXPECT_FALSE(Controller(0)->ProjectWorldLocationToScreen(Ahead, Screen)) << "no view";
    EXPECT_EQ(Screen, FVector2D::ZeroVector);
    Viewport->LayoutPlayers();
    EXPECT_TRUE(Controller(0)->ProjectWorldLocationToScreen(Ahead, Screen));

    // A world the game viewport does not show.
    UWorld* Elsewhere = UWorld::CreateWorld(EWorldType::Game, false);
    APlayerController* Away = Elsewhere->SpawnActor<APlayerController>();
    ASSERT_NE(Away, nullptr);
    Away->SetPlayer(Player);
    Screen = FVector2D(1.f, 1.f);
    EXPECT_FALSE(Away->ProjectWorldLocationToScreen(Ahead, Screen)) << "no game viewport";
    EXPECT_EQ(Screen, FVector2D::ZeroVector);
    Elsewhere->DestroyWorld(false);
}
