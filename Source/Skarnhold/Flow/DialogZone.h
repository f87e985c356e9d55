#pragma once
// A zone placed in a level that puts a line of dialog in a chat bubble over an actor that walks into it.
//
// Choosing. When an actor starts to overlap the zone and no bubble of the zone is up, the zone walks its options in
// order: the first whose TriggeringActorType is the actor's class or a base of it is taken (an option without a
// type never is), except that a used-up option (a Repeat other than 0 reached by TimesUsed) is removed when met and
// the walk goes on with the entry that takes its place. The option's lines are taken in order (the first line) or at
// random (index int(rand() / 32768 x lines), drawn again after each removal), and a used-up line is removed when met
// the same way. Taking an option or a line spends one of its uses, also when no bubble can be made after it. An
// overlap while a bubble is up is ignored and spends nothing. Lists of any length are walked and drawn from whole.
//
// The bubble. The zone makes a bubble of WidgetTemplate (a UChatBubble class) for the world's first player
// controller, adds it to the viewport at z-order 0, and fills it: the actor to follow, the line's text, the line's
// Time as its lifetime, and, when the actor has a UCinematicInfo, its portrait and name. A bubble without a world's
// player controller, or of no chat-bubble class, is none, and the zone stays idle.
//
// Ending. On each full level tick (not time-only, viewport-only or paused ones), after the engine's actor tick, a
// bubble whose age has passed its lifetime (strictly) is taken out of the viewport and let go, and the zone is free
// again. The zone holds its bubble through a reference the collector sees, so a bubble that a script or a travel has
// taken out of the viewport is still there for that test; a bubble that has gone all the same (marked for
// destruction) counts as none. A zone that ends play takes its bubble out of the viewport and lets it go.
//
// The zone's begin-overlap notification takes the engine's place: the script's begin-overlap event is not raised.
// The zone makes no components; its shape comes from the content.
#include "Flow/ChatBubble.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

class UWidgetAnimation;

REFLECTED_ENUM(EDialogSelectionMethod, DSM_InOrder, DSM_Random, DSM_MAX)

// One line of dialog.
struct FDialogInstanceText
{
    REFLECTED_STRUCT(FDialogInstanceText)

    FText Message;
    // Seconds the bubble stays: its lifetime.
    float Time = 0.f;
    // How many times the line may be shown; 0 without limit.
    uint8 Repeat = 0;
    uint8 TimesShown = 0;
};

// One dialog option: the lines for one kind of actor.
struct FDialogInstanceData
{
    REFLECTED_STRUCT(FDialogInstanceData)

    TSubclassOf<AActor> TriggeringActorType;
    TArray<FDialogInstanceText> Dialog;
    // How many times the option may be used; 0 without limit.
    uint8 Repeat = 0;
    uint8 TimesUsed = 0;

    // The next line by Method, its use spent; none when no line is left or for a method that is none of the two.
    FDialogInstanceText* SelectText(EDialogSelectionMethod Method);
};

// A zone's dialog.
struct FDialogData
{
    REFLECTED_STRUCT(FDialogData)

    // Kept for content; the zone does not read it.
    bool UseOnlyFirstTriggeringActor = false;
    EDialogSelectionMethod DialogSelectionMethod = EDialogSelectionMethod::DSM_InOrder;
    // Kept for content; the zone does not read it.
    TSubclassOf<AActor> FirstTriggeringActor;
    TArray<FDialogInstanceData> DialogOptions;

    // The option for an actor of ActorClass, its use spent; none when none matches.
    FDialogInstanceData* SelectOption(UClass* ActorClass);
};

class ADialogZone;
// A bubble the zone has put up, or taken down (the bubble is none when it had gone before the zone took it down).
DECLARE_MULTICAST_DELEGATE_TwoParams(FDialogZoneBubbleSignature, ADialogZone*, UChatBubble*);

class ADialogZone : public AActor
{
    REFLECTED_CLASS(ADialogZone, AActor)
public:
    ADialogZone();

    FDialogData Dialog;
    TSubclassOf<UChatBubble> WidgetTemplate;
    // Kept for content; the zone does not play it.
    UWidgetAnimation* WidgetEndAnimation = nullptr;

    // A bubble of WidgetTemplateToCreate for the first player controller of WorldReferenceObject's world, in the
    // viewport; none without the object, its world, a player controller or a chat-bubble class.
    static UChatBubble* StaticCreateChatBubble(UObject* WorldReferenceObject,
                                               TSubclassOf<UChatBubble> WidgetTemplateToCreate);

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction) override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
    void AddReferencedObjects(FReferenceCollector& Collector) override;

    // Told natively, for what watches the game from outside it (the play account): after a bubble is filled, and
    // as the zone lets its bubble go.
    FDialogZoneBubbleSignature OnChatBubbleShown;
    FDialogZoneBubbleSignature OnChatBubbleGone;

    // The bubble up, if any.
    UChatBubble* GetCurrentChatBubble() const { return IsValid(CurrentChatBubble) ? CurrentChatBubble : nullptr; }

protected:
    void StartDialog(AActor* OtherActor);
    UChatBubble* CreateChatBubble();

private:
    // Takes the bubble out of the viewport and lets it go.
    void EndChatBubble();
    UChatBubble* CurrentChatBubble = nullptr;
};
