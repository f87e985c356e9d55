#pragma once
// Helpers for the combat tests: an actor that owns an effect queue, response classes that record what they are told,
// and small builders for effects.
#include "Combat/CombatEffectResponseFunctor.h"
#include "Combat/CombatEvents.h"
#include "Combat/EffectQueue.h"
#include "GameFramework/Actor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Stands in for a hurt box: owns a queue through a reflected property, as the hurt box does.
class ATestCombatant : public AActor
{
    REFLECTED_CLASS(ATestCombatant, AActor)
public:
    FEffectQueue EffectQueue;
};

// What a response was told, with the event's dispatch pointers as they were during the call.
struct FRespondCall
{
    UCombatEffectResponseFunctor* Response = nullptr;
    FName ResponseClass;
    ECombatEventType Type = ECombatEventType::ECombatEventType_MAX;
    UCombatEvent* Event = nullptr;
    AActor* Owner = nullptr;
    FEffectQueue* Queue = nullptr;
    FEffect* Effect = nullptr;
    FEffectResponse* Entry = nullptr;
    // Copies taken at the time of the call (the effect may be gone later).
    bool bEffectStarted = false;
    bool bEffectEnded = false;
    std::string EffectTag;
    std::string EntryTag;
};

// Every response made by the helpers below appends here.
std::vector<FRespondCall>& RespondLog();
void RecordRespond(UCombatEffectResponseFunctor* Self, UCombatEvent* Event, AActor* Owner);

// A native response class (not abstract, for tests only): its body records the call.
class UTestNativeResponse : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UTestNativeResponse, UCombatEffectResponseFunctor)
public:
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

using FRespondFn = std::function<void(UCombatEffectResponseFunctor* Self, UCombatEvent* Event, AActor* Owner)>;

// A script class derived from the response base whose Respond override records the call, then runs Then.
UClass* MakeRecordingResponseClass(const FString& Name, FRespondFn Then = {});

// The game's response maker, tagged so the log tells entries apart; effects come from the game's makers
// (MakeTimedEffect, MakePermanentEffect).
FEffectResponse MakeResponse(ECombatEventType Filter, UClass* Class, const FString& Tag = FString());

// The tag of an effect: the _Attention_ text of its first response, or empty.
std::string TagOf(const FEffect& Effect);
// The tags of a queue's effects, front to back.
std::vector<std::string> TagsOf(const FEffectQueue& Queue);
// The entry tags of the calls that Event caused, in order.
std::vector<std::string> EntriesReached(const UCombatEvent* Event);
// Every call in the log as "tag:type", in order.
std::vector<std::string> CallsAsText();

// A rooted test combatant with a queue, a recording response class and an empty log.
class EffectQueueFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        RespondLog().clear();
        Owner = NewObject<ATestCombatant>();
        Owner->AddToRoot();
        Recorder = MakeRecordingResponseClass(TEXT("BP_Recorder"));
    }
    FEffectQueue& Queue() { return Owner->EffectQueue; }
    // Hands a new event of class T to the owner's queue and returns it.
    template <typename T> T* Raise()
    {
        T* Event = NewObject<T>();
        Queue().RedirectEvent(Event, Owner);
        return Event;
    }
    // A recording response for Filter, tagged so the log tells entries apart.
    FEffectResponse Listen(ECombatEventType Filter, const FString& Tag, UClass* Class = nullptr) const
    {
        return MakeResponse(Filter, Class ? Class : Recorder, Tag);
    }

    ATestCombatant* Owner = nullptr;
    UClass* Recorder = nullptr;
};
