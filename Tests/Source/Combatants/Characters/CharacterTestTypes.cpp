/*
 * Builds the script classes that character tests spawn, afresh for each test, and gives short ways
 * to spawn them. The players' overrides write each hurt box death, resurrection and end of play
 * into one shared list, which a test reads back in order. Spawning needs the set-up to have run,
 * since the classes it builds are the defaults.
 */
#include "Source/Combatants/Characters/CharacterTestTypes.h"

#include "GameFramework/CharacterMovementComponent.h"

// Static because the overrides are lambdas that capture nothing and so have no fixture to write
// to.
std::vector<std::string> CharacterFixture::Heard;

void CharacterFixture::SetUp()
{
    ActionManagerFixture::SetUp();
    // The list outlives each fixture object, so events from an earlier test would remain without
    // this.
    Heard.clear();
    // Built before the enemy class, which takes it as its hurt box. Maximum and current health are
    // both set, so the box starts full at 10.
    FrailHurtBoxB = FScriptClassBuilder(TEXT("BP_FrailHurtBoxB"), HurtBoxB)
                        .Default(TEXT("HurtBoxStats.HealthJuice.Max"), 10.f)
                        .Default(TEXT("HurtBoxStats.HealthJuice.Current"), 10.f)
                        .Build();
    auto Player = [&](const TCHAR* Name, bool bCollector)
    {
        FScriptClassBuilder Builder(Name, ABasicPlayer::StaticClass());
        if (bCollector)
            Builder.Construction(
                [](ABasicPlayer* Self)
                { Self->CreateDefaultSubobject<UCollector>(TEXT("Collector"))->AttachTo(Self->GetRootComponent()); });
        return Builder.Default(TEXT("HurtBoxType"), HurtBoxA)
            .Default(TEXT("HurtBoxLocation"), EAttachLocation::SnapToTarget)
            .Default(TEXT("CharacterMovement.MaxWalkSpeedCrouched"), 300.f)
            .Override(TEXT("HurtBoxDeath"), [](ABasicPlayer* Self, ABaseHurtBox* Box)
                      { Heard.push_back("death " + Self->GetName().ToUtf8() + " " + Box->GetName().ToUtf8()); })
            .Override(TEXT("HurtBoxResurrect"), [](ABasicPlayer* Self, ABaseHurtBox* Box)
                      { Heard.push_back("resurrect " + Self->GetName().ToUtf8() + " " + Box->GetName().ToUtf8()); })
            .Override(TEXT("ReceiveEndPlay"), [](ABasicPlayer* Self, EEndPlayReason)
                      { Heard.push_back("engine end play " + Self->GetName().ToUtf8()); })
            .Build();
    };
    PlayerClass = Player(TEXT("BP_Player"), true);
    PlayerWithoutCollector = Player(TEXT("BP_PlayerWithoutCollector"), false);
    EnemyClass = FScriptClassBuilder(TEXT("BP_Enemy"), ABasicEnemy::StaticClass())
                     .Default(TEXT("HurtBoxType"), FrailHurtBoxB)
                     .Default(TEXT("HurtBoxLocation"), EAttachLocation::SnapToTarget)
                     .Default(TEXT("CharacterMovement.MaxWalkSpeedCrouched"), 200.f)
                     .Build();
}

ABasicPlayer* CharacterFixture::SpawnPlayer(const FVector& Location, float Yaw, UClass* Class)
{
    // A null class means the player with a collector.
    return World->SpawnActor<ABasicPlayer>(Class ? Class : PlayerClass, Location, FRotator(0.f, Yaw, 0.f));
}

ABasicEnemy* CharacterFixture::SpawnEnemy(const FVector& Location, float Yaw, UClass* Class)
{
    return World->SpawnActor<ABasicEnemy>(Class ? Class : EnemyClass, Location, FRotator(0.f, Yaw, 0.f));
}

void CharacterFixture::ReportKill(ABasicPlayer* Player, ABaseHurtBox* Victim)
{
    // Only the event is sent: Victim takes no damage here, and Player must already have its hurt
    // box.
    Player->HurtBox->OnHurtBoxKilledSomething.Broadcast(nullptr, Victim);
}
