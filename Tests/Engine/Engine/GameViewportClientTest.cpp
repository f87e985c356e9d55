// The game viewport client: made by the engine for its game instance of the project's class, reached from the game
// instance's world only; the viewport's size, DPI scale and aspect ratio; the engine's split-screen rule from the
// number of players and the project's settings; each player's view of the active layout, following players as
// they come and go; the focus flag.
#include "Engine/GameViewportClient.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameMapsSettings.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
// Holds the test world, the engine's game instance and helpers that make the viewport client and
// players. A test calls MakeViewport itself, so that it can first write the project settings that
// are read when the client is made.
class GameViewportClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        World = std::make_unique<FTestWorld>();
        // With the collector running every frame, a client or player that nothing references would
        // not last past a tick, so a missing reference shows up in the tests.
        GEngine->bCollectGarbageEveryFrame = true;
        Instance = GEngine->GetGameInstance();
    }

    UGameViewportClient* MakeViewport()
    {
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros need a function that
        // returns void. A failure is reported but null is still returned to the caller.
        UGameViewportClient* Viewport = GEngine->CreateGameViewport();
        EXPECT_NE(Viewport, nullptr);
        return Viewport;
    }
    ULocalPlayer* AddPlayer(int32 ControllerId)
    {
        FString Error;
        ULocalPlayer* Player = Instance->CreateLocalPlayer(ControllerId, Error, true);
        EXPECT_NE(Player, nullptr) << Error.ToUtf8();
        return Player;
    }
    // Each local player's view in pixels, in the instance's order; an empty rectangle for no view.
    std::vector<FIntRect> Views(const UGameViewportClient* Viewport) const
    {
        std::vector<FIntRect> Out;
        for (const ULocalPlayer* Player : Instance->GetLocalPlayers())
        {
            FIntRect Rect;
            // No view is stored as the default rectangle, which keeps one entry per player, so an
            // index here matches the index in the instance's list. A view equal to the default
            // rectangle reads the same as none in this result.
            Out.push_back(Viewport->GetPlayerViewRect(Player, Rect) ? Rect : FIntRect());
        }
        return Out;
    }

    std::unique_ptr<FTestWorld> World;
    // Owned by the engine, not by the fixture. It is read in SetUp, after the world has been made.
    UGameInstance* Instance = nullptr;
};

const FIntRect NoView;
// Arguments are left, top, right and bottom in pixels of a 1920 by 1080 viewport, the size a new
// client starts with. Neighbours share an edge number: TopHalf ends at 540, where BottomHalf
// starts.
const FIntRect Full(0, 0, 1920, 1080);
const FIntRect TopHalf(0, 0, 1920, 540), BottomHalf(0, 540, 1920, 1080);
const FIntRect LeftHalf(0, 0, 960, 1080), RightHalf(960, 0, 1920, 1080);
const FIntRect TopLeft(0, 0, 960, 540), TopRight(960, 0, 1920, 540);
const FIntRect BottomLeft(0, 540, 960, 1080), BottomRight(960, 540, 1920, 1080);
} // namespace

// GoogleTest calls this to print rectangles in a failed comparison, those inside vectors too;
// TopRight reads (960,0)-(1920,540). It finds the function by argument-dependent lookup, which
// does not look into an unnamed namespace, so it stands outside the one above.
static void PrintTo(const FIntRect& R, std::ostream* Os)
{
    *Os << "(" << R.Min.X << "," << R.Min.Y << ")-(" << R.Max.X << "," << R.Max.Y << ")";
}

TEST_F(GameViewportClientTest, TheEngineMakesOneForItsGameInstanceWhichOnlyItsCurrentWorldReaches)
{
    EXPECT_EQ(GEngine->GameViewport, nullptr) << "a bare test engine has none";
    EXPECT_EQ(World->Get()->GetGameViewport(), nullptr);

    UGameViewportClient* Viewport = MakeViewport();
    EXPECT_EQ(Viewport->GetClass(), UGameViewportClient::StaticClass());
    EXPECT_TRUE(Viewport->GetClass()->HasAnyClassFlags(CLASS_Transient));
    EXPECT_EQ(GEngine->GameViewport, Viewport);
    EXPECT_EQ(GEngine->CreateGameViewport(), Viewport) << "made once";
    EXPECT_EQ(Viewport->GetGameInstance(), Instance);
    EXPECT_EQ(Viewport->GetWorld(), World->Get());
    EXPECT_EQ(World->Get()->GetGameViewport(), Viewport);

    // A world that is not the game instance's current one reaches none.
    UWorld* Other = UWorld::CreateWorld(EWorldType::Game, false);
    // Being a game world is not enough: the world has to be the one the game instance currently
    // runs, and Other was made beside it.
    EXPECT_EQ(Other->GetGameViewport(), nullptr);
    UWorld* Editor = UWorld::CreateWorld(EWorldType::Editor, false);
    EXPECT_EQ(Editor->GetGameViewport(), nullptr);
    Other->DestroyWorld(false);
    Editor->DestroyWorld(false);

    // It outlives the world and the collector.
    const TWeakObjectPtr<UGameViewportClient> Weak(Viewport);
    World->Get()->DestroyWorld();
    CollectGarbage();
    EXPECT_EQ(Weak.Get(), Viewport);
    // The client looks up its world through the game instance instead of keeping the destroyed
    // one.
    EXPECT_EQ(Viewport->GetWorld(), nullptr);
    // A new test world becomes the instance's current world, and the client made for the earlier
    // one is reached from it without another CreateGameViewport call.
    FTestWorld Next;
    EXPECT_EQ(Next->GetGameViewport(), Viewport);
}

TEST_F(GameViewportClientTest, TheProjectNamesTheClassAndANameThatIsNoViewportClientGivesTheEnginesOwn)
{
    // The path names a class that is not a viewport client. It has to be set before MakeViewport,
    // since the class is chosen when the client is made and later calls return the same client.
    FGameMapsSettings::Get().GameViewportClientClass = TEXT("/Script/Engine.GameInstance");
    // Emptied first so that the last message can only come from making the viewport. The count is
    // asserted below because Last needs at least one entry.
    GEngine->ClearMessages();
    EXPECT_EQ(MakeViewport()->GetClass(), UGameViewportClient::StaticClass());
    ASSERT_GT(GEngine->GetMessageLog().Num(), 0);
    EXPECT_TRUE(GEngine->GetMessageLog().Last().Text.Contains(TEXT("/Script/Engine.GameInstance")));
}

TEST_F(GameViewportClientTest, TheViewportHasASettableSizeDPIScaleAndAspectRatio)
{
    UGameViewportClient* Viewport = MakeViewport();
    FVector2D Size;
    Viewport->GetViewportSize(Size);
    EXPECT_EQ(Size, FVector2D(1920.f, 1080.f));
    EXPECT_FLOAT_EQ(Viewport->GetAspectRatio(), 16.f / 9.f);
    EXPECT_EQ(Viewport->GetDPIScale(), 1.f);

    // The size belongs to the viewport object and the client reads it from there, so the aspect
    // ratio follows at once: 800 / 600 is 4 / 3.
    ASSERT_TRUE(Viewport->GetGameViewport()->SetSizeXY(800, 600));
    Viewport->GetViewportSize(Size);
    EXPECT_EQ(Size, FVector2D(800.f, 600.f));
    EXPECT_FLOAT_EQ(Viewport->GetAspectRatio(), 4.f / 3.f);
    ASSERT_TRUE(Viewport->SetDPIScale(1.5f));
    EXPECT_EQ(Viewport->GetDPIScale(), 1.5f);

    // Sizes without area and scales that are not positive numbers are refused and change nothing.
    for (const FIntPoint Bad : {FIntPoint(0, 600), FIntPoint(800, 0), FIntPoint(-1, 600), FIntPoint(800, -5)})
        EXPECT_FALSE(Viewport->GetGameViewport()->SetSizeXY(Bad.X, Bad.Y));
    // Two of these need more than a test against zero: every ordered comparison with NaN is false,
    // so "Bad <= 0" would not catch it, and infinity is greater than zero.
    for (const float Bad : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(Viewport->SetDPIScale(Bad));
    // The values are still those of the last accepted calls, not the starting 1920 by 1080 and 1.
    EXPECT_EQ(Viewport->GetGameViewport()->GetSizeXY(), FIntPoint(800, 600));
    EXPECT_EQ(Viewport->GetDPIScale(), 1.5f);
}

TEST_F(GameViewportClientTest, TheEnginesRuleTakesTheLayoutFromThePlayerCountAndTheProjectsSettings)
{
    using ES = ESplitScreenType::Type;
    // One row of settings with the layout expected for each player count. ByCount is indexed by
    // the count itself, so ByCount[2] is the layout for two players.
    struct FCase
    {
        const char* Name;
        bool bUseSplitscreen;
        ETwoPlayerSplitScreenType::Type Two;
        EThreePlayerSplitScreenType::Type Three;
        ES ByCount[5]; // for 0 to 4 players
    };
    // Four players get the same layout in both rows with split screen on, as neither setting is
    // about them. The last row keeps the vertical and favour-bottom choices, to show that the
    // switch overrides them.
    const FCase Cases[] = {
        {"defaults",
         true,
         ETwoPlayerSplitScreenType::Horizontal,
         EThreePlayerSplitScreenType::FavorTop,
         {ESplitScreenType::None, ESplitScreenType::None, ESplitScreenType::TwoPlayer_Horizontal,
          ESplitScreenType::ThreePlayer_FavorTop, ESplitScreenType::FourPlayer}},
        {"vertical and favour bottom",
         true,
         ETwoPlayerSplitScreenType::Vertical,
         EThreePlayerSplitScreenType::FavorBottom,
         {ESplitScreenType::None, ESplitScreenType::None, ESplitScreenType::TwoPlayer_Vertical,
          ESplitScreenType::ThreePlayer_FavorBottom, ESplitScreenType::FourPlayer}},
        {"split screen off",
         false,
         ETwoPlayerSplitScreenType::Vertical,
         EThreePlayerSplitScreenType::FavorBottom,
         {ESplitScreenType::None, ESplitScreenType::None, ESplitScreenType::None, ESplitScreenType::None,
          ESplitScreenType::None}},
    };
    UGameViewportClient* Viewport = MakeViewport();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FGameMapsSettings& Settings = FGameMapsSettings::Get();
        Settings.bUseSplitscreen = Case.bUseSplitscreen;
        Settings.TwoPlayerSplitscreenLayout = Case.Two;
        Settings.ThreePlayerSplitscreenLayout = Case.Three;
        // The client and instance are shared by all rows, so the players of the previous row are
        // removed to start again from none.
        while (Instance->GetNumLocalPlayers() > 0)
            Instance->RemoveLocalPlayer(Instance->GetLocalPlayers().Last());
        for (int32 Count = 0; Count <= 4; ++Count)
        {
            SCOPED_TRACE(Count);
            if (Count > 0)
                AddPlayer(Count - 1);
            // Called directly, so that the rule is also applied at a count of 0, where no player
            // has been added since the settings changed.
            Viewport->UpdateActiveSplitscreenType();
            EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), Case.ByCount[Count]);
        }
    }
}

// No layout call is made here: adding or removing a player is enough to bring the views up to
// date.
TEST_F(GameViewportClientTest, PlayersGetTheAreasOfTheActiveLayoutAsTheyComeAndGo)
{
    UGameViewportClient* Viewport = MakeViewport();
    AddPlayer(0);
    EXPECT_EQ(Views(Viewport), (std::vector<FIntRect>{Full}));
    AddPlayer(1);
    EXPECT_EQ(Views(Viewport), (std::vector<FIntRect>{TopHalf, BottomHalf}));
    AddPlayer(2);
    EXPECT_EQ(Views(Viewport), (std::vector<FIntRect>{TopHalf, BottomLeft, BottomRight}));
    AddPlayer(3);
    EXPECT_EQ(Views(Viewport), (std::vector<FIntRect>{TopLeft, TopRight, BottomLeft, BottomRight}));

    // Removing the second player moves the later ones up the list, and into its place on the screen.
    const TArray<ULocalPlayer*> Before = Instance->GetLocalPlayers();
    ASSERT_TRUE(Instance->RemoveLocalPlayer(Before[1]));
    // Ids 0, 2 and 3 remain. Player 0 grows from the top left quarter to the top half, player 2
    // moves from index 2 to 1 and gets the bottom left, and player 3 gets the bottom right.
    EXPECT_EQ(Views(Viewport), (std::vector<FIntRect>{TopHalf, BottomLeft, BottomRight}));
    FIntRect Rect;
    EXPECT_FALSE(Viewport->GetPlayerViewRect(Before[1], Rect)) << "a removed player has no view";
    EXPECT_FALSE(Viewport->GetPlayerViewRect(nullptr, Rect));

    // Views are read in pixels of the viewport's size when asked.
    ASSERT_TRUE(Viewport->GetGameViewport()->SetSizeXY(1281, 721));
    EXPECT_EQ(Views(Viewport), (std::vector<FIntRect>{FIntRect(0, 0, 1281, 360), FIntRect(0, 360, 640, 721),
                                                      FIntRect(640, 360, 1281, 721)}));
}

TEST_F(GameViewportClientTest, EveryViewOfTheLargestViewportsLiesWithinThem)
{
    UGameViewportClient* Viewport = MakeViewport();
    for (int32 i = 0; i < 4; ++i)
        AddPlayer(i);
    constexpr int32 Most = std::numeric_limits<int32>::max();
    // The four quarters, cut at half of each side; past 2^24 pixels a float no longer holds every size.
    const FIntPoint Sizes[] = {FIntPoint(Most, Most), FIntPoint(Most, 1), FIntPoint((1 << 24) + 1, (1 << 25) + 3),
                               FIntPoint(1, 1), FIntPoint(3, 2)};
    for (const FIntPoint Size : Sizes)
    {
        SCOPED_TRACE(testing::Message() << Size.X << " x " << Size.Y);
        ASSERT_TRUE(Viewport->GetGameViewport()->SetSizeXY(Size.X, Size.Y));
        // Integer division rounds down, and both neighbours use the same number, so views neither
        // overlap nor leave a gap. For 1 x 1 both halves are 0 and the fourth view alone has any
        // area.
        const int32 HalfX = Size.X / 2, HalfY = Size.Y / 2;
        EXPECT_EQ(Views(Viewport),
                  (std::vector<FIntRect>{FIntRect(0, 0, HalfX, HalfY), FIntRect(HalfX, 0, Size.X, HalfY),
                                         FIntRect(0, HalfY, HalfX, Size.Y), FIntRect(HalfX, HalfY, Size.X, Size.Y)}));
        for (const FIntRect& View : Views(Viewport))
        {
            EXPECT_GE(View.Width(), 0);
            EXPECT_GE(View.Height(), 0);
        }
    }
}

// Holds a layout of its own, as a game's client may; a value past the engine's table gives no views.
class UFixedLayoutViewportClient : public UGameViewportClient
{
    REFLECTED_CLASS(UFixedLayoutViewportClient, UGameViewportClient)
public:
    ESplitScreenType::Type Fixed = ESplitScreenType::None;
    // Replaces the engine's rule without calling it, so neither the player count nor the settings
    // have a say in the layout.
    void UpdateActiveSplitscreenType() override { ActiveSplitscreenType = Fixed; }
    // Gives the layout's first player the area, as a client with layouts of its own may.
    void SetFirstArea(ESplitScreenType::Type Layout, const FPerPlayerSplitscreenData& Area)
    {
        SplitscreenInfo[Layout].PlayerData[0] = Area;
    }
};
void UFixedLayoutViewportClient::Reflect(FClassBuilder&) {}

TEST_F(GameViewportClientTest, EachLayoutGivesItsAreasAndPlayersPastItGetNoView)
{
    FGameMapsSettings::Get().GameViewportClientClass = UFixedLayoutViewportClient::StaticClass()->GetPathName();
    auto* Viewport = Cast<UFixedLayoutViewportClient>(MakeViewport());
    // The cast gives null if the engine fell back to its own class, and the test cannot go on
    // without Fixed.
    ASSERT_NE(Viewport, nullptr);
    // Four players for every layout, so those with fewer areas leave some players over.
    for (int32 Id = 0; Id < 4; ++Id)
        AddPlayer(Id);
    struct FCase
    {
        ESplitScreenType::Type Layout;
        std::vector<FIntRect> Expected;
    };
    const FCase Cases[] = {
        {ESplitScreenType::None, {Full, NoView, NoView, NoView}},
        {ESplitScreenType::TwoPlayer_Horizontal, {TopHalf, BottomHalf, NoView, NoView}},
        {ESplitScreenType::TwoPlayer_Vertical, {LeftHalf, RightHalf, NoView, NoView}},
        {ESplitScreenType::ThreePlayer_FavorTop, {TopHalf, BottomLeft, BottomRight, NoView}},
        {ESplitScreenType::ThreePlayer_FavorBottom, {TopLeft, TopRight, BottomHalf, NoView}},
        {ESplitScreenType::FourPlayer, {TopLeft, TopRight, BottomLeft, BottomRight}},
        {ESplitScreenType::SplitTypeCount, {NoView, NoView, NoView, NoView}},
        {static_cast<ESplitScreenType::Type>(200), {NoView, NoView, NoView, NoView}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int>(Case.Layout));
        Viewport->Fixed = Case.Layout;
        // LayoutPlayers asks UpdateActiveSplitscreenType for the layout before it hands out areas,
        // which is how Fixed takes effect. An out-of-range value is still reported as the current
        // configuration, though it gives no views.
        Viewport->LayoutPlayers();
        EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), Case.Layout);
        EXPECT_EQ(Views(Viewport), Case.Expected);
    }
    // The engine's frame lays the views out again, so a changed layout shows from the next frame.
    Viewport->Fixed = ESplitScreenType::TwoPlayer_Vertical;
    // The last row left every player without a view, so the two halves can only come from the
    // layout done during this tick.
    World->Tick();
    EXPECT_EQ(Views(Viewport), (std::vector<FIntRect>{LeftHalf, RightHalf, NoView, NoView}));
}

TEST_F(GameViewportClientTest, AnAreaReachingPastTheViewportIsCutAtItsSides)
{
    FGameMapsSettings::Get().GameViewportClientClass = UFixedLayoutViewportClient::StaticClass()->GetPathName();
    auto* Viewport = Cast<UFixedLayoutViewportClient>(MakeViewport());
    ASSERT_NE(Viewport, nullptr);
    AddPlayer(0);
    // With the largest side, an edge at 0.75 + 0.5 = 1.25 of it is about 2.68 billion, more than
    // an int32 holds, so the cut has to come before the conversion to pixels.
    constexpr int32 Most = std::numeric_limits<int32>::max();
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    struct FCase
    {
        const char* What;
        FPerPlayerSplitscreenData Area; // size X, size Y, origin X, origin Y
        FIntRect Expected;
    };
    // In the first row the left edge is 0.75 x 2147483647 = 1610612735.25, cut to 1610612735; Most
    // / 4 * 3 gives 1610612733, hence the + 2. In the second the right edge is -0.25 + 0.5 = 0.25
    // of the side. In the third both horizontal edges become 0.
    const FCase Cases[] = {
        {"past the right and bottom sides",
         {0.5f, 0.75f, 0.75f, 0.5f},
         FIntRect(Most / 4 * 3 + 2, Most / 2, Most, Most)},
        {"from before the left side", {0.5f, 1.f, -0.25f, 0.f}, FIntRect(0, 0, Most / 4, Most)},
        {"an origin that is no number", {0.5f, 0.5f, NaN, 0.f}, FIntRect(0, 0, 0, Most / 2)},
    };
    ASSERT_TRUE(Viewport->GetGameViewport()->SetSizeXY(Most, Most));
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        Viewport->SetFirstArea(ESplitScreenType::None, Case.Area);
        Viewport->LayoutPlayers();
        FIntRect Rect;
        // Even the area without width counts as a view: the call succeeds and gives an empty
        // rectangle, unlike a player past the layout.
        ASSERT_TRUE(Viewport->GetPlayerViewRect(Instance->GetLocalPlayers()[0], Rect));
        EXPECT_EQ(Rect, Case.Expected);
    }
}

TEST_F(GameViewportClientTest, FocusIsRecordedAsItIsLostAndReceived)
{
    UGameViewportClient* Viewport = MakeViewport();
    EXPECT_TRUE(Viewport->HasFocus()) << "the window starts with the focus";
    Viewport->LostFocus(Viewport->GetGameViewport());
    EXPECT_FALSE(Viewport->HasFocus());
    // A second loss in a row changes nothing, and one ReceivedFocus then undoes both: the state is
    // a flag, not a count.
    Viewport->LostFocus(Viewport->GetGameViewport());
    EXPECT_FALSE(Viewport->HasFocus());
    Viewport->ReceivedFocus(Viewport->GetGameViewport());
    EXPECT_TRUE(Viewport->HasFocus());
}
