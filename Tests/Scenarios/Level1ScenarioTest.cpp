// The map "Level1" in the real frame loop with garbage collected every frame: bots' combos landing on enemies,
// waves ending by their share of kills, resurrection sped up by an ally, falls into the chasm and the respawn at
// the checkpoint, seeds gathered and spent on a grown weapon, and the loot of a killed enemy.
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Combatants/Items/Equipment.h"
#include "Combatants/Items/LootDropper.h"
#include "Combatants/Resurrection/CheckPoint.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Drivers/BotPilot.h"
#include "Enemies/Enemies.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Heroes.h"
#include "SkarnholdContent.h"
#include "Support/Game/ContentMap.h"

#include <gtest/gtest.h>

// What the heroes' hurt boxes and action managers report: each combo step that started after the step before it,
// and each hit, by the class of the attack box.
class ULevelLog : public UObject
{
    REFLECTED_CLASS(ULevelLog, UObject)
public:
    TArray<UClass*> ComboSteps;
    // Hits of combo steps on enemies, with the victim's health after the hit.
    int32 ComboHitsOnEnemies = 0;
    int32 HitsOnEnemies = 0;

    void OnCombo(const FAttackCreationDataGroup& OldAction, const FAttackCreationDataGroup& NewAction)
    {
        (void)OldAction;
        if (NewAction.AttackCreationData.Num())
            ComboSteps.Add(NewAction.AttackCreationData[0].LookupClass.Get());
    }
    void OnHit(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox)
    {
        if (!AttackBox || !HitHurtBox || !Cast<ABasicEnemy>(HitHurtBox->HitBoxOwner))
            return;
        ++HitsOnEnemies;
        if (ComboSteps.Contains(AttackBox->GetClass()) &&
            HitHurtBox->HurtBoxStats.HealthJuice.Current < HitHurtBox->HurtBoxStats.HealthJuice.Max)
            ++ComboHitsOnEnemies;
    }
};

void ULevelLog::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(ComboSteps))
        .Function(REFLECT_MEMBER(OnCombo), {TEXT("OldAction"), TEXT("NewAction")})
        .Function(REFLECT_MEMBER(OnHit), {TEXT("AttackBox"), TEXT("HitHurtBox")});
}

namespace
{
constexpr float Step = 1.f / 60.f;

class Level1ScenarioTest : public ContentMapFixture
{
protected:
    // The level with Players at the machine; without waves its generators never start, so the heroes stand alone.
    // Without the intro the level plays as it does once the intro is over (its waves still wait their time).
    void Load(int32 Players, uint32 Seed, bool bWaves = true, bool bIntro = false)
    {
        ASSERT_NE(LoadMap(TEXT("Level1"), Players, Seed), nullptr);
        if (!bIntro)
            StopEveryCinematic(World);
        if (!bWaves)
            for (TActorIterator<AEnemyWaveGenerator> It(World); It; ++It)
                It->PrimaryActorTick.SetTickFunctionEnable(false);
    }
    // Ticks until the condition holds or Seconds have passed; true when it held.
    template <typename F> bool TickUntil(F&& Condition, float Seconds)
    {
        return ::TickUntil(Condition, Seconds, [this] { Tick(); });
    }
    ABasicPlayer* Hero(const TCHAR* Name) const
    {
        for (TActorIterator<ABasicPlayer> It(World); It; ++It)
            if (It->GetName() == Name)
                return *It;
        return nullptr;
    }
    template <typename T> T* Placed(const TCHAR* Name) const
    {
        for (TActorIterator<T> It(World); It; ++It)
            if (It->GetName() == Name)
                return *It;
        return nullptr;
    }
};

// A bot presses the next step of its hero's combo while one runs; the step the action manager starts after it
// lands on an enemy through the attack box and the enemy's hurt box.
TEST_F(Level1ScenarioTest, ABotsComboStepHitsAnEnemy)
{
    Load(4, 1);
    ULevelLog* Log = NewObject<ULevelLog>();
    Log->AddToRoot();
    for (TActorIterator<ABasicPlayer> It(World); It; ++It)
    {
        ASSERT_NE(It->HurtBox, nullptr);
        It->ActionManager->OnComboToNewAction.AddDynamic(Log, &ULevelLog::OnCombo);
        It->HurtBox->OnHurtBoxHitSomething.AddDynamic(Log, &ULevelLog::OnHit);
    }
    EXPECT_TRUE(TickUntil([&] { return Log->ComboHitsOnEnemies > 0; }, 20.f))
        << Log->ComboSteps.Num() << " combo steps, " << Log->HitsOnEnemies << " hits on enemies";
    Log->RemoveFromRoot();
}

// The yard's first wave ends once three quarters of its six Porcs are down, not when the last one is, and the
// second starts its delay later.
TEST_F(Level1ScenarioTest, AWaveCompletesByItsShareOfKillsAndTheNextStarts)
{
    Load(4, 1);
    AEnemyWaveGenerator* Yard = Placed<AEnemyWaveGenerator>(TEXT("YardWaves"));
    ASSERT_NE(Yard, nullptr);
    ASSERT_GE(Yard->WaveList.Num(), 2);
    const float Share = Yard->WaveList[0].KillCompletionPercentage;
    ASSERT_LT(Share, 1.f);
    ASSERT_TRUE(TickUntil([&] { return Yard->CurrentWaveIndex == 1; }, 30.f));
    const float CompletedAt = World->GetTimeSeconds();
    // The total of the pass that ran: read before the wave starts, it would be a pass too early.
    ASSERT_EQ(Yard->WaveList[0].TimesStarted, 1);
    const float Total = Yard->WaveList[0].TotalToSpawn();
    ASSERT_EQ(Total, 6.f);
    int32 Alive = 0;
    for (const ABasicEnemy* Enemy : Yard->SpawnedEnemies)
        Alive += IsValid(Enemy) && IsValid(Enemy->HurtBox) && !Enemy->HurtBox->Dead;
    EXPECT_LE(static_cast<float>(Alive), (1.f - Share) * Total);
    EXPECT_FALSE(Yard->WaveList[1].Started);
    ASSERT_TRUE(TickUntil([&] { return Yard->WaveList[1].Started; }, 10.f));
    EXPECT_NEAR(World->GetTimeSeconds() - CompletedAt, Yard->WaveList[0].WaveSpawnDelay, 2.f * Step);
}

// The waves are sized to the party: fewer heroes meet fewer enemies, in all and at once, though every entry still
// brings one at least; and every wave has its time limit.
TEST_F(Level1ScenarioTest, TheWavesAreSizedToTheParty)
{
    float FewerInAll = 0.f;
    int32 FewerAtOnce = 0;
    for (int32 Players = 1; Players <= 4; ++Players)
    {
        SCOPED_TRACE(Players);
        Load(Players, 1, false);
        float InAll = 0.f;
        int32 AtOnce = 0;
        int32 Waves = 0;
        for (TActorIterator<AEnemyWaveGenerator> It(World); It; ++It)
            for (const FWave& Wave : It->WaveList)
            {
                ++Waves;
                EXPECT_GT(Wave.WaveCompleteDelay, 0.f);
                AtOnce += Wave.MaxEnemiesAtOnce;
                for (const FSpawnData& Entry : Wave.SpawnList)
                {
                    EXPECT_GE(Entry.TargetCount(1), 1.f);
                    InAll += Entry.TargetCount(1);
                }
            }
        EXPECT_EQ(Waves, 4);
        EXPECT_GT(InAll, FewerInAll);
        EXPECT_GT(AtOnce, FewerAtOnce);
        FewerInAll = InAll;
        FewerAtOnce = AtOnce;
        World->DestroyWorld();
        World = nullptr;
    }
}

// A wave nobody clears is over at its time limit with its enemies still standing, and the next one starts: a party
// that cannot bring its enemies down still sees the level through. Nobody plays the lone hero here.
TEST_F(Level1ScenarioTest, AWaveNobodyClearsIsOverAtItsTimeLimit)
{
    Load(1, 1);
    for (APlayerController* Controller : World->GetPlayerControllers())
        if (UBotPilot* Pilot = Controller->FindComponentByClass<UBotPilot>())
            Pilot->DestroyComponent();
    AEnemyWaveGenerator* Yard = Placed<AEnemyWaveGenerator>(TEXT("YardWaves"));
    ASSERT_NE(Yard, nullptr);
    ASSERT_GE(Yard->WaveList.Num(), 2);
    const FWave& First = Yard->WaveList[0];
    ASSERT_GT(First.WaveCompleteDelay, 0.f);
    // Its last enemy has come once the wave has moved past its last entry.
    ASSERT_TRUE(TickUntil([&] { return First.Started && First.SpawnEntryIndex >= First.SpawnList.Num(); }, 20.f));
    const float AllCameAt = World->GetTimeSeconds();
    const int32 Came = Yard->SpawnedEnemies.Num();
    ASSERT_GT(Came, 0);
    ASSERT_TRUE(TickUntil([&] { return Yard->CurrentWaveIndex == 1; }, First.WaveCompleteDelay + 1.f));
    EXPECT_NEAR(World->GetTimeSeconds() - AllCameAt, First.WaveCompleteDelay, 3.f * Step);
    int32 Standing = 0;
    for (const ABasicEnemy* Enemy : Yard->SpawnedEnemies)
        Standing += IsValid(Enemy) && IsValid(Enemy->HurtBox) && !Enemy->HurtBox->Dead;
    EXPECT_EQ(Standing, Came) << "none of them was brought down";
    EXPECT_TRUE(TickUntil([&] { return Yard->WaveList[1].Started; }, First.WaveSpawnDelay + 1.f));
}

// A fallen hero counts down its dead time; a living ally close by makes it run faster, and the hero stands again
// with the share of its health the level gives back.
TEST_F(Level1ScenarioTest, AnAllyNearbySpeedsTheResurrectionAndHealthComesBack)
{
    const struct
    {
        int32 Players;
        float Rate;
    } Cases[] = {{1, 1.f}, {2, 3.f}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Players);
        Load(Case.Players, 1, false);
        Tick(10);
        ABasicPlayer* Princess = Hero(TEXT("Princess"));
        ASSERT_NE(Princess, nullptr);
        UResurrection* Resurrection = Princess->FindComponentByClass<UResurrection>();
        ASSERT_NE(Resurrection, nullptr);
        ABaseHurtBox* Box = Princess->HurtBox;
        ASSERT_NE(Box, nullptr);
        if (ABasicPlayer* Knight = Hero(TEXT("Knight")))
        {
            ASSERT_LT(FVector::Dist(Knight->GetActorLocation(), Princess->GetActorLocation()),
                      Resurrection->AllyReviverRadius);
        }
        Box->HurtBoxStats.HealthJuice.Current = 0.f;
        Box->CheckStatus();
        ASSERT_TRUE(Box->Dead);
        ASSERT_TRUE(Resurrection->GetIfDead()) << "the level's hero starts its countdown when it falls";
        const float DiedAt = World->GetTimeSeconds();
        ASSERT_TRUE(TickUntil([&] { return !Box->Dead; }, Resurrection->TotalTimeDead + 1.f));
        EXPECT_NEAR(World->GetTimeSeconds() - DiedAt, Resurrection->TotalTimeDead / Case.Rate, 3.f * Step);
        EXPECT_NEAR(Box->HurtBoxStats.HealthJuice.Current,
                    Resurrection->PercentHealthOnResurrection * Box->HurtBoxStats.HealthJuice.Max, 1.f);
        World->DestroyWorld();
        World = nullptr;
    }
}

// A hero who steps off the side of the bridge falls into the kill volume and comes back, alive, at the checkpoint
// the party reached last: the gate before anyone entered the keep, the keep's door after.
TEST_F(Level1ScenarioTest, AFallIntoTheChasmRespawnsAtTheCurrentCheckPoint)
{
    const struct
    {
        bool bReachedKeep;
        const TCHAR* CheckPoint;
    } Cases[] = {{false, TEXT("Gate")}, {true, TEXT("KeepDoor")}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.CheckPoint);
        Load(1, 1, false);
        Tick();
        ABasicPlayer* Princess = Hero(TEXT("Princess"));
        ASSERT_NE(Princess, nullptr);
        const ACheckPoint* Expected = Placed<ACheckPoint>(Case.CheckPoint);
        ASSERT_NE(Expected, nullptr);
        if (Case.bReachedKeep)
        {
            Princess->SetActorLocation(FVector(3150.f, 0.f, 90.f));
            Tick(5);
        }
        APrimaryPlayerController* First = Cast<APrimaryPlayerController>(World->GetFirstPlayerController());
        ASSERT_NE(First, nullptr);
        ASSERT_EQ(First->GetCurrentCheckPoint(), Expected);
        UResurrection* Resurrection = Princess->FindComponentByClass<UResurrection>();
        ASSERT_NE(Resurrection, nullptr);
        // Beside the bridge, over the chasm.
        Princess->SetActorLocation(FVector(2650.f, 500.f, 90.f));
        ASSERT_TRUE(TickUntil([&] { return Resurrection->DeathByKillVolume; }, 5.f));
        EXPECT_TRUE(Princess->HurtBox->Dead);
        ASSERT_TRUE(TickUntil([&] { return !Princess->HurtBox->Dead; }, Resurrection->KillVolumeDeathDuration + 1.f));
        EXPECT_FALSE(Resurrection->DeathByKillVolume);
        const FVector Back = Princess->GetActorLocation();
        EXPECT_NEAR(Back.X, Expected->GetActorLocation().X, 1.f);
        EXPECT_NEAR(Back.Y, Expected->GetActorLocation().Y, 1.f);
        // On its feet on the floor, not falling again.
        Tick(60);
        EXPECT_FALSE(Princess->HurtBox->Dead);
        EXPECT_GT(Princess->GetActorLocation().Z, 0.f);
        World->DestroyWorld();
        World = nullptr;
    }
}

// A hero struck while it lies fallen can be knocked off the floor: the kill volume takes it all the same, and it
// comes back at the checkpoint rather than falling for ever with its countdown running out in the air.
TEST_F(Level1ScenarioTest, AFallenHeroKnockedIntoTheChasmComesBackAtTheCheckPoint)
{
    Load(1, 1, false);
    Tick();
    ABasicPlayer* Princess = Hero(TEXT("Princess"));
    ASSERT_NE(Princess, nullptr);
    UResurrection* Resurrection = Princess->FindComponentByClass<UResurrection>();
    ASSERT_NE(Resurrection, nullptr);
    const ACheckPoint* Gate = Placed<ACheckPoint>(TEXT("Gate"));
    ASSERT_NE(Gate, nullptr);
    ABaseHurtBox* Box = Princess->HurtBox;
    ASSERT_NE(Box, nullptr);
    Box->HurtBoxStats.HealthJuice.Current = 0.f;
    Box->CheckStatus();
    ASSERT_TRUE(Resurrection->GetIfDead());
    // Knocked back past the yard's edge by the blow after the last.
    Princess->SetActorLocation(FVector(-640.f, -600.f, 120.f));
    Princess->GetCharacterMovement()->Launch(FVector(-300.f, -200.f, 300.f));
    ASSERT_TRUE(TickUntil([&] { return Resurrection->DeathByKillVolume; }, 3.f))
        << "at " << Princess->GetActorLocation().ToString().ToUtf8();
    ASSERT_TRUE(TickUntil([&] { return !Box->Dead; }, Resurrection->TotalTimeDead + 1.f));
    Tick(60);
    // Its fall's speed carries it a step before it lands.
    const FVector Back = Princess->GetActorLocation();
    EXPECT_LT(FVector::Dist2D(Back, Gate->GetActorLocation()), 20.f);
    EXPECT_GT(Back.Z, 0.f) << "on its feet on the floor";
    EXPECT_FALSE(Box->Dead);
}

// Walking onto a seed picks it up and counts it; the grow-weapon action spends seeds on a weapon grown from the
// floor in front of the hero.
TEST_F(Level1ScenarioTest, ASeedIsCountedAndTheGrowWeaponActionSpendsItOnAWeapon)
{
    Load(1, 1, false);
    Tick();
    ABasicPlayer* Princess = Hero(TEXT("Princess"));
    ASSERT_NE(Princess, nullptr);
    const AActor* Seed = Placed<AActor>(TEXT("YardSeed_0"));
    ASSERT_NE(Seed, nullptr);
    const FVector SeedAt = Seed->GetActorLocation();
    const int32 Before = Princess->SeedsCollected;
    Princess->SetActorLocation(FVector(SeedAt.X, SeedAt.Y, 90.f));
    ASSERT_TRUE(TickUntil([&] { return Princess->SeedsCollected == Before + 1; }, 1.f));
    EXPECT_EQ(Placed<AActor>(TEXT("YardSeed_0")), nullptr) << "the seed went with its collection";

    UClass* Weapon = SkarnholdContent::GrownWeaponClass();
    ASSERT_NE(Weapon, nullptr);
    const int32 Seeds = Princess->SeedsCollected;
    ASSERT_TRUE(Princess->ActionManager->ActionStart(EActionType::AT_Custom, true, TEXT("GrowWeapon")));
    Princess->ActionManager->ActionStart(EActionType::AT_Custom, false, TEXT("GrowWeapon"));
    auto Grown = [&]
    {
        for (TActorIterator<AActor> It(World); It; ++It)
            if (It->GetClass()->IsChildOf(Weapon))
                return true;
        return false;
    };
    ASSERT_TRUE(TickUntil(Grown, 2.f));
    EXPECT_LT(Princess->SeedsCollected, Seeds);
}

// The sword takes the place of its finder's sweep. A hero whose combo opens with the sweep opens it with the cleave
// and goes on to the combo's next step; the Golem, whose combo is on its focus, sweeps with the cleave and keeps its
// combo as it was.
TEST_F(Level1ScenarioTest, TheSwordsCleaveTakesTheFindersSweepAndTheComboGoesOn)
{
    Load(4, 1, false);
    Tick();
    const AActor* Sword = Placed<AActor>(TEXT("Sword"));
    ASSERT_NE(Sword, nullptr);
    const UEquipment* Equipment = Sword->FindComponentByClass<UEquipment>();
    ASSERT_NE(Equipment, nullptr);
    ASSERT_EQ(Equipment->Slots.Num(), 1);
    ASSERT_EQ(Equipment->Slots[0].ActionType, EActionType::AT_AttackSweep);
    UClass* const Cleave = Equipment->Slots[0].AttackCreationData[0].LookupClass.Get();
    auto FirstBox = [](const UActionManager& Manager, EActionType Type) -> UClass*
    {
        for (const FAttackCreationDataGroup& Slot : Manager.Slots)
            if (Slot.ActionType == Type && Slot.AttackCreationData.Num())
                return Slot.AttackCreationData[0].LookupClass.Get();
        return nullptr;
    };
    for (const TCHAR* Name : {TEXT("Princess"), TEXT("Knight"), TEXT("Assassin"), TEXT("Golem")})
    {
        SCOPED_TRACE(FString(Name).ToUtf8());
        ABasicPlayer* Finder = Hero(Name);
        ASSERT_NE(Finder, nullptr);
        UActionManager* Manager = Finder->ActionManager;
        ASSERT_NE(Manager, nullptr);
        ASSERT_GT(Manager->Combos.Tree.ChildEntries.Num(), 0);
        const EActionType ComboType = Manager->Combos.Tree.ChildEntries[0].ComboEntry.ID.ActionType;
        UClass* const Opener = FirstBox(*Manager, ComboType);
        // One of its own, brought to its feet.
        AActor* Own = World->SpawnActor<AActor>(Sword->GetClass(), Finder->GetActorLocation() + FVector(0, 0, 1000),
                                                FRotator::ZeroRotator);
        ASSERT_NE(Own, nullptr);
        const TWeakObjectPtr<AActor> Found(Own);
        Own->SetActorLocation(Finder->GetActorLocation());
        ASSERT_TRUE(TickUntil([&] { return !Found.IsValid() || Found->IsActorBeingDestroyed(); }, 1.f));
        EXPECT_EQ(FirstBox(*Manager, EActionType::AT_AttackSweep), Cleave);

        // The sweep, pressed as a pad presses it, starts the cleave.
        ASSERT_TRUE(Manager->CanAttack());
        EXPECT_TRUE(Manager->ActionStart(EActionType::AT_AttackSweep, true, FString()));
        ASSERT_TRUE(Manager->mActionStarting) << "the sweep found its slot";
        ASSERT_EQ(Manager->mCurrentAction.AttackCreationData.Num(), 1);
        EXPECT_EQ(Manager->mCurrentAction.AttackCreationData[0].LookupClass.Get(), Cleave);
        Manager->ActionStart(EActionType::AT_AttackSweep, false, FString());
        if (ComboType == EActionType::AT_AttackSweep)
        {
            // The next press waits as the combo's second step.
            Manager->ActionStart(EActionType::AT_AttackSweep, true, FString());
            EXPECT_EQ(Manager->mNextAction.Status, EComboStatus::Valid);
            ASSERT_EQ(Manager->mNextAction.Action.AttackCreationData.Num(), 1);
            EXPECT_NE(Manager->mNextAction.Action.AttackCreationData[0].LookupClass.Get(), Cleave);
        }
        else
            EXPECT_EQ(FirstBox(*Manager, ComboType), Opener) << "its combo keeps its first blow";
        Manager->ActionManagerReset();
    }
}

// A Porc killed far from the party leaves its seeds where it fell: with the count's draw at its highest, as many
// as its loot dropper allows at most.
TEST_F(Level1ScenarioTest, AKilledEnemyDropsItsLoot)
{
    Load(1, 1);
    AEnemyWaveGenerator* Yard = Placed<AEnemyWaveGenerator>(TEXT("YardWaves"));
    ASSERT_NE(Yard, nullptr);
    // The first wave waits out the intro's length, played or not.
    ASSERT_TRUE(TickUntil([&] { return Yard->SpawnedEnemies.Num() > 0; }, Yard->InitialWaveDelay + 3.f));
    ABasicEnemy* Porc = Yard->SpawnedEnemies[0];
    ASSERT_TRUE(IsValid(Porc));
    Tick();
    const ULootDropper* Dropper = Porc->FindComponentByClass<ULootDropper>();
    ASSERT_NE(Dropper, nullptr);
    const int32 Most = FMath::Max<int32>(Dropper->DropMin, Dropper->DropMax);
    ASSERT_GT(Most, 0);
    const FVector FellAt = Porc->GetActorLocation();
    auto SeedsNear = [&]
    {
        int32 Count = 0;
        for (TActorIterator<AActor> It(World); It; ++It)
            if (It->GetClass()->IsChildOf(SkarnholdContent::SeedLoot()) &&
                FVector::Dist2D(It->GetActorLocation(), FellAt) < 600.f)
                ++Count;
        return Count;
    };
    const int32 Before = SeedsNear();
    ASSERT_NE(Porc->HurtBox, nullptr);
    // The death drops the loot at once, so the count is the next draw.
    FGameRand::Script({FGameRand::RandMax});
    // Held weakly: the collector frees the Porc at the end of the next frame.
    const TWeakObjectPtr<ABasicEnemy> Gone(Porc);
    Porc->HurtBox->HurtBoxStats.HealthJuice.Current = 0.f;
    Porc->HurtBox->CheckStatus();
    EXPECT_EQ(FGameRand::ScriptRemaining(), 0);
    Tick();
    EXPECT_FALSE(Gone.IsValid());
    EXPECT_EQ(SeedsNear() - Before, Most);
}

// A whole short play, everything collected every frame: the party fights, enemies come and go, and once the world
// is destroyed nothing of it is left.
TEST_F(Level1ScenarioTest, AShortPlayCollectingGarbageEveryFrameLeavesNothingBehind)
{
    Load(4, 2);
    int32 MostEnemies = 0;
    for (int32 Frame = 0; Frame < 40 * 60; ++Frame)
    {
        Tick();
        int32 Enemies = 0;
        for (TActorIterator<ABasicEnemy> It(World); It; ++It)
            ++Enemies;
        MostEnemies = FMath::Max(MostEnemies, Enemies);
    }
    EXPECT_GT(MostEnemies, 0);
    const AEnemyWaveGenerator* Yard = Placed<AEnemyWaveGenerator>(TEXT("YardWaves"));
    ASSERT_NE(Yard, nullptr);
    EXPECT_GT(Yard->WaveList[0].TimesStarted, 0);
    World->DestroyWorld();
    World = nullptr;
    CollectGarbage();
    int32 Left = 0;
    for (TObjectIterator<ABaseDamageableCharacter> It; It; ++It)
        ++Left;
    EXPECT_EQ(Left, 0);
}
} // namespace
