#pragma once
// What the arena and the heroes share: the two teams, the hit reactions, the Knight's attacks (sweep, charged
// strike, thrown axe, shield), the builders for hurt boxes, attack boxes, action slots and fighters, and the game
// modes' rule that hands each local player the next player character nobody controls. Every class here is built
// once, the first time it is asked for, so each map and test sees the same ones.
#include "Combat/AttackCreationData.h"
#include "Combat/BaseTeam.h"
#include "Combat/EffectQueue.h"
#include "Components/SphereComponent.h"
#include "UObject/ScriptClass.h"

class AGameMode;
class UAkAudioEvent;

namespace SkarnholdContent
{
struct FSharedFighting
{
    UClass* Heroes = nullptr;
    UClass* Monsters = nullptr;
    // Hits knock the victim back, a little off line by a random angle.
    UClass* Knockback = nullptr;
    UClass* Sweep = nullptr;
    UClass* Strike = nullptr;
    UClass* Shield = nullptr;
    UClass* Axe = nullptr;
};
const FSharedFighting& SharedFighting();

// A sphere as the root of a hit box or a pickup.
template <typename T> void AddSphere(T* Self, float Radius)
{
    USphereComponent* Sphere = Self->template CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
    Sphere->SetSphereRadius(Radius, false);
    Self->SetRootComponent(Sphere);
}

// The sound event of that name, made once and kept for the run, as an asset would be.
UAkAudioEvent* SoundEvent(const TCHAR* Name);

// One action with one attack box, snapped 80 ahead of the combatant.
FAttackCreationDataGroup GroupOf(EActionType Type, UClass* Box, float Cooldown, float MaxCharge,
                                 FAttackScalars Charged);

struct FHurtBoxDesign
{
    const TCHAR* Name = nullptr;
    UClass* Team = nullptr;
    float Health = 100.f;
    float Block = 20.f;
    const TCHAR* HurtSound = nullptr;
    // A player's hurt box outlives its death, and its owner with it, so the player can be raised again.
    bool bSurvivesDeath = false;
    // Whether hits knock its owner back.
    bool bKnockedBack = true;
};
// A hurt box with a 60 sphere, regenerating health and block, a block that breaks for two seconds and, unless
// told otherwise, the knockback as its reaction to hits.
UClass* MakeHurtBox(const FHurtBoxDesign& Design);

// Whom an attack box hits: the arena's fighters hit anyone on the other side, the heroes and their foes only
// each other.
enum class EAttackTargets : uint8
{
    Everyone,
    Monsters,
    Heroes,
};
TArray<TSubclassOf<UBaseTeam>> TeamsOf(EAttackTargets Targets);

// An attack box with a 70 sphere that hits each of its targets once and lasts a quarter of a second.
UClass* MakeAttackBox(const TCHAR* Name, UClass* Parent, float Damage, float BlockDamage, float Radius = 70.f,
                      EAttackTargets Targets = EAttackTargets::Everyone);
// A subclass of an attack box that hits only the given targets.
UClass* RetargetedAttackBox(const TCHAR* Name, UClass* Parent, EAttackTargets Targets);

// A fighter's script class with its hurt box, slots, a walking speed of 300 and the anim driver as its graph.
// Callers add to the builder and build.
FScriptClassBuilder FighterBuilder(const TCHAR* Name, UClass* Parent, UClass* HurtBoxClass,
                                   const TArray<FAttackCreationDataGroup>& Slots);

// The players' controllers, in the order the local players joined, each take the next player character nobody
// controls; game modes do it as they begin play, before the characters begin theirs.
void GivePlayersTheirCharacters(AGameMode* GameMode);

// A map's game mode of primary player controllers: as it begins play it gives the players their characters, then
// runs Then (when given) for what the map adds.
UClass* MakePlayersGameMode(const TCHAR* Name, UClass* Parent, void (*Then)(AGameMode*) = nullptr);
} // namespace SkarnholdContent
