// A checkpoint never ticks, and gives every player the same place to respawn: its root's, or the origin without
// one.
#include "Source/Combatants/Characters/PlayerControllerTestTypes.h"

// Asks a checkpoint with a root and one without for the respawn place, using several player
// numbers, and asks the first again after moving it.
class CheckPointTest : public PlayerControllerFixture
{
};

TEST_F(CheckPointTest, NeverTicksAndGivesEveryPlayerItsRootsLocation)
{
    StartGame({0});
    ACheckPoint* WithRoot = SpawnCheckPoint(0, FVector(120, -40, 10));
    // Spawned at (50, 50, 50), yet expected at the origin: with no root component there is nothing
    // to hold the location.
    ACheckPoint* Bare =
        World()->SpawnActor<ACheckPoint>(ACheckPoint::StaticClass(), FVector(50, 50, 50), FRotator::ZeroRotator);
    ASSERT_TRUE(WithRoot && Bare);
    EXPECT_FALSE(WithRoot->PrimaryActorTick.bCanEverTick);
    EXPECT_FALSE(Bare->PrimaryActorTick.bCanEverTick);
    struct FCase
    {
        ACheckPoint* CheckPoint;
        FVector Expected;
    };
    const FCase Cases[] = {{WithRoot, FVector(120, -40, 10)}, {Bare, FVector::ZeroVector}};
    for (const FCase& Case : Cases)
        for (int32 PlayerNumber : {0, 3, -1, 99})
        {
            SCOPED_TRACE(testing::Message() << Case.CheckPoint->GetName().ToUtf8() << " player " << PlayerNumber);
            EXPECT_TRUE(Case.CheckPoint->GetCharacterRespawnLocation(PlayerNumber).Equals(Case.Expected, 0.001f));
        }
    // The answer must follow the root as it stands at the time of the call, not where it was
    // spawned.
    WithRoot->SetActorLocation(FVector(0, 300, 0));
    EXPECT_TRUE(WithRoot->GetCharacterRespawnLocation(1).Equals(FVector(0, 300, 0), 0.001f));
}
