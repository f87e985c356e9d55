/*
 * Forwards the scripts' child search to the engine's GetWidgetFromName. UMainMenuWidget repeats
 * the function because it does not derive from USkarnUserWidget; UBaseFloatingWidget inherits it,
 * and the other two classes reflect nothing.
 */
#include "Flow/SkarnUserWidget.h"

void USkarnUserWidget::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(GetWidgetByName), {TEXT("name")});
}

UWidget* USkarnUserWidget::GetWidgetByName(const FName& name)
{
    return GetWidgetFromName(name);
}

void UMainMenuWidget::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(GetWidgetByName), {TEXT("name")});
}

UWidget* UMainMenuWidget::GetWidgetByName(const FName& name)
{
    return GetWidgetFromName(name);
}

void ULobbyWidget::Reflect(FClassBuilder&) {}

void UBaseFloatingWidget::Reflect(FClassBuilder&) {}

void UFloatingPlayerHUDWidget::Reflect(FClassBuilder&) {}
