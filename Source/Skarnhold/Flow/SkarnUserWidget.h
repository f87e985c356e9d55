#pragma once
// The native bases of the content's menus and HUD widgets: the main menu, the lobby, floating widgets and the floating
// player HUD. They add nothing to the engine's user widget but a search for a child widget by name, which the main
// menu and the game's own user widget (and so floating widgets) offer to their scripts.
#include "Blueprint/UserWidget.h"

class USkarnUserWidget : public UUserWidget
{
    REFLECTED_CLASS(USkarnUserWidget, UUserWidget)
public:
    // The widget of that name in the tree, named slots' contents included; none without a match or a tree.
    UWidget* GetWidgetByName(const FName& name);
};

class UMainMenuWidget : public UUserWidget
{
    REFLECTED_CLASS(UMainMenuWidget, UUserWidget)
public:
    // As USkarnUserWidget's.
    UWidget* GetWidgetByName(const FName& name);
};

class ULobbyWidget : public UUserWidget
{
    REFLECTED_CLASS(ULobbyWidget, UUserWidget)
};

class UBaseFloatingWidget : public USkarnUserWidget
{
    REFLECTED_CLASS(UBaseFloatingWidget, USkarnUserWidget)
};

class UFloatingPlayerHUDWidget : public UUserWidget
{
    REFLECTED_CLASS(UFloatingPlayerHUDWidget, UUserWidget)
};
