// Follow widgets and chat bubbles: their reflected members and defaults; construction in a world (following on,
// the fake-tick timer, visible) and without one; placing over the actor through the first player's view, with the
// offset, the DPI scale not removed and a failed projection counting as (0, 0); the frame's tick with the on-screen
// test and its four borders; the timer's fake tick and a bubble's ageing by it alone; begin destroy clearing the
// timer, also when the widget goes in the same collection as its world.
#include "Camera/CameraComponent.h"
#include "Components/TextBlock.h"
#include "Engine/GameViewportClient.h"
#include "Flow/ChatBubble.h"
#include "Flow/SkarnGameViewportClient.h"
#include "Flow/SkarnUserWidget.h"
#include "Support/ExpectedProperties.h"
#include "Support/Game/TestGame.h"

#include <gtest/gtest.h>

// A lens the players look through, at the origin facing +X with 90 degrees.
class AFollowTestLens : public AActor
{
    REFLECTED_CLASS(AFollowTestLens, AActor)
public:
    // The camera is the root component, so the actor's transform is the camera's own. The four-way
    // split test relies on this when it spawns a second lens high up and looking down.
    AFollowTestLens() { SetRootComponent(CreateDefaultSubobject<UCameraComponent>(TEXT("Lens"))); }
};
void AFollowTestLens::Reflect(FClassBuilder&) {}

// The thing the widgets follow: an actor with a place in the world and nothing to draw.
class AFollowTestPost : public AActor
{
    REFLECTED_CLASS(AFollowTestPost, AActor)
public:
    // Without a root component an actor has no location, and the SetActorLocation calls that move
    // the post about would have no effect.
    AFollowTestPost() { SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); }
};
void AFollowTestPost::Reflect(FClassBuilder&) {}

// Opens the on-screen test to the tests.
class UOnScreenProbe : public UFollowActorWidget
{
    REFLECTED_CLASS(UOnScreenProbe, UFollowActorWidget)
public:
    using UFollowActorWidget::IsOnScreen;
};
void UOnScreenProbe::Reflect(FClassBuilder&) {}

namespace
{
// Every test calls Start itself, because the controller ids differ between tests. All of them then
// share one scene: each player looks through the lens at the origin, and the post stands 1000
// units ahead on the view's axis, so it projects to the middle of the view.
class FollowActorWidgetTest : public testing::Test
{
protected:
    void Start(std::vector<int32> Ids = {0})
    {
        // The engine and its game viewport come before the game, so the players have a viewport to
        // project into and the tests can reach GEngine->GameViewport for the DPI scale and the
        // split.
        UEngine::CreateHeadlessEngine()->CreateGameViewport();
        FTestGame::FOptions Options;
        Options.ControllerIds = Ids;
        Game = std::make_unique<FTestGame>(Options);
        Lens = Game->Get()->SpawnActor<AFollowTestLens>();
        for (int32 i = 0; i < Game->NumPlayers(); ++i)
            Game->GetController(i)->SetViewTarget(Lens);
        Post = Game->Get()->SpawnActor<AFollowTestPost>(FVector(1000.f, 0.f, 0.f), FRotator::ZeroRotator);
    }
    // Makes a widget owned by the controller with index Owner. The class can differ from T, so a
    // script class can be made and handled through its native parent.
    template <typename T = UChatBubble> T* Make(UClass* Class = T::StaticClass(), int32 Owner = 0)
    {
        T* Widget = CreateWidget<T>(Game->GetController(Owner), Class);
        EXPECT_NE(Widget, nullptr);
        // The tests hold raw pointers over many frames, and the root set keeps the garbage
        // collector from taking the widget. A test about destruction must call RemoveFromRoot
        // first. The check is needed because EXPECT_NE does not stop on null.
        if (Widget)
            Widget->AddToRoot();
        return Widget;
    }
    static void ExpectAt(const UUserWidget* Widget, FVector2D Expected)
    {
        // The projection works in floating point, so a position counts as right within a twentieth
        // of a pixel.
        EXPECT_NEAR(Widget->GetPositionInViewport().X, Expected.X, 0.05f);
        EXPECT_NEAR(Widget->GetPositionInViewport().Y, Expected.Y, 0.05f);
    }
    // Gives null for an empty log, which is how a test tells that nothing was said since
    // ClearMessages. The pointer goes into the log itself, so fetch it anew after each step
    // instead of keeping it.
    static const FScreenDebugMessage* LastMessage()
    {
        const TRecordLog<FScreenDebugMessage>& Log = GEngine->GetMessageLog();
        return Log.IsEmpty() ? nullptr : &Log.Last();
    }

    // Owns the world and through it the two actors below, which are plain pointers and must not be
    // used once the game is reset.
    std::unique_ptr<FTestGame> Game;
    AActor* Lens = nullptr;
    AActor* Post = nullptr;
};
} // namespace

TEST(FollowActorWidgetTypesTest, MembersDefaultsAndEventsAreTheContentsToBindTo)
{
    // No engine or world is made here: the reflected classes and their default objects are all
    // that this test reads.
    InitUObject();
    constexpr EPropertyFlags Edit = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    ExpectOwnProperties(
        UFollowActorWidget::StaticClass(),
        {{"ScreenOffset", "FVector2D", Edit}, {"FollowingEnabled", "bool", Edit}, {"ActorToFollow", "AActor*", Edit}});
    // LifetimeCurrent is reflected without any flag, so content can neither edit nor read it as a
    // property. It gets at the age through IsDead and LifetimeLeft, checked below.
    ExpectOwnProperties(UChatBubble::StaticClass(), {{"BubbleText", "FText", Edit},
                                                     {"CharacterPortrait", "UTexture2D*", Edit},
                                                     {"NameOfCharacter", "FText", Edit},
                                                     {"LifetimeMax", "float", Edit},
                                                     {"LifetimeCurrent", "float", CPF_None}});

    const UFunction* FakeTick = UFollowActorWidget::StaticClass()->FindFunctionByName(FName(TEXT("FakeTick")));
    ASSERT_NE(FakeTick, nullptr);
    EXPECT_TRUE(FakeTick->HasAnyFunctionFlags(FUNC_Event | FUNC_BlueprintEvent));
    EXPECT_FALSE(FakeTick->HasAnyFunctionFlags(FUNC_BlueprintCallable)) << "overridable, not callable";
    const UFunction* Two =
        UFollowActorWidget::StaticClass()->FindFunctionByName(FName(TEXT("UpdateWidgetPositionTwo")));
    ASSERT_NE(Two, nullptr);
    // HasAnyFunctionFlags is true when one of the flags is set, so false for the pair means that
    // neither is.
    EXPECT_FALSE(Two->HasAnyFunctionFlags(FUNC_BlueprintCallable | FUNC_Event));
    for (const TCHAR* Name : {TEXT("IsDead"), TEXT("LifetimeLeft")})
    {
        SCOPED_TRACE(FString(Name).ToUtf8());
        const UFunction* F = UChatBubble::StaticClass()->FindFunctionByName(FName(Name));
        ASSERT_NE(F, nullptr);
        // The two flags are asked for one at a time, because HasAnyFunctionFlags with both would
        // pass on either.
        EXPECT_TRUE(F->HasAnyFunctionFlags(FUNC_BlueprintCallable));
        EXPECT_TRUE(F->HasAnyFunctionFlags(FUNC_BlueprintPure));
    }
    for (UClass* Class : {USkarnUserWidget::StaticClass(), UMainMenuWidget::StaticClass()})
    {
        SCOPED_TRACE(Class->GetName().ToUtf8());
        // The false leaves the parent classes out of the search, so each of the two classes must
        // declare the function itself.
        const UFunction* F = Class->FindFunctionByName(FName(TEXT("GetWidgetByName")), false);
        ASSERT_NE(F, nullptr);
        EXPECT_TRUE(F->HasAnyFunctionFlags(FUNC_BlueprintCallable));
        EXPECT_FALSE(F->HasAnyFunctionFlags(FUNC_BlueprintPure));
    }
    for (UClass* Class : {USkarnUserWidget::StaticClass(), UMainMenuWidget::StaticClass(), ULobbyWidget::StaticClass(),
                          UBaseFloatingWidget::StaticClass(), UFloatingPlayerHUDWidget::StaticClass(),
                          UFollowActorWidget::StaticClass(), UChatBubble::StaticClass()})
    {
        SCOPED_TRACE(Class->GetName().ToUtf8());
        EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));
        EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_EditInlineNew)) << "widgets are edited inline";
    }

    // The default object shows what the native constructor leaves when there is no world: a
    // lifetime of 100, an age of 0 and no timer.
    const auto* Defaults = static_cast<const UChatBubble*>(UChatBubble::StaticClass()->GetDefaultObject());
    EXPECT_FALSE(Defaults->FollowingEnabled) << "the class defaults belong to no world";
    EXPECT_FALSE(Defaults->FakeTickTimerHandle.IsValid());
    EXPECT_FLOAT_EQ(Defaults->LifetimeMax, 100.f);
    EXPECT_FLOAT_EQ(Defaults->LifetimeCurrent, 0.f);
    EXPECT_TRUE(Defaults->BubbleText.IsEmpty());
    EXPECT_TRUE(Defaults->NameOfCharacter.IsEmpty());
    EXPECT_EQ(Defaults->CharacterPortrait, nullptr);
    EXPECT_EQ(Defaults->ActorToFollow, nullptr);
    EXPECT_EQ(Defaults->ScreenOffset, FVector2D::ZeroVector);
}

TEST_F(FollowActorWidgetTest, AWidgetMadeInAWorldFollowsOnItsTimerAndIsVisible)
{
    Start();
    // A content class that starts hidden and not following: construction in a world overrides both.
    UClass* Hidden = FScriptClassBuilder(TEXT("WBP_HiddenFollower"), UFollowActorWidget::StaticClass())
                         .Default(TEXT("Visibility"), ESlateVisibility::Hidden)
                         .Build();
    auto* Widget = Make<UFollowActorWidget>(Hidden);
    ASSERT_NE(Widget, nullptr);
    EXPECT_TRUE(Widget->FollowingEnabled);
    EXPECT_EQ(Widget->GetVisibility(), ESlateVisibility::Visible);
    FTimerManager& Timers = Game->Get()->GetTimerManager();
    ASSERT_TRUE(Widget->FakeTickTimerHandle.IsValid());
    EXPECT_TRUE(Timers.IsTimerActive(Widget->FakeTickTimerHandle));
    EXPECT_FLOAT_EQ(Timers.GetTimerRate(Widget->FakeTickTimerHandle), 0.0166f);
    // A full interval remains because no frame has run since the widget was made. A timer that
    // fired at once would show less here.
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Widget->FakeTickTimerHandle), 0.0166f) << "first call after one interval";

    // Made without a world: no timer, no following.
    auto* Loose = NewObject<UChatBubble>();
    EXPECT_FALSE(Loose->FollowingEnabled);
    EXPECT_FALSE(Loose->FakeTickTimerHandle.IsValid());
}

TEST_F(FollowActorWidgetTest, ABubbleLivesSixtyTimerCallsOfASecondAndDiesAtTheSixtyFirst)
{
    Start();
    auto* Bubble = Make();
    Bubble->LifetimeMax = 1.0f;
    // Called directly, each call adds a fixed 0.0166 whatever time has passed: 60 calls make
    // 0.996, just short of the maximum of 1, and the 61st makes 1.0126.
    for (int32 i = 0; i < 60; ++i)
        Bubble->FakeTick();
    EXPECT_NEAR(Bubble->LifetimeCurrent, 0.996f, 1e-4f);
    // IsDead answers with a float, 0 for alive and 1 for dead.
    EXPECT_FLOAT_EQ(Bubble->IsDead(), 0.f);
    EXPECT_NEAR(Bubble->LifetimeLeft(), 0.004f, 1e-4f);
    Bubble->FakeTick();
    EXPECT_NEAR(Bubble->LifetimeCurrent, 1.0126f, 1e-4f);
    EXPECT_FLOAT_EQ(Bubble->IsDead(), 1.f);
    EXPECT_FLOAT_EQ(Bubble->LifetimeLeft(), 0.f) << "never below 0";

    // One assignment gives both members the very same value, so the comparison is at true equality
    // with no rounding in between.
    Bubble->LifetimeCurrent = Bubble->LifetimeMax = 0.5f;
    EXPECT_FLOAT_EQ(Bubble->IsDead(), 0.f) << "not dead at equality";
    EXPECT_FLOAT_EQ(Bubble->LifetimeLeft(), 0.f);

    // The world's timer makes the calls: one second of frames is 60 of them, and none while paused.
    auto* Timed = Make();
    // The new bubble starts at age 0 and is not in the viewport, so the timer alone ages it. One
    // second holds 1 / 0.0166 = 60.2 intervals, hence 60 calls.
    Game->Tick(FTestWorld::DefaultDelta, 60);
    EXPECT_NEAR(Timed->LifetimeCurrent, 60 * 0.0166f, 1e-3f);
    Game->Get()->SetPaused(true);
    Game->Tick(FTestWorld::DefaultDelta, 30);
    EXPECT_NEAR(Timed->LifetimeCurrent, 60 * 0.0166f, 1e-3f) << "a paused world's timers stand";
}

TEST_F(FollowActorWidgetTest, AContentOverrideOfFakeTickTakesTheNativeBodysPlace)
{
    Start();
    // Static, because a lambda without captures can use it.
    static int32 Calls = 0;
    UClass* Overriding = FScriptClassBuilder(TEXT("WBP_OwnFakeTick"), UChatBubble::StaticClass())
                             .Override(TEXT("FakeTick"), [](UChatBubble*) { ++Calls; })
                             .Build();
    auto* Bubble = Make(Overriding);
    // Half a second holds 0.5 / 0.0166 = 30.1 intervals, hence 30 calls. The native body would
    // have brought the age to 0.498.
    Game->Tick(FTestWorld::DefaultDelta, 30);
    EXPECT_EQ(Calls, 30);
    EXPECT_FLOAT_EQ(Bubble->LifetimeCurrent, 0.f) << "the native body did not run";
}

TEST_F(FollowActorWidgetTest, ItSitsOverItsActorThroughTheFirstPlayersViewWithItsOffset)
{
    Start();
    auto* Bubble = Make();
    Bubble->ScreenOffset = FVector2D(-50.f, -120.f);
    Bubble->ActorToFollow = Post;
    // One direct call places the bubble at once, with no frame run and before it is in the
    // viewport.
    Bubble->FakeTick();
    // The post is straight ahead and projects to the middle of 1920 x 1080, (960, 540). The offset
    // of (-50, -120) makes that (910, 420).
    ExpectAt(Bubble, {910.f, 420.f});

    // Every frame in the viewport, with the on-screen test.
    Bubble->AddToViewport();
    // At (1390, 420) a widget of 100 x 60 has its far corner at (1490, 480), well inside the
    // viewport, so the test must say that it is on screen.
    Bubble->SetDesiredSizeInViewport(FVector2D(100.f, 60.f));
    // Cleared first, so the message read below can come from no earlier placing.
    GEngine->ClearMessages();
    Post->SetActorLocation(FVector(1000.f, 500.f, 0.f));
    Game->Tick();
    // With 90 degrees the half width of 960 pixels covers as far to the side as the post is ahead.
    // 500 of 1000 units to the right is 480 pixels, so X is 960 + 480 - 50 = 1390.
    ExpectAt(Bubble, {1390.f, 420.f});
    const FScreenDebugMessage* Message = LastMessage();
    ASSERT_NE(Message, nullptr);
    EXPECT_EQ(Message->Text, FString(TEXT("On Screen")));
    EXPECT_EQ(Message->Key, 0);
    EXPECT_FLOAT_EQ(Message->TimeToDisplay, 1.f);
    EXPECT_EQ(Message->DisplayColor, FColor::Blue);

    // The timer alone places it too, and tells nothing.
    Bubble->RemoveFromViewport();
    // Out of the viewport the bubble gets no frame tick, so a message after this could come from
    // the timer's call alone.
    GEngine->ClearMessages();
    Post->SetActorLocation(FVector(1000.f, -500.f, 0.f));
    // Two frames last about 0.033 seconds, longer than one interval of 0.0166, so the timer is
    // sure to have fired since the post moved.
    Game->Tick(FTestWorld::DefaultDelta, 2);
    // The mirror image of the earlier place: 960 - 480 - 50 = 430.
    ExpectAt(Bubble, {430.f, 420.f});
    EXPECT_EQ(LastMessage(), nullptr);
}

TEST_F(FollowActorWidgetTest, BehindTheViewOrWithoutAPlayerControllerItSitsAtItsOffset)
{
    Start();
    auto* Bubble = Make();
    Bubble->AddToViewport();
    Bubble->ScreenOffset = FVector2D(30.f, 40.f);
    Bubble->ActorToFollow = Post;
    Post->SetActorLocation(FVector(-1000.f, 0.f, 0.f));
    Game->Tick();
    // A point behind the camera has no projection. The position counts as (0, 0) and the offset is
    // still added.
    ExpectAt(Bubble, {30.f, 40.f});

    Post->SetActorLocation(FVector(1000.f, 0.f, 0.f));
    Game->Tick();
    // A good projection in between moves the bubble to (960 + 30, 540 + 40). The (30, 40) expected
    // after the controller goes can therefore not be left over from the first part.
    ExpectAt(Bubble, {990.f, 580.f});
    // The bubble stays in the viewport when its owner goes; with no player controller left it sits at its offset.
    Game->GetController(0)->Destroy();
    Game->Tick();
    ExpectAt(Bubble, {30.f, 40.f});
}

TEST_F(FollowActorWidgetTest, WithoutALiveActorOrWithFollowingOffItStaysWhereItIsWhileABubbleAges)
{
    Start();
    auto* Bubble = Make();
    Bubble->AddToViewport();
    // A place that neither the projection nor the offset would give, so any placing by the widget
    // would show.
    Bubble->SetPositionInViewport(FVector2D(7.f, 8.f), false);
    Game->Tick(FTestWorld::DefaultDelta, 3);
    ExpectAt(Bubble, {7.f, 8.f}); // no actor to follow

    Bubble->ActorToFollow = Post;
    Bubble->FollowingEnabled = false;
    // Taken after the first three frames, so the growth measured below belongs to the frames with
    // following off.
    const float Age = Bubble->LifetimeCurrent;
    GEngine->ClearMessages();
    // Six frames bring six timer calls, 0.0996 in all. The check below asks for more than five
    // calls' worth, 0.083, which leaves room for rounding.
    Game->Tick(FTestWorld::DefaultDelta, 6);
    ExpectAt(Bubble, {7.f, 8.f}); // following off
    EXPECT_GT(Bubble->LifetimeCurrent, Age + 5 * 0.0166f) << "a bubble ages whether or not it follows";
    EXPECT_EQ(LastMessage(), nullptr) << "nothing placed, nothing told";

    // Following is on again before the post goes, so the destroyed actor alone can be what keeps
    // the bubble in place.
    Bubble->FollowingEnabled = true;
    Post->Destroy();
    Game->Tick();
    ExpectAt(Bubble, {7.f, 8.f}); // a destroyed actor counts as none at once
}

TEST_F(FollowActorWidgetTest, ThePositionIsTakenWithTheDPIScaleNotRemoved)
{
    Start();
    // With the scale removed the position would come out halved, at (480, 270). The unchanged
    // (960, 540) below shows that it is not.
    ASSERT_TRUE(GEngine->GameViewport->SetDPIScale(2.f));
    auto* Bubble = Make();
    Bubble->ActorToFollow = Post;
    Bubble->FakeTick();
    // The projection's pixels taken as layout units: drawn at twice that, off the actor (the game runs at 1).
    ExpectAt(Bubble, {960.f, 540.f});
}

TEST_F(FollowActorWidgetTest, InTheFourWaySplitEveryBubbleIsPlacedInTheFirstPlayersQuarter)
{
    Start({0, 1, 2, 3});
    auto* Viewport = Cast<USkarnGameViewportClient>(GEngine->GameViewport);
    ASSERT_NE(Viewport, nullptr);
    Viewport->ForcedSplitscreenType = ESplitScreenType::FourPlayer;
    // Setting the forced type does not by itself resize the players' views, so the layout is run
    // before anything is projected.
    Viewport->LayoutPlayers();
    // Player 2 looks from elsewhere; its bubble still goes through the first player's view, in its quarter's pixels.
    AActor* OtherLens = Game->Get()->SpawnActor<AFollowTestLens>(FVector(0.f, 0.f, 5000.f), FRotator(-90.f, 0.f, 0.f));
    // From 5000 units up, looking down, the post would appear 1000 / 5000 * 480 = 96 pixels above
    // the middle of the quarter, at Y 174 and not 270. The two views thus cannot be mistaken for
    // each other.
    Game->GetController(2)->SetViewTarget(OtherLens);
    auto* Bubble = Make<UChatBubble>(UChatBubble::StaticClass(), 2);
    Bubble->ActorToFollow = Post;
    Bubble->FakeTick();
    // A quarter measures 960 x 540, and the first player's starts at the viewport's corner, so its
    // middle is (480, 270).
    ExpectAt(Bubble, {480.f, 270.f});
}

TEST_F(FollowActorWidgetTest, TheOnScreenTestsFourBordersAreInLayoutUnits)
{
    Start();
    auto* Probe = Make<UOnScreenProbe>();
    FGeometry Geometry;
    // The far borders leave room for half this size: at scale 1 X must be below 1920 - 50 = 1870
    // and Y below 1080 - 25 = 1055. The near borders ask for more than 0.
    Geometry.Size = FVector2D(100.f, 50.f);
    struct FCase
    {
        // At scale 2 the viewport is 960 x 540 layout units, so the limits become 960 - 50 = 910
        // and 540 - 25 = 515. The widget's size is not scaled.
        float DPIScale;
        FVector2D Position;
        bool bOnScreen;
    } Cases[] = {
        {1.f, {1.f, 500.f}, true},     {1.f, {0.f, 500.f}, false},    {1.f, {-5.f, 500.f}, false},
        {1.f, {1869.f, 500.f}, true},  {1.f, {1870.f, 500.f}, false}, {1.f, {500.f, 1.f}, true},
        {1.f, {500.f, 0.f}, false},    {1.f, {500.f, 1054.f}, true},  {1.f, {500.f, 1055.f}, false},
        {2.f, {909.f, 514.f}, true},   {2.f, {910.f, 300.f}, false},  {2.f, {300.f, 515.f}, false},
        {1.f, {3000.f, -40.f}, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "DPI " << Case.DPIScale << " at " << Case.Position.X << ", "
                                        << Case.Position.Y);
        ASSERT_TRUE(GEngine->GameViewport->SetDPIScale(Case.DPIScale));
        EXPECT_EQ(Probe->IsOnScreen(Geometry, Case.Position), Case.bOnScreen);
        // Each call of IsOnScreen reports its answer as a message too, so the log's last entry
        // belongs to the case just run.
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->Text, FString(Case.bOnScreen ? TEXT("On Screen") : TEXT("Off Screen")));
    }
    // The widget is placed off screen all the same.
    ASSERT_TRUE(GEngine->GameViewport->SetDPIScale(1.f));
    Probe->ActorToFollow = Post;
    Probe->ScreenOffset = FVector2D(-2000.f, 0.f);
    // The frame's tick, which makes the on-screen test, runs for a widget in the viewport. The
    // timer alone would leave no message.
    Probe->AddToViewport();
    Game->Tick();
    // 960 - 2000 = -1040: a failed on-screen test is reported but does not hold the widget back.
    ExpectAt(Probe, {-1040.f, 540.f});
    EXPECT_EQ(LastMessage()->Text, FString(TEXT("Off Screen")));
}

TEST_F(FollowActorWidgetTest, BeginDestroyClearsTheTimerAlsoWhenTheWorldGoesInTheSameCollection)
{
    Start();
    auto* Bubble = Make();
    // The handle is copied, because the widget that holds it is gone by the time the timer is
    // looked up again.
    const FTimerHandle Handle = Bubble->FakeTickTimerHandle;
    FTimerManager& Timers = Game->Get()->GetTimerManager();
    ASSERT_TRUE(Timers.TimerExists(Handle));
    const FWeakObjectPtr Weak(Bubble);
    // While the widget is in the root set the collection below would pass it over.
    Bubble->RemoveFromRoot();
    Game->CollectGarbage();
    // This has to hold first: if the widget were still alive, the timer check after it would say
    // nothing about begin destroy.
    ASSERT_TRUE(Weak.IsStale());
    EXPECT_FALSE(Timers.TimerExists(Handle));

    // A bubble in the viewport when its world is destroyed: both go in one collection, the world's timers still
    // there while the bubble lets its timer go.
    auto* Last = Make();
    Last->AddToViewport();
    // From here the viewport keeps the bubble alive, until destroying the world takes it out.
    Last->RemoveFromRoot();
    const FWeakObjectPtr LastWeak(Last);
    const FWeakObjectPtr WorldWeak(Game->Get());
    Game->Get()->DestroyWorld();
    // Last can still be read because the world is destroyed without a collection. That comes
    // further down, and after it only the weak pointers may be used.
    EXPECT_FALSE(Last->IsInViewport());
    // The game lets go of the world before the collection. Lens, Post and Timers belong to that
    // world and must not be touched any more.
    Game.reset();
    CollectGarbage();
    EXPECT_TRUE(LastWeak.IsStale());
    EXPECT_TRUE(WorldWeak.IsStale());
}

TEST_F(FollowActorWidgetTest, GetWidgetByNameFindsTheTreesWidgetsOrNone)
{
    Start();
    for (UClass* Native :
         {USkarnUserWidget::StaticClass(), UMainMenuWidget::StaticClass(), UBaseFloatingWidget::StaticClass()})
    {
        SCOPED_TRACE(Native->GetName().ToUtf8());
        // Each native class gets a content class of its own, whose construction gives every widget
        // a tree with one text block named Play.
        UClass* Class = FScriptClassBuilder(TEXT("WBP_") + Native->GetName(), Native)
                            .Construction(
                                [](UUserWidget* Self)
                                {
                                    Self->WidgetTree->RootWidget = Self->WidgetTree->ConstructWidget<UTextBlock>(
                                        UTextBlock::StaticClass(), TEXT("Play"));
                                })
                            .Build();
        UUserWidget* Widget = Make<UUserWidget>(Class);
        ASSERT_NE(Widget, nullptr);
        UWidget* Found = nullptr;
        // Called by name as content would do it, which also works through the plain UUserWidget
        // pointer used for all three classes.
        ASSERT_TRUE(CallFunctionByNameWithResult(Widget, FName(TEXT("GetWidgetByName")), Found, FName(TEXT("Play"))));
        EXPECT_EQ(Found, Widget->WidgetTree->RootWidget);
        // Found still holds the text block from the call before, so null here shows that the call
        // wrote its result.
        ASSERT_TRUE(CallFunctionByNameWithResult(Widget, FName(TEXT("GetWidgetByName")), Found, FName(TEXT("Quit"))));
        EXPECT_EQ(Found, nullptr);
        Widget->WidgetTree = nullptr;
        ASSERT_TRUE(CallFunctionByNameWithResult(Widget, FName(TEXT("GetWidgetByName")), Found, FName(TEXT("Play"))));
        EXPECT_EQ(Found, nullptr) << "no tree";
    }
}
