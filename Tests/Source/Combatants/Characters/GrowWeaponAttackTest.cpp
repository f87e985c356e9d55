// The grow-weapon attack: a player's seeds grow a weapon on the ground ahead of it, or the attack is refused and
// costs nothing.
#include "Source/Combatants/Characters/CharacterTestTypes.h"

#include "Combatants/Characters/GrowWeaponAttack.h"
#include "Components/BoxComponent.h"
#include "EngineUtils.h"

#include <string>
#include <vector>

namespace
{
// At file scope so that the capture-free overrides below can reach it; the fixture empties it
// before each test.
std::vector<std::string> GrowLog;

// A type of its own, so that iterating over it finds grown weapons and no other actor.
class AGrownWeapon : public AActor
{
    REFLECTED_CLASS(AGrownWeapon, AActor)
public:
    // An actor takes its place and rotation from its root component, so the location and yaw
    // checks below depend on this one.
    AGrownWeapon() { SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); }
};
void AGrownWeapon::Reflect(FClassBuilder& Class)
{
    (void)Class;
}
} // namespace

class GrowWeaponAttackTest : public CharacterFixture
{
protected:
    void SetUp() override
    {
        CharacterFixture::SetUp();
        GrowLog.clear();
        // Each outcome leaves one entry: "fail" for a refusal, or "grew" and the weapon's name. A
        // null weapon would read "grew none" and fail the name check.
        GrowClass = FScriptClassBuilder(TEXT("BP_GrowVine"), AGrowWeaponAttack::StaticClass())
                        .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::DoNotAutoCleanUp)
                        .Default(TEXT("WeaponToGrow"), AGrownWeapon::StaticClass())
                        .Override(TEXT("OnFailToGrowWeapon"), [](AGrowWeaponAttack*) { GrowLog.push_back("fail"); })
                        .Override(TEXT("OnSucceedToGrowWeapon"), [](AGrowWeaponAttack*, const AActor* Weapon)
                                  { GrowLog.push_back("grew " + (Weapon ? Weapon->GetName().ToUtf8() : "none")); })
                        .Build();
    }
    // A blocking slab whose top is at Z = 0, under the given point.
    void LayGround(const FVector& Centre)
    {
        AActor* Slab = World->SpawnActor<AHitBoxTestCombatant>(Centre, FRotator::ZeroRotator);
        UBoxComponent* Box = NewObject<UBoxComponent>(Slab, nullptr, FName(TEXT("Slab")));
        // Extents are half sizes, so the slab is 200 by 200 and 20 thick. Lowering the actor by 10
        // at the end brings its top level with Centre, which is why callers pass a point at Z = 0.
        Box->BoxExtent = FVector(100.f, 100.f, 10.f);
        Box->SetCollisionProfileName(FName(TEXT("BlockAllDynamic")));
        Box->AttachTo(Slab->GetRootComponent());
        Box->RegisterComponent();
        Slab->SetActorLocation(Centre - FVector(0, 0, 10));
    }
    // The grow attack, started through the player's hurt box as the action manager starts it.
    void Grow(ABaseDamageableCharacter* Who, UClass* Class = nullptr)
    {
        // Who needs a hurt box already, so it must have begun play. The tests read seeds, log and
        // weapons straight after this call without stepping the world, so they rely on the attack
        // being settled inside it.
        Who->HurtBox->StartAttacks(SlotOf(EActionType::AT_Custom, TEXT("GrowWeapon"), Class ? Class : GrowClass), 0.f);
    }
    int32 Weapons() const
    {
        // Counts the whole world, including weapons grown by earlier cases of the same test.
        int32 Count = 0;
        for (TActorIterator<AGrownWeapon> It(World); It; ++It)
            ++Count;
        return Count;
    }
    UClass* GrowClass = nullptr;
};

TEST_F(GrowWeaponAttackTest, SeedsAreSpentOnlyWhenTheWeaponGrows)
{
    // With a cost of 5, 4 seeds are refused and kept, 7 leave 2, and 5 leave 0, which shows that
    // the exact price is enough. The last row has the seeds but no slab, so 7 stay 7.
    const struct
    {
        const char* Name;
        int32 Seeds;
        bool bGround;
        int32 SeedsAfter;
        const char* Event;
    } Cases[] = {
        {"too few seeds", 4, true, 4, "fail"},
        {"enough seeds and ground", 7, true, 2, "grew"},
        {"exactly the cost", 5, true, 0, "grew"},
        {"no ground within reach", 7, false, 7, "fail"},
    };
    int32 Row = 0;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The cases share one world and one log, so the log is emptied here to let the size check
        // below expect a single entry.
        GrowLog.clear();
        // Each case far from the others, facing +Y, so the weapon's place is 200 ahead along Y.
        const FVector At(2000.f * Row++, 0, 88);
        ABasicPlayer* Player = SpawnPlayer(At, 90.f);
        ASSERT_NE(Player, nullptr);
        if (Case.bGround)
            LayGround(At + FVector(0, 200, -88));
        Player->SeedsCollected = Case.Seeds;
        // Taken before the attack because weapons from earlier rows are still there; only the
        // difference belongs to this row.
        const int32 Before = Weapons();
        Grow(Player);
        EXPECT_EQ(Player->SeedsCollected, Case.SeedsAfter);
        ASSERT_EQ(GrowLog.size(), 1u);
        // A find from position 0 that returns 0 means the entry starts with the event's word; the
        // weapon's name follows "grew", so whole strings would not match.
        EXPECT_EQ(GrowLog[0].rfind(Case.Event, 0), 0u) << GrowLog[0];
        const bool bGrew = std::string(Case.Event) == "grew";
        EXPECT_EQ(Weapons() - Before, bGrew ? 1 : 0);
        if (bGrew)
        {
            AGrownWeapon* Weapon = nullptr;
            // Keeps the last weapon the iterator meets. By the third row there are two, and the
            // location check on X fails if this is not the one just grown.
            for (TActorIterator<AGrownWeapon> It(World); It; ++It)
                Weapon = *It;
            ASSERT_NE(Weapon, nullptr);
            EXPECT_EQ(GrowLog[0], "grew " + Weapon->GetName().ToUtf8());
            EXPECT_NEAR(Weapon->GetActorLocation().X, At.X, 1e-3f);
            // A yaw of 90 turns forward into +Y, so 200 ahead of a player at Y = 0 is Y = 200. The
            // player stands at Z = 88 but the weapon must be at 0, the slab's top.
            EXPECT_NEAR(Weapon->GetActorLocation().Y, 200.f, 1e-3f);
            EXPECT_NEAR(Weapon->GetActorLocation().Z, 0.f, 0.01f) << "on the ground";
            EXPECT_NEAR(Weapon->GetActorRotation().Yaw, 90.f, 1e-3f) << "turned as the player";
            EXPECT_EQ(Weapon->GetOwner(), nullptr);
            EXPECT_EQ(Weapon->GetInstigator(), nullptr);
        }
    }
}

TEST_F(GrowWeaponAttackTest, NoWeaponClassIsARefusal)
{
    // Derived from the logging class, so the refusal is still recorded. Seeds and ground are both
    // sufficient here, which leaves the missing weapon class as the only cause.
    UClass* Barren =
        FScriptClassBuilder(TEXT("BP_BarrenVine"), GrowClass).Default(TEXT("WeaponToGrow"), nullptr).Build();
    ABasicPlayer* Player = SpawnPlayer(FVector(0, 0, 88), 0.f);
    ASSERT_NE(Player, nullptr);
    LayGround(FVector(200, 0, 0));
    Player->SeedsCollected = 7;
    Grow(Player, Barren);
    EXPECT_EQ(GrowLog, std::vector<std::string>{"fail"});
    EXPECT_EQ(Player->SeedsCollected, 7);
}

TEST_F(GrowWeaponAttackTest, OnlyAPlayersBoxDoesAnything)
{
    ABasicEnemy* Enemy = SpawnEnemy(FVector(0, 0, 88), 0.f);
    ASSERT_NE(Enemy, nullptr);
    // Ground lies where the enemy's weapon would go, so a lack of ground cannot explain why
    // nothing grows.
    LayGround(FVector(200, 0, 0));
    Grow(Enemy);
    // A second way to have no player: the box is spawned with no attacker at all.
    ABaseAttackBox* Loose = SpawnAttackBox(FVector(0, 500, 0), nullptr, GrowClass);
    EXPECT_NE(Loose, nullptr);
    // An empty log differs from a refusal, which would have left "fail".
    EXPECT_TRUE(GrowLog.empty()) << "neither event without a player";
    EXPECT_EQ(Weapons(), 0);
}

TEST_F(GrowWeaponAttackTest, WithoutScriptOverridesTheNativeBodiesRun)
{
    // Built from the native class rather than the logging one, so nothing reaches the log and the
    // result is read from the seeds and the weapon count.
    UClass* Plain = FScriptClassBuilder(TEXT("BP_PlainVine"), AGrowWeaponAttack::StaticClass())
                        .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::DoNotAutoCleanUp)
                        .Default(TEXT("WeaponToGrow"), AGrownWeapon::StaticClass())
                        .Build();
    ABasicPlayer* Player = SpawnPlayer(FVector(0, 0, 88), 0.f);
    ASSERT_NE(Player, nullptr);
    LayGround(FVector(200, 0, 0));
    Grow(Player, Plain);
    // The player keeps its default of 5 seeds, and the cost of 5 takes them all.
    EXPECT_EQ(Player->SeedsCollected, 0);
    EXPECT_EQ(Weapons(), 1);
    EXPECT_TRUE(AGrowWeaponAttack::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    const AGrowWeaponAttack* Defaults = AGrowWeaponAttack::StaticClass()->GetDefaultObject<AGrowWeaponAttack>();
    EXPECT_EQ(Defaults->SeedCost, 5);
    EXPECT_EQ(Defaults->WeaponToGrow.Get(), nullptr);
}
