/*
 * Builds two actor classes, a speaker that posts the music event at begin play and a box zone with
 * a sound trigger, then places one speaker and three zones. Each zone gets its own work after it
 * is placed: an event posted once, a switch set on the speaker, or a state. The speaker comes
 * first because the bridge's switch has to point at it. A zone that could not be placed is skipped
 * and the others are still set up.
 */
#include "Level1Sound.h"

#include "AkGameplayStatics.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Engine/World.h"
#include "Flow/AkEventTrigger.h"
#include "Placing.h"
#include "Shapes.h"
#include "SoundEvents.h"

using namespace SkarnholdContent;
using namespace SkarnholdContent::Level1Sound;

namespace
{
struct FSoundClasses
{
    UClass* Music = nullptr;
    UClass* Trigger = nullptr;
};

// The classes are built on the first call and kept in a static, so the three triggers share one
// class and no name is registered twice.
const FSoundClasses& Classes()
{
    static const FSoundClasses C = []
    {
        FSoundClasses Out;
        // Where the music plays from: it starts with the level.
        Out.Music = FScriptClassBuilder(TEXT("BP_Level1Music"), AActor::StaticClass())
                        .Construction(
                            [](AActor* Self)
                            { Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Speaker"))); })
                        .Override(TEXT("ReceiveBeginPlay"),
                                  [](AActor* Self) { UAkGameplayStatics::PostEvent(SoundEvent(MusicEvent), Self); })
                        .Build();
        // A zone across the way that the heroes set off as they walk into it.
        Out.Trigger = FScriptClassBuilder(TEXT("BP_SoundTrigger"), AActor::StaticClass())
                          .Construction(
                              [](AActor* Self)
                              {
                                  // This size is only a start: PlaceTrigger sets the extent of
                                  // each placed zone.
                                  AddBox(Self, TEXT("Zone"), FVector(50.f), FName(TEXT("OverlapOnlyPawn")));
                                  Self->CreateDefaultSubobject<UAkEventTrigger>(TEXT("SoundTrigger"))
                                      ->ValidTriggerActors.Add(ABasicPlayer::StaticClass());
                              })
                          .Build();
        return Out;
    }();
    return C;
}

// A trigger across the way at X, as wide as the floor there.
UAkEventTrigger* PlaceTrigger(UWorld* World, const TCHAR* Name, float X, float HalfWidth)
{
    AActor* Zone = PlaceNamed(World, Classes().Trigger, Name, FVector(X, 0.f, 100.f));
    if (!Zone)
        return nullptr;
    // Extents are half sizes: a HalfWidth of 700 spans Y from -700 to 700, and the centre at
    // height 100 makes the zone reach from -100 to 300.
    if (UBoxComponent* Box = Zone->FindComponentByClass<UBoxComponent>())
        Box->SetBoxExtent(FVector(50.f, HalfWidth, 200.f));
    return Zone->FindComponentByClass<UAkEventTrigger>();
}
} // namespace

void SkarnholdContent::PlaceLevel1Sound(UWorld* World)
{
    if (!World)
        return;
    AActor* Music = PlaceNamed(World, Classes().Music, TEXT("Music"), FVector(2300.f, 0.f, 600.f));
    if (UAkEventTrigger* Gate = PlaceTrigger(World, TEXT("GateHorn"), 150.f, 700.f))
    {
        FEventTriggerData Horn;
        Horn.SoundEvent = SoundEvent(GateHornEvent);
        Horn.Actor = Gate->GetOwner();
        Horn.OnlyOnce = true;
        Gate->PostEvents.Add(Horn);
    }
    if (UAkEventTrigger* Bridge = PlaceTrigger(World, TEXT("BridgeMusic"), 2480.f, 160.f))
    {
        FSwitchParameter Switch;
        Switch.SwitchGroup = FName(MusicSwitchGroup);
        Switch.SwitchState = FName(BridgeMusic);
        // Wwise keeps switches per game object, so this must be the actor the music was posted on.
        // A state is global, which is why the keep's below names no actor.
        Switch.Actor = Music;
        Bridge->SwitchParameters.Add(Switch);
    }
    if (UAkEventTrigger* Door = PlaceTrigger(World, TEXT("KeepDoorSound"), 3150.f, 800.f))
    {
        FStateParameter Keep;
        Keep.StateGroup = FName(AreaStateGroup);
        Keep.State = FName(KeepArea);
        Door->StateParameters.Add(Keep);
    }
}
