// The widget layer's "/Script/UMG" package (the name content knows the engine's widgets by): its one registration
// list.
#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/NamedSlot.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Layout/Geometry.h"

namespace
{
void RegisterWidgetTypes(FPackageRegistrar& Types)
{
    Types.Enum<ESlateVisibility>();
    Types.Struct<FGeometry>();
    Types.Class<UWidget>()
        .Class<UPanelWidget>()
        .Class<UNamedSlot>()
        .Class<UTextBlock>()
        .Class<UImage>()
        .Class<UWidgetTree>()
        .Class<UUserWidget>()
        .Class<UWidgetAnimation>();
}
} // namespace

// The module's one registrant.
static FDeferredPackageRegistration GWidgetTypes(TEXT("/Script/UMG"), &RegisterWidgetTypes);
