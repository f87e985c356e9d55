// Four local players in a test map, each possessing a player character through its player controller, walk up to
// an enemy each and cut it down, driven only by injected input: one by action and axis names, one on the keyboard
// (its controller id is 0), two on their own gamepads. They all walk relative to the first player's camera.
// Garbage is collected every frame.
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Engine/Engine.h"
#include "Source/Combatants/Characters/PlayerControllerTestTypes.h"

#include <gmock/gmock.h>

#include <map>

// Who hit and killed whom, heard on the players' hurt boxes.
class UFightTally : public UObject
{
    REFLECTED_CLASS(UFightTally, UObject)
public:
    void OnHit(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox) { Count(Hits, AttackBox, HitHurtBox); }
    void OnKill(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox) { Count(Kills, AttackBox, HitHurtBox); }
    void Watch(ABaseHurtBox* Box)
    {
        Box->OnHurtBoxHitSomething.AddDynamic(this, &UFightTally::OnHit);
        Box->OnHurtBoxKilledSomething.AddDynamic(this, &UFightTally::OnKill);
    }
    // "Attacker>Victim" -> how often.
    std::map<std::string, int32> Hits;
    std::map<std::string, int32> Kills;

private:
    static void Count(std::map<std::string, int32>& Tally, const ABaseAttackBox* AttackBox, const ABaseHurtBox* Victim)
    {
        const ABaseHurtBox* Attacker = AttackBox ? AttackBox->Attacker : nullptr;
        auto OwnerName = [](const ABaseHurtBox* Box)
        { return Box && Box->HitBoxOwner ? Box->HitBoxOwner->GetName().ToUtf8() : std::string("none"); };
        ++Tally[OwnerName(Attacker) + ">" + OwnerName(Victim)];
    }
};

void UFightTally::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(OnHit), {TEXT("AttackBox"), TEXT("HitHurtBox")})
        .Function(REFLECT_MEMBER(OnKill), {TEXT("AttackBox"), TEXT("HitHurtBox")});
}

class FourPlayerScenarioTest : public PlayerControllerFixture
{
};

namespace
{
// How a player's input reaches the game.
enum class EPad : uint8
{
    Names,
    Keyboard,
    Gamepad,
};

struct FSeat
{
    EPad Pad;
    const char* Label;
};
} // namespace

TEST_F(FourPlayerScenarioTest, FourInjectedPlayersMoveAndFightInATestMap)
{
    // Ids neither contiguous nor sorted; the second player is controller 0 and plays on the keyboard.
    StartGame({2, 0, 3, 1});
    ASSERT_TRUE(GEngine->bCollectGarbageEveryFrame);
    const FSeat Seats[] = {
        {EPad::Names, "names"}, {EPad::Keyboard, "keyboard"}, {EPad::Gamepad, "gamepad"}, {EPad::Gamepad, "gamepad"}};
    // The first player's camera looks along +Y, so "forward" is +Y for everyone; each enemy stands 400 ahead.
    AActor* Camera = SpawnCamera(90.f);
    UFightTally* Tally = NewObject<UFightTally>();
    Tally->AddToRoot();
    std::vector<ABasicPlayer*> Players;
    std::vector<TWeakObjectPtr<ABasicEnemy>> Enemies;
    std::vector<std::string> EnemyNames;
    for (int32 i = 0; i < 4; ++i)
    {
        const float X = 300.f * static_cast<float>(i);
        ABasicPlayer* Player = SpawnPlayerFor(i, FVector(X, 0, 90), 90.f);
        ABasicEnemy* Enemy = SpawnEnemy(FVector(X, 400, 90), 270.f);
        ASSERT_TRUE(Player && Player->HurtBox && Enemy && Enemy->HurtBox);
        Tally->Watch(Player->HurtBox);
        Players.push_back(Player);
        Enemies.emplace_back(Enemy);
        EnemyNames.push_back(Enemy->GetName().ToUtf8());
    }
    Controller(0)->SetViewTarget(Camera);

    std::vector<bool> Walking(4, false);
    std::vector<bool> SweepHeld(4, false);
    auto Walk = [&](int32 i, bool bWalk)
    {
        if (Walking[i] == bWalk)
            return;
        Walking[i] = bWalk;
        switch (Seats[i].Pad)
        {
        case EPad::Names:
            EXPECT_TRUE(Game->InjectAxis(i, TEXT("MoveForward"), bWalk ? 1.f : 0.f));
            break;
        case EPad::Keyboard:
            EXPECT_TRUE(Game->InputKey(i, TEXT("W"), bWalk ? IE_Pressed : IE_Released));
            break;
        case EPad::Gamepad:
            EXPECT_TRUE(Game->InputAxisKey(i, TEXT("Gamepad_LeftY"), bWalk ? 1.f : 0.f));
            break;
        }
    };
    auto Sweep = [&](int32 i, bool bDown)
    {
        SweepHeld[i] = bDown;
        const EInputEvent Event = bDown ? IE_Pressed : IE_Released;
        switch (Seats[i].Pad)
        {
        case EPad::Names:
            EXPECT_TRUE(Game->InjectAction(i, TEXT("AttackSweep"), Event));
            break;
        case EPad::Keyboard:
            EXPECT_TRUE(Game->InputKey(i, TEXT("RightMouseButton"), Event));
            break;
        case EPad::Gamepad:
            EXPECT_TRUE(Game->InputKey(i, TEXT("Gamepad_FaceButton_Top"), Event));
            break;
        }
    };

    int32 Frame = 0;
    auto AnyEnemyLeft = [&]
    {
        for (const TWeakObjectPtr<ABasicEnemy>& Enemy : Enemies)
            if (Enemy.IsValid())
                return true;
        return false;
    };
    for (; Frame < 60 * 20 && AnyEnemyLeft(); ++Frame)
    {
        for (int32 i = 0; i < 4; ++i)
        {
            ABasicEnemy* Enemy = Enemies[i].Get();
            const float Gap = Enemy ? Enemy->GetActorLocation().Y - Players[i]->GetActorLocation().Y : 0.f;
            Walk(i, Enemy && Gap > 130.f);
            // Close enough: the button goes down and up again, frame after frame.
            Sweep(i, Enemy && !Walking[i] && !SweepHeld[i]);
        }
        Game->Tick();
    }
    EXPECT_FALSE(AnyEnemyLeft()) << "after " << Frame << " frames";

    for (int32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(testing::Message() << "player " << i << " on " << Seats[i].Label);
        const std::string Name = Players[i]->GetName().ToUtf8();
        // Each fought its own enemy only: hits landed until it fell.
        for (int32 j = 0; j < 4; ++j)
        {
            const std::string Pair = Name + ">" + EnemyNames[j];
            EXPECT_EQ(Tally->Kills.count(Pair) ? Tally->Kills[Pair] : 0, i == j ? 1 : 0) << Pair;
            if (i == j)
                EXPECT_EQ(Tally->Hits[Pair], 6) << "60 health at 10 a sweep";
            else
                EXPECT_EQ(Tally->Hits.count(Pair), 0u) << Pair;
        }
        // Straight along the first player's forward, whatever the player's own view.
        const FVector Location = Players[i]->GetActorLocation();
        EXPECT_NEAR(Location.X, 300.f * static_cast<float>(i), 1.f);
        EXPECT_GT(Location.Y, 250.f);
        EXPECT_EQ(Controller(i)->GetPawn(), Players[i]);
    }
    Tally->RemoveFromRoot();
}
