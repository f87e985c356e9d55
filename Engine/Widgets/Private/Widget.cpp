/*
 * Registers the basic widget types with reflection and holds the rules by which panels take and
 * release children. A panel keeps its children in the order they were added, which is also the
 * order the widget tree searches them in. A named slot is filled through the same panel calls.
 */
#include "Components/Widget.h"

#include "Components/Image.h"
#include "Components/NamedSlot.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Engine/Texture2D.h"
#include "Layout/Geometry.h"

void FGeometry::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(Position)).Property(REFLECT_FIELD(Size));
}

void UWidget::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(Visibility), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Function(REFLECT_MEMBER(SetVisibility), {TEXT("InVisibility")})
        .Function(REFLECT_MEMBER(GetVisibility), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(IsVisible), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

bool UWidget::IsVisible() const
{
    return Visibility == ESlateVisibility::Visible || Visibility == ESlateVisibility::HitTestInvisible;
}

// ---- Panels

void UPanelWidget::Reflect(FClassBuilder& Class)
{
    // Children has no edit or script access flags, unlike Visibility, so scripts change it through
    // the functions below and AddChild's checks apply.
    Class.Property(REFLECT_MEMBER(Children), CPF_None)
        .Function(REFLECT_MEMBER(GetChildrenCount), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetChildAt), {TEXT("Index")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(AddChild), {TEXT("Content")})
        .Function(REFLECT_MEMBER(RemoveChild), {TEXT("Content")})
        .Function(REFLECT_MEMBER(ClearChildren));
}

UWidget* UPanelWidget::GetChildAt(int32 Index) const
{
    // A negative or too large index gives null.
    return Children.IsValidIndex(Index) ? Children[Index] : nullptr;
}

bool UPanelWidget::AddChild(UWidget* Content)
{
    // Only a direct self-add and a duplicate in this panel are caught. A panel can still end up
    // below itself through another panel, which is why UWidgetTree::ForEachWidget remembers the
    // widgets it has seen.
    if (!IsValid(Content) || Content == this || HasChild(Content))
        return false;
    // A full single-child panel refuses new content and keeps the old; replacing it takes a clear
    // first.
    if (!CanHaveMultipleChildren() && Children.Num() > 0)
        return false;
    Children.Add(Content);
    return true;
}

bool UPanelWidget::RemoveChild(UWidget* Content)
{
    // True only when the widget was a child here; null is never looked up.
    return Content && Children.Remove(Content) > 0;
}

void UNamedSlot::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void UNamedSlot::SetContent(UWidget* Content)
{
    // Clearing must come first, or AddChild could refuse the new content because the slot is
    // occupied. Null content is refused by AddChild, which leaves the slot empty.
    ClearChildren();
    AddChild(Content);
}

// ---- Text

void UTextBlock::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Text), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Function(REFLECT_MEMBER(SetText), {TEXT("InText")})
        .Function(REFLECT_MEMBER(GetText), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

// ---- Pictures

void UImage::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Texture), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Function(REFLECT_MEMBER(SetBrushFromTexture), {TEXT("InTexture")})
        .Function(REFLECT_MEMBER(GetTexture), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
