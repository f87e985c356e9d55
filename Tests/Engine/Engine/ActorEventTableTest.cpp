/*
 * Builds two script classes at run time whose overrides write to one shared list, then raises
 * events by direct calls on an actor, a plain actor and a component. The final comparison checks
 * which overrides ran, with which arguments and in what order. Events without an override must
 * leave no entry.
 */
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"

#include <gtest/gtest.h>

// The engine's events are registered inside the engine's library; raised from here, another module, they must
// read the same slots and reach the same script overrides.
TEST(ActorEventTableTest, EngineEventsRaisedFromAnotherModuleReachScriptOverrides)
{
    TArray<FString> Heard;
    UClass* ActorScript =
        FScriptClassBuilder(TEXT("BP_TickHeard"), AActor::StaticClass())
            .Override(TEXT("ReceiveTick"),
                      [&Heard](AActor*, float Delta) { Heard.Add(FString::Printf(TEXT("actor tick %.1f"), Delta)); })
            .Override(TEXT("ReceiveActorEndOverlap"), [&Heard](AActor*, AActor* Other)
                      { Heard.Add(TEXT("end overlap ") + (Other ? Other->GetName() : FString(TEXT("none")))); })
            .Build();
    UClass* ComponentScript = FScriptClassBuilder(TEXT("BP_ComponentHeard"), UActorComponent::StaticClass())
                                  .Override(TEXT("ReceiveEndPlay"), [&Heard](UActorComponent*, EEndPlayReason)
                                            { Heard.Add(TEXT("component end play")); })
                                  .Build();
    // None of the three objects is spawned into a world, so the calls below are the one source of
    // events.
    AActor* Scripted = NewObject<AActor>(nullptr, ActorScript, FName(TEXT("Scripted")));
    AActor* Plain = NewObject<AActor>(nullptr, nullptr, FName(TEXT("Plain")));
    UActorComponent* Component = NewObject<UActorComponent>(nullptr, ComponentScript);

    Scripted->ReceiveTick(0.5f);
    Scripted->ReceiveActorEndOverlap(Plain);
    Scripted->ReceiveBeginPlay(); // not overridden: the engine's empty body
    Plain->ReceiveTick(0.5f);
    Component->ReceiveEndPlay(EEndPlayReason::Destroyed);
    Component->ReceiveTick(1.f);
    // Six events are raised and three are heard: the begin play, the plain actor's tick and the
    // component's tick have no override.
    EXPECT_EQ(Heard, (TArray<FString>{TEXT("actor tick 0.5"), TEXT("end overlap Plain"), TEXT("component end play")}));
}
