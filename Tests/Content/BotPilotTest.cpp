// The bot pilot in a local player's seat, playing a hero through the player's input in the real frame loop (a
// game of one local player under the primary player controller, garbage collected every frame): it walks to the
// nearest enemy still standing whatever the first player's camera, answers a wind-up aimed at it with the shield
// when the random seam says so, in reach plays the hero's whole combo into its foe, picks up what lies near when no
// foe is close, hands a carried item to the nearest ally who can take it, and presses "Bypass" during a cinematic
// that can be skipped.
#include "Drivers/BotPilot.h"
#include "ActionSlots.h"
#include "AttackBoxes.h"
#include "Camera/CameraComponent.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Combatants/Items/ItemPasser.h"
#include "Components/BoxComponent.h"
#include "Enemies/Enemies.h"
#include "Engine/Engine.h"
#include "Fighters.h"
#include "Flow/MatineeManager.h"
#include "GameFramework/WorldSettings.h"
#include "Heroes.h"
#include "HurtBoxes.h"
#include "Matinee/MatineeActor.h"
#include "Shapes.h"
#include "Support/DelegateSpy.h"
#include "Support/Game/TestGame.h"
#include "Support/LogReaders.h"
#include "Teams.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace SkarnholdContent;

// Names every attack box that lands on a hurt box it watches, oldest first.
class UBotHitLog : public UObject
{
    REFLECTED_CLASS(UBotHitLog, UObject)
public:
    void OnTaken(ABaseAttackBox* AttackBox) { Boxes.push_back(AttackBox->GetClass()->GetName().ToUtf8()); }
    std::vector<std::string> Boxes;
};

void UBotHitLog::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(OnTaken), {TEXT("AttackBox")});
}

namespace
{
// A foe that stands still, never falls over when hit and, when killed, stays where it fell; it swings only when a
// test tells it to.
UClass* FoeClass()
{
    static UClass* const Class = []
    {
        FHurtBoxDesign Box{TEXT("BP_BotTestFoeHurtBox"), MonstersTeam(), 500.f, 50.f, TEXT("Play_BotTestFoe_Hurt")};
        Box.bSurvivesDeath = true;
        Box.bKnockedBack = false;
        UClass* Claw = MakeAttackBox(TEXT("BP_BotTestFoeClaw"), ABaseAttackBox::StaticClass(), 0.f, 0.f, 10.f,
                                     EAttackTargets::Heroes);
        return FighterBuilder(TEXT("BP_BotTestFoe"), ABasicEnemy::StaticClass(), MakeHurtBox(Box),
                              {MakeSlot({.Type = EActionType::AT_AttackSweep, .Box = Claw})})
            .Default(TEXT("CharacterMovement.MaxWalkSpeedCrouched"), 0.f)
            .Build();
    }();
    return Class;
}

UClass* CameraClass()
{
    static UClass* const Class =
        FScriptClassBuilder(TEXT("BP_BotTestCamera"), AActor::StaticClass())
            .Construction([](AActor* Self)
                          { Self->SetRootComponent(Self->CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"))); })
            .Build();
    return Class;
}

// Something to carry and hand on.
UClass* RelicClass()
{
    static UClass* const Class = FScriptClassBuilder(TEXT("BP_BotTestRelic"), AActor::StaticClass())
                                     .Construction([](AActor* Self) { AddSphere(Self, 15.f); })
                                     .Build();
    return Class;
}

class BotPilotTest : public testing::Test
{
protected:
    // On the ground plane, unless the test lays floors of its own.
    void StartGame(std::function<void(UWorld*)> Floors = nullptr)
    {
        FTestGame::FOptions Options;
        Options.PlayerControllerClass = APrimaryPlayerController::StaticClass();
        Options.Build = [Floors](UWorld* World)
        {
            if (Floors)
            {
                World->GetWorldSettings()->bHasGroundPlane = false;
                Floors(World);
                return;
            }
            World->GetWorldSettings()->bHasGroundPlane = true;
            World->GetWorldSettings()->GroundPlaneZ = 0.f;
        };
        Game = std::make_unique<FTestGame>(Options);
        ASSERT_TRUE(GEngine->bCollectGarbageEveryFrame);
        Hero = Game->Get()->SpawnActor<ABasicPlayer>(HeroClass(ECharacterType::Knight), FVector(0, 0, 90),
                                                     FRotator::ZeroRotator);
        ASSERT_NE(Hero, nullptr);
        Controller = Game->GetController(0);
        ASSERT_NE(Controller, nullptr);
        Controller->Possess(Hero);
        Pilot = UBotPilot::Seat(Controller);
        ASSERT_NE(Pilot, nullptr);
        EXPECT_EQ(UBotPilot::Seat(Controller), Pilot) << "one pilot per seat";
    }
    ABasicEnemy* SpawnFoe(const FVector& Location, float Yaw)
    {
        return Game->Get()->SpawnActor<ABasicEnemy>(FoeClass(), Location, FRotator(0.f, Yaw, 0.f));
    }
    void TearDown() override { Game.reset(); }

    std::unique_ptr<FTestGame> Game;
    ABasicPlayer* Hero = nullptr;
    APlayerController* Controller = nullptr;
    UBotPilot* Pilot = nullptr;
};
} // namespace

TEST_F(BotPilotTest, WalksToTheNearestFoeStillStandingWhateverTheCamera)
{
    const struct
    {
        const char* What;
        bool bCamera;
        float CameraYaw;
    } Cases[] = {{"no camera: the world's axes", false, 0.f},
                 {"a camera turned a quarter", true, 90.f},
                 {"a camera looking back and aside", true, 200.f}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        StartGame();
        if (Case.bCamera)
            Controller->SetViewTarget(
                Game->Get()->SpawnActor<AActor>(CameraClass(), FVector(0, 0, 600), FRotator(0.f, Case.CameraYaw, 0.f)));
        // The nearer foe has fallen; the bot goes for the one still standing.
        ABasicEnemy* Fallen = SpawnFoe(FVector(400, 0, 90), 180.f);
        ABasicEnemy* Standing = SpawnFoe(FVector(0, 900, 90), 270.f);
        ASSERT_TRUE(Fallen && Standing);
        Fallen->HurtBox->KillHurtBox();
        Game->Tick(FTestWorld::DefaultDelta, 60);
        const FVector Location = Hero->GetActorLocation();
        EXPECT_GT(Location.Y, 200.f) << "towards the standing foe";
        EXPECT_NEAR(Location.X, 0.f, 5.f);
        Game.reset();
    }
}

// Two floors joined by a narrow bridge, the foe on the far one off to the side: the straight way crosses the gap,
// so the bot takes the level's route over the bridge rather than walking off its side; without a route it falls.
TEST_F(BotPilotTest, TakesTheRouteWhereTheStraightWayCrossesAGap)
{
    auto Slab = [](UWorld* World, FVector2D Min, FVector2D Max)
    {
        AActor* Floor = World->SpawnActor<AActor>(AActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
        UBoxComponent* Box = NewObject<UBoxComponent>(Floor, nullptr, FName(TEXT("Slab")));
        Box->BoxExtent = FVector((Max.X - Min.X) / 2.f, (Max.Y - Min.Y) / 2.f, 50.f);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Floor->SetRootComponent(Box);
        Box->SetWorldLocation(FVector((Min.X + Max.X) / 2.f, (Min.Y + Max.Y) / 2.f, -50.f));
        Box->RegisterComponent();
    };
    for (const bool bRoute : {true, false})
    {
        SCOPED_TRACE(bRoute ? "with the route" : "without");
        StartGame(
            [&Slab](UWorld* World)
            {
                Slab(World, FVector2D(-600.f, -600.f), FVector2D(400.f, 600.f));
                Slab(World, FVector2D(400.f, -60.f), FVector2D(900.f, 60.f));
                Slab(World, FVector2D(900.f, -600.f), FVector2D(1900.f, 600.f));
            });
        if (bRoute)
            Pilot->Route = {FVector(0.f, 0.f, 0.f), FVector(350.f, 0.f, 0.f), FVector(950.f, 0.f, 0.f),
                            FVector(1500.f, 0.f, 0.f)};
        Hero->SetActorLocation(FVector(0.f, -400.f, 90.f));
        ASSERT_NE(SpawnFoe(FVector(1300.f, 450.f, 90.f), 180.f), nullptr);
        float Lowest = Hero->GetActorLocation().Z;
        for (int32 Frame = 0; Frame < 60 * 8; ++Frame)
        {
            Game->Tick();
            Lowest = FMath::Min(Lowest, Hero->GetActorLocation().Z);
        }
        if (bRoute)
        {
            EXPECT_GT(Lowest, 80.f) << "it never left the floor";
            EXPECT_GT(Hero->GetActorLocation().X, 900.f) << "over the bridge";
            EXPECT_LT(FVector::Dist2D(Hero->GetActorLocation(), FVector(1300.f, 450.f, 0.f)), 300.f) << "at its foe";
        }
        else
        {
            EXPECT_LT(Lowest, 0.f) << "straight over the side";
        }
        Game.reset();
    }
}

TEST_F(BotPilotTest, AWindUpAimedAtItMayBeAnsweredWithTheShield)
{
    const struct
    {
        const char* What;
        float Distance;
        float FoeYaw;
        int32 Draw;
        bool bGuards;
    } Cases[] = {
        {"facing it, close, the seam says yes", 220.f, 180.f, 0, true},
        {"the seam says no", 220.f, 180.f, 32767, false},
        {"the foe faces away", 220.f, 0.f, 0, false},
        {"too far to matter", 400.f, 180.f, 0, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        StartGame();
        ABasicEnemy* Foe = SpawnFoe(FVector(Case.Distance, 0, 90), Case.FoeYaw);
        ASSERT_NE(Foe, nullptr);
        Game->Tick(); // both stand; the bot starts walking
        FScopedRandScript Draws({Case.Draw});
        Foe->ActionManager->ActionStart(EActionType::AT_AttackSweep, true, FString());
        bool bShieldUp = false;
        for (int32 Frame = 0; Frame < 6 && !bShieldUp; ++Frame)
        {
            Game->Tick();
            bShieldUp = (Hero->ActionManager->mInAction || Hero->ActionManager->mActionStarting) &&
                        Hero->ActionManager->mCurrentAction.ActionType == EActionType::AT_Block;
        }
        EXPECT_EQ(bShieldUp, Case.bGuards);
        EXPECT_EQ(Pilot->GuardsRaised, Case.bGuards ? 1 : 0);
        Game.reset();
    }
}

TEST_F(BotPilotTest, InReachItPlaysTheWholeComboIntoItsFoe)
{
    StartGame();
    ABasicEnemy* Foe = SpawnFoe(FVector(120, 0, 90), 180.f);
    ASSERT_NE(Foe, nullptr);
    UBotHitLog* Log = NewObject<UBotHitLog>();
    Log->AddToRoot();
    Foe->HurtBox->OnHurtBoxTakeAttack.AddDynamic(Log, &UBotHitLog::OnTaken);
    FDelegateSpy Spy;
    Spy.Watch(Hero->ActionManager->OnComboToNewAction, TEXT("combo"));
    // Its first strike is the combo: no wait before it, and a roll below six.
    FScopedRandScript Draws({0, 0});
    for (int32 Frame = 0; Frame < 90 && Log->Boxes.size() < 3; ++Frame)
        Game->Tick();
    EXPECT_EQ(Log->Boxes, (std::vector<std::string>{"BP_HeroSweep", "BP_Backswing", "BP_Cleave"}));
    EXPECT_EQ(Spy.Count(TEXT("combo")), 2);
    EXPECT_EQ(Pilot->CombosStarted, 1);
    EXPECT_EQ(Pilot->ComboStepsPressed, 2);
    Log->RemoveFromRoot();
}

TEST_F(BotPilotTest, AFallenHeroIsLeftAloneAndItsPilotTakesUpAgainWhenItIsRaised)
{
    StartGame();
    ABasicEnemy* Foe = SpawnFoe(FVector(0, 900, 90), 270.f);
    ASSERT_NE(Foe, nullptr);
    Game->Tick(FTestWorld::DefaultDelta, 10);
    Hero->HurtBox->KillHurtBox();
    Game->Tick(FTestWorld::DefaultDelta, 2); // the stick's release reaches the controller
    const FVector Fell = Hero->GetActorLocation();
    Game->Tick(FTestWorld::DefaultDelta, 30);
    EXPECT_NEAR((Hero->GetActorLocation() - Fell).Size(), 0.f, 1.f) << "no input while fallen";
    Hero->HurtBox->ResurrectHurtBox();
    Game->Tick(FTestWorld::DefaultDelta, 30);
    EXPECT_GT(Hero->GetActorLocation().Y, Fell.Y + 50.f) << "on its feet it walks on";
}

// The pilot flies in the engine's input phase, as a player's hands press: a press is heard in the frame it is made,
// it first looks once its world has run a frame with it seated, and switching its controller's ticks off (as a
// cinematic that freezes the players does) does not stop its hands; a paused world stops them.
TEST_F(BotPilotTest, ItPressesInTheInputPhaseHeardThatFrameWhateverItsControllersTick)
{
    StartGame();
    ASSERT_NE(SpawnFoe(FVector(120, 0, 90), 180.f), nullptr);
    EXPECT_FALSE(Pilot->PrimaryComponentTick.bCanEverTick) << "no tick for a cinematic to switch off";
    // No wait before the first strike and a roll for the combo.
    FScopedRandScript Draws({0, 0});
    Game->Tick();
    EXPECT_EQ(Pilot->CombosStarted, 0) << "the world has not yet run a frame with it seated";
    Game->Tick();
    EXPECT_EQ(Pilot->CombosStarted, 1);
    EXPECT_TRUE(Hero->ActionManager->IsActing()) << "heard in the frame it was pressed";
    Game.reset();

    const struct
    {
        const char* What;
        bool bFreeze;
        bool bPause;
        bool bActs;
    } Cases[] = {{"the controller frozen", true, false, true}, {"the world paused", false, true, false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        StartGame();
        ASSERT_NE(SpawnFoe(FVector(120, 0, 90), 180.f), nullptr);
        Game->Tick();
        if (Case.bFreeze)
        {
            UMatineeManager::SetAllControllersActive(Hero, false);
            ASSERT_FALSE(Controller->PrimaryActorTick.IsTickFunctionEnabled());
        }
        if (Case.bPause)
            Game->Get()->SetPaused(true);
        FScopedRandScript Again({0, 0});
        Game->Tick(FTestWorld::DefaultDelta, 3);
        EXPECT_EQ(Pilot->CombosStarted, Case.bActs ? 1 : 0);
        EXPECT_EQ(Hero->ActionManager->IsActing(), Case.bActs);
        Game.reset();
    }
}

// During a skippable cinematic it presses "Bypass" once a play, not before BypassDelay into it, its controller frozen
// or not, and the skip ends the cinematic; a cinematic no skippable manager drives gets no press.
TEST_F(BotPilotTest, PressesBypassOnceAPlayOfASkippableCinematic)
{
    for (const bool bSkippable : {true, false})
    {
        SCOPED_TRACE(bSkippable ? "skippable" : "not skippable");
        StartGame();
        UWorld* World = Game->Get();
        AMatineeActor* Cinematic = World->SpawnActor<AMatineeActor>();
        Cinematic->MatineeLength = 20.f;
        UMatineeManager* Manager = NewObject<UMatineeManager>(World->SpawnActor<AActor>());
        Manager->MatineeSequence = Cinematic;
        Manager->bIsSkippable = bSkippable;
        Manager->DeactivateControllers = true;
        Manager->PlaysBeforeDeactivate = 2;
        Manager->RegisterComponent();
        // At its first chance.
        Pilot->BypassRate = 1.0e6f;
        Game->Tick();
        for (int32 Play = 0; Play < 2; ++Play)
        {
            SCOPED_TRACE(Play);
            Manager->Play(EMatineePlayDirection::Matinee_Forward);
            const float Started = World->GetTimeSeconds();
            const int32 Before = Pilot->BypassPresses;
            while (Pilot->BypassPresses == Before && World->GetTimeSeconds() - Started < 3.f)
                Game->Tick();
            if (!bSkippable)
            {
                EXPECT_EQ(Pilot->BypassPresses, 0);
                Cinematic->Stop();
                Game->Tick();
                continue;
            }
            EXPECT_EQ(Pilot->BypassPresses, Before + 1);
            EXPECT_NEAR(World->GetTimeSeconds() - Started, Pilot->BypassDelay, 2.f * FTestWorld::DefaultDelta);
            Game->Tick(FTestWorld::DefaultDelta, 45);
            EXPECT_FALSE(Cinematic->bIsPlaying) << "skipped";
            EXPECT_EQ(Pilot->BypassPresses, Before + 1) << "once a play";
            Game->Tick();
        }
        Game.reset();
    }
}

TEST_F(BotPilotTest, PicksUpAnItemLyingNearWhenNoFoeIsClose)
{
    const struct
    {
        const char* What;
        FVector Foe;
        FVector Item;
        bool bPicksUp;
    } Cases[] = {{"the foe far off", FVector(0, 2000, 90), FVector(250, 0, 20), true},
                 {"a foe at hand comes first", FVector(-200, 0, 90), FVector(250, 0, 20), false},
                 // Loot of a foe that fell off the floors: walking to it would only be another fall.
                 {"nothing to stand on under it", FVector(0, 2000, 90), FVector(250, 0, -800), false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        StartGame();
        ASSERT_NE(SpawnFoe(Case.Foe, 0.f), nullptr);
        AActor* Pod = Game->Get()->SpawnActor<AActor>(SeedLoot(), Case.Item, FRotator::ZeroRotator);
        ASSERT_NE(Pod, nullptr);
        const FWeakObjectPtr PodAlive(Pod);
        Game->Tick(FTestWorld::DefaultDelta, 90);
        EXPECT_EQ(!PodAlive.IsValid(), Case.bPicksUp);
        if (Case.Item.Z < 0.f)
        {
            EXPECT_NEAR(Hero->GetActorLocation().X, 0.f, 5.f) << "it walks to the foe, not to the item";
        }
        if (Case.bPicksUp)
        {
            EXPECT_EQ(Hero->SeedsCollected, 6);
        }
        Game.reset();
    }
}

TEST_F(BotPilotTest, HandsItsCarriedItemToTheNearestAllyAfterAWhile)
{
    StartGame();
    // Two allies, the nearer one already carrying: the item goes to the other.
    ABasicPlayer* Busy = Game->Get()->SpawnActor<ABasicPlayer>(HeroClass(ECharacterType::Assassin), FVector(0, 300, 90),
                                                               FRotator::ZeroRotator);
    ABasicPlayer* Free = Game->Get()->SpawnActor<ABasicPlayer>(HeroClass(ECharacterType::Princess), FVector(0, 700, 90),
                                                               FRotator::ZeroRotator);
    ASSERT_TRUE(Busy && Free);
    UItemPasser* Mine = Hero->FindComponentByClass<UItemPasser>();
    UItemPasser* BusyPasser = Busy->FindComponentByClass<UItemPasser>();
    UItemPasser* FreePasser = Free->FindComponentByClass<UItemPasser>();
    ASSERT_TRUE(Mine && BusyPasser && FreePasser);
    AActor* Relic = Game->Get()->SpawnActor<AActor>(RelicClass(), FVector(0, 0, 300), FRotator::ZeroRotator);
    AActor* Other = Game->Get()->SpawnActor<AActor>(RelicClass(), FVector(0, 0, 300), FRotator::ZeroRotator);
    ASSERT_TRUE(Relic && Other);
    Relic->AttachRootComponentTo(Mine, NAME_None, EAttachLocation::SnapToTarget);
    Relic->SetActorEnableCollision(false);
    Mine->HeldItem = Relic;
    Other->AttachRootComponentTo(BusyPasser, NAME_None, EAttachLocation::SnapToTarget);
    Other->SetActorEnableCollision(false);
    BusyPasser->HeldItem = Other;
    // It carries the item for the least time its draw allows, then sets off.
    FScopedRandScript Draws({0});
    Game->Tick(FTestWorld::DefaultDelta, 60);
    EXPECT_EQ(Mine->HeldItem, Relic) << "still carried";
    for (int32 Frame = 0; Frame < 5 * 60 && Mine->HeldItem; ++Frame)
        Game->Tick();
    Game->Tick(); // the pilot sees its hands empty
    EXPECT_EQ(Mine->HeldItem, nullptr);
    EXPECT_EQ(FreePasser->HeldItem, Relic);
    EXPECT_EQ(BusyPasser->HeldItem, Other);
    EXPECT_EQ(Pilot->ItemsPassed, 1);
}

// A strike is drawn by the pilot's weights, in their order (combo, other attack, spell, grown weapon); what it cannot
// do falls back to the combo, and with no weight at all it opens the combo without a draw.
TEST_F(BotPilotTest, ItsStrikeIsDrawnByItsWeightsAndFallsBackToTheCombo)
{
    const struct
    {
        const char* What;
        int32 Weights[4];
        int32 Seeds;
        int32 Roll;
        EBotIntent Intent;
        EActionType Started;
    } Cases[] = {
        {"the combo's share", {6, 2, 1, 1}, 5, 5, EBotIntent::OpenCombo, EActionType::AT_AttackSweep},
        {"the other attack's", {6, 2, 1, 1}, 5, 6, EBotIntent::OtherAction, EActionType::AT_AttackFocus},
        {"the spell's", {6, 2, 1, 1}, 5, 8, EBotIntent::OtherAction, EActionType::AT_AttackSpell},
        {"a grown weapon's", {6, 2, 1, 1}, 5, 9, EBotIntent::OtherAction, EActionType::AT_Custom},
        {"a grown weapon without the seeds", {0, 0, 0, 1}, 4, 0, EBotIntent::OpenCombo, EActionType::AT_AttackSweep},
        {"only the spell", {0, 0, 3, 0}, 5, 2, EBotIntent::OtherAction, EActionType::AT_AttackSpell},
        {"no weight at all", {0, -1, 0, 0}, 5, 9, EBotIntent::OpenCombo, EActionType::AT_AttackSweep},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        StartGame();
        Pilot->ComboWeight = Case.Weights[0];
        Pilot->OtherAttackWeight = Case.Weights[1];
        Pilot->SpellWeight = Case.Weights[2];
        Pilot->GrowWeight = Case.Weights[3];
        Hero->SeedsCollected = Case.Seeds;
        ASSERT_NE(SpawnFoe(FVector(120, 0, 90), 180.f), nullptr);
        // No wait before the first strike, the roll, and a full charge for what is held.
        FScopedRandScript Draws({0, Case.Roll, 32767});
        EBotIntent Intent = EBotIntent::Idle;
        for (int32 Frame = 0; Frame < 10 && (Intent == EBotIntent::Idle || Intent == EBotIntent::Close); ++Frame)
        {
            Game->Tick();
            Intent = Pilot->LastIntent;
        }
        EXPECT_EQ(Intent, Case.Intent);
        Game->Tick(FTestWorld::DefaultDelta, 2);
        EXPECT_TRUE(Hero->ActionManager->IsActing());
        EXPECT_EQ(Hero->ActionManager->GetCurrentActionType(), Case.Started);
        EXPECT_EQ(Pilot->CombosStarted, Case.Intent == EBotIntent::OpenCombo ? 1 : 0);
        EXPECT_EQ(Pilot->OtherActions, Case.Intent == EBotIntent::OtherAction ? 1 : 0);
        Game.reset();
    }
}
