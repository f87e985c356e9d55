/*
 * Makes hurt-box classes in two layers. HurtBoxBuilder gives a sphere, full health and perhaps a
 * team, and leaves the class open for more; MakeHurtBox builds on it for fighters, adding sound,
 * regeneration, block and, as the design asks, the knockback and a death that does nothing.
 */
#include "HurtBoxes.h"

#include "AkAudioEvent.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/MovementResponses.h"
#include "Shapes.h"
#include "SoundEvents.h"

namespace SkarnholdContent
{
namespace
{
// Hits knock the victim back, a little off line by a random angle.
UClass* KnockbackReaction()
{
    // Built on the first call and shared from then on by the fighters' hurt boxes.
    static UClass* const Class = FScriptClassBuilder(TEXT("BP_Knockback"), UApplyKnockback::StaticClass())
                                     .Default(TEXT("DirectionType"), EKnockbackType::Knockback_FromAttacker)
                                     .Default(TEXT("Strength"), 500.f)
                                     .Default(TEXT("ActorZVelocity"), 250.f)
                                     .Default(TEXT("RotationRandomOffset"), 20.f)
                                     .Default(TEXT("OverrideXY"), true)
                                     .Default(TEXT("OverrideZ"), true)
                                     .Build();
    return Class;
}
} // namespace

FScriptClassBuilder HurtBoxBuilder(const FString& Name, UClass* Team, float Health, float Radius)
{
    FScriptClassBuilder Builder(Name, ABaseHurtBox::StaticClass());
    Builder.Construction([Radius](ABaseHurtBox* Self) { AddSphere(Self, Radius); })
        .Default(TEXT("HurtBoxStats.HealthJuice.Max"), Health)
        .Default(TEXT("HurtBoxStats.HealthJuice.Current"), Health);
    // Without a team the property is left alone, so the class keeps what ABaseHurtBox has.
    if (Team)
        Builder.Default(TEXT("HurtBoxTeam"), Team);
    return Builder;
}

UClass* MakeHurtBox(const FHurtBoxDesign& Design)
{
    UAkAudioEvent* Hurt = SoundEvent(Design.HurtSound);
    UClass* Knockback = KnockbackReaction();
    // No radius is passed, so the header's default of 60 applies.
    FScriptClassBuilder Builder = HurtBoxBuilder(Design.Name, Design.Team, Design.Health);
    Builder.Default(TEXT("HurtSoundEvent"), Hurt)
        .Default(TEXT("HurtBoxStats.HealthJuice.RegenRate"), 2.f)
        .Default(TEXT("HurtBoxStats.BlockJuice.Max"), Design.Block)
        .Default(TEXT("HurtBoxStats.BlockJuice.Current"), Design.Block)
        .Default(TEXT("HurtBoxStats.BlockJuice.RegenRate"), 5.f)
        .Default(TEXT("HurtBoxStats.BlockBrokenEffect.Can_Block.TimeTillRestrictionEnds"), 2.f)
        .Defaults(
            [Knockback, bKnockedBack = Design.bKnockedBack](ABaseHurtBox* Defaults)
            {
                // Knockback is an effect queued on the class defaults for the event of taking an
                // attack. A design that turns it off, as the grunts' does, still gets the rest of
                // the settings.
                if (bKnockedBack)
                    Defaults->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::AttackTaken, Knockback));
            });
    if (Design.bSurvivesDeath)
        // The fallen player stays where it fell, hurt box and all, until it is raised again.
        Builder.Override(TEXT("Death"), [](ABaseHurtBox* Self) { (void)Self; });
    return Builder.Build();
}
} // namespace SkarnholdContent
