/*
 * Divides the game viewport among the local players and keeps the widgets placed in it. The player
 * count and the map settings pick a split-screen layout, whose fractions are written into each
 * player and later cut into pixel rectangles on request. Widgets sit in a list sorted by Z order,
 * which is ticked, pruned of dead objects and reported to the garbage collector here. The layout
 * has to run again when the player list changes; the game instance calls it then.
 */
#include "Engine/GameViewportClient.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameMapsSettings.h"

void UGameViewportClient::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Transient).Property(REFLECT_MEMBER(GameInstance), CPF_Transient);
}

bool FViewport::SetSizeXY(int32 InSizeX, int32 InSizeY)
{
    // A refused size leaves the old one in place. Sides of at least 1 keep the division in
    // GetAspectRatio defined.
    if (InSizeX < 1 || InSizeY < 1)
        return false;
    Size = FIntPoint(InSizeX, InSizeY);
    return true;
}

UGameViewportClient::UGameViewportClient()
{
    // Indexed by ESplitScreenType: each layout's areas, player 0 first.
    auto Layout = [](std::initializer_list<FPerPlayerSplitscreenData> Areas)
    {
        FSplitscreenData Data;
        for (const FPerPlayerSplitscreenData& Area : Areas)
            Data.PlayerData.Add(Area);
        return Data;
    };
    // Each area reads SizeX, SizeY, OriginX, OriginY as fractions of the viewport, so {1, 0.5, 0,
    // 0.5} is the full-width lower half.
    SplitscreenInfo.SetNum(ESplitScreenType::SplitTypeCount);
    SplitscreenInfo[ESplitScreenType::None] = Layout({{1.f, 1.f, 0.f, 0.f}});
    SplitscreenInfo[ESplitScreenType::TwoPlayer_Horizontal] = Layout({{1.f, 0.5f, 0.f, 0.f}, {1.f, 0.5f, 0.f, 0.5f}});
    SplitscreenInfo[ESplitScreenType::TwoPlayer_Vertical] = Layout({{0.5f, 1.f, 0.f, 0.f}, {0.5f, 1.f, 0.5f, 0.f}});
    SplitscreenInfo[ESplitScreenType::ThreePlayer_FavorTop] =
        Layout({{1.f, 0.5f, 0.f, 0.f}, {0.5f, 0.5f, 0.f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}});
    SplitscreenInfo[ESplitScreenType::ThreePlayer_FavorBottom] =
        Layout({{0.5f, 0.5f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f, 0.f}, {1.f, 0.5f, 0.f, 0.5f}});
    SplitscreenInfo[ESplitScreenType::FourPlayer] =
        Layout({{0.5f, 0.5f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}});
}

void UGameViewportClient::Init(UGameInstance* OwningGameInstance)
{
    GameInstance = OwningGameInstance;
    // Players that joined before the viewport was set up get their areas now.
    LayoutPlayers();
}

UWorld* UGameViewportClient::GetWorld() const
{
    return GameInstance ? GameInstance->GetWorld() : nullptr;
}

// ---- The viewport

void UGameViewportClient::GetViewportSize(FVector2D& OutViewportSize) const
{
    const FIntPoint Size = Viewport.GetSizeXY();
    OutViewportSize = FVector2D(static_cast<float>(Size.X), static_cast<float>(Size.Y));
}

float UGameViewportClient::GetAspectRatio() const
{
    // The viewport never has a side of zero, so this is always defined.
    const FIntPoint Size = Viewport.GetSizeXY();
    return static_cast<float>(Size.X) / static_cast<float>(Size.Y);
}

bool UGameViewportClient::SetDPIScale(float InDPIScale)
{
    // Zero, negative, infinite and NaN scales are refused, and the previous scale stays.
    if (!FMath::IsFinite(InDPIScale) || InDPIScale <= 0.f)
        return false;
    DPIScale = InDPIScale;
    return true;
}

// ---- Split screen

void UGameViewportClient::UpdateActiveSplitscreenType()
{
    const FGameMapsSettings& Settings = FGameMapsSettings::Get();
    const int32 NumPlayers = GameInstance ? GameInstance->GetNumLocalPlayers() : 0;
    // None also covers split screen being switched off: player 0 then has the whole viewport and
    // further players get no view.
    ESplitScreenType::Type SplitType = ESplitScreenType::None;
    if (Settings.bUseSplitscreen)
    {
        if (NumPlayers == 2)
            SplitType = Settings.TwoPlayerSplitscreenLayout == ETwoPlayerSplitScreenType::Vertical
                            ? ESplitScreenType::TwoPlayer_Vertical
                            : ESplitScreenType::TwoPlayer_Horizontal;
        else if (NumPlayers == 3)
            SplitType = Settings.ThreePlayerSplitscreenLayout == EThreePlayerSplitScreenType::FavorBottom
                            ? ESplitScreenType::ThreePlayer_FavorBottom
                            : ESplitScreenType::ThreePlayer_FavorTop;
        else if (NumPlayers >= 4)
            SplitType = ESplitScreenType::FourPlayer;
    }
    ActiveSplitscreenType = SplitType;
}

void UGameViewportClient::LayoutPlayers()
{
    // Runs before the table lookup below, which reads the type it sets.
    UpdateActiveSplitscreenType();
    if (!GameInstance)
        return;
    // A layout value outside the table (a subclass may set any byte) gives every player no view.
    const FSplitscreenData* Layout =
        ActiveSplitscreenType < SplitscreenInfo.Num() ? &SplitscreenInfo[ActiveSplitscreenType] : nullptr;
    const TArray<ULocalPlayer*>& Players = GameInstance->GetLocalPlayers();
    for (int32 Index = 0; Index < Players.Num(); ++Index)
    {
        ULocalPlayer* Player = Players[Index];
        if (!Player)
            continue;
        if (Layout && Index < Layout->PlayerData.Num())
        {
            const FPerPlayerSplitscreenData& Area = Layout->PlayerData[Index];
            Player->Size = FVector2D(Area.SizeX, Area.SizeY);
            Player->Origin = FVector2D(Area.OriginX, Area.OriginY);
        }
        else
        {
            // A zero size is how a player without an area is marked, and GetPlayerViewRect answers
            // false for it. A fifth player under FourPlayer ends up here.
            Player->Size = FVector2D::ZeroVector;
            Player->Origin = FVector2D::ZeroVector;
        }
    }
}

bool UGameViewportClient::GetPlayerViewRect(const ULocalPlayer* Player, FIntRect& OutRect) const
{
    // The const_cast only matches the array's element type; the player is not changed.
    if (!Player || !GameInstance || !GameInstance->GetLocalPlayers().Contains(const_cast<ULocalPlayer*>(Player)))
        return false;
    if (Player->Size.X <= 0.f || Player->Size.Y <= 0.f)
        return false;
    // Edges are cut from the fractions the same way for every player, so neighbouring views share their edge. In
    // double precision, with the fraction held to the viewport, an edge is exact and never past the viewport's side,
    // so no size can carry it beyond the integers.
    const FIntPoint Size = Viewport.GetSizeXY();
    // The cast drops the fraction of a pixel. At 1281 pixels and two players side by side, the
    // inner edge is 640.5 cut to 640, so the views run from 0 to 640 and from 640 to 1281.
    auto Edge = [](float Fraction, int32 Pixels)
    {
        // A NaN fraction fails the first comparison and becomes 0, so the integer cast never sees
        // it.
        const double Within = Fraction > 0.f ? (Fraction < 1.f ? static_cast<double>(Fraction) : 1.0) : 0.0;
        return static_cast<int32>(Within * static_cast<double>(Pixels));
    };
    OutRect =
        FIntRect(Edge(Player->Origin.X, Size.X), Edge(Player->Origin.Y, Size.Y),
                 Edge(Player->Origin.X + Player->Size.X, Size.X), Edge(Player->Origin.Y + Player->Size.Y, Size.Y));
    return true;
}

// ---- Widgets in the viewport

bool UGameViewportClient::AddViewportWidget(UObject* Widget, int32 ZOrder)
{
    // The cast gives null both for a null widget and for an object that does not implement
    // IViewportWidget; either is refused, as is a widget already listed.
    IViewportWidget* Content = dynamic_cast<IViewportWidget*>(Widget);
    if (!IsValid(Widget) || !Content || HasViewportWidget(Widget))
        return false;
    // Walks back past entries with a higher order, which keeps the list sorted and puts a new
    // widget after its equals. With orders 0, 5, 5, 10 a new 5 goes in at index 3.
    int32 At = ViewportWidgets.Num();
    while (At > 0 && ViewportWidgets[At - 1].ZOrder > ZOrder)
        --At;
    ViewportWidgets.Insert(FViewportWidget{Widget, Content, ZOrder}, At);
    return true;
}

bool UGameViewportClient::RemoveViewportWidget(const UObject* Widget)
{
    const int32 Index =
        ViewportWidgets.IndexOfByPredicate([Widget](const FViewportWidget& Entry) { return Entry.Widget == Widget; });
    if (!Widget || Index == INDEX_NONE)
        return false;
    ViewportWidgets.RemoveAt(Index);
    return true;
}

bool UGameViewportClient::HasViewportWidget(const UObject* Widget) const
{
    return Widget && ViewportWidgets.ContainsByPredicate([Widget](const FViewportWidget& Entry)
                                                         { return Entry.Widget == Widget; });
}

void UGameViewportClient::RemoveViewportWidgetsOf(const UWorld* World)
{
    if (!World)
        return;
    // Climbs the outer chain from the widget itself, so a widget nested at any depth inside the
    // world is removed.
    ViewportWidgets.RemoveAll(
        [World](const FViewportWidget& Entry)
        {
            for (const UObject* Outer = Entry.Widget; Outer; Outer = Outer->GetOuter())
                if (Outer == World)
                    return true;
            return false;
        });
}

void UGameViewportClient::TickViewportWidgets(float DeltaSeconds)
{
    // Dead widgets are dropped first, so the early return below also covers a list that held
    // nothing else.
    ViewportWidgets.RemoveAll([](const FViewportWidget& Entry) { return !IsValid(Entry.Widget); });
    if (ViewportWidgets.Num() == 0)
        return;
    // A widget's tick may add or remove widgets: the walk is over those present as it starts, each asked again at
    // its turn.
    TArray<UObject*> Present;
    for (const FViewportWidget& Entry : ViewportWidgets)
        Present.Add(Entry.Widget);
    for (UObject* Widget : Present)
    {
        // Looked up by pointer because an earlier widget's tick may have shifted the indices. A
        // widget added during the walk is not in Present and waits for the next call.
        const int32 Index = ViewportWidgets.IndexOfByPredicate([Widget](const FViewportWidget& Entry)
                                                               { return Entry.Widget == Widget; });
        if (Index == INDEX_NONE || !IsValid(Widget))
            continue;
        // The interface pointer is copied out of the entry, since the calls below may change the
        // array and move its entries.
        IViewportWidget* Content = ViewportWidgets[Index].Content;
        if (Content->IsShownInViewport())
            Content->TickInViewport(DeltaSeconds);
    }
}

void UGameViewportClient::AddReferencedObjects(FReferenceCollector& Collector)
{
    // The widget list is not among the reflected properties, so its objects are reported by hand;
    // otherwise the collector would not know that the viewport still uses them.
    Super::AddReferencedObjects(Collector);
    for (FViewportWidget& Entry : ViewportWidgets)
        Collector.AddReferencedObject(Entry.Widget, this);
    // The collector nulls references to pending-kill objects: their entries go with them.
    ViewportWidgets.RemoveAll([](const FViewportWidget& Entry) { return Entry.Widget == nullptr; });
}

// ---- Focus

void UGameViewportClient::LostFocus(FViewport* InViewport)
{
    (void)InViewport;
    bHasFocus = false;
}

void UGameViewportClient::ReceivedFocus(FViewport* InViewport)
{
    (void)InViewport;
    bHasFocus = true;
}
