/*
 * Places the widget along two paths: the engine's tick through NativeTick and
 * UpdateWidgetPositionTwo, and a repeating timer through FakeTick and UpdateWidgetPosition. Both
 * check FollowingEnabled first, take the position from FollowPosition and leave the widget alone
 * when that returns false. PostInitProperties starts the timer and BeginDestroy clears it through
 * the same handle.
 */
#include "Flow/FollowActorWidget.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

void UFollowActorWidget::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(ScreenOffset), Flags)
        .Property(REFLECT_MEMBER(FollowingEnabled), Flags)
        .Property(REFLECT_MEMBER(ActorToFollow), Flags)
        .NativeEvent(REFLECT_EVENT(FakeTick))
        .Function(REFLECT_MEMBER(UpdateWidgetPositionTwo), {TEXT("MyGeometry")}, FUNC_None);
}

void UFollowActorWidget::PostInitProperties()
{
    Super::PostInitProperties();
    UWorld* World = GetWorld();
    // A template comes through here as well; it gets no timer and keeps its defaults.
    if (!World || IsTemplate())
        return;
    FollowingEnabled = true;
    World->GetTimerManager().SetTimer(FakeTickTimerHandle, this, &UFollowActorWidget::FakeTick, FakeTickInterval, true);
    SetVisibility(ESlateVisibility::Visible);
}

void UFollowActorWidget::BeginDestroy()
{
    Super::BeginDestroy();
    // The world, if any, is still there: the collector frees nothing before every object has begun to be destroyed.
    if (UWorld* World = GetWorld())
        World->GetTimerManager().ClearTimer(FakeTickTimerHandle);
}

void UFollowActorWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
    Super::NativeTick(MyGeometry, InDeltaTime);
    if (FollowingEnabled)
        UpdateWidgetPositionTwo(MyGeometry);
}

void UFollowActorWidget::FakeTick_Implementation()
{
    if (FollowingEnabled)
        UpdateWidgetPosition();
}

bool UFollowActorWidget::FollowPosition(FVector2D& OutPosition) const
{
    if (!IsValid(ActorToFollow))
        return false;
    // The projection's answer is not asked: a failed one leaves (0, 0).
    FVector2D OnScreen = FVector2D::ZeroVector;
    const UWorld* World = GetWorld();
    if (const APlayerController* First = World ? World->GetFirstPlayerController() : nullptr)
        First->ProjectWorldLocationToScreen(ActorToFollow->GetActorLocation(), OnScreen);
    // A projection at (640, 360) with a ScreenOffset of (0, -50) gives (640, 310).
    OutPosition = OnScreen + ScreenOffset;
    return true;
}

void UFollowActorWidget::UpdateWidgetPosition()
{
    FVector2D Position;
    if (FollowPosition(Position))
        SetPositionInViewport(Position, false);
}

void UFollowActorWidget::UpdateWidgetPositionTwo(const FGeometry& MyGeometry)
{
    FVector2D Position;
    if (!FollowPosition(Position))
        return;
    // The answer is dropped: the call is made for its message, and the widget is placed whether on
    // screen or off.
    IsOnScreen(MyGeometry, Position);
    SetPositionInViewport(Position, false);
}

bool UFollowActorWidget::IsOnScreen(const FGeometry& MyGeometry, FVector2D Position) const
{
    // Without a viewport (the widget ticks only in one, so only a direct call) everything is off screen.
    const UWorld* World = GetWorld();
    const UGameViewportClient* Viewport = World ? World->GetGameViewport() : nullptr;
    FVector2D ViewportSize = FVector2D::ZeroVector;
    if (Viewport)
    {
        Viewport->GetViewportSize(ViewportSize);
        // Pixels become layout units, the units of the geometry's size: 1920 x 1080 at a DPI scale
        // of 1.5 counts as 1280 x 720.
        ViewportSize = ViewportSize / Viewport->GetDPIScale();
    }
    const FVector2D Size = MyGeometry.GetLocalSize();
    // Half the size counts towards the right and bottom edges only. In a viewport 1280 wide, a
    // widget 200 wide passes with X above 0 and below 1180. A viewport size of zero fails for any
    // widget.
    const bool bOnScreen = Position.X > 0.f && Position.X + Size.X * 0.5f < ViewportSize.X &&
                           Position.Y + Size.Y * 0.5f < ViewportSize.Y && Position.Y > 0.f;
    // The fixed key makes each message replace the one before, so a test every frame does not fill
    // the screen.
    if (GEngine)
        GEngine->AddOnScreenDebugMessage(0, 1.0f, FColor::Blue, bOnScreen ? TEXT("On Screen") : TEXT("Off Screen"));
    return bOnScreen;
}
