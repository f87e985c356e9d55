// Item passers: the item each starts with, passing on touch with a cooldown on both sides, the receivers that do
// not take, and the drop when a passer goes.
#include "Source/Combatants/Items/ItemTestTypes.h"

#include "Components/SphereComponent.h"
#include <string>
#include <vector>

class ItemPasserTest : public ItemFixture
{
protected:
    // The base must run first, since it builds the passer player and the ball class that the
    // carrier class is made from.
    void SetUp() override
    {
        ItemFixture::SetUp();
        CarrierClass = FScriptClassBuilder(TEXT("BP_BallCarrier"), PasserPlayerClass)
                           .Default(TEXT("ItemPasser.StartWithItem"), BallClass)
                           .Build();
    }
    // The result is null once the actor has been destroyed, which the drop test relies on.
    static UItemPasser* PasserOf(const AActor* Actor) { return Component<UItemPasser>(Actor); }
    // A player with a ball and an empty-handed one, far apart; the first is at X, the second 1000 further.
    void SpawnPair(float X, float PassDelay)
    {
        Carrier = SpawnPlayer(FVector(X, 0, 88), 0.f, CarrierClass);
        Taker = SpawnPlayer(FVector(X + 1000.f, 0, 88), 0.f, PasserPlayerClass);
        ASSERT_TRUE(Carrier && Taker);
        // The delay is written on both sides because each passer waits by its own value; it
        // replaces the 0.5 from the class. The pair is still 1000 apart, so no pass has happened
        // yet.
        PasserOf(Carrier)->PassDelay = PassDelay;
        PasserOf(Taker)->PassDelay = PassDelay;
        Ball = PasserOf(Carrier)->HeldItem;
        ASSERT_NE(Ball, nullptr);
    }
    // Who holds the ball now: the carrier, the taker, or neither.
    const char* Holder() const
    {
        // The comparison is with the ball of this pair, so a passer holding some other item does
        // not count as its holder.
        const bool bCarrier = PasserOf(Carrier)->HeldItem == Ball;
        const bool bTaker = PasserOf(Taker)->HeldItem == Ball;
        return bCarrier && !bTaker ? "carrier" : bTaker && !bCarrier ? "taker" : "neither or both";
    }
    UClass* CarrierClass = nullptr;
    ABasicPlayer* Carrier = nullptr;
    ABasicPlayer* Taker = nullptr;
    // The item the carrier started with. It is not updated on a pass, so it keeps naming the same
    // actor whoever holds it.
    AActor* Ball = nullptr;
};

TEST_F(ItemPasserTest, EachPasserStartsHoldingItsOwnItemThoughTheyAllAskForOneName)
{
    ABasicPlayer* First = SpawnPlayer(FVector(0, 0, 88), 0.f, CarrierClass);
    ABasicPlayer* Second = SpawnPlayer(FVector(0, 3000, 88), 0.f, CarrierClass);
    ASSERT_TRUE(First && Second);
    for (ABasicPlayer* Player : {First, Second})
    {
        SCOPED_TRACE(Player->GetName().ToUtf8());
        UItemPasser* Passer = PasserOf(Player);
        AActor* Item = Passer->HeldItem;
        ASSERT_NE(Item, nullptr) << "a second passer must not start empty";
        EXPECT_EQ(Item->GetClass(), BallClass);
        // Two objects in one outer cannot share a full name, so the second item gets a number
        // after the name. Only the plain part is compared here; the first item is checked below to
        // have the name without a number.
        EXPECT_EQ(Item->GetFName().GetPlainNameString(), TEXT("ItemPasserItem"));
        EXPECT_EQ(Item->GetOwner(), Player);
        EXPECT_FALSE(Item->GetActorEnableCollision());
        // The ball's constructor turns physics on, so the passer must have turned it off; a
        // simulating body would not follow the component it hangs on.
        EXPECT_FALSE(Cast<UPrimitiveComponent>(Item->GetRootComponent())->IsSimulatingPhysics());
        EXPECT_EQ(Item->GetRootComponent()->GetAttachParent(), Passer);
        EXPECT_EQ(Item->GetActorLocation(), Passer->GetComponentLocation());
    }
    EXPECT_EQ(PasserOf(First)->HeldItem->GetFName(), FName(TEXT("ItemPasserItem")));
    EXPECT_NE(PasserOf(First)->HeldItem, PasserOf(Second)->HeldItem);
}

TEST_F(ItemPasserTest, APassedItemDoesNotComeBackUntilTheReceiversDelayHasRunOut)
{
    SpawnPair(0.f, 0.5f);
    // The gap shrinks from 1000 to 100, below the 160 at which the two spheres meet.
    Taker->SetActorLocation(FVector(100, 0, 88));
    ASSERT_STREQ(Holder(), "taker");
    EXPECT_EQ(Ball->GetRootComponent()->GetAttachParent(), PasserOf(Taker));
    EXPECT_EQ(Ball->GetActorLocation(), PasserOf(Taker)->GetComponentLocation()) << "snapped to the receiver";
    EXPECT_FLOAT_EQ(PasserOf(Carrier)->PassCooldown, 0.5f);
    EXPECT_FLOAT_EQ(PasserOf(Taker)->PassCooldown, 0.5f);

    // Apart and together again before the delay has run out: the item stays.
    Taker->SetActorLocation(FVector(1000, 0, 88));
    // Twelve steps of 1/60 are 0.2 seconds, which leaves about 0.3 of the 0.5 delay when the two
    // meet again.
    Step(12, 1.f / 60.f);
    Taker->SetActorLocation(FVector(100, 0, 88));
    EXPECT_STREQ(Holder(), "taker");

    // After it, the taker hands the item back.
    Taker->SetActorLocation(FVector(1000, 0, 88));
    // With these 24 steps 0.6 seconds have passed since the handover, so the cooldown is about
    // -0.1. The two were moved apart before the wait because a pass is tried when a touch begins.
    Step(24, 1.f / 60.f);
    EXPECT_LE(PasserOf(Taker)->PassCooldown, 0.f);
    Taker->SetActorLocation(FVector(100, 0, 88));
    EXPECT_STREQ(Holder(), "carrier");
    EXPECT_EQ(Ball->GetRootComponent()->GetAttachParent(), PasserOf(Carrier));

    // The countdown has no floor.
    const float Before = PasserOf(Taker)->PassCooldown;
    // Thirty steps are 0.5 seconds, and the full amount must come off the value read just before.
    Step(30, 1.f / 60.f);
    EXPECT_NEAR(PasserOf(Taker)->PassCooldown, Before - 0.5f, 1e-4f);
}

// Each pass is told once, by the giver, with the taker and the item, once the item is the taker's.
TEST_F(ItemPasserTest, EachPassIsToldOnceByTheGiverOnceTheTakerHoldsTheItem)
{
    SpawnPair(0.f, 0.5f);
    std::vector<std::string> Told;
    // Both sides are listened to, so a report from the taker as well as the giver would show up as
    // a second entry.
    for (ABasicPlayer* Player : {Carrier, Taker})
        PasserOf(Player)->OnItemPassed.AddLambda(
            [this, &Told](UItemPasser* From, UItemPasser* To, AActor* Item)
            {
                // The state is read inside the callback. If the taker did not hold the ball yet,
                // or the giver still did, the text would end in "(not yet)" and the comparison
                // below would fail.
                Told.push_back(std::string(From == PasserOf(Carrier) ? "carrier" : "taker") + " to " +
                               (To == PasserOf(Carrier) ? "carrier" : "taker") +
                               (Item == Ball && To->HeldItem == Ball && !From->HeldItem ? "" : " (not yet)"));
            });
    Taker->SetActorLocation(FVector(100, 0, 88));
    EXPECT_EQ(Told, std::vector<std::string>({"carrier to taker"}));
    Taker->SetActorLocation(FVector(1000, 0, 88));
    Step(12, 1.f / 60.f);
    Taker->SetActorLocation(FVector(100, 0, 88));
    EXPECT_EQ(Told.size(), 1u) << "no pass within the delay, so nothing told";
    Taker->SetActorLocation(FVector(1000, 0, 88));
    Step(24, 1.f / 60.f);
    Taker->SetActorLocation(FVector(100, 0, 88));
    EXPECT_EQ(Told, std::vector<std::string>({"carrier to taker", "taker to carrier"}));
}

TEST_F(ItemPasserTest, OneTouchPassesOnceOrThereAndBackAsTheDelaysAndTheOverlapOrderGive)
{
    struct FCase
    {
        const char* Name;
        float PassDelay;
        bool bCarrierMoves;
        const char* Holder;
    };
    // The moving side's sphere hears first: a carrier that moves passes before the receiver hears, and a receiver
    // with no delay passes straight back.
    const FCase Cases[] = {{"no delay, the carrier moves: there and back", 0.f, true, "carrier"},
                           {"no delay, the taker moves", 0.f, false, "taker"},
                           {"a delay, the carrier moves", 0.5f, true, "taker"},
                           {"a delay, the taker moves", 0.5f, false, "taker"}};
    float X = 0.f;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        X += 5000.f;
        SpawnPair(X, Case.PassDelay);
        // Both moves close the gap to 100 and differ only in who hears first. When the taker
        // moves, its empty passer hears first and has nothing to give; the carrier then passes,
        // and no later report is left to send the ball back, even without a delay.
        if (Case.bCarrierMoves)
            Carrier->SetActorLocation(FVector(X + 900.f, 0, 88));
        else
            Taker->SetActorLocation(FVector(X + 100.f, 0, 88));
        EXPECT_STREQ(Holder(), Case.Holder);
    }
}

TEST_F(ItemPasserTest, AReceiverThatHoldsAnItemTakesNoOther)
{
    ABasicPlayer* First = SpawnPlayer(FVector(0, 0, 88), 0.f, CarrierClass);
    ABasicPlayer* Second = SpawnPlayer(FVector(1000, 0, 88), 0.f, CarrierClass);
    ASSERT_TRUE(First && Second);
    AActor* FirstBall = PasserOf(First)->HeldItem;
    AActor* SecondBall = PasserOf(Second)->HeldItem;
    Second->SetActorLocation(FVector(100, 0, 88));
    EXPECT_EQ(PasserOf(First)->HeldItem, FirstBall);
    EXPECT_EQ(PasserOf(Second)->HeldItem, SecondBall);
    EXPECT_EQ(FirstBall->GetRootComponent()->GetAttachParent(), PasserOf(First));
    EXPECT_FLOAT_EQ(PasserOf(First)->PassCooldown, 0.f) << "nothing was passed, so nobody waits";

    // Once the second's item has gone, the second takes the first's.
    SecondBall->Destroy();
    // The two part and meet again to start a new touch. No frame runs after the ball's
    // destruction, so the second passer must treat a destroyed item as no item at once.
    Second->SetActorLocation(FVector(1000, 0, 88));
    Second->SetActorLocation(FVector(100, 0, 88));
    EXPECT_EQ(PasserOf(Second)->HeldItem, FirstBall);
}

TEST_F(ItemPasserTest, TheHeldItemDropsWhereItIsWithPhysicsAndCollisionWhenThePassersActorGoes)
{
    SpawnPair(0.f, 0.5f);
    Carrier->SetActorLocation(FVector(-300, 200, 150));
    const FVector Where = Ball->GetActorLocation();
    ASSERT_EQ(Where, FVector(-300, 200, 150));
    // The drop happens inside this call: the checks that follow run before the next step. The ball
    // is let go at its world position and gets back the collision and physics it lacked while
    // held.
    Carrier->Destroy();
    EXPECT_EQ(Ball->GetRootComponent()->GetAttachParent(), nullptr);
    EXPECT_EQ(Ball->GetActorLocation(), Where);
    EXPECT_TRUE(Ball->GetActorEnableCollision());
    EXPECT_TRUE(Cast<UPrimitiveComponent>(Ball->GetRootComponent())->IsSimulatingPhysics());
    EXPECT_EQ(PasserOf(Carrier), nullptr);
    // A weak pointer does not keep the ball alive, so it shows whether the collection below would
    // have removed it.
    TWeakObjectPtr<AActor> Dropped(Ball);
    Step();
    World->ForceGarbageCollection(true);
    Step();
    EXPECT_TRUE(Dropped.IsValid()) << "the world keeps a dropped item";

    // Dropping by hand, and dropping with nothing held.
    ABasicPlayer* Other = SpawnPlayer(FVector(0, 4000, 88), 0.f, CarrierClass);
    UItemPasser* Passer = PasserOf(Other);
    AActor* Held = Passer->HeldItem;
    Passer->DropItem();
    EXPECT_EQ(Passer->HeldItem, nullptr);
    EXPECT_EQ(Held->GetRootComponent()->GetAttachParent(), nullptr);
    EXPECT_TRUE(Held->GetActorEnableCollision());
    // The second drop finds nothing held and must leave the passer as it is.
    Passer->DropItem();
    EXPECT_EQ(Passer->HeldItem, nullptr);
}
