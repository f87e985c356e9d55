/*
 * Checks the event and response classes on their own, with no world or fixture. Events are created
 * from each class and their starting values compared, then responses are called through Respond to
 * see which body runs: a script override, a native body or the reporting base. The outcome is read
 * from two places outside the tests, the global engine's message log and RespondLog, so a test
 * that depends on either one sets it up first.
 */
#include "CombatTestTypes.h"
#include "Engine/Engine.h"

#include <gtest/gtest.h>

namespace
{
// The comparison below is case-sensitive and covers the whole text, so any rewording of the
// message must be repeated here.
const FString InvalidResponseMessage =
    TEXT("Error: Invalid response selected (see UCombatEffectResponseFunctor::Respond(UCombatEvent & Event, AActor * "
         "Owner) in CombatEffectResponseFunctor)");

// Each call installs a new engine with an empty log, so messages from earlier tests are not
// counted. AddToRoot keeps it from being garbage collected, and GEngine still points to it after
// the test.
UEngine* StartEngine()
{
    GEngine = NewObject<UEngine>();
    GEngine->AddToRoot();
    return GEngine;
}
} // namespace

TEST(CombatEventsTest, EachEventClassSetsItsType)
{
    struct FCase
    {
        UClass* Class;
        ECombatEventType Type;
    };
    // The plain base event is listed as well: it already has the type EffectStarted, so that value
    // alone does not prove that a derived class set it.
    const FCase Cases[] = {
        {UCombatEvent::StaticClass(), ECombatEventType::EffectStarted},
        {UCombatEventEffectStarted::StaticClass(), ECombatEventType::EffectStarted},
        {UCombatEventEffectEnded::StaticClass(), ECombatEventType::EffectEnded},
        {UCombatEventAttackStarted::StaticClass(), ECombatEventType::AttackStarted},
        {UCombatEventAttackEnded::StaticClass(), ECombatEventType::AttackEnded},
        {UCombatEventAttackBlocked::StaticClass(), ECombatEventType::AttackBlocked},
        {UCombatEventAttackTaken::StaticClass(), ECombatEventType::AttackTaken},
        {UAttemptToMoveEvent::StaticClass(), ECombatEventType::MoveAttempted},
    };
    for (const FCase& C : Cases)
    {
        // Adds the class name to any failure in this pass, as the loop would otherwise not show
        // which row failed.
        SCOPED_TRACE(C.Class->GetName().ToUtf8());
        UCombatEvent* Event = NewObject<UCombatEvent>(nullptr, C.Class);
        ASSERT_NE(Event, nullptr);
        EXPECT_EQ(Event->Type, C.Type);
        EXPECT_EQ(Event->AttackBox, nullptr);
        EXPECT_EQ(Event->HurtBox, nullptr);
        EXPECT_EQ(Event->CurrentQueue, nullptr);
        EXPECT_EQ(Event->CurrentEffect, nullptr);
        EXPECT_EQ(Event->CurrentResponse, nullptr);
        EXPECT_EQ(Event->GetFlags(), RF_NoFlags);
    }
}

TEST(CombatEventsTest, MoveAttemptStartsWithNeutralMultipliers)
{
    UAttemptToMoveEvent* Event = NewObject<UAttemptToMoveEvent>();
    EXPECT_FLOAT_EQ(Event->OriginalSpeed, 0.0f);
    EXPECT_FLOAT_EQ(Event->CurrentSpeed, 0.0f);
    EXPECT_FLOAT_EQ(Event->DeltaTime, 0.0f);
    // Factors start at 1 so that multiplying by an untouched one changes nothing; starting at 0
    // like the speeds would cancel any movement.
    EXPECT_FLOAT_EQ(Event->SlowMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(Event->SpeedUpMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(Event->CollectSlowMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(Event->CollectSpeedMultiplier, 1.0f);
}

TEST(CombatEventsTest, ContactEventIsOnlyMadeThroughADerivedClass)
{
    // An abstract class yields null from NewObject, while the script class built on it below can
    // be created.
    EXPECT_EQ(NewObject<UCombatEventContact>(), nullptr);
    UClass* Script = FScriptClassBuilder(TEXT("BP_Contact"), UCombatEventContact::StaticClass()).Build();
    UCombatEvent* Event = NewObject<UCombatEvent>(nullptr, Script);
    ASSERT_NE(Event, nullptr);
    EXPECT_TRUE(Event->IsA<UCombatEventContact>());
    // The contact class sets no type of its own, so the base event's value shows through.
    EXPECT_EQ(Event->Type, ECombatEventType::EffectStarted);
}

TEST(CombatEventsTest, ResponseBaseIsAbstract)
{
    EXPECT_EQ(NewObject<UCombatEffectResponseFunctor>(), nullptr);
}

TEST(CombatEventsTest, BaseResponseReportsInvalidResponseInRed)
{
    UEngine* Engine = StartEngine();
    // The script class overrides nothing, so Respond falls through to the base body, which the
    // abstract base could not show by itself.
    UClass* Script = FScriptClassBuilder(TEXT("BP_NoOverride"), UCombatEffectResponseFunctor::StaticClass()).Build();
    UCombatEffectResponseFunctor* Response = NewObject<UCombatEffectResponseFunctor>(nullptr, Script);
    ASSERT_NE(Response, nullptr);
    Response->Respond(NewObject<UCombatEventAttackTaken>(), nullptr);
    // The report does not depend on the event: a null one gives the same message, hence two
    // entries below.
    Response->Respond(nullptr, nullptr);

    const TArray<FScreenDebugMessage>& Log = Engine->GetMessageLog();
    ASSERT_EQ(Log.Num(), 2);
    for (const FScreenDebugMessage& Message : Log)
    {
        EXPECT_EQ(Message.Key, -1);
        EXPECT_FLOAT_EQ(Message.TimeToDisplay, 5.0f);
        EXPECT_EQ(Message.DisplayColor, FColor::Red);
        EXPECT_TRUE(Message.Text.Equals(InvalidResponseMessage, ESearchCase::CaseSensitive)) << Message.Text.ToUtf8();
    }
    // Key -1 adds rather than replaces.
    EXPECT_EQ(Engine->GetShownMessages().Num(), 2);
}

TEST(CombatEventsTest, BaseResponseWithoutEngineDoesNothing)
{
    // Responding must neither crash nor create an engine when there is none to post to. GEngine
    // stays null afterwards, so tests that need it call StartEngine.
    GEngine = nullptr;
    UClass* Script = FScriptClassBuilder(TEXT("BP_NoOverride"), UCombatEffectResponseFunctor::StaticClass()).Build();
    UCombatEffectResponseFunctor* Response = NewObject<UCombatEffectResponseFunctor>(nullptr, Script);
    Response->Respond(NewObject<UCombatEventAttackTaken>(), nullptr);
    EXPECT_EQ(GEngine, nullptr);
}

TEST(CombatEventsTest, RespondReachesScriptOverrideOrMostDerivedNativeBody)
{
    UEngine* Engine = StartEngine();
    // The log outlives a single test, so it is emptied to make the final count of 3 exact.
    RespondLog().clear();
    UClass* Script = MakeRecordingResponseClass(TEXT("BP_Recorder"));
    UClass* ScriptOfNative = FScriptClassBuilder(TEXT("BP_NativeChild"), UTestNativeResponse::StaticClass()).Build();
    ATestCombatant* Owner = NewObject<ATestCombatant>();
    UCombatEvent* Event = NewObject<UCombatEventAttackBlocked>();

    // Three routes are tried: a script override, a native override called directly, and a script
    // child that overrides nothing and so must reach its native parent's body.
    for (UClass* Class : {Script, UTestNativeResponse::StaticClass(), ScriptOfNative})
    {
        UCombatEffectResponseFunctor* Response = NewObject<UCombatEffectResponseFunctor>(nullptr, Class);
        ASSERT_NE(Response, nullptr);
        Response->Respond(Event, Owner);
        // Calling back() on an empty vector is undefined, so this check has to be fatal.
        ASSERT_FALSE(RespondLog().empty());
        EXPECT_EQ(RespondLog().back().Response, Response);
        EXPECT_EQ(RespondLog().back().Event, Event);
        EXPECT_EQ(RespondLog().back().Owner, Owner);
        EXPECT_EQ(RespondLog().back().Type, ECombatEventType::AttackBlocked);
    }
    EXPECT_EQ(RespondLog().size(), 3u);
    // An empty message log shows that none of the three calls also ran the base body.
    EXPECT_EQ(Engine->GetMessageLog().Num(), 0);
}
