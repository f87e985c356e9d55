// Dialog zones: their reflected members; choosing an option (first match in list order, base classes counting,
// used-up options removed when met), choosing a line (in order or at random on the game's draws, used-up lines
// removed), the uses spent also when no bubble can be made, overlaps ignored while a bubble is up; the bubble made
// for the first player controller and filled from the line; its end at the first full level tick past its lifetime;
// the zone holding its bubble for the collector and taking it down when it ends play; lists longer than 255.
#include "Flow/DialogZone.h"
#include "Camera/CameraComponent.h"
#include "Components/BoxComponent.h"
#include "Engine/Texture2D.h"
#include "Flow/CinematicInfo.h"
#include "GameFramework/Character.h"
#include "Level1Dialog.h"
#include "Support/ExpectedProperties.h"
#include "Support/Game/TestGame.h"
#include "Support/LogReaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Walker, Knight and Hero form one chain of classes, so an option for the walker also fits the
// other two. The stranger derives from ACharacter directly and fits none of their options.
class ADialogTestWalker : public ACharacter
{
    REFLECTED_CLASS(ADialogTestWalker, ACharacter)
};
void ADialogTestWalker::Reflect(FClassBuilder&) {}

class ADialogTestKnight : public ADialogTestWalker
{
    REFLECTED_CLASS(ADialogTestKnight, ADialogTestWalker)
};
void ADialogTestKnight::Reflect(FClassBuilder&) {}

// A speaker the cinematics know: a portrait and a name.
class ADialogTestHero : public ADialogTestKnight
{
    REFLECTED_CLASS(ADialogTestHero, ADialogTestKnight)
public:
    ADialogTestHero() { Info = CreateDefaultSubobject<UCinematicInfo>(TEXT("CinematicInfo")); }
    UCinematicInfo* Info = nullptr;
};
void ADialogTestHero::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Info));
}

class ADialogTestStranger : public ACharacter
{
    REFLECTED_CLASS(ADialogTestStranger, ACharacter)
};
void ADialogTestStranger::Reflect(FClassBuilder&) {}

using SkarnholdContent::Option;
using SkarnholdContent::Say;

namespace
{
// The content's zone: a box the pawns overlap, counting the script events the engine's notifications would raise.
UClass* ZoneClass()
{
    // The static builds the class on the first call and hands the same one to later tests, so the
    // name BP_TestDialogZone is used for one class. The counters are variables of each zone, not
    // of the class, and start at 0 with every spawn.
    static UClass* Class =
        FScriptClassBuilder(TEXT("BP_TestDialogZone"), ADialogZone::StaticClass())
            .Variable<int32>(TEXT("ScriptOverlaps"), 0)
            .Variable<int32>(TEXT("ScriptTicks"), 0)
            .Construction(
                [](ADialogZone* Self)
                {
                    UBoxComponent* Box = Self->CreateDefaultSubobject<UBoxComponent>(TEXT("Zone"));
                    Box->SetBoxExtent(FVector(200.f), false);
                    // This profile overlaps pawns and ignores other objects, so a character moved
                    // into the box raises the begin-overlap notification by itself.
                    Box->SetCollisionProfileName(FName(TEXT("OverlapOnlyPawn")));
                    Self->SetRootComponent(Box);
                })
            .Override(TEXT("ReceiveActorBeginOverlap"),
                      [](ADialogZone* Self, AActor*)
                      {
                          // The variable exists only in the script class, so C++ has no member for
                          // it and reaches it by name through its property.
                          FProperty* P = Self->GetClass()->FindPropertyByName(FName(TEXT("ScriptOverlaps")));
                          ++*P->ContainerPtrToValuePtr<int32>(Self);
                      })
            .Override(TEXT("ReceiveTick"),
                      [](ADialogZone* Self, float)
                      {
                          FProperty* P = Self->GetClass()->FindPropertyByName(FName(TEXT("ScriptTicks")));
                          ++*P->ContainerPtrToValuePtr<int32>(Self);
                      })
            .Build();
    return Class;
}

int32 ScriptCount(ADialogZone* Zone, const TCHAR* Name)
{
    // Name must be one of the two variables declared in ZoneClass: the property is used without a
    // null check.
    FProperty* P = Zone->GetClass()->FindPropertyByName(FName(Name));
    return *P->ContainerPtrToValuePtr<int32>(Zone);
}

class DialogZoneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The viewport has to exist before a bubble is made, as bubbles are added to it and
        // ViewportWidgets counts them there.
        UEngine::CreateHeadlessEngine()->CreateGameViewport();
        Game = std::make_unique<FTestGame>(FTestGame::FOptions());
        UWorld* World = Game->Get();
        Game->GetController(0)->SetViewTarget(World->SpawnActor<AActor>());
        Zone = World->SpawnActor<ADialogZone>(ZoneClass(), FVector(0.f, 0.f, 0.f), FRotator::ZeroRotator);
        ASSERT_NE(Zone, nullptr);
        Zone->WidgetTemplate = UChatBubble::StaticClass();
        // The box reaches 200 units from the origin, so the walker at 2000 and the knight at 3000
        // start well outside and no bubble appears before a test asks for one.
        Walker = World->SpawnActor<ADialogTestWalker>(ADialogTestWalker::StaticClass(), FVector(0.f, 2000.f, 100.f),
                                                      FRotator::ZeroRotator);
        Knight = World->SpawnActor<ADialogTestKnight>(ADialogTestKnight::StaticClass(), FVector(0.f, 3000.f, 100.f),
                                                      FRotator::ZeroRotator);
        ASSERT_TRUE(Walker && Knight);
    }
    // What the zone shows when Actor starts to overlap it: the bubble's text, or "" for no bubble.
    std::string Trigger(AActor* Actor)
    {
        // Calls the notification directly, so the actor can stay where it is and may even be null.
        // If a bubble was already up, its text is what comes back; a returned text alone does not
        // prove that a new bubble was made.
        Zone->NotifyActorBeginOverlap(Actor);
        const UChatBubble* Bubble = Zone->GetCurrentChatBubble();
        return Bubble ? Bubble->BubbleText.ToString().ToUtf8() : std::string();
    }
    // Runs the bubble out: past its lifetime, then one full frame.
    void Finish()
    {
        // Ages the bubble by hand so that a single frame ends it, whatever time its line has. With
        // no bubble up the frame still runs and the check still holds, which lets Shown go on
        // after an empty result.
        if (UChatBubble* Bubble = Zone->GetCurrentChatBubble())
            Bubble->LifetimeCurrent = Bubble->LifetimeMax + 1.f;
        Game->Tick();
        EXPECT_EQ(Zone->GetCurrentChatBubble(), nullptr);
    }
    // Trigger then Finish, Times times.
    std::vector<std::string> Shown(AActor* Actor, int32 Times)
    {
        std::vector<std::string> Out;
        for (int32 i = 0; i < Times; ++i)
        {
            Out.push_back(Trigger(Actor));
            Finish();
        }
        return Out;
    }
    // Counts what is on screen apart from the zone's own pointer, so a bubble the zone has let go
    // of but not taken down would still show up here.
    int32 ViewportWidgets() const { return GEngine->GameViewport->GetViewportWidgets().Num(); }

    std::unique_ptr<FTestGame> Game;
    ADialogZone* Zone = nullptr;
    ADialogTestWalker* Walker = nullptr;
    ADialogTestKnight* Knight = nullptr;
};

using FLines = std::vector<std::string>;
} // namespace

TEST(DialogZoneTypesTest, MembersAreTheContentsToBindTo)
{
    // This test does not use the fixture, which would otherwise have set up an engine, so the
    // object system is started here before any class is looked up.
    InitUObject();
    constexpr EPropertyFlags Edit = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    const UEnum* Method = StaticEnum<EDialogSelectionMethod>();
    // The three entries are the two methods, DSM_InOrder and DSM_Random, and DSM_MAX, which a
    // later test uses as a value that selects no line.
    ASSERT_EQ(Method->NumEnums(), 3);
    EXPECT_EQ(Method->GetNameStringByIndex(1), FString(TEXT("DSM_Random")));
    ExpectOwnProperties(FDialogInstanceText::StaticStruct(),
                        {{"Message", "FText", Edit}, {"Time", "float", Edit}, {"Repeat", "uint8", Edit}});
    ExpectOwnProperties(FDialogInstanceData::StaticStruct(), {{"TriggeringActorType", "TSubclassOf<AActor>", Edit},
                                                              {"Dialog", "TArray<FDialogInstanceText>", Edit},
                                                              {"Repeat", "uint8", Edit}});
    // FirstTriggeringActor is expected with no flags, unlike its neighbours: it is reflected but
    // neither editable nor open to scripts.
    ExpectOwnProperties(FDialogData::StaticStruct(), {{"UseOnlyFirstTriggeringActor", "bool", Edit},
                                                      {"DialogSelectionMethod", "EDialogSelectionMethod", Edit},
                                                      {"FirstTriggeringActor", "TSubclassOf<AActor>", CPF_None},
                                                      {"DialogOptions", "TArray<FDialogInstanceData>", Edit}});
    ExpectOwnProperties(ADialogZone::StaticClass(), {{"Dialog", "FDialogData", Edit},
                                                     {"WidgetTemplate", "TSubclassOf<UChatBubble>", Edit},
                                                     {"WidgetEndAnimation", "UWidgetAnimation*", Edit}});
    const UFunction* Create = ADialogZone::StaticClass()->FindFunctionByName(FName(TEXT("StaticCreateChatBubble")));
    ASSERT_NE(Create, nullptr);
    EXPECT_TRUE(Create->HasAnyFunctionFlags(FUNC_Static));
    EXPECT_TRUE(Create->HasAnyFunctionFlags(FUNC_BlueprintCallable));
    // The default object holds what a zone starts with before content sets anything: lines in
    // order, no options and no bubble class.
    const auto* Defaults = static_cast<const ADialogZone*>(ADialogZone::StaticClass()->GetDefaultObject());
    EXPECT_TRUE(Defaults->PrimaryActorTick.bCanEverTick);
    EXPECT_TRUE(Defaults->GetOwnedComponents().IsEmpty()) << "the shape is the content's";
    EXPECT_EQ(Defaults->Dialog.DialogSelectionMethod, EDialogSelectionMethod::DSM_InOrder);
    EXPECT_FALSE(Defaults->Dialog.UseOnlyFirstTriggeringActor);
    EXPECT_TRUE(Defaults->Dialog.DialogOptions.IsEmpty());
    EXPECT_EQ(Defaults->WidgetTemplate.GetRaw(), nullptr);
    EXPECT_EQ(Defaults->WidgetEndAnimation, nullptr);
}

TEST_F(DialogZoneTest, AnActorWalkingInGetsABubbleForTheFirstPlayerFilledFromTheLine)
{
    // Moves the walker instead of calling Trigger, so the whole path is run: the move to 100,
    // inside the box's 200, begins an overlap, the engine notifies the zone and the zone makes the
    // bubble.
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("Halt!"), 2.5f)}));
    Walker->SetActorLocation(FVector(0.f, 100.f, 100.f));
    UChatBubble* Bubble = Zone->GetCurrentChatBubble();
    ASSERT_NE(Bubble, nullptr);
    EXPECT_EQ(Bubble->ActorToFollow, Walker);
    EXPECT_EQ(Bubble->BubbleText.ToString(), FString(TEXT("Halt!")));
    EXPECT_FLOAT_EQ(Bubble->LifetimeMax, 2.5f);
    EXPECT_TRUE(Bubble->NameOfCharacter.IsEmpty()) << "no cinematic info: no name";
    EXPECT_EQ(Bubble->CharacterPortrait, nullptr) << "no cinematic info: no portrait";
    EXPECT_EQ(Bubble->GetOwningPlayer(), Game->Get()->GetFirstPlayerController());
    ASSERT_TRUE(Bubble->IsInViewport());
    EXPECT_EQ(GEngine->GameViewport->GetViewportWidgets()[0].ZOrder, 0);
    EXPECT_EQ(ScriptCount(Zone, TEXT("ScriptOverlaps")), 0) << "the zone's notification takes the engine's place";

    // Walking out and back in while it is up changes nothing.
    Walker->SetActorLocation(FVector(0.f, 2000.f, 100.f));
    // Coming back in begins a second overlap. The same pointer and a count of one widget show that
    // the zone neither replaced the bubble nor added another.
    Walker->SetActorLocation(FVector(0.f, 100.f, 100.f));
    EXPECT_EQ(Zone->GetCurrentChatBubble(), Bubble);
    EXPECT_EQ(ViewportWidgets(), 1);
}

TEST_F(DialogZoneTest, ASpeakersCinematicInfoGivesTheBubbleItsNameAndPortrait)
{
    // The option names the walker class, which the hero reaches through the knight, so the match
    // holds across two levels of inheritance.
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("For the keep!"))}));
    auto* Hero = Game->Get()->SpawnActor<ADialogTestHero>(ADialogTestHero::StaticClass(), FVector(0.f, 4000.f, 100.f),
                                                          FRotator::ZeroRotator);
    ASSERT_NE(Hero, nullptr);
    auto* Face = NewObject<UTexture2D>(nullptr, nullptr, FName(TEXT("T_KnightPortrait")));
    Hero->Info->Portrait = Face;
    Hero->Info->Name = FText::FromString(TEXT("Sir Bramble"));
    ASSERT_EQ(Trigger(Hero), "For the keep!");
    const UChatBubble* Bubble = Zone->GetCurrentChatBubble();
    EXPECT_EQ(Bubble->CharacterPortrait, Face);
    EXPECT_EQ(Bubble->NameOfCharacter.ToString(), FString(TEXT("Sir Bramble")));
    EXPECT_EQ(Bubble->ActorToFollow, Hero);
    // The bubble must be gone before the next Trigger; while it is up the zone ignores overlaps
    // and the old name and portrait would be read again.
    Finish();

    // Info without a portrait gives the name alone; a speaker that lost its info gives neither.
    Hero->Info->Portrait = nullptr;
    ASSERT_EQ(Trigger(Hero), "For the keep!");
    EXPECT_EQ(Zone->GetCurrentChatBubble()->CharacterPortrait, nullptr);
    EXPECT_EQ(Zone->GetCurrentChatBubble()->NameOfCharacter.ToString(), FString(TEXT("Sir Bramble")));
    Finish();
    Hero->Info->DestroyComponent();
    ASSERT_EQ(Trigger(Hero), "For the keep!");
    EXPECT_TRUE(Zone->GetCurrentChatBubble()->NameOfCharacter.IsEmpty());
}

TEST_F(DialogZoneTest, TheFirstMatchingOptionServesUntilItsUsesAreSpentThenTheNext)
{
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("first"))}, 2));
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("second"))}));
    // The first option allows 2 uses and serves two overlaps. The third overlap finds it used up,
    // removes it and goes on to the second option, which has no limit and serves the last two;
    // hence one option left with 2 uses.
    EXPECT_EQ(Shown(Walker, 4), (FLines{"first", "first", "second", "second"}));
    ASSERT_EQ(Zone->Dialog.DialogOptions.Num(), 1) << "the used-up option was removed when met";
    EXPECT_EQ(Zone->Dialog.DialogOptions[0].TimesUsed, 2);
}

TEST_F(DialogZoneTest, AnOptionForTheBaseClassListedFirstServesTheDerivedClass)
{
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("any walker"))}));
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestKnight::StaticClass(), {Say(TEXT("a knight"))}));
    // List order decides, not how closely the class fits: the knight has an option of its own, but
    // the walkers' option comes first and has no limit, so the second is never reached.
    EXPECT_EQ(Shown(Knight, 2), (FLines{"any walker", "any walker"}));
    EXPECT_EQ(Zone->Dialog.DialogOptions[1].TimesUsed, 0);

    // An option without a class never matches; nor does an actor of another kind.
    Zone->Dialog.DialogOptions.Insert(Option(nullptr, {Say(TEXT("nobody"))}), 0);
    AActor* Stranger = Game->Get()->SpawnActor<ADialogTestStranger>();
    EXPECT_EQ(Shown(Stranger, 1), (FLines{""}));
    // The insertion put the option without a class at index 0, so this reads that option's count:
    // passing over an option that does not match spends nothing.
    EXPECT_EQ(Zone->Dialog.DialogOptions[0].TimesUsed, 0);
    EXPECT_EQ(Trigger(nullptr), "");
}

TEST_F(DialogZoneTest, AnOptionOfOneUseShowsItsLineOnceAndIsRemovedAtTheNextOverlap)
{
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("once"))}, 1));
    // The first overlap spends the single use but leaves the option in the list. The second meets
    // it, removes it and finds nothing else; the third starts from an empty list.
    EXPECT_EQ(Shown(Walker, 3), (FLines{"once", "", ""}));
    EXPECT_TRUE(Zone->Dialog.DialogOptions.IsEmpty());
}

TEST_F(DialogZoneTest, LinesInOrderShowTheFirstTwiceThenTheSecondForEver)
{
    Zone->Dialog.DialogOptions.Add(
        Option(ADialogTestWalker::StaticClass(), {Say(TEXT("welcome"), 5.f, 2), Say(TEXT("again?"), 5.f, 0)}));
    // The last argument of Say limits how often a line is shown, and 0 means no limit. After two
    // showings "welcome" is used up; the third choice removes it and takes "again?", which then
    // stays. The option's own count covers all five.
    EXPECT_EQ(Shown(Walker, 5), (FLines{"welcome", "welcome", "again?", "again?", "again?"}));
    ASSERT_EQ(Zone->Dialog.DialogOptions[0].Dialog.Num(), 1);
    EXPECT_EQ(Zone->Dialog.DialogOptions[0].Dialog[0].Message.ToString(), FString(TEXT("again?")));
    EXPECT_EQ(Zone->Dialog.DialogOptions[0].TimesUsed, 5);
}

TEST_F(DialogZoneTest, RandomLinesFollowTheGamesDrawsAndUsedUpLinesAreDrawnAgain)
{
    Zone->Dialog.DialogSelectionMethod = EDialogSelectionMethod::DSM_Random;
    Zone->Dialog.DialogOptions.Add(
        Option(ADialogTestWalker::StaticClass(), {Say(TEXT("0")), Say(TEXT("1")), Say(TEXT("2")), Say(TEXT("3"))}));
    {
        // With four lines the index is int(rand / 32768 x 4): 16384 gives 2, 8192 gives 1, and
        // 24575 and 24576 fall on either side of the step from 2 to 3. The inner block ends this
        // script before the next one begins.
        FScopedRandScript Draws({0, 16384, 32767, 8192, 24575, 24576});
        EXPECT_EQ(Shown(Walker, 6), (FLines{"0", "2", "3", "1", "2", "3"}));
    }

    // Lines of one use: a used-up line met by a draw is removed and another is drawn.
    Zone->Dialog.DialogOptions[0].Dialog = {Say(TEXT("a"), 5.f, 1), Say(TEXT("b"), 5.f, 1)};
    // Each overlap draws until it meets a line with uses left. The first draw gives "a". The
    // second overlap draws "a" again, removes it, and draws "b". The third draws "b", removes it
    // and has no line left. That makes 1 + 2 + 1 draws, the four scripted here.
    FScopedRandScript Draws({0, 0, 0, 0});
    EXPECT_EQ(Shown(Walker, 3), (FLines{"a", "b", ""}));
    EXPECT_TRUE(Zone->Dialog.DialogOptions[0].Dialog.IsEmpty());
}

TEST_F(DialogZoneTest, ALineOfTimeZeroGoesAtTheFirstFullTickAfterItHasAged)
{
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("brief"), 0.f)}));
    ASSERT_EQ(Trigger(Walker), "brief");
    UChatBubble* Bubble = Zone->GetCurrentChatBubble();

    // Time-only and viewport-only ticks leave it; a paused world neither ages it nor ends it.
    GEngine->Tick(FTestWorld::DefaultDelta, LEVELTICK_TimeOnly);
    GEngine->Tick(FTestWorld::DefaultDelta, LEVELTICK_ViewportsOnly);
    // The bubble has aged past its time of 0 and is still up, so age alone does not end it: the
    // zone checks in a full level tick.
    EXPECT_GT(Bubble->LifetimeCurrent, 0.f);
    EXPECT_EQ(Zone->GetCurrentChatBubble(), Bubble);
    Game->Get()->SetPaused(true);
    // Read after pausing, so the three frames below must leave exactly this value. The bubble is
    // already overdue, which means the pause is what keeps it up.
    const float Age = Bubble->LifetimeCurrent;
    Game->Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_EQ(Bubble->LifetimeCurrent, Age);
    EXPECT_EQ(Zone->GetCurrentChatBubble(), Bubble);
    Game->Get()->SetPaused(false);
    Game->Tick();
    EXPECT_EQ(Zone->GetCurrentChatBubble(), nullptr);
    EXPECT_EQ(ViewportWidgets(), 0);
    EXPECT_GT(ScriptCount(Zone, TEXT("ScriptTicks")), 0) << "the engine's actor tick runs first";

    // A fresh bubble of time 0 goes in its first full frame: its timer has called once by then.
    ASSERT_EQ(Trigger(Walker), "brief");
    Game->Tick();
    EXPECT_EQ(Zone->GetCurrentChatBubble(), nullptr);
}

TEST_F(DialogZoneTest, AnOverlapWhileABubbleIsUpTouchesNoCounter)
{
    // Both the option and its line allow 3 uses, so neither limit can be the reason why the counts
    // stay at 1.
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("one"), 5.f, 3)}, 3));
    ASSERT_EQ(Trigger(Walker), "one");
    // Trigger returns the text of the bubble that is already up, so "one" is expected both times;
    // the counters below tell that nothing new was chosen.
    for (AActor* Other : {static_cast<AActor*>(Walker), static_cast<AActor*>(Knight)})
        EXPECT_EQ(Trigger(Other), "one");
    EXPECT_EQ(Zone->Dialog.DialogOptions[0].TimesUsed, 1);
    EXPECT_EQ(Zone->Dialog.DialogOptions[0].Dialog[0].TimesShown, 1);
    EXPECT_EQ(ViewportWidgets(), 1);
}

TEST_F(DialogZoneTest, UsesAreSpentEvenWhenNoBubbleCanBeMade)
{
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("lost"), 5.f, 2)}, 2));
    // LineUses is the line's total after each case, not what the case adds. Without a template the
    // line is chosen and counted before the bubble fails, giving 1. With DSM_MAX no line is
    // chosen, so it remains 1.
    struct FCase
    {
        const char* What;
        UClass* Template;
        EDialogSelectionMethod Method;
        int32 LineUses;
    } Cases[] = {{"no template", nullptr, EDialogSelectionMethod::DSM_InOrder, 1},
                 {"no method", UChatBubble::StaticClass(), EDialogSelectionMethod::DSM_MAX, 1}};
    int32 OptionUses = 0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        Zone->WidgetTemplate = Case.Template;
        Zone->Dialog.DialogSelectionMethod = Case.Method;
        EXPECT_EQ(Trigger(Walker), "");
        // The option is counted in both cases, 1 and then 2, because its use is spent before a
        // line is chosen.
        EXPECT_EQ(Zone->Dialog.DialogOptions[0].TimesUsed, ++OptionUses);
        EXPECT_EQ(Zone->Dialog.DialogOptions[0].Dialog[0].TimesShown, Case.LineUses);
    }
    EXPECT_EQ(ViewportWidgets(), 0);
    Zone->WidgetTemplate = UChatBubble::StaticClass();
    Zone->Dialog.DialogSelectionMethod = EDialogSelectionMethod::DSM_InOrder;
    // Template and method are valid again and the line still has one use left, but the option has
    // reached its limit of 2, so it no longer serves.
    EXPECT_EQ(Trigger(Walker), "") << "both uses of the option went";
}

TEST_F(DialogZoneTest, StaticCreateChatBubbleNeedsAWorldAPlayerControllerAndABubbleClass)
{
    // A proper widget class that does not derive from UChatBubble, to show that being a widget is
    // not enough.
    UClass* NotABubble = FScriptClassBuilder(TEXT("WBP_NotABubble"), UUserWidget::StaticClass()).Build();
    EXPECT_EQ(ADialogZone::StaticCreateChatBubble(nullptr, UChatBubble::StaticClass()), nullptr);
    EXPECT_EQ(ADialogZone::StaticCreateChatBubble(Zone, nullptr), nullptr);
    EXPECT_EQ(ADialogZone::StaticCreateChatBubble(Zone, NotABubble), nullptr);
    EXPECT_EQ(ADialogZone::StaticCreateChatBubble(NewObject<UChatBubble>(), UChatBubble::StaticClass()), nullptr)
        << "no world";
    // None of the refused calls may leave a widget behind in the viewport.
    EXPECT_EQ(ViewportWidgets(), 0);

    UClass* Styled = FScriptClassBuilder(TEXT("WBP_StyledBubble"), UChatBubble::StaticClass()).Build();
    UChatBubble* Bubble = nullptr;
    // Called by name through reflection, as a script would call it, with the walker as the world
    // context: any object that belongs to a world will do, not just a zone.
    ASSERT_TRUE(CallFunctionByNameWithResult(Zone, FName(TEXT("StaticCreateChatBubble")), Bubble,
                                             static_cast<UObject*>(Walker), TSubclassOf<UChatBubble>(Styled)));
    ASSERT_NE(Bubble, nullptr);
    EXPECT_EQ(Bubble->GetClass(), Styled);
    EXPECT_TRUE(Bubble->IsInViewport());
    EXPECT_EQ(Bubble->GetOwningPlayer(), Game->GetController(0));

    // The world and the bubble class remain valid, so the missing player controller is the one
    // reason left for a null result.
    Game->GetController(0)->Destroy();
    EXPECT_EQ(ADialogZone::StaticCreateChatBubble(Zone, UChatBubble::StaticClass()), nullptr) << "no controller";
}

TEST_F(DialogZoneTest, TheZonesBubbleSurvivesACollectionAfterAScriptTookItOutOfTheViewport)
{
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("hold"), 1.f)}));
    ASSERT_EQ(Trigger(Walker), "hold");
    UChatBubble* Bubble = Zone->GetCurrentChatBubble();
    // A weak pointer does not keep the bubble alive, so it can tell whether the collector took it.
    const FWeakObjectPtr Weak(Bubble);
    // Once out of the viewport the bubble is no longer held there, which leaves the zone's own
    // reference to carry it through the collection.
    Bubble->RemoveFromViewport();
    Game->CollectGarbage();
    ASSERT_FALSE(Weak.IsStale()) << "the zone holds its bubble";
    EXPECT_EQ(Zone->GetCurrentChatBubble(), Bubble);
    EXPECT_EQ(Trigger(Knight), "hold") << "still up: nothing new";

    // It ages on its timer and goes at its time; then nothing holds it.
    Game->Tick(FTestWorld::DefaultDelta, 62);
    EXPECT_EQ(Zone->GetCurrentChatBubble(), nullptr);
    // The test asks for no further collection here, so the bubble was collected during the frames
    // just run, after the zone had let go of it.
    EXPECT_TRUE(Weak.IsStale());
}

TEST_F(DialogZoneTest, AZoneThatEndsPlayTakesItsBubbleDown)
{
    // A time of 30 seconds rules out age as the reason for the bubble's end.
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("farewell"), 30.f)}));
    ASSERT_EQ(Trigger(Walker), "farewell");
    const FWeakObjectPtr Weak(Zone->GetCurrentChatBubble());
    Zone->Destroy();
    // Checked before any frame runs: the bubble leaves the viewport during Destroy itself. The
    // frame after it gives the collector its turn.
    EXPECT_EQ(ViewportWidgets(), 0);
    Game->Tick();
    EXPECT_TRUE(Weak.IsStale());
}

TEST_F(DialogZoneTest, ABubbleMarkedForDestructionCountsAsNone)
{
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("a")), Say(TEXT("b"))}));
    ASSERT_EQ(Trigger(Walker), "a");
    // Marks the object without telling the zone, so GetCurrentChatBubble has to check for itself
    // whether its bubble is still valid.
    Zone->GetCurrentChatBubble()->MarkPendingKill();
    EXPECT_EQ(Zone->GetCurrentChatBubble(), nullptr);
    // The line is "a" again and not "b": lines are taken in order, and "a" has no limit that would
    // make it give way.
    EXPECT_EQ(Trigger(Walker), "a") << "the zone is free again";
}

TEST_F(DialogZoneTest, AnOptionPastThe255thIsReached)
{
    // 299 options for strangers, then the walkers' at the end.
    for (int32 i = 0; i < 299; ++i)
        Zone->Dialog.DialogOptions.Add(Option(ADialogTestStranger::StaticClass(), {Say(TEXT("not you"))}));
    // This option has index 299. An index kept in eight bits would wrap to 0 after 255 and never
    // arrive here.
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), {Say(TEXT("the 300th"))}));
    EXPECT_EQ(Shown(Walker, 1), (FLines{"the 300th"}));
}

TEST_F(DialogZoneTest, ARandomLinePastThe256thCanBeDrawn)
{
    TArray<FDialogInstanceText> Lines;
    // Each line's text is its own index, so the text shown tells which index was drawn.
    for (int32 i = 0; i < 300; ++i)
        Lines.Add(Say(*FString::FromInt(i)));
    Zone->Dialog.DialogOptions.Add(Option(ADialogTestWalker::StaticClass(), Lines));
    Zone->Dialog.DialogSelectionMethod = EDialogSelectionMethod::DSM_Random;
    // Two of the results need more than eight bits: cut down to a byte, 299 would turn into 43 and
    // 256 into 0, and the wrong line would show. 150 fits either way.
    FScopedRandScript Draws({32767, 16384, 28000});
    // int(rand / 32768 x 300): 299, 150, 256.
    EXPECT_EQ(Shown(Walker, 3), (FLines{"299", "150", "256"}));
}
