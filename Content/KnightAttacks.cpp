/*
 * Builds four attack box classes at run time and hands them out as plain UClass pointers. Each
 * starts from MakeAttackBox, and all but the sweep are then extended by FScriptClassBuilder:
 * defaults are set on the class, effects go into its lists, and the axe gets components in its
 * construction step. Helper classes and the curve are made before the attack that captures them,
 * since the lambdas copy those pointers as they stand.
 */
#include "KnightAttacks.h"

#include "AkAudioEvent.h"
#include "AttackBoxes.h"
#include "Combat/DamageResponses.h"
#include "Combat/MovementResponses.h"
#include "Combat/Path.h"
#include "Combat/PathEnd.h"
#include "Combat/PathFollower.h"
#include "Combat/SeekActor.h"
#include "Combat/VariableDamageMethodAttackBox.h"
#include "Curves/CurveFloat.h"
#include "SoundEvents.h"

// The reference is to a function static, so callers may keep it for as long as the program runs.
const SkarnholdContent::FKnightAttacks& SkarnholdContent::KnightAttacks()
{
    // Calling the lambda on the spot lets many statements fill the struct while Attacks itself
    // stays const.
    static const FKnightAttacks Attacks = []
    {
        FKnightAttacks Out;
        // Level1's sword passes this class to MakeAttackBox for its cleave, so a change here can
        // reach that attack too.
        Out.Sweep = MakeAttackBox(TEXT("BP_Sweep"), ABaseAttackBox::StaticClass(), 12.f, 8.f);

        // A charged strike slows its victim for two seconds.
        UClass* Slow = FScriptClassBuilder(TEXT("BP_Slow"), USlowEffect::StaticClass())
                           .Default(TEXT("SlowPercentage"), 0.5f)
                           .Build();
        // Two layers: BP_StrikeBase carries the box's numbers, and BP_ChargedStrike, built on it,
        // adds the slow.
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
                                 // Drops whatever teams the base class lists, so the shield has
                                 // none to target.
                                 Defaults->AttackBoxTargetTeams.Empty();
                                 // The attacker here is the one who raised the shield. The effect
                                 // has no duration of its own, unlike the strike's timed slow.
                                 Defaults->EffectsToApplyToAttacker.Effects.Add(
                                     MakePermanentEffect(ECombatEventType::AllEvents, Block));
                             })
                         .Build();

        // A thrown axe flies out along a straight path, hits again on its way back and is caught by its thrower.
        TArray<FSplinePointData> Line;
        // The order matters: the first point is the start of the flight, the second its far end,
        // 350 units along X.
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
                                        // Data has to be in place before the rebuild, which makes
                                        // the spline from it.
                                        Defaults->Data = Line;
                                        Defaults->RebuildSplineFromData();
                                    })
                                .Build();
        UCurveFloat* Flight = NewObject<UCurveFloat>(nullptr, nullptr, FName(TEXT("Curve_AxeFlight")));
        // The curve has no outer, and the garbage collector can't see the pointer held in the
        // lambda below. Without the root reference it could be collected while axes still need it.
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
                              // 350 units in 0.5 seconds is 700 units a second, the same as
                              // SeekSpeed, so the axe goes out and comes back at one pace.
                              Follower->TotalTravelTime = 0.5f;
                              Follower->BindTranslation = true;
                              Follower->StartLaunched = true;
                              // The box must survive the end of the path, because the components
                              // below do their work from there on.
                              Follower->EndingMode = EPathFollowerEndingMode::StopWithoutDestroying;
                              Self->CreateDefaultSubobject<UResetAttackBoxHitsAtPathEnd>(TEXT("ResetHits"));
                              Self->CreateDefaultSubobject<UReturnToSenderAtPathEnd>(TEXT("Return"));
                              Self->CreateDefaultSubobject<USeekActor>(TEXT("Seek"))->SeekSpeed = 700.f;
                              // With a thrower who stands still, the way back is about 350 - 90 =
                              // 260 units, some 0.37 seconds at 700, so the catch comes well
                              // before the 4 second DestroyTimer.
                              Self->CreateDefaultSubobject<UDestroyMyAttackBoxOnItsReturn>(TEXT("Catch"))
                                  ->ProximityToDestroy = 90.f;
                          })
                      .Build();
        return Out;
    }();
    return Attacks;
}
