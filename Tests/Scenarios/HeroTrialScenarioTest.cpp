// The map "HeroTrial" in the real frame loop with garbage collected every frame: four local players, each seat a
// bot, play the four heroes through their controllers, action managers, anim drivers and hurt boxes against the
// grunts, and cut them down with their combos; the same seed plays the same fight.
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Items/ItemPasser.h"
#include "Drivers/BotPilot.h"
#include "Enemies/Enemies.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "SkarnholdContent.h"
#include "Support/DelegateSpy.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Every hit the fighters' hurt boxes report, as "time attacker box victim", fighters named by who they are: a hero
// by its name, a grunt by its place in the map's spawn order (object names count on from run to run).
class UTrialLog : public UObject
{
    REFLECTED_CLASS(UTrialLog, UObject)
public:
    struct FHit
    {
        std::string Attacker;
        std::string Box;
        std::string Victim;
        bool bAttackerIsHero = false;
        bool bVictimIsHero = false;
    };
    std::vector<FHit> Hits;
    std::vector<std::string> Lines;
    UWorld* World = nullptr;
    TArray<AActor*> Grunts;

    std::string Who(const ABaseHurtBox* Box) const
    {
        const AActor* Owner = Box ? Box->HitBoxOwner : nullptr;
        if (!Owner)
            return "none";
        const int32 Grunt = Grunts.Find(const_cast<AActor*>(Owner));
        return Grunt == INDEX_NONE ? Owner->GetName().ToUtf8() : "grunt" + std::to_string(Grunt);
    }
    void OnHit(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox)
    {
        const ABaseHurtBox* Attacker = AttackBox ? AttackBox->Attacker : nullptr;
        FHit Hit{Who(Attacker), AttackBox ? AttackBox->GetClass()->GetName().ToUtf8() : std::string("none"),
                 Who(HitHurtBox), Attacker && Cast<ABasicPlayer>(Attacker->HitBoxOwner) != nullptr,
                 HitHurtBox && Cast<ABasicPlayer>(HitHurtBox->HitBoxOwner) != nullptr};
        Lines.push_back(FString::Printf(TEXT("%.3f "), World->GetTimeSeconds()).ToUtf8() + Hit.Attacker + " " +
                        Hit.Box + " " + Hit.Victim);
        Hits.push_back(Hit);
    }
};

void UTrialLog::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Grunts)).Function(REFLECT_MEMBER(OnHit), {TEXT("AttackBox"), TEXT("HitHurtBox")});
}

namespace
{
class HeroTrialScenarioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        UEngine::CreateHeadlessEngine()->bCollectGarbageEveryFrame = true;
        UGameInstance* Instance = GEngine->GetGameInstance();
        ASSERT_NE(Instance, nullptr);
        for (int32 Id = 0; Id < 4; ++Id)
        {
            FString Error;
            ASSERT_NE(Instance->CreateLocalPlayer(Id, Error, false), nullptr) << Error.ToUtf8();
        }
    }
    void TearDown() override
    {
        EndRun();
        GEngine->bCollectGarbageEveryFrame = false;
        UGameInstance* Instance = GEngine->GetGameInstance();
        while (Instance && Instance->GetNumLocalPlayers() > 0)
            Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
    }
    // Loads the map with the seam seeded and starts listening to every fighter's hurt box.
    void StartRun(uint32 Seed)
    {
        FGameRand::Seed(Seed);
        FGameRand::ClearScript();
        World = FMapRegistry::LoadMap(FName(TEXT("HeroTrial")));
        ASSERT_NE(World, nullptr);
        Log = NewObject<UTrialLog>();
        Log->AddToRoot();
        Log->World = World;
        Heroes.clear();
        for (TActorIterator<ABasicPlayer> It(World); It; ++It)
            Heroes.push_back(*It);
        for (TActorIterator<ABasicEnemy> It(World); It; ++It)
            Log->Grunts.Add(*It);
        for (TActorIterator<ABaseDamageableCharacter> It(World); It; ++It)
        {
            ASSERT_NE(It->HurtBox, nullptr);
            It->HurtBox->OnHurtBoxHitSomething.AddDynamic(Log, &UTrialLog::OnHit);
        }
    }
    void EndRun()
    {
        if (Log)
            Log->RemoveFromRoot();
        Log = nullptr;
        if (World)
            World->DestroyWorld();
        World = nullptr;
    }
    int32 GruntsStanding() const
    {
        int32 Standing = 0;
        for (TActorIterator<ABasicEnemy> It(World); It; ++It)
            Standing += IsValid(It->HurtBox) && !It->HurtBox->Dead;
        return Standing;
    }

    UWorld* World = nullptr;
    UTrialLog* Log = nullptr;
    std::vector<ABasicPlayer*> Heroes;
};

// The attack-box class of each of a hero's three combo steps, in order.
std::vector<std::string> ComboBoxes(const UActionManager* Manager)
{
    std::vector<std::string> Boxes;
    const FComboNode_Depth1& First = Manager->Combos.Tree.ChildEntries[0];
    const FComboNode_Depth2& Second = First.ChildEntries[0];
    for (const FActionIdentifier* Step :
         {&First.ComboEntry.ID, &Second.ComboEntry.ID, &Second.ChildEntries[0].ComboEntry.ID})
        for (const FAttackCreationDataGroup& Slot : Manager->Slots)
            if (Slot.ActionType == Step->ActionType &&
                FActionIdentifier::NamesMatch(Slot.CustomAction, Step->CustomAction))
                Boxes.push_back(Slot.AttackCreationData[0].LookupClass.Get()->GetName().ToUtf8());
    return Boxes;
}
} // namespace

TEST_F(HeroTrialScenarioTest, FourBotsPlayTheHeroesAndCutThePackDownWithTheirCombos)
{
    StartRun(7);
    ASSERT_EQ(Heroes.size(), 4u);
    ASSERT_EQ(Log->Grunts.Num(), 8);
    // Each local player's controller plays a hero of its own, with a bot in its seat.
    UGameInstance* Instance = GEngine->GetGameInstance();
    std::map<std::string, FDelegateSpy> Combos;
    for (int32 i = 0; i < 4; ++i)
    {
        auto* Controller = Cast<APlayerController>(Heroes[i]->GetController());
        ASSERT_NE(Controller, nullptr);
        EXPECT_EQ(Controller->GetLocalPlayer(), Instance->GetLocalPlayers()[i]);
        EXPECT_NE(Controller->FindComponentByClass<UBotPilot>(), nullptr);
        Combos[Heroes[i]->GetName().ToUtf8()].Watch(Heroes[i]->ActionManager->OnComboToNewAction, TEXT("combo"));
    }

    int32 Frame = 0;
    for (; Frame < 60 * 40 && GruntsStanding() > 0; ++Frame)
        GEngine->Tick(1.f / 60.f);
    EXPECT_EQ(GruntsStanding(), 0) << "after " << Frame << " frames";

    for (const UTrialLog::FHit& Hit : Log->Hits)
        EXPECT_NE(Hit.bAttackerIsHero, Hit.bVictimIsHero)
            << Hit.Attacker << " hit " << Hit.Victim << " with " << Hit.Box << ": each side strikes only the other";

    // A combo lands whole when its three boxes hit one foe one after another.
    int32 WholeCombos = 0;
    for (ABasicPlayer* Hero : Heroes)
    {
        const std::string Name = Hero->GetName().ToUtf8();
        SCOPED_TRACE(Name);
        const std::vector<std::string> Steps = ComboBoxes(Hero->ActionManager);
        ASSERT_EQ(Steps.size(), 3u);
        std::map<std::string, size_t> Progress;
        for (const UTrialLog::FHit& Hit : Log->Hits)
        {
            if (Hit.Attacker != Name)
                continue;
            size_t& Next = Progress[Hit.Victim];
            Next = Hit.Box == Steps[Next] ? Next + 1 : (Hit.Box == Steps[0] ? 1 : 0);
            if (Next == 3)
            {
                ++WholeCombos;
                Next = 0;
            }
        }
        auto* Pilot = Cast<APlayerController>(Hero->GetController())->FindComponentByClass<UBotPilot>();
        EXPECT_GT(Pilot->CombosStarted, 0);
        EXPECT_GT(Combos[Name].Count(TEXT("combo")), 0) << "a follow-up step started as the one before it ended";
        EXPECT_TRUE(IsValid(Hero->HurtBox));
    }
    EXPECT_GT(WholeCombos, 0);

    // The seeds lying between the two sides were picked up on the way (the seed counts would not say: a hero may
    // have spent some on a grown weapon since), and the Knight's relic went on to an ally.
    int32 SeedsLeft = 0;
    for (TActorIterator<AActor> It(World); It; ++It)
        if (It->GetClass()->IsChildOf(SkarnholdContent::SeedLoot()) &&
            FMath::Abs(It->GetActorLocation().X - 250.f) < 1.f)
            ++SeedsLeft;
    EXPECT_EQ(SeedsLeft, 0);
    int32 Passed = 0;
    for (ABasicPlayer* Hero : Heroes)
        Passed += Cast<APlayerController>(Hero->GetController())->FindComponentByClass<UBotPilot>()->ItemsPassed;
    for (; Frame < 60 * 40 && Passed == 0; ++Frame)
    {
        GEngine->Tick(1.f / 60.f);
        Passed = 0;
        for (ABasicPlayer* Hero : Heroes)
            Passed += Cast<APlayerController>(Hero->GetController())->FindComponentByClass<UBotPilot>()->ItemsPassed;
    }
    EXPECT_GT(Passed, 0);
    int32 Holding = 0;
    for (ABasicPlayer* Hero : Heroes)
        Holding += IsValid(Hero->FindComponentByClass<UItemPasser>()->HeldItem);
    EXPECT_EQ(Holding, 1) << "one relic, in one hero's hands";
}

TEST_F(HeroTrialScenarioTest, TheSameSeedPlaysTheSameFight)
{
    std::vector<std::string> Runs[2];
    for (std::vector<std::string>& Run : Runs)
    {
        StartRun(11);
        for (int32 Frame = 0; Frame < 60 * 8; ++Frame)
            GEngine->Tick(1.f / 60.f);
        Run = Log->Lines;
        for (ABasicPlayer* Hero : Heroes)
            Run.push_back(Hero->GetName().ToUtf8() + " at " + Hero->GetActorLocation().ToString().ToUtf8());
        EndRun();
    }
    EXPECT_GT(Runs[0].size(), 10u);
    EXPECT_EQ(Runs[0], Runs[1]);
}
