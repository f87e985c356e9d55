// The combatant characters: the hurt box made at begin play, the walking speed that goes through its effects each
// frame, and the enemy's defaults.
#include "Source/Combatants/Characters/CharacterTestTypes.h"

#include "Combat/MovementResponses.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"

class DamageableCharacterTest : public CharacterFixture
{
};

TEST_F(DamageableCharacterTest, HurtBoxIsMadeAttachedAndLinkedAtBeginPlay)
{
    ABasicPlayer* Player = SpawnPlayer();
    ABasicEnemy* Enemy = SpawnEnemy();
    ASSERT_TRUE(Player && Enemy);
    const struct
    {
        ABaseDamageableCharacter* Character;
        UClass* HurtBoxClass;
    } Cases[] = {{Player, HurtBoxA}, {Enemy, FrailHurtBoxB}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Character->GetName().ToUtf8());
        ABaseHurtBox* Box = Case.Character->HurtBox;
        ASSERT_NE(Box, nullptr);
        EXPECT_EQ(Box->GetClass(), Case.HurtBoxClass);
        EXPECT_EQ(Box->HitBoxOwner, Case.Character);
        EXPECT_EQ(Box->GetOwner(), Case.Character);
        EXPECT_EQ(Box->GetAttachParentActor(), Case.Character);
        EXPECT_EQ(Box->GetActorLocation(), Case.Character->GetActorLocation()) << "snapped to the character";
        UActionManager* Manager = Case.Character->ActionManager;
        ASSERT_NE(Manager, nullptr);
        EXPECT_EQ(Manager->GetOwner(), Case.Character);
        EXPECT_EQ(Manager->mHurtbox, Box);
        EXPECT_TRUE(Manager->mHasHurtbox);
        EXPECT_EQ(Manager->mHurtboxType, Box->HitBoxType);
    }
}

TEST_F(DamageableCharacterTest, WithoutAHurtBoxClassNothingIsMadeAndTheSpeedIsLeftAlone)
{
    UClass* Bare =
        FScriptClassBuilder(TEXT("BP_BarePlayer"), PlayerClass).Default(TEXT("HurtBoxType"), nullptr).Build();
    ABasicPlayer* Player = SpawnPlayer(FVector(0, 0, 88), 0.f, Bare);
    ASSERT_NE(Player, nullptr);
    EXPECT_EQ(Player->HurtBox, nullptr);
    EXPECT_FALSE(Player->ActionManager->mHasHurtbox);
    Player->GetCharacterMovement()->MaxWalkSpeed = 450.f;
    Step(3);
    EXPECT_FLOAT_EQ(Player->GetCharacterMovement()->MaxWalkSpeed, 450.f);
    int32 HurtBoxes = 0;
    for (TActorIterator<ABaseHurtBox> It(World); It; ++It)
        ++HurtBoxes;
    EXPECT_EQ(HurtBoxes, 0);
}

// Kept as written: a hurt box the character already has at begin play stays, and the character never links it
// to its action manager.
TEST_F(DamageableCharacterTest, HurtBoxSetBeforeBeginPlayIsKeptButNeverLinked)
{
    UWorld* Early = UWorld::CreateWorld(EWorldType::Game);
    ABasicPlayer* Player = Early->SpawnActor<ABasicPlayer>(PlayerClass, FVector(0, 0, 88), FRotator::ZeroRotator);
    ABaseHurtBox* Given = Early->SpawnActor<ABaseHurtBox>(HurtBoxB, FVector::ZeroVector, FRotator::ZeroRotator);
    ASSERT_TRUE(Player && Given);
    EXPECT_FALSE(Player->HasActorBegunPlay());
    Player->HurtBox = Given;
    Early->BeginPlay();

    EXPECT_TRUE(Player->HasActorBegunPlay());
    EXPECT_EQ(Player->HurtBox, Given);
    EXPECT_FALSE(Player->ActionManager->mHasHurtbox);
    EXPECT_EQ(Player->ActionManager->mHurtbox, nullptr);
    int32 HurtBoxes = 0;
    for (TActorIterator<ABaseHurtBox> It(Early); It; ++It)
        ++HurtBoxes;
    EXPECT_EQ(HurtBoxes, 1) << "no second hurt box";
    // The player still listens to it.
    EXPECT_TRUE(Given->OnHurtboxDeath.Contains(Player, FName(TEXT("HurtBoxDeath"))));
    Early->DestroyWorld();
}

TEST_F(DamageableCharacterTest, WalkingSpeedComesFromTheMoveAttemptEveryFrame)
{
    ABasicPlayer* Player = SpawnPlayer();
    ABasicEnemy* Enemy = SpawnEnemy();
    ASSERT_TRUE(Player && Enemy);
    UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 600.f) << "the engine's default until the first frame";
    Step();
    EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 300.f);
    EXPECT_FLOAT_EQ(Enemy->GetCharacterMovement()->MaxWalkSpeed, 200.f) << "the enemy uses the same step";

    // A script's own walking speed lasts until the next frame.
    Movement->MaxWalkSpeed = 900.f;
    Step();
    EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 300.f);

    // A half slow for half a second of the queue's clock.
    UClass* Slow = FScriptClassBuilder(TEXT("BP_HalfSlow"), USlowEffect::StaticClass())
                       .Default(TEXT("SlowPercentage"), 0.5f)
                       .Build();
    Player->HurtBox->EffectQueue.AddEffect(MakeTimedEffect(0.f, 0.5f, ECombatEventType::MoveAttempted, Slow));
    Step();
    EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 150.f);
    EXPECT_FLOAT_EQ(Movement->MaxWalkSpeedCrouched, 300.f) << "the base speed is never changed";
    Step(60);
    EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 300.f) << "the slow has run out";
}

TEST_F(DamageableCharacterTest, ClassDefaults)
{
    const ABasicEnemy* Enemy = ABasicEnemy::StaticClass()->GetDefaultObject<ABasicEnemy>();
    EXPECT_TRUE(Enemy->StartActive);
    EXPECT_TRUE(Enemy->UseAggro);
    EXPECT_FLOAT_EQ(Enemy->AggroDistance, 1000.f);
    EXPECT_EQ(Enemy->AggroValue, 5);
    const ABasicPlayer* Player = ABasicPlayer::StaticClass()->GetDefaultObject<ABasicPlayer>();
    EXPECT_FLOAT_EQ(Player->DeaggroRate, 1.f);
    EXPECT_EQ(Player->CharacterType, ECharacterType::Unassigned);
    EXPECT_EQ(Player->SeedsCollected, 5);
    EXPECT_EQ(Player->HurtBoxType.Get(), nullptr);
    EXPECT_EQ(Player->HurtBoxLocation, EAttachLocation::KeepRelativeOffset);
    EXPECT_TRUE(Player->PrimaryActorTick.bCanEverTick);
    EXPECT_TRUE(Player->PrimaryActorTick.bStartWithTickEnabled);
    ASSERT_NE(Player->ActionManager, nullptr);
    EXPECT_EQ(Player->ActionManager->GetFName(), FName(TEXT("ActionManager")));
    EXPECT_TRUE(ABaseDamageableCharacter::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_FALSE(ABasicPlayer::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_FALSE(ABasicEnemy::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
}

// A combatant that comes into the world inside a live attack box is struck as its hurt box is attached; a blow
// that kills the box then takes the combatant with it, rather than leaving it standing with no hurt box, where
// nothing could strike it again and a wave would wait for it for ever.
TEST_F(DamageableCharacterTest, ACombatantKilledAsItsHurtBoxIsAttachedGoesWithIt)
{
    ABaseHurtBox* Attacker = SpawnHurtBox(FVector(0, 2000, 88), HurtBoxA);
    ASSERT_NE(Attacker, nullptr);
    ASSERT_NE(SpawnAttackBox(FVector(150, 0, 88), Attacker), nullptr);
    const TWeakObjectPtr<ABasicEnemy> Enemy(SpawnEnemy(FVector(150, 0, 88)));
    if (Enemy.IsValid())
    {
        EXPECT_TRUE(Enemy->IsActorBeingDestroyed()) << "standing with a hurt box that is gone";
    }
    for (TActorIterator<ABaseHurtBox> It(World); It; ++It)
        EXPECT_TRUE(*It == Attacker || It->IsActorBeingDestroyed());
}
