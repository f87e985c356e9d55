// The map "Arena": its fighters are a player character (under the first local player's controller) and an enemy
// (under its AI controller) that act through their action managers, with the anim driver as their animation graph,
// and that set their own walking speed each frame. The director plays the Knight on its player's pad.
#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Combatants/Items/Collector.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameMode.h"
#include "SkarnholdContent.h"
#include "Support/Game/AnimDriver.h"

#include <gtest/gtest.h>

namespace
{
template <typename T> T* FindNamed(UWorld* World, const TCHAR* Name)
{
    for (TActorIterator<T> It(World); It; ++It)
        if (It->GetName() == Name)
            return *It;
    return nullptr;
}

// The one local player the play command makes, on controller 0, and no other.
ULocalPlayer* MakeThePlayer()
{
    UGameInstance* Instance = UEngine::CreateHeadlessEngine()->GetGameInstance();
    while (Instance && Instance->GetNumLocalPlayers() > 0)
        Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
    FString Error;
    ULocalPlayer* Player = Instance ? Instance->CreateLocalPlayer(0, Error, false) : nullptr;
    EXPECT_NE(Player, nullptr) << Error.ToUtf8();
    return Player;
}

int32 HitboxesCreated(const ABaseDamageableCharacter* Fighter)
{
    const auto* Anim = Cast<UAnimDriverInstance>(Fighter->GetMesh()->GetAnimInstance());
    return Anim ? Anim->Driver.HitboxesCreated : -1;
}
} // namespace

TEST(ArenaTest, FightersAreCharactersDrivenThroughTheirActionManagers)
{
    SkarnholdContent::Load();
    UEngine::CreateHeadlessEngine()->bCollectGarbageEveryFrame = true;
    FGameRand::Seed(1);
    FGameRand::ClearScript();
    ULocalPlayer* Player = MakeThePlayer();
    UWorld* World = FMapRegistry::LoadMap(FName(TEXT("Arena")));
    ASSERT_NE(World, nullptr);
    ABasicPlayer* Knight = FindNamed<ABasicPlayer>(World, TEXT("Knight"));
    ABasicEnemy* Golem = FindNamed<ABasicEnemy>(World, TEXT("Golem"));
    ASSERT_TRUE(Knight && Golem);
    EXPECT_EQ(Knight->CharacterType, ECharacterType::Knight);
    EXPECT_NE(Knight->FindComponentByClass<UCollector>(), nullptr);
    // The map's game mode gives the player a primary player controller, which possesses the Knight.
    ASSERT_NE(World->GetAuthGameMode(), nullptr);
    EXPECT_EQ(World->GetAuthGameMode()->GetClass(), SkarnholdContent::ArenaGameMode());
    auto* Controller = Cast<APrimaryPlayerController>(Knight->GetController());
    ASSERT_NE(Controller, nullptr) << "the director stands in for the player on its pad";
    EXPECT_EQ(Controller->GetLocalPlayer(), Player);
    EXPECT_EQ(Controller->GetLocalControllerIndex(), 0);
    EXPECT_EQ(World->GetFirstPlayerController(), Controller);
    // The Golem is an enemy under its AI controller, its tree started with the enemies' keys.
    AAIController* AI = Cast<AAIController>(Golem->GetController());
    ASSERT_NE(AI, nullptr);
    ASSERT_NE(Golem->ChargerBlackboard, nullptr);
    EXPECT_EQ(Golem->ChargerBlackboard->GetValueAsObject(FName(TEXT("SelfActor"))), Golem);
    EXPECT_FLOAT_EQ(Golem->ChargerBlackboard->GetValueAsFloat(FName(TEXT("AggroDistance"))), 1000.f);
    EXPECT_TRUE(Golem->ChargerBlackboard->GetValueAsBool(FName(TEXT("BTActive"))));
    ASSERT_NE(AI->GetBrainComponent(), nullptr);
    EXPECT_TRUE(AI->GetBrainComponent()->IsRunning());

    ABaseDamageableCharacter* Fighters[] = {Knight, Golem};
    for (ABaseDamageableCharacter* Fighter : Fighters)
    {
        SCOPED_TRACE(Fighter->GetName().ToUtf8());
        ASSERT_NE(Fighter->HurtBox, nullptr) << "made at begin play";
        EXPECT_EQ(Fighter->ActionManager->mHurtbox, Fighter->HurtBox);
        EXPECT_EQ(Fighter->ActionManager->Slots.Num(), 4);
        EXPECT_NE(Cast<UAnimDriverInstance>(Fighter->GetMesh()->GetAnimInstance()), nullptr);
    }
    GEngine->Tick(1.f / 60.f);
    for (ABaseDamageableCharacter* Fighter : Fighters)
        EXPECT_FLOAT_EQ(Fighter->GetCharacterMovement()->MaxWalkSpeed, 300.f) << Fighter->GetName().ToUtf8();

    // Three seconds in, both have played actions through their graphs.
    for (int32 Frame = 0; Frame < 180; ++Frame)
        GEngine->Tick(1.f / 60.f);
    for (ABaseDamageableCharacter* Fighter : Fighters)
    {
        SCOPED_TRACE(Fighter->GetName().ToUtf8());
        auto* Anim = Cast<UAnimDriverInstance>(Fighter->GetMesh()->GetAnimInstance());
        ASSERT_NE(Anim, nullptr);
        EXPECT_GT(Anim->Driver.HitboxesCreated, 0);
        EXPECT_GT(Anim->Driver.CombosFinished, 0);
    }
    World->DestroyWorld();
    GEngine->GetGameInstance()->RemoveLocalPlayer(Player);
}

// The Knight's actions come through its player's input when a player plays it, and through its action manager when
// nobody does; the Golem's always through its manager.
TEST(ArenaTest, ThePlayedKnightActsOnlyThroughItsPlayersInput)
{
    SkarnholdContent::Load();
    UEngine::CreateHeadlessEngine()->bCollectGarbageEveryFrame = true;
    struct FCase
    {
        const char* What;
        bool bPlayer;
        bool bInputEnabled;
        bool bKnightActs;
    };
    const FCase Cases[] = {
        {"played", true, true, true},
        {"played with its input off", true, false, false},
        {"nobody plays it", false, true, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        FGameRand::Seed(1);
        FGameRand::ClearScript();
        ULocalPlayer* Player = Case.bPlayer ? MakeThePlayer() : nullptr;
        UWorld* World = FMapRegistry::LoadMap(FName(TEXT("Arena")));
        ASSERT_NE(World, nullptr);
        ABasicPlayer* Knight = FindNamed<ABasicPlayer>(World, TEXT("Knight"));
        ABasicEnemy* Golem = FindNamed<ABasicEnemy>(World, TEXT("Golem"));
        ASSERT_TRUE(Knight && Golem);
        EXPECT_EQ(Knight->GetController() != nullptr, Case.bPlayer);
        if (APlayerController* Controller = Cast<APlayerController>(Knight->GetController()))
            if (!Case.bInputEnabled)
                Controller->DisableInput(Controller);
        for (int32 Frame = 0; Frame < 180; ++Frame)
            GEngine->Tick(1.f / 60.f);
        EXPECT_EQ(HitboxesCreated(Knight) > 0, Case.bKnightActs);
        EXPECT_GT(HitboxesCreated(Golem), 0);
        World->DestroyWorld();
        if (Player)
            GEngine->GetGameInstance()->RemoveLocalPlayer(Player);
    }
}
