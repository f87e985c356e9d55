// Loot droppers: how many loot actors drop, where, and how hard and in which direction each is flung, from
// scripted draws of the game's random seam.
#include "Source/Combatants/Items/ItemTestTypes.h"

#include "EngineUtils.h"
#include "Support/LogReaders.h"
#include <string>
#include <vector>

// Drives a dropper by destroying the crate that carries it, with the game's random numbers
// replaced by a script, so that counts, directions and strengths can be worked out beforehand.
// SpawnCrate sets the dropper up, Destroy on the crate sets off the drop, and LootOf and Impulses
// read back what entered the world and how it was pushed. The order of draws matters throughout:
// one for the count, then a direction and a strength for each physics body. PushesSeen carries
// over between calls of Impulses, so a test discards older pushes by calling it before the drop it
// measures.
class LootDropperTest : public ItemFixture
{
protected:
    void SetUp() override
    {
        // BallClass is null until the base set-up has run, and the crate class takes it as its
        // default loot.
        ItemFixture::SetUp();
        CrateClass = FScriptClassBuilder(TEXT("BP_Crate"), AHitBoxTestCombatant::StaticClass())
                         .Construction([](AHitBoxTestCombatant* Self)
                                       { Self->CreateDefaultSubobject<ULootDropper>(TEXT("Loot")); })
                         .Default(TEXT("Loot.LootDropClass"), BallClass)
                         .Build();
    }
    // A crate whose dropper has these settings, at Location.
    AActor* SpawnCrate(const FTransform& Where, uint8 Min, uint8 Max, float ForceMin = 0.f, float ForceMax = 0.f,
                       float Angle = 0.f, UClass* Loot = nullptr)
    {
        AActor* Crate = World->SpawnActor<AActor>(CrateClass, Where);
        ULootDropper* Dropper = Component<ULootDropper>(Crate);
        Dropper->DropMin = Min;
        Dropper->DropMax = Max;
        Dropper->FlingForceMin = ForceMin;
        Dropper->FlingForceMax = ForceMax;
        Dropper->FlingAngle = Angle;
        // A null Loot keeps the class default, BallClass, so this parameter cannot ask for a crate
        // without loot; a test that wants one clears LootDropClass afterwards.
        if (Loot)
            Dropper->LootDropClass = Loot;
        return Crate;
    }
    // Matches the exact class, so loot of a class derived from BallClass is not counted as a ball.
    // The result is a separate list, which lets a caller destroy the actors while walking it.
    TArray<AActor*> LootOf(UClass* Class) const
    {
        TArray<AActor*> Out;
        for (TActorIterator<AActor> It(World); It; ++It)
            if (It->GetClass() == Class)
                Out.Add(*It);
        return Out;
    }
    // The impulses recorded since the last call.
    std::vector<FVector> Impulses()
    {
        std::vector<FVector> Out;
        int32 Index = 0;
        // Index advances on each record of whatever kind, because the increment stands before the
        // short-circuit; PushesSeen is thus a position in the whole log. With 5 records and
        // PushesSeen at 3, the last two are looked at and PushesSeen becomes 5.
        for (const FPhysicsRecord& Record : World->GetPhysicsLog())
            if (Index++ >= PushesSeen && Record.Kind == FPhysicsRecord::EKind::Impulse)
                Out.push_back(Record.Vector);
        PushesSeen = Index;
        return Out;
    }
    int32 PushesSeen = 0;
    UClass* CrateClass = nullptr;
};

// The expected counts fit Min + floor(draw * (Max - Min + 1) / 32768). For 1..3, a draw of 10922
// gives 32766 / 32768, so 0 is added, while 10923 gives 32769 / 32768, so 1 is added. With Max
// below Min the count draw is skipped: {2, 0} uses 4 draws, two for each ball. Equal bounds still
// use it.
TEST_F(LootDropperTest, TheCountRunsFromDropMinToDropMaxByOneDrawAndIsDropMinWhenTheRangeIsEmpty)
{
    struct FCase
    {
        uint8 Min;
        uint8 Max;
        int32 CountDraw;
        int32 Expected;
        int32 DrawsUsed;
    };
    // Each loot actor draws twice more (direction, strength).
    const FCase Cases[] = {{1, 3, 0, 1, 1 + 2},          {1, 3, 10922, 1, 1 + 2}, {1, 3, 10923, 2, 1 + 4},
                           {1, 3, 21845, 2, 1 + 4},      {1, 3, 21846, 3, 1 + 6}, {1, 3, 32767, 3, 1 + 6},
                           {2, 0, 32767, 2, 4},          {0, 0, 32767, 0, 1},     {4, 4, 20000, 4, 1 + 8},
                           {0, 255, 32767, 255, 1 + 510}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(::testing::Message() << int(Case.Min) << ".." << int(Case.Max) << " draw " << Case.CountDraw);
        for (AActor* Ball : LootOf(BallClass))
            Ball->Destroy();
        AActor* Crate = SpawnCrate(FTransform(FVector(0, 0, 500)), Case.Min, Case.Max, 10.f, 20.f);
        // Only the count draw matters here; the rest is padding. The longest case needs 511 draws,
        // so 600 entries cover it without running out.
        TArray<int32> Script = {Case.CountDraw};
        Script.SetNum(600);
        FScopedRandScript Draws(Script);
        const int32 Before = FGameRand::ScriptRemaining();
        Crate->Destroy();
        EXPECT_EQ(LootOf(BallClass).Num(), Case.Expected);
        EXPECT_EQ(Before - FGameRand::ScriptRemaining(), Case.DrawsUsed);
    }
}

// Each loot actor is told as it enters the world, before its begin play, so one that goes in its begin play (taken
// by a player standing where it lands) is told too; a dropper without loot to drop tells nothing.
TEST_F(LootDropperTest, EachLootActorIsToldAsItEntersTheWorldEvenOneThatGoesAtOnce)
{
    UClass* Fleeting = FScriptClassBuilder(TEXT("BP_FleetingBall"), BallClass)
                           .Override(TEXT("ReceiveBeginPlay"), [](AActor* Self) { Self->Destroy(); })
                           .Build();
    struct FCase
    {
        const char* Name;
        uint8 Count;
        UClass* Loot;
        int32 Left;
    };
    const FCase Cases[] = {
        {"two balls", 2, BallClass, 2}, {"one that goes at once", 1, Fleeting, 0}, {"none", 0, BallClass, 0}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AActor* Crate = SpawnCrate(FTransform(FVector(0, 0, 100)), Case.Count, Case.Count, 0.f, 0.f, 0.f, Case.Loot);
        ULootDropper* Dropper = Component<ULootDropper>(Crate);
        std::vector<std::string> Told;
        Dropper->OnLootDropped.AddLambda(
            [&Told, Dropper, &Case](ULootDropper* From, AActor* Loot)
            {
                Told.push_back(From == Dropper && Loot && Loot->GetClass() == Case.Loot && !Loot->HasActorBegunPlay()
                                   ? "dropped"
                                   : "wrong");
            });
        // Balls from earlier cases stay in the world, so the test compares the growth in number
        // and not the total.
        const int32 Before = LootOf(Case.Loot).Num();
        Crate->Destroy();
        EXPECT_EQ(Told, std::vector<std::string>(Case.Count, "dropped"));
        EXPECT_EQ(LootOf(Case.Loot).Num() - Before, Case.Left);
    }
}

TEST_F(LootDropperTest, EveryLootActorIsFlungAtTheAngleInTheDrawnDirectionWithTheDrawnStrength)
{
    struct FCase
    {
        const char* Name;
        float Angle;
        float ForceMin;
        float ForceMax;
        int32 YawDraw;
        int32 StrengthDraw;
        FVector Expected;
    };
    const float Cos30 = FMath::Cos(FMath::DegreesToRadians(30.f));
    // The expected push is strength * (cos angle * cos yaw, cos angle * sin yaw, sin angle). In
    // the last case strength is 200 whatever its draw, so Z is 200 * 0.5 = 100 and X is about
    // -173.2. A draw of 16383 falls just short of half a turn and leaves a few hundredths in Y,
    // which the tolerance of 0.1 absorbs.
    const FCase Cases[] = {
        {"straight up whatever the direction", 90.f, 100.f, 300.f, 12345, 32767, FVector(0, 0, 300)},
        {"level, yaw 0, weakest", 0.f, 100.f, 300.f, 0, 0, FVector(100, 0, 0)},
        {"level, a full turn, strongest", 0.f, 100.f, 300.f, 32767, 32767, FVector(300, 0, 0)},
        {"30 degrees up, halfway round", 30.f, 200.f, 200.f, 16383, 5000, FVector(-200.f * Cos30, 0, 100)},
    };
    float X = 0.f;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Balls of earlier cases are left lying, so each crate gets a place of its own far from
        // them.
        X += 5000.f;
        Impulses();
        AActor* Crate = SpawnCrate(FTransform(FVector(X, 0, 500)), 1, 1, Case.ForceMin, Case.ForceMax, Case.Angle);
        // The count's draw comes first.
        FScopedRandScript Draws({0, Case.YawDraw, Case.StrengthDraw});
        Crate->Destroy();
        const std::vector<FVector> Pushes = Impulses();
        ASSERT_EQ(Pushes.size(), 1u);
        EXPECT_NEAR(Pushes[0].X, Case.Expected.X, 0.1f);
        EXPECT_NEAR(Pushes[0].Y, Case.Expected.Y, 0.1f);
        EXPECT_NEAR(Pushes[0].Z, Case.Expected.Z, 0.1f);
    }
    // Equal forces give every loot actor the same strength.
    Impulses();
    AActor* Crate = SpawnCrate(FTransform(FVector(0, 9000, 500)), 3, 3, 250.f, 250.f, 45.f);
    // After the count come three pairs of direction and strength: (0, 100), (9000, 20000) and
    // (30000, 32767). The strength is drawn even though both forces are 250, so the script needs
    // all seven entries.
    FScopedRandScript Draws({0, 0, 100, 9000, 20000, 30000, 32767});
    Crate->Destroy();
    const std::vector<FVector> Pushes = Impulses();
    ASSERT_EQ(Pushes.size(), 3u);
    for (const FVector& Push : Pushes)
    {
        EXPECT_NEAR(Push.Size(), 250.f, 0.01f);
        EXPECT_NEAR(Push.Z, 250.f * FMath::Sin(FMath::DegreesToRadians(45.f)), 0.01f);
    }
}

TEST_F(LootDropperTest, LootAppearsWithTheOwnersTransformAndOnlyPhysicsBodiesArePushed)
{
    const FTransform Where(FRotator(0.f, 45.f, 0.f), FVector(100, 200, 300), FVector(2.f));
    AActor* Crate = SpawnCrate(Where, 2, 2, 10.f, 10.f);
    FScopedRandScript Draws({0, 0, 0, 0});
    Crate->Destroy();
    const TArray<AActor*> Balls = LootOf(BallClass);
    ASSERT_EQ(Balls.Num(), 2);
    for (AActor* Ball : Balls)
    {
        EXPECT_TRUE(Ball->GetActorLocation().Equals(Where.GetLocation(), 1e-3f));
        EXPECT_NEAR(Ball->GetActorRotation().Yaw, 45.f, 1e-3f);
        EXPECT_TRUE(Ball->GetActorScale3D().Equals(FVector(2.f), 1e-4f));
        EXPECT_EQ(Ball->GetOwner(), nullptr);
    }

    // Loot without a physics body drops unpushed and draws nothing more; no loot class drops nothing.
    Impulses();
    AActor* Scenery = SpawnCrate(FTransform(FVector(0, 5000, 0)), 2, 2, 10.f, 10.f, 0.f, PebbleClass);
    AActor* Empty = SpawnCrate(FTransform(FVector(0, 6000, 0)), 2, 2, 10.f, 10.f);
    // Cleared on the dropper itself, since the helper would have left BallClass in place.
    Component<ULootDropper>(Empty)->LootDropClass = nullptr;
    FScopedRandScript More({0, 0});
    Scenery->Destroy();
    Empty->Destroy();
    EXPECT_EQ(LootOf(PebbleClass).Num(), 2);
    EXPECT_TRUE(Impulses().empty());
    EXPECT_EQ(FGameRand::ScriptRemaining(), 0) << "one count draw each, no fling draws";
}

TEST_F(LootDropperTest, ADropperThatHasNotBegunPlayDropsNothing)
{
    AActor* Crate = SpawnCrate(FTransform(FVector(0, 0, 500)), 1, 1);
    ULootDropper* Late = NewObject<ULootDropper>(Crate, nullptr, FName(TEXT("Late")));
    // A different class from the crate's own loot, so the two counts at the end tell which dropper
    // acted.
    Late->LootDropClass = PebbleClass;
    Late->DropMin = Late->DropMax = 1;
    // Not registered, so it never begins play nor hears its owner go.
    FScopedRandScript Draws({0, 0, 0});
    Crate->Destroy();
    EXPECT_EQ(LootOf(BallClass).Num(), 1);
    EXPECT_EQ(LootOf(PebbleClass).Num(), 0);
}
