#pragma once
// Who an actor is on screen: a portrait and a display name. Nothing here reads them; the dialog zones copy them
// into the chat bubble of a speaking actor.
#include "Components/ActorComponent.h"

class UTexture2D;

class UCinematicInfo : public UActorComponent
{
    REFLECTED_CLASS(UCinematicInfo, UActorComponent)
public:
    UTexture2D* Portrait = nullptr;
    FText Name;
};
