// User widgets and the viewport: what CreateWidget refuses and what a made widget knows from its construction on;
// the viewport's list in z-order, then in the order added; placement with and without the DPI scale removed; ticking
// only in the viewport and while shown, in the frame's late-update phase, also while the world is paused; widgets
// leaving the viewport when their world ends; the collector keeping what the viewport shows and nothing else.
#include "Components/TextBlock.h"
#include "Engine/Engine.h"
#include "Engine/MapRegistry.h"
#include "WidgetTestGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// One record shared by actors, frame hooks and widgets, so that the order of its lines is the
// order in which they ran. It lives as long as the test program, which is why the fixture empties
// it before each test.
std::vector<std::string>& Journal()
{
    static std::vector<std::string> Lines;
    return Lines;
}
} // namespace

// A native user widget that notes the world it was constructed in and its native ticks.
class UWorldNotingWidget : public UUserWidget
{
    REFLECTED_CLASS(UWorldNotingWidget, UUserWidget)
public:
    // GetWorld() is called while the object is still being constructed. It can only give a world
    // if the outer is already in place by then, which is what the first test checks.
    UWorldNotingWidget() : WorldAtConstruction(GetWorld()) {}
    void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override
    {
        Super::NativeTick(MyGeometry, InDeltaTime);
        // Each native tick leaves its delta here and one line in the journal, so a test can check
        // both the time passed on and the moment of the tick.
        Deltas.push_back(InDeltaTime);
        Journal().push_back("widget");
    }
    UWorld* WorldAtConstruction = nullptr;
    std::vector<float> Deltas;
};
// The class macro declares Reflect, so a body is needed even though this class has no variables or
// functions to register.
void UWorldNotingWidget::Reflect(FClassBuilder&) {}

// A native user widget that runs a test's callable as it ticks.
class UCallbackWidget : public UUserWidget
{
    REFLECTED_CLASS(UCallbackWidget, UUserWidget)
public:
    void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override
    {
        Super::NativeTick(MyGeometry, InDeltaTime);
        // Calling an empty std::function throws, so a widget without a callable just ticks. The
        // walk test relies on this when it clears OnTick between two frames.
        if (OnTick)
            OnTick();
    }
    std::function<void()> OnTick;
};
void UCallbackWidget::Reflect(FClassBuilder&) {}

// A sibling of UWorldNotingWidget, used only as the type asked for when the class given is a
// different one.
class UOtherWidget : public UUserWidget
{
    REFLECTED_CLASS(UOtherWidget, UUserWidget)
};
void UOtherWidget::Reflect(FClassBuilder&) {}

class AJournalActor : public AActor
{
    REFLECTED_CLASS(AJournalActor, AActor)
public:
    // An actor that is not allowed to tick would never write its "actor" line, and the order test
    // would fail.
    AJournalActor() { PrimaryActorTick.bCanEverTick = true; }
    void Tick(float DeltaSeconds) override
    {
        Super::Tick(DeltaSeconds);
        Journal().push_back("actor");
    }
};
void AJournalActor::Reflect(FClassBuilder&) {}

namespace
{
class UserWidgetTest : public testing::Test
{
protected:
    void SetUp() override { Journal().clear(); }
    // Makes a widget for the first player. The default class counts its ticks in a variable of its
    // own, which FWidgetTestGame::TicksOf needs: it must not be called on a widget of another
    // class.
    UUserWidget* Make(UClass* Class = FWidgetTestGame::CountingWidgetClass())
    {
        UUserWidget* Widget = CreateWidget<UUserWidget>(Game.Controller(0), Class);
        // ASSERT_NE cannot be used here, as it returns without a value; a failed creation is
        // reported and null goes back to the test.
        EXPECT_NE(Widget, nullptr);
        return Widget;
    }
    // Reduces the viewport's entries to their widgets, in list order, so that one comparison
    // checks both who is shown and in which order.
    std::vector<UObject*> InViewport() const
    {
        std::vector<UObject*> Out;
        for (const UGameViewportClient::FViewportWidget& Entry : Game.Viewport()->GetViewportWidgets())
            Out.push_back(Entry.Widget);
        return Out;
    }
    // Each test has a fixture object of its own, so each one starts with a fresh world, player and
    // viewport list.
    FWidgetTestGame Game;
};
} // namespace

TEST_F(UserWidgetTest, CreateWidgetRefusesWhatCannotBeAUserWidgetOfThatPlayer)
{
    APlayerController* Owner = Game.Controller(0);
    ASSERT_NE(Owner, nullptr);
    EXPECT_EQ(CreateWidget<UUserWidget>(nullptr, FWidgetTestGame::CountingWidgetClass()), nullptr) << "no owner";
    EXPECT_EQ(CreateWidget<UUserWidget>(Owner, nullptr), nullptr) << "no class";
    EXPECT_EQ(CreateWidget<UUserWidget>(Owner, UUserWidget::StaticClass()), nullptr) << "abstract";
    EXPECT_EQ(CreateWidget<UUserWidget>(Owner, UTextBlock::StaticClass()), nullptr) << "a widget, not a user widget";
    EXPECT_EQ(CreateWidget<UUserWidget>(Owner, AActor::StaticClass()), nullptr) << "no widget at all";
    EXPECT_EQ(CreateWidget<UOtherWidget>(Owner, UWorldNotingWidget::StaticClass()), nullptr) << "not of the type asked";

    auto* Widget = CreateWidget<UWorldNotingWidget>(Owner, UWorldNotingWidget::StaticClass());
    ASSERT_NE(Widget, nullptr);
    EXPECT_EQ(Widget->GetOuter(), Owner);
    EXPECT_EQ(Widget->GetOwningPlayer(), Owner);
    EXPECT_EQ(Widget->WorldAtConstruction, Game.World()) << "the constructor already knows its world";
    ASSERT_NE(Widget->WidgetTree, nullptr);
    EXPECT_EQ(Widget->WidgetTree->GetOuter(), Widget);
    EXPECT_FALSE(Widget->IsInViewport()) << "made, not shown";

    // This comes last because the class checks above need a living owner; otherwise they could
    // pass for the wrong reason.
    Owner->Destroy();
    EXPECT_EQ(Widget->GetOwningPlayer(), nullptr) << "a destroyed owner is none at once";
    EXPECT_EQ(CreateWidget<UUserWidget>(Owner, FWidgetTestGame::CountingWidgetClass()), nullptr) << "owner gone";
}

TEST_F(UserWidgetTest, TheViewportListsItsWidgetsInZOrderThenInTheOrderAdded)
{
    UUserWidget* A = Make();
    UUserWidget* B = Make();
    UUserWidget* C = Make();
    UUserWidget* D = Make();
    // Without an argument the z-order is 0, so A and C tie and keep the order in which they were
    // added: D (-1), A (0), C (0), B (5).
    A->AddToViewport();
    B->AddToViewport(5);
    C->AddToViewport(0);
    D->AddToViewport(-1);
    EXPECT_EQ(InViewport(), (std::vector<UObject*>{D, A, C, B}));
    EXPECT_EQ(Game.Viewport()->GetViewportWidgets()[3].ZOrder, 5);

    // If the new z-order were taken, A would move behind B, whose z-order is 5, to the end of the
    // list.
    A->AddToViewport(10);
    EXPECT_EQ(InViewport(), (std::vector<UObject*>{D, A, C, B})) << "a widget in the viewport stays where it is";
    A->RemoveFromViewport();
    EXPECT_FALSE(A->IsInViewport());
    EXPECT_TRUE(C->IsInViewport());
    // Removing a widget that is already out does nothing, and it can still be added again
    // afterwards.
    A->RemoveFromViewport();
    A->AddToViewport(0);
    EXPECT_EQ(InViewport(), (std::vector<UObject*>{D, C, A, B})) << "back in, after those of its z-order";

    // The viewport's own function takes objects that are no widgets at all, so it has to check
    // them when called and says no through its result.
    EXPECT_FALSE(Game.Viewport()->AddViewportWidget(nullptr, 0));
    EXPECT_FALSE(Game.Viewport()->AddViewportWidget(Game.World(), 0)) << "not a viewport widget";
}

TEST_F(UserWidgetTest, PositionsAreInLayoutUnitsWithOrWithoutTheDPIScaleRemoved)
{
    UUserWidget* Widget = Make();
    // With the scale removed, the position is divided by it: 300 / 2 = 150 and 120 / 2 = 60, or
    // 300 / 1.5 = 200 and 120 / 1.5 = 80. Without that, it is stored as given at whatever scale.
    struct FCase
    {
        float DPIScale;
        bool bRemoveDPIScale;
        FVector2D Expected;
    } Cases[] = {{1.f, true, {300.f, 120.f}},
                 {1.f, false, {300.f, 120.f}},
                 {2.f, true, {150.f, 60.f}},
                 {2.f, false, {300.f, 120.f}},
                 {1.5f, true, {200.f, 80.f}}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "DPI " << Case.DPIScale << " removed " << Case.bRemoveDPIScale);
        ASSERT_TRUE(Game.Viewport()->SetDPIScale(Case.DPIScale));
        Widget->SetPositionInViewport(FVector2D(300.f, 120.f), Case.bRemoveDPIScale);
        EXPECT_FLOAT_EQ(Widget->GetPositionInViewport().X, Case.Expected.X);
        EXPECT_FLOAT_EQ(Widget->GetPositionInViewport().Y, Case.Expected.Y);
    }
    // The last case of the loop left the scale at 1.5, and the expected values below depend on it.
    Widget->SetPositionInViewport(FVector2D(10.f, 20.f));
    EXPECT_EQ(Widget->GetPositionInViewport(), FVector2D(10.f / 1.5f, 20.f / 1.5f)) << "removed by default";

    Widget->SetDesiredSizeInViewport(FVector2D(64.f, 32.f));
    // The geometry is already up to date although no frame has run and the widget is not in the
    // viewport.
    const FGeometry Geometry = Widget->GetCachedGeometry();
    EXPECT_EQ(Geometry.GetLocalSize(), FVector2D(64.f, 32.f));
    EXPECT_EQ(Geometry.GetAbsolutePosition(), Widget->GetPositionInViewport());
}

TEST_F(UserWidgetTest, OnlyWidgetsInTheViewportAndShownTickAlsoWhileTheWorldIsPaused)
{
    UUserWidget* Shown = Make();
    UUserWidget* Left = Make();
    // Garbage is collected every frame: the test holds what the viewport does not.
    Left->AddToRoot();
    Shown->AddToRoot();
    Shown->AddToViewport();
    // Passing false keeps (5, 6) as given, so the geometry handed to the tick can be compared with
    // the same numbers.
    Shown->SetPositionInViewport(FVector2D(5.f, 6.f), false);
    Shown->SetDesiredSizeInViewport(FVector2D(40.f, 20.f));
    Game.Tick();
    EXPECT_EQ(FWidgetTestGame::TicksOf(Shown), 1);
    EXPECT_EQ(FWidgetTestGame::TicksOf(Left), 0) << "out of the viewport";
    EXPECT_EQ(FWidgetTestGame::LastGeometryOf(Shown).Position, FVector2D(5.f, 6.f));
    EXPECT_EQ(FWidgetTestGame::LastGeometryOf(Shown).Size, FVector2D(40.f, 20.f));

    struct FCase
    {
        ESlateVisibility Visibility;
        bool bTicks;
    } Cases[] = {{ESlateVisibility::Hidden, false},
                 {ESlateVisibility::Collapsed, false},
                 {ESlateVisibility::HitTestInvisible, true},
                 {ESlateVisibility::Visible, true}};
    // The cases build on one another: the widget goes from shown to hidden and back to shown, so
    // this also proves that ticking starts again.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int>(Case.Visibility));
        Shown->SetVisibility(Case.Visibility);
        EXPECT_EQ(Shown->GetVisibility(), Case.Visibility);
        // The counter is never reset, so each case compares it with its value just before the
        // frame.
        const int32 Before = FWidgetTestGame::TicksOf(Shown);
        Game.Tick();
        EXPECT_EQ(FWidgetTestGame::TicksOf(Shown) - Before, Case.bTicks ? 1 : 0);
    }

    // The game time is noted after the pause begins; it must stay exactly the same over the three
    // frames while the tick count goes up.
    Game.World()->SetPaused(true);
    const float GameTime = Game.World()->GetTimeSeconds();
    const int32 Before = FWidgetTestGame::TicksOf(Shown);
    Game.Tick(1.f / 60.f, 3);
    EXPECT_EQ(FWidgetTestGame::TicksOf(Shown) - Before, 3) << "the viewport ticks while the world stands";
    EXPECT_EQ(Game.World()->GetTimeSeconds(), GameTime);

    Shown->RemoveFromViewport();
    Game.Tick();
    // Before is still the count from the start of the pause, so a difference of 3 means that the
    // frame after the removal added no tick.
    EXPECT_EQ(FWidgetTestGame::TicksOf(Shown) - Before, 3);
}

TEST_F(UserWidgetTest, WidgetsTickAfterTheWorldsAndTheLateUpdateHooksWithTheFramesDelta)
{
    Game.World()->SpawnActor<AJournalActor>();
    const int32 Hook =
        GEngine->AddFrameHook(UEngine::EFramePhase::LateUpdate, [](float) { Journal().push_back("late hook"); });
    auto* Widget = CreateWidget<UWorldNotingWidget>(Game.Controller(0), UWorldNotingWidget::StaticClass());
    ASSERT_NE(Widget, nullptr);
    Widget->AddToViewport();
    // Two frames, to show that the order repeats and that both are given the same delta.
    Game.Tick(0.05f, 2);
    // The engine outlives this test, so a hook left on it would go on writing to the journal
    // during later ones.
    GEngine->RemoveFrameHook(Hook);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"actor", "late hook", "widget", "actor", "late hook", "widget"}));
    // An exact comparison of floats is right here, because the delta is meant to be passed through
    // without any arithmetic.
    EXPECT_EQ(Widget->Deltas, (std::vector<float>{0.05f, 0.05f}));
}

TEST_F(UserWidgetTest, AWidgetAddedOrRemovedDuringTheWalkWaitsOrIsPassedOver)
{
    auto* First = CreateWidget<UCallbackWidget>(Game.Controller(0), UCallbackWidget::StaticClass());
    ASSERT_NE(First, nullptr);
    UUserWidget* Removed = Make();
    UUserWidget* Late = Make();
    // Garbage is collected in each frame, and both of these spend part of the test outside the
    // viewport, so they are rooted. First stays in the viewport and needs no root.
    Removed->AddToRoot();
    Late->AddToRoot();
    // The z-orders make First tick before Removed; the other way round, Removed would have had its
    // tick before it was taken out.
    First->AddToViewport(0);
    Removed->AddToViewport(1);
    // The first widget's tick takes the second out and puts a third in, behind it.
    First->OnTick = [&]
    {
        Removed->RemoveFromViewport();
        Late->AddToViewport(2);
    };
    Game.Tick();
    EXPECT_EQ(FWidgetTestGame::TicksOf(Removed), 0) << "removed before its turn";
    EXPECT_EQ(FWidgetTestGame::TicksOf(Late), 0) << "added during the walk: waits for the next frame";
    // The second frame should be a plain walk. The callable also refers to this test's local
    // variables, so it must not run after the test returns.
    First->OnTick = nullptr;
    Game.Tick();
    EXPECT_EQ(FWidgetTestGame::TicksOf(Late), 1);
}

TEST_F(UserWidgetTest, WidgetsLeaveTheViewportWhenTheirWorldTravelsOrEnds)
{
    UUserWidget* Widget = Make();
    Widget->AddToViewport();
    // A weak pointer lets the test watch the widget without keeping it alive.
    const FWeakObjectPtr Weak(Widget);
    UWorld* Before = Game.World();
    // Travelling only takes effect with the next tick, hence the frame before the new world is
    // compared with the old one. That frame collects garbage too, so the weak pointer needs no
    // collection of its own.
    Before->SeamlessTravel(FWidgetTestGame::OtherMap(), true);
    Game.Tick();
    ASSERT_NE(Game.World(), Before);
    EXPECT_TRUE(Game.Viewport()->GetViewportWidgets().IsEmpty());
    EXPECT_TRUE(Weak.IsStale()) << "nothing holds it once its world has gone";

    // In the new world, a widget leaves when the world is destroyed.
    UUserWidget* Next = Make();
    Next->AddToViewport();
    ASSERT_TRUE(Next->IsInViewport());
    // No frame is run after this: the widget has to leave during DestroyWorld itself, and as
    // nothing was collected yet, Next can still be asked.
    Game.World()->DestroyWorld();
    EXPECT_FALSE(Next->IsInViewport());
}

TEST_F(UserWidgetTest, TheCollectorKeepsWhatTheViewportShowsAndNothingElse)
{
    // The new widgets go straight into weak pointers, so that the viewport is the only thing that
    // can keep either of them.
    const FWeakObjectPtr Shown(Make());
    const FWeakObjectPtr Unshown(Make());
    static_cast<UUserWidget*>(Shown.Get())->AddToViewport();
    CollectGarbage();
    EXPECT_TRUE(Unshown.IsStale());
    // This has to stop the test on failure, since the next lines use the object behind the weak
    // pointer.
    ASSERT_FALSE(Shown.IsStale());
    EXPECT_TRUE(static_cast<UUserWidget*>(Shown.Get())->IsInViewport());

    static_cast<UUserWidget*>(Shown.Get())->RemoveFromViewport();
    CollectGarbage();
    EXPECT_TRUE(Shown.IsStale());

    // A widget marked pending kill in the viewport leaves it at the next collection.
    UUserWidget* Killed = Make();
    Killed->AddToViewport();
    Killed->MarkPendingKill();
    CollectGarbage();
    EXPECT_TRUE(Game.Viewport()->GetViewportWidgets().IsEmpty());
}
