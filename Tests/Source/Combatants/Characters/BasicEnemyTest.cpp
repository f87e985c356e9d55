// The enemy character's begin play: under its AI controller it fills the blackboard and starts its tree before
// the character's own begin play; without one it still becomes a full combatant. And the player's tree when an AI
// controller runs it.
#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Source/Combatants/Characters/CharacterTestTypes.h"

#include <string>
#include <vector>

namespace
{
// What the enemy's script saw when the engine's begin play raised it.
struct FBeginPlaySight
{
    // The other fields mean something only once this is true: a script that never ran would leave
    // the same false and null values behind, so the tests check it before they read the rest.
    bool bSeen = false;
    bool bPossessed = false;
    bool bHadHurtBox = false;
    bool bTreeRunning = false;
    UObject* SelfActor = nullptr;
    // Starts at -1 so that a blackboard nobody read can be told from a float key that holds 0.
    float AggroDistance = -1.f;
    bool bActive = false;
};
// Kept at file level because the script override that fills it and the test that reads it share no
// other object. Values stay from one spawn to the next until it is reset, so a test that reads it
// after several spawns has to clear it for each one.
FBeginPlaySight Sight;

// Builds an asset with the three keys the tests read back. With bTypedAsWritten false,
// AggroDistance still exists under its name but holds a bool, so the enemy's float write has no
// effect and a float read gives 0.
UBlackboardData* MakeBlackboard(const TCHAR* Name, bool bTypedAsWritten = true)
{
    UBlackboardData* Asset = NewObject<UBlackboardData>(nullptr, nullptr, FName(Name));
    // Only plain pointers hold the asset here, and the garbage collector does not see those; the
    // root set keeps it alive.
    Asset->AddToRoot();
    Asset->AddObjectKey(TEXT("SelfActor"), AActor::StaticClass());
    if (bTypedAsWritten)
        Asset->AddFloatKey(TEXT("AggroDistance"));
    else
        Asset->AddBoolKey(TEXT("AggroDistance")); // a float written into it changes nothing
    Asset->AddBoolKey(TEXT("BTActive"));
    return Asset;
}
} // namespace

// Gives each test a script class of an AI-controlled enemy whose begin-play override copies the
// state of that moment into Sight. Tests derive further classes from AIEnemy and change single
// defaults, so a setting they leave out keeps the value given in SetUp.
class BasicEnemyTest : public CharacterFixture
{
protected:
    void SetUp() override
    {
        CharacterFixture::SetUp();
        // A bSeen left over from an earlier test would let the next one pass without its script
        // having run.
        Sight = FBeginPlaySight();
        Blackboard = MakeBlackboard(TEXT("BB_Charger"));
        Tree = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_Charger")));
        Tree->AddToRoot();
        // The tree and the enemy class name the same asset. If they differed, starting the tree
        // would swap the enemy's blackboard and lose the values already written to it.
        Tree->BlackboardAsset = Blackboard;
        AIEnemy = FScriptClassBuilder(TEXT("BP_AIEnemy"), EnemyClass)
                      .Default(TEXT("AutoPossessAI"), EAutoPossessAI::PlacedInWorldOrSpawned)
                      .Default(TEXT("AIControllerClass"), AAIController::StaticClass())
                      .Default(TEXT("BDAsset"), Blackboard)
                      .Default(TEXT("BTAsset"), Tree)
                      .Default(TEXT("AggroDistance"), 750.f)
                      .Override(TEXT("ReceiveBeginPlay"),
                                [](ABasicEnemy* Self)
                                {
                                    // Runs in the middle of begin play. The order can only be
                                    // observed from here: by the time the spawn call returns, the
                                    // tree, the blackboard and the hurt box are all in place.
                                    Sight.bSeen = true;
                                    AAIController* AI = Cast<AAIController>(Self->GetController());
                                    Sight.bPossessed = AI && AI->GetPawn() == Self;
                                    Sight.bHadHurtBox = Self->HurtBox != nullptr;
                                    Sight.bTreeRunning =
                                        AI && AI->GetBrainComponent() && AI->GetBrainComponent()->IsRunning();
                                    // Without a blackboard the last three fields keep their
                                    // initial values, so AggroDistance stays at -1.
                                    if (UBlackboardComponent* Board = Self->ChargerBlackboard)
                                    {
                                        Sight.SelfActor = Board->GetValueAsObject(TEXT("SelfActor"));
                                        Sight.AggroDistance = Board->GetValueAsFloat(TEXT("AggroDistance"));
                                        Sight.bActive = Board->GetValueAsBool(TEXT("BTActive"));
                                    }
                                })
                      .Build();
    }
    // Gives null for a null pawn, for a pawn without a controller and for a controller of another
    // class, so callers need a single check.
    static AAIController* AIOf(APawn* Pawn) { return Pawn ? Cast<AAIController>(Pawn->GetController()) : nullptr; }

    UBlackboardData* Blackboard = nullptr;
    UBehaviorTree* Tree = nullptr;
    UClass* AIEnemy = nullptr;
};

// Checks the order in two halves: Sight holds what was true when the script ran, and the lines
// after it look at the finished enemy. The hurt box is missing in the first half and present in
// the second, which places its creation after the script event.
TEST_F(BasicEnemyTest, TheBlackboardIsFilledAndTheTreeRunsBeforeTheCharactersBeginPlay)
{
    ABasicEnemy* Enemy = SpawnEnemy(FVector(150, 0, 88), 180.f, AIEnemy);
    ASSERT_NE(Enemy, nullptr);
    ASSERT_TRUE(Sight.bSeen);
    EXPECT_TRUE(Sight.bPossessed) << "the AI controller possesses before the enemy begins play";
    EXPECT_EQ(Sight.SelfActor, Enemy);
    EXPECT_FLOAT_EQ(Sight.AggroDistance, 750.f);
    EXPECT_TRUE(Sight.bActive);
    EXPECT_TRUE(Sight.bTreeRunning);
    EXPECT_FALSE(Sight.bHadHurtBox) << "the hurt box comes after the tree has started";

    AAIController* AI = AIOf(Enemy);
    ASSERT_NE(AI, nullptr);
    EXPECT_EQ(Enemy->ChargerBlackboard, AI->GetBlackboardComponent());
    EXPECT_EQ(Enemy->ChargerBlackboard->GetFName(), FName(TEXT("BlackboardComponent")));
    EXPECT_EQ(AI->GetBrainComponent()->GetCurrentTree(), Tree);
    // One start means that begin play did not start the tree a second time or restart it after
    // filling the blackboard.
    EXPECT_EQ(AI->GetBrainComponent()->GetStartCount(), 1);
    ASSERT_NE(Enemy->HurtBox, nullptr);
    EXPECT_EQ(Enemy->ActionManager->mHurtbox, Enemy->HurtBox);
}

// Each row derives a class from AIEnemy, spawns it and reads the blackboard after begin play.
// UseAggro governs SelfActor and AggroDistance together, while BTActive follows StartActive alone:
// the row without aggro expects null, 0 and true.
TEST_F(BasicEnemyTest, SettingsDecideWhichKeysAreWrittenAndWhetherATreeRuns)
{
    UBlackboardData* Mistyped = MakeBlackboard(TEXT("BB_Mistyped"), false);
    UBehaviorTree* MistypedTree = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_Mistyped")));
    MistypedTree->AddToRoot();
    // The tree must share the mistyped asset. With the fixture's tree the blackboard would be
    // replaced at the start, and the 0 would come from the swap and not from the key's type.
    MistypedTree->BlackboardAsset = Mistyped;
    UBlackboardData* Other = MakeBlackboard(TEXT("BB_Other"));
    const struct
    {
        const char* Name;
        bool bUseAggro;
        bool bStartActive;
        bool bTree;
        // Null in this field or the next means that the row inherits the fixture's asset; it does
        // not clear it. Clearing the tree is what bTree is for.
        UBlackboardData* Asset;
        UBehaviorTree* TreeAsset;
        bool bSelfWritten;
        float AggroDistance;
        bool bActive;
    } Cases[] = {
        {"defaults", true, true, true, nullptr, nullptr, true, 750.f, true},
        {"no aggro", false, true, true, nullptr, nullptr, false, 0.f, true},
        {"starts inactive", true, false, true, nullptr, nullptr, true, 750.f, false},
        {"no tree", true, true, false, nullptr, nullptr, true, 750.f, true},
        {"a key of another type", true, true, true, Mistyped, MistypedTree, true, 0.f, true},
        // The tree's own blackboard asset replaces the enemy's when the tree starts, with every value at zero:
        // content keeps the two the same.
        {"a tree of another blackboard", true, true, true, Other, nullptr, false, 0.f, false},
    };
    int32 Row = 0;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FScriptClassBuilder Builder(FString::Printf(TEXT("BP_AIEnemyCase%d"), Row), AIEnemy);
        Builder.Default(TEXT("UseAggro"), Case.bUseAggro).Default(TEXT("StartActive"), Case.bStartActive);
        // AIEnemy already sets a tree, so a row without one has to override the default with null;
        // leaving it out would inherit the fixture's.
        if (!Case.bTree)
            Builder.Default(TEXT("BTAsset"), nullptr);
        if (Case.Asset)
            Builder.Default(TEXT("BDAsset"), Case.Asset);
        if (Case.TreeAsset)
            Builder.Default(TEXT("BTAsset"), Case.TreeAsset);
        // Row is raised only here, after the class name was made from it: the first row is
        // BP_AIEnemyCase0 at y = 400, the second BP_AIEnemyCase1 at y = 800. Each class gets its
        // own name and each enemy its own place.
        ABasicEnemy* Enemy = SpawnEnemy(FVector(0, 400.f * ++Row, 88), 0.f, Builder.Build());
        ASSERT_NE(Enemy, nullptr);
        UBlackboardComponent* Board = Enemy->ChargerBlackboard;
        ASSERT_NE(Board, nullptr);
        EXPECT_EQ(Board->GetValueAsObject(TEXT("SelfActor")), Case.bSelfWritten ? Enemy : nullptr);
        EXPECT_FLOAT_EQ(Board->GetValueAsFloat(TEXT("AggroDistance")), Case.AggroDistance);
        EXPECT_EQ(Board->GetValueAsBool(TEXT("BTActive")), Case.bActive) << "written whatever UseAggro is";
        UBehaviorTreeComponent* Brain = AIOf(Enemy)->GetBrainComponent();
        // A row without a tree may have no brain component at all, so a null one counts as not
        // running.
        EXPECT_EQ(Brain && Brain->IsRunning(), Case.bTree);
        EXPECT_NE(Enemy->HurtBox, nullptr);
    }
}

// Decided here: an enemy without an AI controller or a blackboard asset skips only the AI set-up and still becomes
// a combatant with a hurt box and components in play.
TEST_F(BasicEnemyTest, WithoutAnAIControllerOrABlackboardOnlyTheAISetUpIsSkipped)
{
    const struct
    {
        const char* Name;
        EAutoPossessAI Possess;
        UClass* ControllerClass;
        bool bBlackboardAsset;
    } Cases[] = {
        {"no controller", EAutoPossessAI::Disabled, AAIController::StaticClass(), true},
        {"no blackboard asset", EAutoPossessAI::PlacedInWorldOrSpawned, AAIController::StaticClass(), false},
        {"a controller that is not an AI controller", EAutoPossessAI::PlacedInWorldOrSpawned,
         AController::StaticClass(), true},
    };
    int32 Row = 0;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // SetUp runs once for the whole test, so without this the second row would read what the
        // first row's script saw.
        Sight = FBeginPlaySight();
        FScriptClassBuilder Builder(FString::Printf(TEXT("BP_BareEnemy%d"), Row), AIEnemy);
        Builder.Default(TEXT("AutoPossessAI"), Case.Possess).Default(TEXT("AIControllerClass"), Case.ControllerClass);
        if (!Case.bBlackboardAsset)
            Builder.Default(TEXT("BDAsset"), nullptr);
        ABasicEnemy* Enemy = SpawnEnemy(FVector(0, 400.f * ++Row, 88), 0.f, Builder.Build());
        ASSERT_NE(Enemy, nullptr);
        EXPECT_TRUE(Sight.bSeen) << "the engine's begin play ran";
        EXPECT_EQ(Enemy->ChargerBlackboard, nullptr);
        EXPECT_FALSE(Sight.bTreeRunning);
        // Only the row without a blackboard asset gets in here; the other two have no AI
        // controller. Its class still inherits the fixture's tree, so the missing brain shows that
        // the tree depends on the blackboard asset.
        if (AAIController* AI = AIOf(Enemy))
        {
            EXPECT_EQ(AI->GetBrainComponent(), nullptr) << "no tree without a blackboard asset";
        }
        ASSERT_NE(Enemy->HurtBox, nullptr);
        EXPECT_EQ(Enemy->ActionManager->mHurtbox, Enemy->HurtBox);
        EXPECT_TRUE(Enemy->ActionManager->HasBegunPlay());
        Step();
        EXPECT_FLOAT_EQ(Enemy->GetCharacterMovement()->MaxWalkSpeed, 200.f);
    }
}

TEST_F(BasicEnemyTest, APlacedEnemyIsSetUpTheSameWayAsTheWorldBeginsPlay)
{
    // A world of the test's own that has not begun play, unlike the one the other tests spawn
    // into. An actor spawned now waits for its begin play, as one placed in a level does.
    UWorld* Level = UWorld::CreateWorld(EWorldType::Game);
    ABasicEnemy* Enemy = Level->SpawnActor<ABasicEnemy>(AIEnemy, FVector(0, 0, 88), FRotator::ZeroRotator);
    ASSERT_NE(Enemy, nullptr);
    // Proves that the spawn alone ran nothing, so what Sight holds afterwards comes from the
    // world's begin play.
    EXPECT_FALSE(Sight.bSeen);
    Level->BeginPlay();
    ASSERT_TRUE(Sight.bSeen);
    EXPECT_TRUE(Sight.bPossessed);
    EXPECT_EQ(Sight.SelfActor, Enemy);
    EXPECT_TRUE(Sight.bTreeRunning);
    EXPECT_NE(Enemy->HurtBox, nullptr);
    Level->DestroyWorld();
}

// Unlike the enemy, which fills its blackboard even without a tree, the player needs both assets
// before it sets up either. The AI controller itself is expected in every row, since possession
// does not depend on the assets.
TEST_F(BasicEnemyTest, APlayerUnderAnAIControllerRunsItsOwnTreeOnlyWithBothAssets)
{
    const struct
    {
        const char* Name;
        bool bBlackboard;
        bool bTree;
    } Cases[] = {{"both", true, true}, {"no tree", true, false}, {"no blackboard", false, true}};
    int32 Row = 0;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FScriptClassBuilder Builder(FString::Printf(TEXT("BP_AIPlayer%d"), Row), PlayerClass);
        Builder.Default(TEXT("AutoPossessAI"), EAutoPossessAI::PlacedInWorldOrSpawned)
            .Default(TEXT("AIControllerClass"), AAIController::StaticClass());
        if (Case.bBlackboard)
            Builder.Default(TEXT("BDAsset"), Blackboard);
        if (Case.bTree)
            Builder.Default(TEXT("BTAsset"), Tree);
        ABasicPlayer* Player = SpawnPlayer(FVector(0, 400.f * ++Row, 88), 0.f, Builder.Build());
        ASSERT_NE(Player, nullptr);
        AAIController* AI = AIOf(Player);
        ASSERT_NE(AI, nullptr);
        const bool bBoth = Case.bBlackboard && Case.bTree;
        // With only one asset the pointer stays null, so the row with a blackboard and no tree
        // also expects no blackboard.
        EXPECT_EQ(Player->Blackboard != nullptr, bBoth);
        if (Player->Blackboard)
        {
            EXPECT_EQ(Player->Blackboard->GetValueAsObject(TEXT("SelfActor")), Player);
            // The shared asset does have this key as a float, so 0 means that the player never
            // wrote it.
            EXPECT_FLOAT_EQ(Player->Blackboard->GetValueAsFloat(TEXT("AggroDistance")), 0.f) << "only SelfActor";
        }
        UBehaviorTreeComponent* Brain = AI->GetBrainComponent();
        EXPECT_EQ(Brain && Brain->IsRunning(), bBoth);
    }
    // A player under a player's controller has no tree at all.
    ABasicPlayer* Plain = SpawnPlayer(FVector(0, -400, 88));
    ASSERT_NE(Plain, nullptr);
    EXPECT_EQ(Plain->GetController(), nullptr);
    EXPECT_EQ(Plain->Blackboard, nullptr);
}
