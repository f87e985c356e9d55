/*
 * Ties a user widget to its widget tree and to the game viewport. Name and slot lookups are passed
 * to the tree, while viewport calls go to the viewport client, which holds the shown widgets. In a
 * frame the client reaches the widget through IsShownInViewport and TickInViewport, and the tick
 * hands the stored position and size to NativeTick and on to the script event Tick.
 */
#include "Blueprint/UserWidget.h"

#include "Components/NamedSlot.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

namespace
{
// The viewport the widget is shown in: the game viewport of the engine, which every world shares.
UGameViewportClient* EngineViewport()
{
    return GEngine ? GEngine->GameViewport : nullptr;
}
} // namespace

void UUserWidget::Reflect(FClassBuilder& Class)
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    // The abstract flag makes CreateUserWidget refuse this class itself, so CreateWidget called
    // with its defaults gives null; a concrete subclass has to be named.
    Class.Flags(CLASS_Abstract | CLASS_EditInlineNew)
        .Property(REFLECT_MEMBER(WidgetTree), CPF_Transient)
        .Function(REFLECT_MEMBER(GetWidgetFromName), {TEXT("Name")}, Pure)
        .Function(REFLECT_MEMBER(SetContentForSlot), {TEXT("SlotName"), TEXT("Content")})
        .Function(REFLECT_MEMBER(GetContentForSlot), {TEXT("SlotName")}, Pure)
        .Function(REFLECT_MEMBER(AddToViewport), {TEXT("ZOrder")})
        .Function(REFLECT_MEMBER(RemoveFromViewport))
        .Function(REFLECT_MEMBER(IsInViewport), {}, Pure)
        .Function(REFLECT_MEMBER(SetPositionInViewport), {TEXT("Position"), TEXT("bRemoveDPIScale")})
        .Function(REFLECT_MEMBER(SetDesiredSizeInViewport), {TEXT("Size")})
        .Function(REFLECT_MEMBER(GetOwningPlayer), {}, Pure)
        .NativeEvent(REFLECT_EVENT(Tick));
}

UUserWidget::UUserWidget()
{
    WidgetTree = CreateDefaultSubobject<UWidgetTree>(TEXT("WidgetTree"), true);
}

UUserWidget* CreateUserWidget(APlayerController* OwningPlayer, UClass* UserWidgetClass, UClass* RequiredClass)
{
    // RequiredClass is T's class when the call comes from CreateWidget, so the IsChildOf test is
    // what makes the static_cast to T there valid.
    if (!IsValid(OwningPlayer) || !UserWidgetClass || !RequiredClass ||
        !RequiredClass->IsChildOf(UUserWidget::StaticClass()) || !UserWidgetClass->IsChildOf(RequiredClass) ||
        UserWidgetClass->HasAnyClassFlags(CLASS_Abstract))
        return nullptr;
    // The controller becomes the outer, which is where GetOwningPlayer later finds it.
    return NewObject<UUserWidget>(OwningPlayer, UserWidgetClass);
}

UWidget* UUserWidget::GetWidgetFromName(const FName& Name) const
{
    return WidgetTree ? WidgetTree->FindWidget(Name) : nullptr;
}

bool UUserWidget::SetContentForSlot(FName SlotName, UWidget* Content)
{
    // The name is matched first and the type checked afterwards: if the first widget of that name
    // is no named slot, the result is null even when a named slot further on shares the name.
    UNamedSlot* Slot = WidgetTree ? WidgetTree->FindWidget<UNamedSlot>(SlotName) : nullptr;
    if (!Slot)
        return false;
    Slot->SetContent(Content);
    return true;
}

UWidget* UUserWidget::GetContentForSlot(FName SlotName) const
{
    const UNamedSlot* Slot = WidgetTree ? WidgetTree->FindWidget<UNamedSlot>(SlotName) : nullptr;
    return Slot ? Slot->GetContent() : nullptr;
}

// ---- The viewport

void UUserWidget::AddToViewport(int32 ZOrder)
{
    const UWorld* World = GetWorld();
    if (UGameViewportClient* Viewport = World ? World->GetGameViewport() : nullptr)
        Viewport->AddViewportWidget(this, ZOrder);
}

void UUserWidget::RemoveFromViewport()
{
    // Goes through the engine's viewport, not the world's, so a widget whose world is no longer
    // the current one can still be taken out.
    if (UGameViewportClient* Viewport = EngineViewport())
        Viewport->RemoveViewportWidget(this);
}

bool UUserWidget::IsInViewport() const
{
    const UGameViewportClient* Viewport = EngineViewport();
    return Viewport && Viewport->HasViewportWidget(this);
}

void UUserWidget::SetPositionInViewport(FVector2D Position, bool bRemoveDPIScale)
{
    const UGameViewportClient* Viewport = EngineViewport();
    const float Scale = Viewport ? Viewport->GetDPIScale() : 1.f;
    // The division happens once, here, with the scale of the moment: at a DPI scale of 2, pixel
    // position (200, 100) is stored as (100, 50), and a later change of scale does not alter it.
    // Without a viewport the scale is 1 and the position is kept as given.
    ViewportPosition = bRemoveDPIScale ? Position / Scale : Position;
}

void UUserWidget::SetDesiredSizeInViewport(FVector2D Size)
{
    DesiredSize = Size;
}

FGeometry UUserWidget::GetCachedGeometry() const
{
    FGeometry Geometry;
    Geometry.Position = ViewportPosition;
    Geometry.Size = DesiredSize;
    return Geometry;
}

APlayerController* UUserWidget::GetOwningPlayer() const
{
    // The outer can still be found while it is pending kill, hence the IsValid check before it is
    // returned.
    APlayerController* Owner = GetTypedOuter<APlayerController>();
    return IsValid(Owner) ? Owner : nullptr;
}

// ---- Ticking

void UUserWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
    // An override of NativeTick that does not call this base keeps the script event from being
    // raised.
    Tick(MyGeometry, InDeltaTime);
}

void UUserWidget::Tick_Implementation(FGeometry MyGeometry, float InDeltaTime)
{
    (void)MyGeometry;
    (void)InDeltaTime;
}

bool UUserWidget::IsShownInViewport() const
{
    // Tests for the two hiding states, so every other visibility value ticks, HitTestInvisible
    // included.
    return Visibility != ESlateVisibility::Hidden && Visibility != ESlateVisibility::Collapsed;
}

void UUserWidget::TickInViewport(float DeltaSeconds)
{
    NativeTick(GetCachedGeometry(), DeltaSeconds);
}
