/*
 * Builds the classes of the four player characters from a table of designs and keeps them for the
 * life of the program. The first valid request for a hero, a hurt box or the grown weapon runs
 * Heroes(), which fills in the designs, makes each hurt box and hands it to BuildHero with the one
 * grow-weapon attack they share. BuildHero turns a design into action slots, animation courses and
 * a combo tree, and sets them on a fighter's builder. The three carry the same action types and
 * names, so they have to change together.
 */
#include "Heroes.h"

#include "ActionSlots.h"
#include "AnimGraphs.h"
#include "AttackBoxes.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/MovementResponses.h"
#include "Combat/VariableDamageMethodAttackBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/GrowWeaponAttack.h"
#include "Combatants/Characters/InputNames.h"
#include "Combatants/Items/Collector.h"
#include "Combatants/Items/ItemPasser.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Drivers/AnimDriver.h"
#include "Fighters.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HurtBoxes.h"
#include "KnightAttacks.h"
#include "Shapes.h"
#include "Teams.h"

namespace SkarnholdContent
{
namespace
{
// One attack of a character: its box and how the anim driver plays it.
struct FHeroAttack
{
    UClass* Box = nullptr;
    float Cooldown = 0.f;
    // WindUp and Length go into the animation course; the box, the cooldown and the charge values
    // go into the slot.
    float WindUp = 0.1f;
    float Length = 0.3f;
    // Charged attacks only.
    float MaxCharge = 0.f;
    float ChargedDamage = 1.f;
};

// What sets one hero apart from the others. Health and Block end up in the hurt box, which
// Heroes() makes; BuildHero reads the rest. Values the heroes have in common, such as the
// resurrection times, are written in BuildHero.
struct FHeroDesign
{
    // Becomes part of the class names made for the hero: "Knight" gives "BP_Knight",
    // "BP_KnightDodge", "ABP_Knight" and "BP_HeroHurtBox_Knight". It has to be unique among the
    // designs.
    const TCHAR* Name = nullptr;
    ECharacterType Type = ECharacterType::Unassigned;
    float Health = 100.f;
    float Block = 20.f;
    float Speed = 300.f;
    // The combo's three steps are slots of this kind, each named after its step.
    EActionType ComboType = EActionType::AT_AttackSweep;
    // Each name is used three times: in a slot, in its animation course and in the combo tree.
    const TCHAR* ComboNames[3] = {};
    FHeroAttack Combo[3];
    // The single action of the other attack kind (focus or sweep, whichever the combo is not).
    FHeroAttack Other;
    FHeroAttack Spell;
    float DashStrength = 600.f;
};

// The finished classes. Both arrays are indexed by the character type's value, which HeroIndex
// checks; Weapon is common to the four.
struct FHeroes
{
    UClass* Characters[4] = {};
    UClass* HurtBoxes[4] = {};
    UClass* Weapon = nullptr;
};

// A dodge: an intangible box that hits no one and, as it starts, throws its creator along its facing in a low hop
// (on the ground a push lasts one step of walking).
UClass* MakeDodge(const FString& Hero, float Strength)
{
    // Strength is the hero's DashStrength, from 450 for the Golem to 1000 for the Assassin; the
    // hop is the same for them all.
    UClass* Dash = FScriptClassBuilder(TEXT("BP_") + Hero + TEXT("Dash"), UDash::StaticClass())
                       .Default(TEXT("Strength"), Strength)
                       .Default(TEXT("ActorZVelocity"), 150.f)
                       .Default(TEXT("OverrideXY"), true)
                       .Default(TEXT("OverrideZ"), true)
                       .Build();
    // MakeAttackBox returns a finished class, not a builder, so the dodge's further defaults go on
    // a class derived from it.
    UClass* Base = MakeAttackBox(*(TEXT("BP_") + Hero + TEXT("DodgeBase")),
                                 AVariableDamageMethodAttackBox::StaticClass(), 0.f, 0.f, 30.f);
    return FScriptClassBuilder(TEXT("BP_") + Hero + TEXT("Dodge"), Base)
        .Default(TEXT("HitBoxType"), EHitBoxType::DGE_Intangible)
        .Default(TEXT("DestroyTimer"), 0.2f)
        .Defaults(
            [Dash](AVariableDamageMethodAttackBox* Defaults)
            {
                Defaults->AttackBoxTargetTeams.Empty();
                // The effect goes to the attacker, here the dodging hero, and is tied to the
                // attack's start, since a box without target teams has no hit to set it off.
                Defaults->EffectsToApplyToAttacker.Effects.Add(
                    MakeTimedEffect(0.f, 0.1f, ECombatEventType::AttackStarted, Dash));
            })
        .Build();
}

// Makes one hero's character class; HurtBox and GrowWeapon must be built already. Eight slots come
// out: three combo steps, the other attack, the spell, the dodge, the shield and the weapon
// growth.
UClass* BuildHero(const FHeroDesign& Design, UClass* HurtBox, UClass* GrowWeapon)
{
    const FString Name = Design.Name;
    TArray<FAttackCreationDataGroup> Slots;
    TArray<FAnimCourse> Courses;
    // Adds an action's slot and its animation course together, so neither list can miss an entry
    // the other has. StepName may be null for an action that is the only one of its type.
    auto Add = [&](EActionType Type, const FHeroAttack& Attack, const TCHAR* StepName)
    {
        // The shield goes up on the arm, the dodge on the body: attached, not snapped ahead.
        const bool bOnTheBody = Type == EActionType::AT_Block || Type == EActionType::AT_Dash;
        Slots.Add(MakeSlot({.Type = Type,
                            .Name = StepName ? StepName : TEXT(""),
                            .Box = Attack.Box,
                            .Cooldown = Attack.Cooldown,
                            .MaxCharge = Attack.MaxCharge,
                            .ChargedDamage = Attack.ChargedDamage,
                            .Offset = bOnTheBody ? FVector(40, 0, 0) : FVector(80, 0, 0),
                            .bAttached = bOnTheBody}));
        FAnimCourse Course;
        Course.Type = Type;
        // Read back from the slot just added so that both carry the same name; this has to follow
        // Slots.Add.
        Course.Name = Slots.Last().CustomAction;
        Course.WindUp = Attack.WindUp;
        Course.ActionLength = Attack.Length;
        Courses.Add(Course);
    };
    // The Golem's combo is on focus, so its single attack is a sweep; the other three have their
    // combo on sweep and get a focus attack.
    const EActionType OtherType =
        Design.ComboType == EActionType::AT_AttackFocus ? EActionType::AT_AttackSweep : EActionType::AT_AttackFocus;
    for (int32 Step = 0; Step < 3; ++Step)
        Add(Design.ComboType, Design.Combo[Step], Design.ComboNames[Step]);
    Add(OtherType, Design.Other, nullptr);
    Add(EActionType::AT_AttackSpell, Design.Spell, nullptr);
    FHeroAttack Dodge;
    Dodge.Box = MakeDodge(Name, Design.DashStrength);
    Dodge.Cooldown = 0.8f;
    // Set outright, because the struct's default of 0.1 would put a wind-up before the dodge.
    Dodge.WindUp = 0.f;
    Dodge.Length = 0.25f;
    Add(EActionType::AT_Dash, Dodge, nullptr);
    FHeroAttack Guard;
    // The same shield class serves all the heroes. A design's Block is a hurt-box value and does
    // not change it.
    Guard.Box = KnightAttacks().Shield;
    Guard.Cooldown = 1.f;
    Guard.WindUp = 0.05f;
    Guard.Length = 0.5f;
    Add(EActionType::AT_Block, Guard, nullptr);
    FHeroAttack Grow;
    Grow.Box = GrowWeapon;
    Grow.Cooldown = 2.f;
    Grow.WindUp = 0.3f;
    Grow.Length = 0.6f;
    // The custom type alone does not say which action this is, so the slot carries the input's
    // action name.
    Add(EActionType::AT_Custom, Grow, SkarnInput::GrowWeaponAction);

    // The combo: first step from the root, the second under it, the finisher under that.
    FComboNode_Depth1 First;
    First.ComboEntry.ID.ActionType = Design.ComboType;
    First.ComboEntry.ID.CustomAction = Design.ComboNames[0];
    FComboNode_Depth2 Second;
    Second.ComboEntry.ID.ActionType = Design.ComboType;
    Second.ComboEntry.ID.CustomAction = Design.ComboNames[1];
    FComboNode_Depth3 Third;
    Third.ComboEntry.ID.ActionType = Design.ComboType;
    Third.ComboEntry.ID.CustomAction = Design.ComboNames[2];
    // Nested from the finisher outwards, so each node is complete when its parent takes it in. For
    // the Knight this gives Slash, then Backswing, then Cleave.
    Second.ChildEntries.Add(Third);
    First.ChildEntries.Add(Second);

    // Only the courses are set here. The graph made from them replaces the plain anim driver that
    // FighterBuilder puts on the mesh.
    FAnimDriver Timing;
    Timing.Courses = Courses;
    UClass* Course = MakeAnimGraph(TEXT("ABP_") + Name, Timing);
    return FighterBuilder(*(TEXT("BP_") + Name), ABasicPlayer::StaticClass(), HurtBox, Slots)
        .Construction(
            [](ABasicPlayer* Self)
            {
                // The property paths below start with these component names, as in
                // "Resurrection.TotalTimeDead", so a component and its paths must be renamed
                // together.
                Self->CreateDefaultSubobject<UCollector>(TEXT("Collector"))->AttachTo(Self->GetRootComponent());
                Self->CreateDefaultSubobject<UResurrection>(TEXT("Resurrection"));
                Self->CreateDefaultSubobject<UItemPasser>(TEXT("ItemPasser"))->AttachTo(Self->GetRootComponent());
            })
        // A fallen hero lies for a while, sooner up with an ally beside it, and stands again with half its health;
        // a fall takes a little while before the hero is back at the checkpoint.
        .Default(TEXT("Resurrection.TotalTimeDead"), 8.f)
        .Default(TEXT("Resurrection.ResurrectionTime"), 1.f)
        .Default(TEXT("Resurrection.AllyRevivalMultiplier"), 3.f)
        .Default(TEXT("Resurrection.AllyReviverRadius"), 400.f)
        .Default(TEXT("Resurrection.PercentHealthOnResurrection"), 0.5f)
        .Default(TEXT("Resurrection.KillVolumeDeathDuration"), 3.f)
        // A passed item stays a while before it can go on.
        .Default(TEXT("ItemPasser.PassDelay"), 2.f)
        // A normal death starts the countdown to the hero's return, as its visual script would; a fall into a kill
        // volume has started it already.
        .Override(TEXT("HurtBoxDeath"),
                  [](ABasicPlayer* Self, ABaseHurtBox* HurtBoxThatDied)
                  {
                      (void)HurtBoxThatDied;
                      UResurrection* Resurrection = Self->FindComponentByClass<UResurrection>();
                      if (Resurrection && !Resurrection->DeathByKillVolume)
                          Resurrection->PlayerDeathSetup(false);
                  })
        .Default(TEXT("CharacterType"), Design.Type)
        .Default(TEXT("CharacterMovement.MaxWalkSpeedCrouched"), Design.Speed)
        // They turn to where their player steers, and strike that way.
        .Default(TEXT("CharacterMovement.bUseControllerDesiredRotation"), true)
        .Default(TEXT("CharacterMovement.RotationRate"), FRotator(0.f, 720.f, 0.f))
        .Default(TEXT("Mesh.AnimClass"), Course)
        .Defaults([First](ABasicPlayer* Defaults) { Defaults->ActionManager->Combos.Tree.ChildEntries.Add(First); })
        .Build();
}

// Makes an uncharged attack: MaxCharge stays 0 and ChargedDamage 1. Cooldown, wind-up and length
// are all plain floats, so arguments in the wrong order would still compile.
FHeroAttack Attack(UClass* Box, float Cooldown, float WindUp, float Length)
{
    FHeroAttack Out;
    Out.Box = Box;
    Out.Cooldown = Cooldown;
    Out.WindUp = WindUp;
    Out.Length = Length;
    return Out;
}

// Changes its own copy of the attack and returns it, so it can wrap a call to Attack(). The
// Knight's values of 1 and 2 give a longest charge of 1 and a damage multiplier of 2.
FHeroAttack Charged(FHeroAttack Out, float MaxCharge, float DamageMultiplier)
{
    Out.MaxCharge = MaxCharge;
    Out.ChargedDamage = DamageMultiplier;
    return Out;
}

// Builds all four heroes on the first call and returns the same set from then on. As a function's
// static, the set is made when first asked for, not at program start.
const FHeroes& Heroes()
{
    static const FHeroes Made = []
    {
        FHeroes Out;
        const FKnightAttacks& ArenaKnight = KnightAttacks();
        UClass* Plain = ABaseAttackBox::StaticClass();
        // The heroes strike only their foes.
        constexpr EAttackTargets Foes = EAttackTargets::Monsters;
        // Has to be made before the grow attack, whose WeaponToGrow refers to it.
        Out.Weapon = FScriptClassBuilder(TEXT("BP_SproutedBlade"), AActor::StaticClass())
                         .Construction([](AActor* Self) { AddSphere(Self, 40.f); })
                         .Build();
        // Like the dodge, an intangible box with no target teams, so it grows its weapon without
        // hitting anyone.
        UClass* GrowWeapon =
            FScriptClassBuilder(TEXT("BP_GrowWeapon"),
                                MakeAttackBox(TEXT("BP_GrowWeaponBase"), AGrowWeaponAttack::StaticClass(), 0.f, 0.f))
                .Default(TEXT("HitBoxType"), EHitBoxType::DGE_Intangible)
                .Default(TEXT("WeaponToGrow"), Out.Weapon)
                .Defaults([](AGrowWeaponAttack* Defaults) { Defaults->AttackBoxTargetTeams.Empty(); })
                .Build();

        // The order has to follow the values of ECharacterType, because HeroIndex uses a type's
        // value as the index. A design in another place would make HeroClass return the wrong hero
        // without any error.
        FHeroDesign Designs[4];
        FHeroDesign& Princess = Designs[0];
        Princess.Name = TEXT("Princess");
        Princess.Type = ECharacterType::Princess;
        Princess.Health = 90.f;
        Princess.Block = 30.f;
        Princess.Speed = 320.f;
        Princess.ComboNames[0] = TEXT("FanStrike");
        Princess.ComboNames[1] = TEXT("FanReturn");
        Princess.ComboNames[2] = TEXT("Starburst");
        // In each hero's combo the first two steps have a cooldown of 0 and only the finisher has
        // one of its own, here 0.6, so the steps can follow each other closely.
        Princess.Combo[0] = Attack(MakeAttackBox(TEXT("BP_FanStrike"), Plain, 8.f, 5.f, 70.f, Foes), 0.f, 0.08f, 0.25f);
        Princess.Combo[1] = Attack(MakeAttackBox(TEXT("BP_FanReturn"), Plain, 8.f, 5.f, 70.f, Foes), 0.f, 0.08f, 0.25f);
        Princess.Combo[2] =
            Attack(MakeAttackBox(TEXT("BP_Starburst"), Plain, 16.f, 10.f, 110.f, Foes), 0.6f, 0.15f, 0.4f);
        Princess.Other = Charged(
            Attack(MakeAttackBox(TEXT("BP_PiercingLight"), Plain, 14.f, 10.f, 70.f, Foes), 1.2f, 0.1f, 0.3f), 1.f, 2.f);
        Princess.Spell = Attack(MakeAttackBox(TEXT("BP_Moonbolt"), Plain, 12.f, 6.f, 90.f, Foes), 2.5f, 0.2f, 0.4f);
        Princess.DashStrength = 700.f;

        FHeroDesign& Knight = Designs[1];
        Knight.Name = TEXT("Knight");
        Knight.Type = ECharacterType::Knight;
        Knight.Health = 120.f;
        Knight.Block = 40.f;
        Knight.Speed = 300.f;
        Knight.ComboNames[0] = TEXT("Slash");
        Knight.ComboNames[1] = TEXT("Backswing");
        Knight.ComboNames[2] = TEXT("Cleave");
        // The arena Knight's attacks, aimed at foes only.
        Knight.Combo[0] = Attack(RetargetedAttackBox(TEXT("BP_HeroSweep"), ArenaKnight.Sweep, Foes), 0.f, 0.1f, 0.3f);
        Knight.Combo[1] = Attack(MakeAttackBox(TEXT("BP_Backswing"), Plain, 12.f, 8.f, 70.f, Foes), 0.f, 0.1f, 0.3f);
        Knight.Combo[2] = Attack(MakeAttackBox(TEXT("BP_Cleave"), Plain, 22.f, 14.f, 90.f, Foes), 0.8f, 0.2f, 0.45f);
        Knight.Other = Charged(
            Attack(RetargetedAttackBox(TEXT("BP_HeroChargedStrike"), ArenaKnight.Strike, Foes), 1.5f, 0.1f, 0.3f), 1.f,
            2.f);
        Knight.Spell = Attack(RetargetedAttackBox(TEXT("BP_HeroThrownAxe"), ArenaKnight.Axe, Foes), 3.f, 0.1f, 0.3f);
        Knight.DashStrength = 600.f;

        FHeroDesign& Assassin = Designs[2];
        Assassin.Name = TEXT("Assassin");
        Assassin.Type = ECharacterType::Assassin;
        Assassin.Health = 80.f;
        Assassin.Block = 20.f;
        Assassin.Speed = 380.f;
        Assassin.ComboNames[0] = TEXT("Slice");
        Assassin.ComboNames[1] = TEXT("ReverseSlice");
        Assassin.ComboNames[2] = TEXT("Eviscerate");
        Assassin.Combo[0] = Attack(MakeAttackBox(TEXT("BP_Slice"), Plain, 7.f, 4.f, 60.f, Foes), 0.f, 0.05f, 0.18f);
        Assassin.Combo[1] =
            Attack(MakeAttackBox(TEXT("BP_ReverseSlice"), Plain, 7.f, 4.f, 60.f, Foes), 0.f, 0.05f, 0.18f);
        Assassin.Combo[2] =
            Attack(MakeAttackBox(TEXT("BP_Eviscerate"), Plain, 18.f, 8.f, 60.f, Foes), 0.5f, 0.1f, 0.3f);
        // The strongest charge of the three heroes that have one: a multiplier of 2.5 with a
        // longest charge of 0.8, against 2 and 1 for the Princess and the Knight.
        Assassin.Other = Charged(
            Attack(MakeAttackBox(TEXT("BP_Backstab"), Plain, 15.f, 6.f, 50.f, Foes), 1.f, 0.08f, 0.25f), 0.8f, 2.5f);
        Assassin.Spell = Attack(MakeAttackBox(TEXT("BP_Knives"), Plain, 9.f, 4.f, 80.f, Foes), 2.f, 0.1f, 0.3f);
        Assassin.DashStrength = 1000.f;

        FHeroDesign& Golem = Designs[3];
        Golem.Name = TEXT("Golem");
        Golem.Type = ECharacterType::Golem;
        Golem.Health = 180.f;
        Golem.Block = 60.f;
        Golem.Speed = 240.f;
        // The Golem's combo is on its focus attack: three blows, each heavier and slower.
        Golem.ComboType = EActionType::AT_AttackFocus;
        Golem.ComboNames[0] = TEXT("Slam");
        Golem.ComboNames[1] = TEXT("Stomp");
        Golem.ComboNames[2] = TEXT("Quake");
        Golem.Combo[0] = Attack(MakeAttackBox(TEXT("BP_Slam"), Plain, 14.f, 12.f, 80.f, Foes), 0.f, 0.2f, 0.45f);
        Golem.Combo[1] = Attack(MakeAttackBox(TEXT("BP_Stomp"), Plain, 16.f, 12.f, 90.f, Foes), 0.f, 0.2f, 0.45f);
        Golem.Combo[2] = Attack(MakeAttackBox(TEXT("BP_Quake"), Plain, 26.f, 20.f, 130.f, Foes), 1.2f, 0.3f, 0.6f);
        // The only hero's single attack that is not charged. As the combo holds the focus type,
        // BuildHero makes this one the sweep.
        Golem.Other = Attack(MakeAttackBox(TEXT("BP_BoulderSweep"), Plain, 12.f, 10.f, 100.f, Foes), 0.8f, 0.15f, 0.4f);
        Golem.Spell = Attack(MakeAttackBox(TEXT("BP_RockThrow"), Plain, 15.f, 10.f, 80.f, Foes), 3.f, 0.3f, 0.5f);
        Golem.DashStrength = 450.f;

        for (int32 i = 0; i < 4; ++i)
        {
            // Both strings are kept in variables because Box holds bare pointers into them, which
            // must stay valid until MakeHurtBox returns. For the Knight they are
            // "BP_HeroHurtBox_Knight" and "Play_Knight_Hurt".
            const FString HurtName = FString(TEXT("BP_HeroHurtBox_")) + Designs[i].Name;
            const FString Sound = FString(TEXT("Play_")) + Designs[i].Name + TEXT("_Hurt");
            FHurtBoxDesign Box;
            Box.Name = *HurtName;
            Box.Team = HeroesTeam();
            Box.Health = Designs[i].Health;
            Box.Block = Designs[i].Block;
            Box.HurtSound = *Sound;
            // The resurrection set up in BuildHero depends on this: it makes MakeHurtBox replace
            // the box's Death with an empty one.
            Box.bSurvivesDeath = true;
            Out.HurtBoxes[i] = MakeHurtBox(Box);
            // The hurt box has to be made first, since it goes into the character's defaults as
            // its HurtBoxType.
            Out.Characters[i] = BuildHero(Designs[i], Out.HurtBoxes[i], GrowWeapon);
        }
        return Out;
    }();
    return Made;
}

// Turns a type into an index from 0 to 3, or INDEX_NONE for a value outside them. The bound
// matches the array sizes in FHeroes, so a fifth hero would change both.
int32 HeroIndex(ECharacterType Type)
{
    const int32 Index = static_cast<int32>(Type);
    return Index >= 0 && Index < 4 ? Index : INDEX_NONE;
}
} // namespace

// The index is checked before Heroes() is called, so an unknown type gets null without building
// anything.
UClass* HeroClass(ECharacterType Type)
{
    const int32 Index = HeroIndex(Type);
    return Index == INDEX_NONE ? nullptr : Heroes().Characters[Index];
}

UClass* HeroHurtBoxClass(ECharacterType Type)
{
    const int32 Index = HeroIndex(Type);
    return Index == INDEX_NONE ? nullptr : Heroes().HurtBoxes[Index];
}

// There is no type to check, so a first call here builds all four heroes as well.
UClass* GrownWeaponClass()
{
    return Heroes().Weapon;
}
} // namespace SkarnholdContent
