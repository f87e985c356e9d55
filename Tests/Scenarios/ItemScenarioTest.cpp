// Items in the real frame loop with garbage collected every frame: a player walks through seeds, a pebble and a
// sword, breaks a crate and picks up its loot; two players hand an item over as they meet, and the receiver's fall
// drops it where it stood.
#include "Engine/Engine.h"
#include "Source/Combatants/Items/ItemTestTypes.h"
#include "Support/LogReaders.h"

class ItemScenarioTest : public ItemFixture
{
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        GEngine->bCollectGarbageEveryFrame = true;
    }
    // Walks Player along X by its movement input, a frame at a time, until it passes X or Frames have run.
    void WalkUntil(ABasicPlayer* Player, float Direction, float X, int32 Frames = 600)
    {
        for (int32 i = 0; i < Frames; ++i)
        {
            if (Direction > 0.f ? Player->GetActorLocation().X >= X : Player->GetActorLocation().X <= X)
                return;
            Player->AddMovementInput(FVector(Direction, 0, 0));
            Step();
        }
    }
};

TEST_F(ItemScenarioTest, APlayerWalksThroughSeedsAndASwordAndPicksUpTheLootOfABrokenCrate)
{
    ABasicPlayer* Player = SpawnPlayer(FVector(0, 0, 88));
    ASSERT_NE(Player, nullptr);
    FAttackCreationDataGroup Punch = SlotOf(EActionType::AT_AttackFocus);
    Punch.Cooldown = 1.f;
    Player->ActionManager->Slots = {Punch};
    std::vector<TWeakObjectPtr<AActor>> Items;
    for (float X : {300.f, 600.f, 900.f})
        Items.emplace_back(SpawnItem(SeedClass, FVector(X, 0, 88)));
    Items.emplace_back(SpawnItem(PebbleClass, FVector(1200, 0, 88)));
    AActor* Sword = SpawnItem(EquipmentClass, FVector(1500, 0, 88));
    FAttackCreationDataGroup Slash = SlotOf(EActionType::AT_AttackFocus);
    Slash.Cooldown = 7.f;
    Component<UEquipment>(Sword)->Slots = {Slash};
    Items.emplace_back(Sword);
    UClass* Crate =
        FScriptClassBuilder(TEXT("BP_SeedCrate"), AHitBoxTestCombatant::StaticClass())
            .Construction([](AHitBoxTestCombatant* Self) { Self->CreateDefaultSubobject<ULootDropper>(TEXT("Loot")); })
            .Default(TEXT("Loot.LootDropClass"), SeedClass)
            .Default(TEXT("Loot.DropMin"), 2)
            .Default(TEXT("Loot.DropMax"), 2)
            .Build();
    TWeakObjectPtr<AActor> Box(World->SpawnActor<AActor>(Crate, FVector(2400, 0, 88), FRotator::ZeroRotator));
    ASSERT_TRUE(Box.IsValid());
    for (const TWeakObjectPtr<AActor>& Item : Items)
        ASSERT_TRUE(Item.IsValid());

    WalkUntil(Player, 1.f, 1800.f);
    for (const TWeakObjectPtr<AActor>& Item : Items)
        EXPECT_FALSE(Item.IsValid()) << "every item was collected, destroyed and then collected as garbage";
    EXPECT_EQ(Player->SeedsCollected, 8) << "three seeds; the pebble is no seed";
    EXPECT_EQ(Collects, 4);
    EXPECT_FLOAT_EQ(Player->ActionManager->Slots[0].Cooldown, 7.f);

    {
        FScopedRandScript Draws({0});
        Box->Destroy();
    }
    Step();
    EXPECT_FALSE(Box.IsValid());
    EXPECT_EQ(CountOf(SeedClass), 2) << "the crate's loot lies where it stood";
    WalkUntil(Player, 1.f, 2500.f);
    EXPECT_EQ(CountOf(SeedClass), 0);
    EXPECT_EQ(Player->SeedsCollected, 10);
    EXPECT_TRUE(IsValid(Player));
}

TEST_F(ItemScenarioTest, TwoPlayersHandAnItemOverAsTheyMeetAndTheReceiversFallDropsIt)
{
    UClass* Carrier = FScriptClassBuilder(TEXT("BP_ScenarioCarrier"), PasserPlayerClass)
                          .Default(TEXT("ItemPasser.StartWithItem"), BallClass)
                          .Build();
    ABasicPlayer* Giver = SpawnPlayer(FVector(0, 0, 88), 0.f, Carrier);
    TWeakObjectPtr<ABasicPlayer> Taker(SpawnPlayer(FVector(600, 0, 88), 0.f, Carrier));
    ASSERT_TRUE(Giver && Taker.IsValid());
    UItemPasser* GiverPasser = Component<UItemPasser>(Giver);
    TWeakObjectPtr<AActor> Ball(GiverPasser->HeldItem);
    TWeakObjectPtr<AActor> TakersOwn(Component<UItemPasser>(Taker.Get())->HeldItem);
    ASSERT_TRUE(Ball.IsValid() && TakersOwn.IsValid());
    EXPECT_NE(Ball.Get(), TakersOwn.Get()) << "each started with its own";

    // A full receiver takes nothing: the giver keeps its ball as they meet.
    WalkUntil(Giver, 1.f, 460.f);
    EXPECT_EQ(GiverPasser->HeldItem, Ball.Get());
    WalkUntil(Giver, -1.f, 0.f);

    // Once the taker's own item has gone (destroyed, then collected), the next meeting hands the ball over, and it
    // stays over while they touch.
    TakersOwn->Destroy();
    Step(40);
    EXPECT_FALSE(TakersOwn.IsValid());
    EXPECT_EQ(Component<UItemPasser>(Taker.Get())->HeldItem, nullptr) << "the collector let go of it";
    WalkUntil(Giver, 1.f, 460.f);
    UItemPasser* TakerPasser = Component<UItemPasser>(Taker.Get());
    ASSERT_EQ(TakerPasser->HeldItem, Ball.Get());
    EXPECT_EQ(GiverPasser->HeldItem, nullptr);
    Step(30);
    EXPECT_EQ(TakerPasser->HeldItem, Ball.Get());
    EXPECT_TRUE(Ball->GetActorLocation().Equals(TakerPasser->GetComponentLocation(), 1e-3f)) << "carried along";

    // The taker falls: the ball drops where it was carried, free to fall, and outlives its carrier.
    const FVector Where = Ball->GetActorLocation();
    Taker->Destroy();
    Step();
    EXPECT_FALSE(Taker.IsValid());
    ASSERT_TRUE(Ball.IsValid());
    EXPECT_EQ(Ball->GetRootComponent()->GetAttachParent(), nullptr);
    EXPECT_TRUE(Ball->GetActorEnableCollision());
    EXPECT_TRUE(Cast<UPrimitiveComponent>(Ball->GetRootComponent())->IsSimulatingPhysics());
    EXPECT_LE(FVector::Dist(Ball->GetActorLocation(), Where), 50.f);
    Step(60);
    EXPECT_TRUE(Ball.IsValid());
    EXPECT_EQ(GiverPasser->HeldItem, nullptr);
}
