#include "Fighters.h"

#include "AkAudioEvent.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/DamageResponses.h"
#include "Combat/MovementResponses.h"
#include "Combat/Path.h"
#include "Combat/PathEnd.h"
#include "Combat/PathFollower.h"
#include "Combat/SeekActor.h"
#include "Combat/VariableDamageMethodAttackBox.h"
#include "Combatants/ActionManager.h"
#include "Combatants/BaseDamageableCharacter.h"
#include "Combatants/BasicPlayer.h"
#include "Combatants/PrimaryPlayerController.h"
#include "Curves/CurveFloat.h"
#include "Drivers/AnimDriver.h"
#include "EngineUtils.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"

namespace SkarnholdContent
{
namespace
{
// The teams and the hit reaction, which every hurt box and attack box built here names.
const FSharedFighting& Basics()
{
    static const FSharedFighting Out = []
    {
        FSharedFighting Made;
        Made.Heroes = FScriptClassBuilder(TEXT("BP_TeamHeroes"), UBaseTeam::StaticClass()).Build();
        Made.Monsters = FScriptClassBuilder(TEXT("BP_TeamMonsters"), UBaseTeam::StaticClass()).Build();
        Made.Knockback = FScriptClassBuilder(TEXT("BP_Knockback"), UApplyKnockback::StaticClass())
                             .Default(TEXT("DirectionType"), EKnockbackType::Knockback_FromAttacker)
                             .Default(TEXT("Strength"), 500.f)
                             .Default(TEXT("ActorZVelocity"), 250.f)
                             .Default(TEXT("RotationRandomOffset"), 20.f)
                             .Default(TEXT("OverrideXY"), true)
                             .Default(TEXT("OverrideZ"), true)
                             .Build();
        return Made;
    }();
    return Out;
}
} // namespace

FAttackCreationDataGroup GroupOf(EActionType Type, UClass* Box, float Cooldown, float MaxCharge, FAttackScalars Charged)
{
    FAttackCreationDataGroup Group;
    Group.ActionType = Type;
    Group.Cooldown = Cooldown;
    Group.MaxChargeTime = MaxCharge;
    FAttackCreationData Entry;
    Entry.LookupClass = Box;
    Entry.ChargedParameters = Charged;
    Entry.ShouldAttemptSnap = true;
    Entry.LocalCreationOffset = FVector(80, 0, 0);
    Group.AttackCreationData.Add(Entry);
    return Group;
}

UAkAudioEvent* SoundEvent(const TCHAR* Name)
{
    // Sounds are assets: a character that shares another's cry shares its event.
    const FName SoundName(Name);
    UAkAudioEvent* Event =
        Cast<UAkAudioEvent>(StaticFindObjectFast(UAkAudioEvent::StaticClass(), GetTransientPackage(), SoundName));
    if (!Event)
    {
        Event = NewObject<UAkAudioEvent>(nullptr, nullptr, SoundName);
        Event->AddToRoot();
    }
    return Event;
}

UClass* MakeHurtBox(const FHurtBoxDesign& Design)
{
    UAkAudioEvent* Hurt = SoundEvent(Design.HurtSound);
    UClass* Knockback = Basics().Knockback;
    FScriptClassBuilder Builder(Design.Name, ABaseHurtBox::StaticClass());
    Builder.Construction([](ABaseHurtBox* Self) { AddSphere(Self, 60.f); })
        .Default(TEXT("HurtBoxTeam"), Design.Team)
        .Default(TEXT("HurtSoundEvent"), Hurt)
        .Default(TEXT("HurtBoxStats.HealthJuice.Max"), Design.Health)
        .Default(TEXT("HurtBoxStats.HealthJuice.Current"), Design.Health)
        .Default(TEXT("HurtBoxStats.HealthJuice.RegenRate"), 2.f)
        .Default(TEXT("HurtBoxStats.BlockJuice.Max"), Design.Block)
        .Default(TEXT("HurtBoxStats.BlockJuice.Current"), Design.Block)
        .Default(TEXT("HurtBoxStats.BlockJuice.RegenRate"), 5.f)
        .Default(TEXT("HurtBoxStats.BlockBrokenEffect.Can_Block.TimeTillRestrictionEnds"), 2.f)
        .Defaults(
            [Knockback, bKnockedBack = Design.bKnockedBack](ABaseHurtBox* Defaults)
            {
                if (bKnockedBack)
                    Defaults->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::AttackTaken, Knockback));
            });
    if (Design.bSurvivesDeath)
        // The fallen player stays where it fell, hurt box and all, until it is raised again.
        Builder.Override(TEXT("Death"), [](ABaseHurtBox* Self) { (void)Self; });
    return Builder.Build();
}

TArray<TSubclassOf<UBaseTeam>> TeamsOf(EAttackTargets Targets)
{
    const FSharedFighting& Shared = Basics();
    switch (Targets)
    {
    case EAttackTargets::Monsters:
        return {Shared.Monsters};
    case EAttackTargets::Heroes:
        return {Shared.Heroes};
    case EAttackTargets::Everyone:
        break;
    }
    return {Shared.Heroes, Shared.Monsters};
}

UClass* RetargetedAttackBox(const TCHAR* Name, UClass* Parent, EAttackTargets Targets)
{
    const TArray<TSubclassOf<UBaseTeam>> Teams = TeamsOf(Targets);
    return FScriptClassBuilder(Name, Parent)
        .Defaults([Teams](ABaseAttackBox* Defaults) { Defaults->AttackBoxTargetTeams = Teams; })
        .Build();
}

UClass* MakeAttackBox(const TCHAR* Name, UClass* Parent, float Damage, float BlockDamage, float Radius,
                      EAttackTargets TargetTeams)
{
    const TArray<TSubclassOf<UBaseTeam>> Targets = TeamsOf(TargetTeams);
    return FScriptClassBuilder(Name, Parent)
        .Construction([Radius](ABaseAttackBox* Self) { AddSphere(Self, Radius); })
        .Defaults([Targets](ABaseAttackBox* Defaults) { Defaults->AttackBoxTargetTeams = Targets; })
        .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::Timer)
        .Default(TEXT("DestroyTimer"), 0.25f)
        .Default(TEXT("MaximumHitsPerHurtBox"), 1)
        .Default(TEXT("DamageToHealthJuice"), Damage)
        .Default(TEXT("DamageToBlockJuice"), BlockDamage)
        .Build();
}

FScriptClassBuilder FighterBuilder(const TCHAR* Name, UClass* Parent, UClass* HurtBoxClass,
                                   const TArray<FAttackCreationDataGroup>& Slots)
{
    FScriptClassBuilder Builder(Name, Parent);
    Builder.Default(TEXT("HurtBoxType"), HurtBoxClass)
        .Default(TEXT("HurtBoxLocation"), EAttachLocation::SnapToTarget)
        .Default(TEXT("CharacterMovement.MaxWalkSpeedCrouched"), 300.f)
        .Default(TEXT("Mesh.AnimClass"), UAnimDriverInstance::StaticClass())
        .Defaults([Slots](ABaseDamageableCharacter* Defaults) { Defaults->ActionManager->Slots = Slots; });
    return Builder;
}

const FSharedFighting& SharedFighting()
{
    static const FSharedFighting Shared = []
    {
        FSharedFighting Out = Basics();
        Out.Sweep = MakeAttackBox(TEXT("BP_Sweep"), ABaseAttackBox::StaticClass(), 12.f, 8.f);

        // A charged strike slows its victim for two seconds.
        UClass* Slow = FScriptClassBuilder(TEXT("BP_Slow"), USlowEffect::StaticClass())
                           .Default(TEXT("SlowPercentage"), 0.5f)
                           .Build();
        Out.Strike = FScriptClassBuilder(TEXT("BP_ChargedStrike"),
                                         MakeAttackBox(TEXT("BP_StrikeBase"),
                                                       AVariableDamageMethodAttackBox::StaticClass(), 20.f, 15.f))
                         .Defaults(
                             [Slow](AVariableDamageMethodAttackBox* Defaults) {
                                 Defaults->EffectsToApplyToDefender.Effects.Add(
                                     MakeTimedEffect(0.f, 2.f, ECombatEventType::MoveAttempted, Slow));
                             })
                         .Build();

        // Raising the shield: an intangible box whose block effect goes into its creator's queue. The block holds
        // while the box lives, stuns whoever hits it and plays the block sound.
        UAkAudioEvent* BlockSound = SoundEvent(TEXT("Play_Shield_Block"));
        UClass* Block = FScriptClassBuilder(TEXT("BP_ShieldBlock"), UBlock::StaticClass())
                            .Default(TEXT("StunTime"), 0.6f)
                            .Default(TEXT("BlockSoundEvent"), BlockSound)
                            .Build();
        Out.Shield = FScriptClassBuilder(
                         TEXT("BP_Shield"),
                         MakeAttackBox(TEXT("BP_ShieldBase"), AVariableDamageMethodAttackBox::StaticClass(), 0.f, 0.f))
                         .Default(TEXT("HitBoxType"), EHitBoxType::DGE_Intangible)
                         .Default(TEXT("DestroyTimer"), 0.6f)
                         .Default(TEXT("DestroyOnAnimationNotify"), false)
                         .Defaults(
                             [Block](AVariableDamageMethodAttackBox* Defaults)
                             {
                                 Defaults->AttackBoxTargetTeams.Empty();
                                 Defaults->EffectsToApplyToAttacker.Effects.Add(
                                     MakePermanentEffect(ECombatEventType::AllEvents, Block));
                             })
                         .Build();

        // A thrown axe flies out along a straight path, hits again on its way back and is caught by its thrower.
        TArray<FSplinePointData> Line;
        for (const FVector& Point : {FVector(0, 0, 0), FVector(350, 0, 0)})
        {
            FSplinePointData Data;
            Data.Translation = Point;
            Data.TangentType = ESplinePointType::Linear;
            Line.Add(Data);
        }
        UClass* ThrowPath = FScriptClassBuilder(TEXT("BP_ThrowPath"), APath::StaticClass())
                                .Defaults(
                                    [Line](APath* Defaults)
                                    {
                                        Defaults->Data = Line;
                                        Defaults->RebuildSplineFromData();
                                    })
                                .Build();
        UCurveFloat* Flight = NewObject<UCurveFloat>(nullptr, nullptr, FName(TEXT("Curve_AxeFlight")));
        Flight->AddToRoot();
        Flight->FloatCurve.AddKey(0.f, 0.f);
        Flight->FloatCurve.AddKey(1.f, 1.f);
        // The axe and the shield outlive the action that made them: they keep to their own timers.
        Out.Axe = FScriptClassBuilder(TEXT("BP_ThrownAxe"),
                                      MakeAttackBox(TEXT("BP_AxeBase"), ABaseAttackBox::StaticClass(), 9.f, 6.f))
                      .Default(TEXT("DestroyTimer"), 4.f)
                      .Default(TEXT("DestroyOnAnimationNotify"), false)
                      .Construction(
                          [ThrowPath, Flight](ABaseAttackBox* Self)
                          {
                              UPathFollower* Follower = Self->CreateDefaultSubobject<UPathFollower>(TEXT("Flight"));
                              Follower->PathToFollow = ThrowPath;
                              Follower->Curve = Flight;
                              Follower->TotalTravelTime = 0.5f;
                              Follower->BindTranslation = true;
                              Follower->StartLaunched = true;
                              Follower->EndingMode = EPathFollowerEndingMode::StopWithoutDestroying;
                              Self->CreateDefaultSubobject<UResetAttackBoxHitsAtPathEnd>(TEXT("ResetHits"));
                              Self->CreateDefaultSubobject<UReturnToSenderAtPathEnd>(TEXT("Return"));
                              Self->CreateDefaultSubobject<USeekActor>(TEXT("Seek"))->SeekSpeed = 700.f;
                              Self->CreateDefaultSubobject<UDestroyMyAttackBoxOnItsReturn>(TEXT("Catch"))
                                  ->ProximityToDestroy = 90.f;
                          })
                      .Build();
        return Out;
    }();
    return Shared;
}

void GivePlayersTheirCharacters(AGameMode* GameMode)
{
    UWorld* World = GameMode->GetWorld();
    if (!World)
        return;
    TActorIterator<ABasicPlayer> Character(World);
    for (APlayerController* Controller : World->GetPlayerControllers())
    {
        if (Controller->GetPawn())
            continue;
        while (Character && Character->GetController())
            ++Character;
        if (!Character)
            return;
        Controller->Possess(*Character);
        ++Character;
    }
}

UClass* MakePlayersGameMode(const TCHAR* Name, UClass* Parent, void (*Then)(AGameMode*))
{
    return FScriptClassBuilder(Name, Parent)
        .Default(TEXT("PlayerControllerClass"), APrimaryPlayerController::StaticClass())
        .Override(TEXT("ReceiveBeginPlay"),
                  [Then](AGameMode* Self)
                  {
                      GivePlayersTheirCharacters(Self);
                      if (Then)
                          Then(Self);
                  })
        .Build();
}
} // namespace SkarnholdContent
