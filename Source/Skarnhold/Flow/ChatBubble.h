#pragma once
// A follow widget that carries a line of dialog with its speaker's name and portrait, and a lifetime. The dialog
// zone that shows it (ADialogZone) takes it down at the first full level tick at which its age has passed its limit
// (IsDead). It ages only through its timer (FakeTick: 0.0166 s a call, whether or not it follows anything), not by
// frame time and not while its world is paused; a bubble made without a world never ages.
#include "Flow/FollowActorWidget.h"

class UTexture2D;

class UChatBubble : public UFollowActorWidget
{
    REFLECTED_CLASS(UChatBubble, UFollowActorWidget)
public:
    UChatBubble() = default;

    FText BubbleText;
    // The speaker's.
    UTexture2D* CharacterPortrait = nullptr;
    FText NameOfCharacter;
    // Seconds.
    float LifetimeMax = 100.0f;
    float LifetimeCurrent = 0.0f;

    // 1 once the age is past the limit (0 at equality), else 0.
    float IsDead() const;
    // The limit less the age, never below 0.
    float LifetimeLeft() const;

    void FakeTick_Implementation() override;
};
