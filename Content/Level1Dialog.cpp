// Level1's dialog. The gate greets whoever comes first, its opening line twice before the rest in order; the yard's
// zone hears the Porcs' war cries as well as the heroes; on the bridge each hero says a line of its own, drawn at
// random (the base class's lines are for any hero the list does not name); the keep door speaks once. A bubble shows
// the speaker's portrait and name with its line, above the speaker's head, for the line's time.
#include "Level1Dialog.h"

#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Components/BoxComponent.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "Flow/DialogZone.h"
#include "Heroes.h"
#include "Shapes.h"
#include "SkarnholdContent.h"

using namespace SkarnholdContent;

namespace
{
// Serves both the bubble's size and its offset, so the two stay in step: 260 by 90 gives an offset
// of (-130, -90).
const FVector2D BubbleSize(260.f, 90.f);
// These three names tie the construction step to Tick: a widget is made under a name and found
// again by it. If the two differed, the lookup would give null and that field would stay blank
// without an error.
const FName PortraitName(TEXT("Portrait"));
const FName SpeakerName(TEXT("Name"));
const FName LineName(TEXT("Line"));

// One class serves all the zones. Its box of 100 is only a starting size, which PlaceZone replaces
// on each spawned zone.
UClass* ZoneClass()
{
    static UClass* const Class =
        FScriptClassBuilder(TEXT("BP_Level1DialogZone"), ADialogZone::StaticClass())
            .Construction([](ADialogZone* Self)
                          { AddBox(Self, TEXT("Zone"), FVector(100.f), FName(TEXT("OverlapOnlyPawn"))); })
            .Build();
    return Class;
}

// Where is the zone's centre and Extent its half size, so an Extent of (100, 700, 200) covers 200
// by 1400 by 400 units. Name becomes the actor's name and has to be unique in the level.
void PlaceZone(UWorld* World, const TCHAR* Name, FVector Where, FVector Extent, EDialogSelectionMethod Method,
               TArray<FDialogInstanceData> Options)
{
    FActorSpawnParameters Params;
    Params.Name = FName(Name);
    ADialogZone* Zone = World->SpawnActor<ADialogZone>(ZoneClass(), Where, FRotator::ZeroRotator, Params);
    // A zone that fails to spawn is left out, and the caller goes on with the next.
    if (!Zone)
        return;
    if (UBoxComponent* Box = Zone->FindComponentByClass<UBoxComponent>())
        Box->SetBoxExtent(Extent);
    // These fields are filled once SpawnActor has returned, so code that runs during the spawn
    // can't count on them.
    Zone->WidgetTemplate = ChatBubbleClass();
    Zone->Dialog.DialogSelectionMethod = Method;
    Zone->Dialog.DialogOptions = std::move(Options);
}
} // namespace

// The message becomes text as typed, with no localisation key. Repeat is a uint8, so 255 is the
// highest count it can hold.
FDialogInstanceText SkarnholdContent::Say(const TCHAR* Message, float Time, uint8 Repeat)
{
    FDialogInstanceText Out;
    Out.Message = FText::FromString(Message);
    Out.Time = Time;
    Out.Repeat = Repeat;
    return Out;
}

// The option's Repeat is separate from the Repeat of each line in it. Lines keep the order they
// are given in, which matters for zones that choose in order.
FDialogInstanceData SkarnholdContent::Option(UClass* Speaker, TArray<FDialogInstanceText> Lines, uint8 Repeat)
{
    FDialogInstanceData Out;
    Out.TriggeringActorType = Speaker;
    Out.Dialog = std::move(Lines);
    Out.Repeat = Repeat;
    return Out;
}

UClass* SkarnholdContent::ChatBubbleClass()
{
    static UClass* const Class =
        FScriptClassBuilder(TEXT("WBP_ChatBubble"), UChatBubble::StaticClass())
            .Construction(
                [](UChatBubble* Self)
                {
                    // The widgets are made through the bubble's own tree, which is where
                    // GetWidgetFromName looks for them. The frame must become RootWidget, or the
                    // tree would have nothing to show.
                    UWidgetTree* Tree = Self->WidgetTree;
                    auto* Frame = Tree->ConstructWidget<UPanelWidget>(UPanelWidget::StaticClass(), TEXT("Frame"));
                    Frame->AddChild(Tree->ConstructWidget<UImage>(UImage::StaticClass(), PortraitName));
                    Frame->AddChild(Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), SpeakerName));
                    Frame->AddChild(Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), LineName));
                    Tree->RootWidget = Frame;
                    Self->SetDesiredSizeInViewport(BubbleSize);
                    // Centred over the speaker's head, its foot on the head.
                    Self->ScreenOffset = FVector2D(-BubbleSize.X / 2.f, -BubbleSize.Y);
                })
            // The zone fills the fields after the bubble is made; the tree shows them from the next tick on.
            .Override(TEXT("Tick"),
                      [](UChatBubble* Self, FGeometry, float)
                      {
                          // The fields are copied on every tick, so a later change to them shows
                          // as well. Each widget is checked by itself: a missing one skips its own
                          // field and leaves the others working.
                          if (UImage* Portrait = Cast<UImage>(Self->GetWidgetFromName(PortraitName)))
                              Portrait->SetBrushFromTexture(Self->CharacterPortrait);
                          if (UTextBlock* Name = Cast<UTextBlock>(Self->GetWidgetFromName(SpeakerName)))
                              Name->SetText(Self->NameOfCharacter);
                          if (UTextBlock* Line = Cast<UTextBlock>(Self->GetWidgetFromName(LineName)))
                              Line->SetText(Self->BubbleText);
                      })
            .Build();
    return Class;
}

void SkarnholdContent::PlaceLevel1Dialog(UWorld* World)
{
    if (!World)
        return;
    // The base class of the heroes, so an option with it fits whichever hero walks in.
    UClass* AnyHero = ABasicPlayer::StaticClass();
    // Covers Y from -700 to 700, the yard's full width, and X from -100 to 100. The heroes start
    // at X -300, so none can go deeper into the yard without crossing it. The last line keeps the
    // default Repeat of 0 and so has no limit once the first two are used up.
    PlaceZone(World, TEXT("GateDialog"), FVector(0.f, 0.f, 100.f), FVector(100.f, 700.f, 200.f),
              EDialogSelectionMethod::DSM_InOrder,
              {Option(AnyHero, {Say(TEXT("The gate is open. Stay together!"), 3.f, 2),
                                Say(TEXT("Porcs in the yard. Mind the seeds."), 3.f, 1),
                                Say(TEXT("On to the bridge."), 2.5f)})});
    // Centred on the yard's wave generator at X 1500, which is why enemies get lines here too.
    PlaceZone(World, TEXT("YardDialog"), FVector(1500.f, 0.f, 100.f), FVector(300.f, 700.f, 200.f),
              EDialogSelectionMethod::DSM_Random,
              {Option(ABasicEnemy::StaticClass(),
                      {Say(TEXT("Grunt! Heroes in the yard!"), 2.f), Say(TEXT("Squeal! Get them!"), 2.f)}),
               Option(AnyHero, {Say(TEXT("Here they come!"), 2.f)})});
    // Spans the bridge's whole width, Y -160 to 160, and X 2500 to 2800 of its 2400 to 2900. The
    // level's heroes are of classes built on top of these HeroClass results, so an option names a
    // parent of its speaker, not the speaker's exact class.
    PlaceZone(World, TEXT("BridgeDialog"), FVector(2650.f, 0.f, 100.f), FVector(150.f, 160.f, 200.f),
              EDialogSelectionMethod::DSM_Random,
              {Option(HeroClass(ECharacterType::Princess),
                      {Say(TEXT("Don't look down. Don't look down."), 3.f), Say(TEXT("Keep the lantern lit!"), 3.f)}),
               Option(HeroClass(ECharacterType::Knight),
                      {Say(TEXT("Single file, and shields up."), 3.f), Say(TEXT("I have crossed worse."), 3.f)}),
               Option(HeroClass(ECharacterType::Assassin),
                      {Say(TEXT("A fine place for an ambush."), 3.f), Say(TEXT("Quietly now."), 3.f)}),
               Option(HeroClass(ECharacterType::Golem),
                      {Say(TEXT("Bridge... hold... Golem."), 3.f), Say(TEXT("Golem walks softly."), 3.f)}),
               Option(AnyHero, {Say(TEXT("Steady over the chasm."), 3.f)})});
    // Shares its centre with the KeepDoor checkpoint. The limit of one sits on the option, since
    // the line itself has none.
    PlaceZone(World, TEXT("KeepDoorDialog"), FVector(3150.f, 0.f, 100.f), FVector(100.f, 600.f, 200.f),
              EDialogSelectionMethod::DSM_InOrder,
              {Option(AnyHero, {Say(TEXT("The keep! Whatever waits inside, we face it together."), 4.f)}, 1)});
}
