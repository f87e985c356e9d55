// A player controller's HUD, cinematic mode and view target blends: the HUD shown unless a cinematic that affects
// it is on; move and look input ignored while a cinematic that affects them is on, with one request each; view
// target changes switching at once for no blend time and after the blend time of game time otherwise.
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Drives player controllers in small test worlds and reads back the HUD flag, the ignored-input
// state and the current and pending view targets. The cinematic tests act through one call, whose
// flags say whether the mode starts and what it touches, and check the result without a tick. The
// view target tests do tick, because a blend ends only as game time passes. A spawned controller
// has no HUD until ClientSetHUD is called, so tests that look at one set it first. The subclass
// here counts the event's arrivals in an override and forwards them to the base.
class ACinematicTestController : public APlayerController
{
    REFLECTED_CLASS(ACinematicTestController, APlayerController)
public:
    // The count shows that calling ClientSetCinematicMode lands in this override. The Super call
    // does the actual work: without it the HUD would stay shown and the override test's last check
    // would fail.
    void ClientSetCinematicMode_Implementation(bool bInCinematicMode, bool bAffectsMovement, bool bAffectsTurning,
                                               bool bAffectsHUD) override
    {
        ++Overrides;
        Super::ClientSetCinematicMode_Implementation(bInCinematicMode, bAffectsMovement, bAffectsTurning, bAffectsHUD);
    }
    int32 Overrides = 0;
};

void ACinematicTestController::Reflect(FClassBuilder&) {}

namespace
{
// Relies on a null class producing a HUD rather than clearing it. Callers still check GetHUD()
// before using it.
APlayerController* SpawnControllerWithHUD(FTestWorld& World)
{
    APlayerController* Controller = World.Spawn<APlayerController>();
    Controller->ClientSetHUD(nullptr);
    return Controller;
}
} // namespace

TEST(CinematicModeTest, TheHUDAndInputFollowOnlyWhatTheCinematicAffects)
{
    // One call and the state it must leave: the HUD flag beforehand, the four arguments in call
    // order, then the three results. Rows are filled by position, so a field inserted here shifts
    // the meaning of the bools after it without a compile error.
    struct FCase
    {
        const char* Name;
        bool bHUDShownBefore;
        bool bIn, bMovement, bTurning, bHUD;
        bool bShown, bMoveIgnored, bLookIgnored;
    };
    // One rule fits the HUD column: with bHUD set, the flag becomes the opposite of bIn; otherwise
    // it keeps its earlier value. "leaving shows a hidden HUD" starts at false with bIn false and
    // bHUD true, so it ends shown; the row after it has bHUD false and stays hidden.
    const FCase Cases[] = {
        {"everything", true, true, true, true, true, false, true, true},
        {"HUD only", true, true, false, false, true, false, false, false},
        {"movement only", true, true, true, false, false, true, true, false},
        {"turning only", true, true, false, true, false, true, false, true},
        {"nothing", true, true, false, false, false, true, false, false},
        {"leaving shows a hidden HUD", false, false, true, true, true, true, false, false},
        {"leaving without the HUD leaves it hidden", false, false, true, true, false, false, false, false},
        {"entering without the HUD leaves it hidden", false, true, false, false, false, false, false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new world for each row, so an ignore request taken by one row cannot carry over into
        // the next.
        FTestWorld World;
        APlayerController* Controller = SpawnControllerWithHUD(World);
        ASSERT_NE(Controller->GetHUD(), nullptr);
        Controller->GetHUD()->bShowHUD = Case.bHUDShownBefore;
        Controller->ClientSetCinematicMode(Case.bIn, Case.bMovement, Case.bTurning, Case.bHUD);
        EXPECT_EQ(Controller->bCinematicMode, Case.bIn);
        EXPECT_EQ(Controller->GetHUD()->bShowHUD, Case.bShown);
        EXPECT_EQ(Controller->IsMoveInputIgnored(), Case.bMoveIgnored);
        EXPECT_EQ(Controller->IsLookInputIgnored(), Case.bLookIgnored);
    }
}

// Input can be ignored on behalf of two holders, the cinematic and direct SetIgnore calls, and it
// comes back only when neither still holds a request.
TEST(CinematicModeTest, ACinematicHoldsOneIgnoreRequestAndGivesBackOnlyItsOwn)
{
    FTestWorld World;
    APlayerController* Controller = World.Spawn<APlayerController>();
    APawn* Pawn = World.Spawn<APawn>();
    // The pawn is given no ignore state of its own; its checks below read the controller's through
    // this possession.
    Controller->Possess(Pawn);

    // Entering twice takes one request; leaving gives it back.
    Controller->ClientSetCinematicMode(true, true, true, true);
    Controller->ClientSetCinematicMode(true, true, true, true);
    EXPECT_TRUE(Pawn->IsMoveInputIgnored()) << "the pawn drops move input through its controller";
    Controller->ClientSetCinematicMode(false, true, true, true);
    EXPECT_FALSE(Controller->IsMoveInputIgnored());
    EXPECT_FALSE(Controller->IsLookInputIgnored());
    EXPECT_FALSE(Pawn->IsMoveInputIgnored());

    // Someone else's request outlives the cinematic, and leaving a cinematic never entered takes nothing.
    Controller->SetIgnoreMoveInput(true);
    Controller->SetIgnoreLookInput(true);
    // No cinematic is on at this point, so this leave has nothing of its own to give back and must
    // not cancel the two direct requests above.
    Controller->ClientSetCinematicMode(false, true, true, true);
    EXPECT_TRUE(Controller->IsMoveInputIgnored());
    EXPECT_TRUE(Controller->IsLookInputIgnored());
    // A full round on top of the direct requests: two holders after entering, one after leaving,
    // so both inputs stay ignored.
    Controller->ClientSetCinematicMode(true, true, true, true);
    Controller->ClientSetCinematicMode(false, true, true, true);
    EXPECT_TRUE(Controller->IsMoveInputIgnored());
    EXPECT_TRUE(Controller->IsLookInputIgnored());
    Controller->SetIgnoreMoveInput(false);
    Controller->SetIgnoreLookInput(false);
    EXPECT_FALSE(Controller->IsMoveInputIgnored());
    EXPECT_FALSE(Controller->IsLookInputIgnored());

    // Entering with movement, leaving without it: the request stays until a leave that affects movement.
    Controller->ClientSetCinematicMode(true, true, false, false);
    // The flags of the leaving call decide what is handed back, not those remembered from
    // entering. A caller that leaves with fewer flags than it entered with keeps that input
    // ignored.
    Controller->ClientSetCinematicMode(false, false, false, false);
    EXPECT_TRUE(Controller->IsMoveInputIgnored());
    Controller->ClientSetCinematicMode(false, true, false, false);
    EXPECT_FALSE(Controller->IsMoveInputIgnored());
}

TEST(CinematicModeTest, ControllersWithoutAHUDAndOverridesOfTheEvent)
{
    FTestWorld World;
    APlayerController* Bare = World.Spawn<APlayerController>();
    // All flags are on, including the HUD one, so the call has to cope with having no HUD to hide,
    // and must not create one.
    Bare->ClientSetCinematicMode(true, true, true, true);
    EXPECT_TRUE(Bare->bCinematicMode);
    EXPECT_EQ(Bare->GetHUD(), nullptr);

    auto* Overriding = World.Spawn<ACinematicTestController>(ACinematicTestController::StaticClass());
    Overriding->ClientSetHUD(nullptr);
    // Only the HUD is affected, so the hidden HUD below is the visible sign that the base
    // implementation ran.
    Overriding->ClientSetCinematicMode(true, false, false, true);
    EXPECT_EQ(Overriding->Overrides, 1);
    EXPECT_FALSE(Overriding->GetHUD()->bShowHUD) << "the override keeps the engine's behaviour through Super";
}

TEST(CinematicModeTest, AControllerReplacesItsHUDAndTakesItWhenDestroyed)
{
    FTestWorld World;
    APlayerController* Controller = SpawnControllerWithHUD(World);
    AHUD* First = Controller->GetHUD();
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->PlayerOwner, Controller);
    Controller->ClientSetHUD(AHUD::StaticClass());
    AHUD* Second = Controller->GetHUD();
    EXPECT_NE(Second, First);
    EXPECT_TRUE(First->IsActorBeingDestroyed());
    // An abstract or unsuitable class still gives a plain HUD.
    Controller->ClientSetHUD(TSubclassOf<AHUD>(AActor::StaticClass()));
    ASSERT_NE(Controller->GetHUD(), nullptr);
    EXPECT_EQ(Controller->GetHUD()->GetClass(), AHUD::StaticClass());
    // Two handles for two moments: the raw pointer is read right after Destroy, before any
    // collection, and the weak one is what may still be asked once the object could be gone.
    AHUD* LastHUD = Controller->GetHUD();
    TWeakObjectPtr<AHUD> Last = LastHUD;
    Controller->Destroy();
    EXPECT_TRUE(LastHUD->IsActorBeingDestroyed());
    World.Tick();
    World.CollectGarbage();
    EXPECT_FALSE(Last.IsValid());
}

TEST(ViewTargetBlendTest, NoBlendTimeSwitchesAtOnce)
{
    // The times that cannot be blended over. NaN compares false with everything, so a bare "not
    // above zero" check has to be written with care, and infinity is positive but would never
    // elapse.
    const float Times[] = {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float Time : Times)
    {
        SCOPED_TRACE(Time);
        FTestWorld World;
        APlayerController* Controller = World.Spawn<APlayerController>();
        AActor* Camera = World.Spawn<AActor>();
        Controller->SetViewTargetWithBlend(Camera, Time, EViewTargetBlendFunction::VTBlend_EaseIn, 3.f, true);
        EXPECT_EQ(Controller->GetViewTarget(), Camera);
        EXPECT_EQ(Controller->GetPendingViewTarget(), nullptr);
        // The unusable time is stored as 0, while the function, exponent and lock flag are kept as
        // passed.
        EXPECT_EQ(Controller->GetViewTargetBlendParams().BlendTime, 0.f);
        EXPECT_EQ(Controller->GetViewTargetBlendParams().BlendFunction, EViewTargetBlendFunction::VTBlend_EaseIn);
        EXPECT_EQ(Controller->GetViewTargetBlendParams().BlendExp, 3.f);
        EXPECT_TRUE(Controller->GetViewTargetBlendParams().bLockOutgoing);
    }
}

TEST(ViewTargetBlendTest, ABlendSwitchesOnceItsGameTimeHasPassedEvenWithTheControllersTickOff)
{
    FTestWorld World;
    APlayerController* Controller = World.Spawn<APlayerController>();
    // With the controller's own tick off, the blend has to be advanced by something else in the
    // frame.
    Controller->SetActorTickEnabled(false);
    APawn* Pawn = World.Spawn<APawn>();
    // Possessing is what makes the pawn the view target here, and so the outgoing target of the
    // blend.
    Controller->Possess(Pawn);
    AActor* Camera = World.Spawn<AActor>();
    Controller->SetViewTargetWithBlend(Camera, 0.5f, EViewTargetBlendFunction::VTBlend_Cubic, 2.f);
    EXPECT_EQ(Controller->GetViewTargetBlendParams().BlendTime, 0.5f);
    EXPECT_EQ(Controller->GetViewTargetBlendParams().BlendFunction, EViewTargetBlendFunction::VTBlend_Cubic);
    EXPECT_EQ(Controller->GetViewTarget(), Pawn) << "the outgoing target while blending";
    EXPECT_EQ(Controller->GetPendingViewTarget(), Camera);
    // 24 steps must stay under 0.5 seconds and 24 + 7 = 31 must reach it, so the default delta has
    // to lie between about 0.0161 and 0.0208 seconds. A delta outside that range fails these
    // checks even if blending is unchanged.
    World.Tick(FTestWorld::DefaultDelta, 24);
    EXPECT_EQ(Controller->GetViewTarget(), Pawn);
    World.Tick(FTestWorld::DefaultDelta, 7);
    EXPECT_EQ(Controller->GetViewTarget(), Camera);
    EXPECT_EQ(Controller->GetPendingViewTarget(), nullptr);

    // The switched target is the outgoing one of the next blend; None blends back to the pawn.
    Controller->SetViewTargetWithBlend(nullptr, 0.25f);
    EXPECT_EQ(Controller->GetViewTarget(), Camera);
    World.Tick(FTestWorld::DefaultDelta, 16);
    EXPECT_EQ(Controller->GetViewTarget(), Pawn);
}

TEST(ViewTargetBlendTest, ATargetThatGoesOrAnImmediateChangeEndsTheBlend)
{
    FTestWorld World;
    APlayerController* Controller = World.Spawn<APlayerController>();
    AActor* First = World.Spawn<AActor>();
    AActor* Second = World.Spawn<AActor>();
    AActor* Third = World.Spawn<AActor>();
    Controller->SetViewTarget(First);

    // The blend target destroyed and collected meanwhile: the outgoing one until the time, then the default.
    Controller->SetViewTargetWithBlend(Second, 0.2f);
    Second->Destroy();
    // The pending target reads as null as soon as it is destroyed, before any collection, yet the
    // blend itself goes on.
    EXPECT_EQ(Controller->GetPendingViewTarget(), nullptr);
    EXPECT_EQ(Controller->GetViewTarget(), First);
    World.Tick();
    World.CollectGarbage();
    EXPECT_EQ(Controller->GetViewTarget(), First);
    // With the single tick above this makes 13 steps, enough to pass 0.2 seconds from a delta of
    // about 0.0154 upwards.
    World.Tick(FTestWorld::DefaultDelta, 12);
    EXPECT_EQ(Controller->GetViewTarget(), Controller) << "no pawn: the controller itself";

    // SetViewTarget during a blend switches at once and the blend's time passing changes nothing.
    Controller->SetViewTargetWithBlend(First, 0.2f);
    Controller->SetViewTarget(Third);
    EXPECT_EQ(Controller->GetViewTarget(), Third);
    EXPECT_EQ(Controller->GetPendingViewTarget(), nullptr);
    // Ticks well beyond the cancelled blend's 0.2 seconds; a blend left running would bring First
    // back here.
    World.Tick(FTestWorld::DefaultDelta, 20);
    EXPECT_EQ(Controller->GetViewTarget(), Third);
}
