// The map "Arena": its fighters are a player character and an enemy (under its AI controller) that act through
// their action managers, with the anim driver as their animation graph, and that set their own walking speed each
// frame.
#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/ActionManager.h"
#include "Combatants/BasicEnemy.h"
#include "Combatants/BasicPlayer.h"
#include "Combatants/Collector.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "SkarnholdContent.h"
#include "Support/AnimDriver.h"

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
} // namespace

TEST(ArenaTest, FightersAreCharactersDrivenThroughTheirActionManagers)
{
    SkarnholdContent::Load();
    UEngine::CreateHeadlessEngine()->bCollectGarbageEveryFrame = true;
    FGameRand::Seed(1);
    FGameRand::ClearScript();
    UWorld* World = FMapRegistry::LoadMap(FName(TEXT("Arena")));
    ASSERT_NE(World, nullptr);
    ABasicPlayer* Knight = FindNamed<ABasicPlayer>(World, TEXT("Knight"));
    ABasicEnemy* Golem = FindNamed<ABasicEnemy>(World, TEXT("Golem"));
    ASSERT_TRUE(Knight && Golem);
    EXPECT_EQ(Knight->CharacterType, ECharacterType::Knight);
    EXPECT_NE(Knight->FindComponentByClass<UCollector>(), nullptr);
    EXPECT_EQ(Knight->GetController(), nullptr) << "the director stands in for the Knight's pad";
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
}
