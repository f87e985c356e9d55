/*
 * Picks a line of dialog for an actor entering the zone and shows it in one chat bubble at a time.
 * An overlap leads through StartDialog to SelectOption, then SelectText, then the making and
 * filling of the bubble; the tick and the end of play both finish through EndChatBubble.
 * CurrentChatBubble is the shared state: it marks the zone as busy and is what the collector is
 * told about. Choosing changes the dialog lists themselves, by counting uses and removing spent
 * entries.
 */
#include "Flow/DialogZone.h"

#include "Animation/WidgetAnimation.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Flow/CinematicInfo.h"
#include "GameFramework/PlayerController.h"

// TimesShown is not registered: it is a running count kept by SelectText.
void FDialogInstanceText::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(Message), Flags)
        .Property(REFLECT_FIELD(Time), Flags)
        .Property(REFLECT_FIELD(Repeat), Flags);
}

void FDialogInstanceData::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(TriggeringActorType), Flags)
        .Property(REFLECT_FIELD(Dialog), Flags)
        .Property(REFLECT_FIELD(Repeat), Flags);
}

void FDialogData::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(UseOnlyFirstTriggeringActor), Flags)
        .Property(REFLECT_FIELD(DialogSelectionMethod), Flags)
        .Property(REFLECT_FIELD(FirstTriggeringActor), CPF_None)
        .Property(REFLECT_FIELD(DialogOptions), Flags);
}

void ADialogZone::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(Dialog), Flags)
        .Property(REFLECT_MEMBER(WidgetTemplate), Flags)
        .Property(REFLECT_MEMBER(WidgetEndAnimation), Flags)
        .Function(REFLECT_MEMBER(StaticCreateChatBubble),
                  {TEXT("WorldReferenceObject"), TEXT("WidgetTemplateToCreate")});
}

// ---- Choosing

namespace
{
// A line or an option may be taken while it has uses left; 0 uses means no limit.
bool HasUsesLeft(uint8 Repeat, uint8 Used)
{
    // With a Repeat of 2, counts of 0 and 1 pass and 2 fails, so there are two uses.
    return Repeat == 0 || Used < Repeat;
}
} // namespace

FDialogInstanceText* FDialogInstanceData::SelectText(EDialogSelectionMethod Method)
{
    // Tested before the loop, where any method other than random would be handled as in order.
    if (Method != EDialogSelectionMethod::DSM_InOrder && Method != EDialogSelectionMethod::DSM_Random)
        return nullptr;
    // Each pass returns a line or removes one, so the loop ends.
    while (Dialog.Num() > 0)
    {
        int32 Index = 0;
        // With 3 lines and a random value of 20000, 20000 / 32768 * 3 is about 1.83, so index 1 is
        // taken. The clamp keeps the index in range should the random value be 32768 or more.
        if (Method == EDialogSelectionMethod::DSM_Random)
            Index = FMath::Clamp(static_cast<int32>(FMath::Rand() * (1.0 / 32768) * Dialog.Num()), 0, Dialog.Num() - 1);
        FDialogInstanceText& Line = Dialog[Index];
        if (HasUsesLeft(Line.Repeat, Line.TimesShown))
        {
            // For a line without limit the count wraps from 255 to 0, which does no harm because
            // HasUsesLeft ignores it when Repeat is 0.
            ++Line.TimesShown;
            // Points into the Dialog array, so it holds only until that array changes.
            return &Line;
        }
        Dialog.RemoveAt(Index);
    }
    return nullptr;
}

FDialogInstanceData* FDialogData::SelectOption(UClass* ActorClass)
{
    for (int32 Index = 0; Index < DialogOptions.Num();)
    {
        FDialogInstanceData& Option = DialogOptions[Index];
        UClass* Wanted = Option.TriggeringActorType.Get();
        // IsChildOf also accepts the class itself. This test comes before the one for uses, so a
        // spent option stays in the list until an actor it matches comes along.
        if (!Wanted || !ActorClass || !ActorClass->IsChildOf(Wanted))
        {
            ++Index;
            continue;
        }
        if (!HasUsesLeft(Option.Repeat, Option.TimesUsed))
        {
            // The next option moves into this index, so Index must not advance or that option
            // would be passed over.
            DialogOptions.RemoveAt(Index);
            continue;
        }
        ++Option.TimesUsed;
        return &Option;
    }
    return nullptr;
}

// ---- The zone

ADialogZone::ADialogZone()
{
    // The tick is what notices that a bubble's time is up.
    PrimaryActorTick.bCanEverTick = true;
}

UChatBubble* ADialogZone::StaticCreateChatBubble(UObject* WorldReferenceObject,
                                                 TSubclassOf<UChatBubble> WidgetTemplateToCreate)
{
    UClass* Class = WidgetTemplateToCreate.Get();
    UWorld* World = WorldReferenceObject ? WorldReferenceObject->GetWorld() : nullptr;
    if (!Class || !World)
        return nullptr;
    UUserWidget* Widget = CreateWidget<UUserWidget>(World->GetFirstPlayerController(), Class);
    if (!Widget)
        return nullptr;
    Widget->AddToViewport(0);
    return Cast<UChatBubble>(Widget);
}

UChatBubble* ADialogZone::CreateChatBubble()
{
    return StaticCreateChatBubble(this, WidgetTemplate);
}

void ADialogZone::NotifyActorBeginOverlap(AActor* OtherActor)
{
    StartDialog(OtherActor);
}

void ADialogZone::StartDialog(AActor* OtherActor)
{
    // Both tests come before SelectOption, which already counts a use.
    if (GetCurrentChatBubble() || !IsValid(OtherActor))
        return;
    FDialogInstanceData* Option = Dialog.SelectOption(OtherActor->GetClass());
    if (!Option)
        return;
    const FDialogInstanceText* Line = Option->SelectText(Dialog.DialogSelectionMethod);
    if (!Line)
        return;
    // Making the bubble runs the content's code; the line is read before it.
    const FText Message = Line->Message;
    const float Time = Line->Time;
    CurrentChatBubble = CreateChatBubble();
    if (!CurrentChatBubble)
        return;
    // Without this component the bubble keeps the portrait and name it was made with.
    if (const UCinematicInfo* Info = OtherActor->FindComponentByClass<UCinematicInfo>())
    {
        CurrentChatBubble->CharacterPortrait = Info->Portrait;
        CurrentChatBubble->NameOfCharacter = Info->Name;
    }
    CurrentChatBubble->ActorToFollow = OtherActor;
    CurrentChatBubble->BubbleText = Message;
    // A Time of 0 still shows the bubble: its age must first rise above 0, which takes one step of
    // its timer.
    CurrentChatBubble->LifetimeMax = Time;
    OnChatBubbleShown.Broadcast(this, CurrentChatBubble);
}

void ADialogZone::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
    Super::TickActor(DeltaTime, TickType, ThisTickFunction);
    if (TickType != LEVELTICK_All)
        return;
    // A bubble that has gone counts as none, and frees the zone.
    const UChatBubble* Bubble = GetCurrentChatBubble();
    // An idle zone also comes through here on each full tick; EndChatBubble then returns at once.
    if (!Bubble || Bubble->LifetimeMax < Bubble->LifetimeCurrent)
        EndChatBubble();
}

void ADialogZone::EndPlay(EEndPlayReason EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    EndChatBubble();
}

void ADialogZone::EndChatBubble()
{
    // Tests the raw pointer, not GetCurrentChatBubble, so that a bubble already marked for
    // destruction is still cleared and announced, with a null bubble.
    if (!CurrentChatBubble)
        return;
    UChatBubble* Bubble = GetCurrentChatBubble();
    if (Bubble)
    {
        Bubble->RemoveFromViewport();
        Bubble->RemoveFromRoot();
    }
    // Cleared before the broadcast, so a listener that asks the zone for its bubble finds none.
    CurrentChatBubble = nullptr;
    OnChatBubbleGone.Broadcast(this, Bubble);
}

void ADialogZone::AddReferencedObjects(FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(Collector);
    // Reflect does not register CurrentChatBubble, so it is reported here by hand.
    Collector.AddReferencedObject(CurrentChatBubble, this);
}
