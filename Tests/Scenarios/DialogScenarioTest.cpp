// Dialog in the frame loop, with garbage collected after every frame: a character walks into a dialog zone, a chat
// bubble comes up over it for the first player, follows it across the screen, and goes once its line's time is up;
// a bubble that is up when the level travels, and one whose zone is destroyed, go with them and nothing is left.
#include "Camera/CameraComponent.h"
#include "Components/BoxComponent.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "Engine/Texture2D.h"
#include "Flow/CinematicInfo.h"
#include "Flow/DialogZone.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "SkarnholdContent.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

// Walks along its heading on its own, as a player holding the stick would.
class ADialogScenarioWalker : public ACharacter
{
    REFLECTED_CLASS(ADialogScenarioWalker, ACharacter)
public:
    ADialogScenarioWalker()
    {
        PrimaryActorTick.bCanEverTick = true;
        Info = CreateDefaultSubobject<UCinematicInfo>(TEXT("CinematicInfo"));
    }
    void Tick(float DeltaSeconds) override
    {
        Super::Tick(DeltaSeconds);
        // Movement input is used up by each frame's movement, so it has to be added again on every
        // tick. The last argument forces it through even when move input is being ignored.
        AddMovementInput(Heading, 1.f, true);
    }
    FVector Heading = FVector(0.f, 1.f, 0.f);
    UCinematicInfo* Info = nullptr;
};
void ADialogScenarioWalker::Reflect(FClassBuilder& Class)
{
    // Reflected so that the collection at the end of each frame can follow the walker's reference
    // to its info.
    Class.Property(REFLECT_MEMBER(Info));
}

class ADialogScenarioLens : public AActor
{
    REFLECTED_CLASS(ADialogScenarioLens, AActor)
public:
    // The camera is the root, so the actor's own transform is the point of view once a player
    // controller takes it as view target.
    ADialogScenarioLens() { SetRootComponent(CreateDefaultSubobject<UCameraComponent>(TEXT("Lens"))); }
};
void ADialogScenarioLens::Reflect(FClassBuilder&) {}

namespace
{
constexpr float Step = 1.f / 60.f;
const FVector2D BubbleSize(240.f, 80.f);

// A content bubble: its tree holds the portrait, the name and the line, which it fills from its fields as it ticks; it
// sits above its speaker by its own height.
UClass* BubbleClass()
{
    // Built on first use and kept in a static, so later tests in the same process share one class
    // instead of registering the name again.
    static UClass* Class =
        FScriptClassBuilder(TEXT("WBP_ScenarioBubble"), UChatBubble::StaticClass())
            .Construction(
                [](UChatBubble* Self)
                {
                    UWidgetTree* Tree = Self->WidgetTree;
                    auto* Root = Tree->ConstructWidget<UPanelWidget>(UPanelWidget::StaticClass(), TEXT("Frame"));
                    // The names given to these three widgets are what the Tick override and the
                    // tests look them up by. They have to change together, as Tick uses the result
                    // of its casts unchecked.
                    Root->AddChild(Tree->ConstructWidget<UImage>(UImage::StaticClass(), TEXT("Portrait")));
                    Root->AddChild(Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Name")));
                    Root->AddChild(Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Line")));
                    Tree->RootWidget = Root;
                    Self->SetDesiredSizeInViewport(BubbleSize);
                    // Shifts the bubble left by half its width and up by its full height, here
                    // (-120, -80). A speaker projected to (640, 360) gets its bubble at (520,
                    // 280), centred and with its lower edge on the speaker.
                    Self->ScreenOffset = FVector2D(-BubbleSize.X / 2.f, -BubbleSize.Y);
                })
            .Override(
                TEXT("Tick"),
                [](UChatBubble* Self, FGeometry, float)
                {
                    Cast<UTextBlock>(Self->GetWidgetFromName(FName(TEXT("Line"))))->SetText(Self->BubbleText);
                    Cast<UTextBlock>(Self->GetWidgetFromName(FName(TEXT("Name"))))->SetText(Self->NameOfCharacter);
                    Cast<UImage>(Self->GetWidgetFromName(FName(TEXT("Portrait"))))
                        ->SetBrushFromTexture(Self->CharacterPortrait);
                })
            .Build();
    return Class;
}

UClass* ZoneClass()
{
    static UClass* Class = FScriptClassBuilder(TEXT("BP_ScenarioDialogZone"), ADialogZone::StaticClass())
                               .Construction(
                                   [](ADialogZone* Self)
                                   {
                                       auto* Box = Self->CreateDefaultSubobject<UBoxComponent>(TEXT("Zone"));
                                       // These are half sizes, so the zone reaches from -150 to
                                       // 150 in X and Y around its actor.
                                       Box->SetBoxExtent(FVector(150.f, 150.f, 200.f), false);
                                       // This profile overlaps pawns and nothing else, so of the
                                       // yard's actors just the walker can set the zone off.
                                       Box->SetCollisionProfileName(FName(TEXT("OverlapOnlyPawn")));
                                       Self->SetRootComponent(Box);
                                   })
                               .Build();
    return Class;
}

FDialogInstanceText Line(const TCHAR* Message, float Time)
{
    FDialogInstanceText Out;
    Out.Message = FText::FromString(Message);
    Out.Time = Time;
    return Out;
}

// The yard: a ground plane, the lens 1500 behind the path looking along +X, a zone at the origin, and a walker
// coming along +Y towards it.
void BuildYard(UWorld* World)
{
    World->GetWorldSettings()->bHasGroundPlane = true;
    // With no rotation the lens looks along +X and has +Y to its right, which is why the walker
    // crosses the screen from left to right.
    World->SpawnActor<ADialogScenarioLens>(FVector(-1500.f, 0.f, 300.f), FRotator::ZeroRotator);
    auto* Zone = World->SpawnActor<ADialogZone>(ZoneClass(), FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
    Zone->WidgetTemplate = BubbleClass();
    FDialogInstanceData Option;
    // Ties the line to the walker's class, so it is the walker's arrival that brings this dialog
    // up.
    Option.TriggeringActorType = ADialogScenarioWalker::StaticClass();
    Option.Dialog = {Line(TEXT("Who goes there?"), 1.f)};
    Zone->Dialog.DialogOptions.Add(Option);
    // Starts 550 short of the zone's edge at Y = -150, so there is a stretch of walking with no
    // bubble before the first one.
    auto* Walker = World->SpawnActor<ADialogScenarioWalker>(ADialogScenarioWalker::StaticClass(),
                                                            FVector(0.f, -700.f, 100.f), FRotator::ZeroRotator);
    Walker->Info->Name = FText::FromString(TEXT("Rook"));
    // The world is the texture's outer, so the portrait counts as part of the yard and has to go
    // with it when the level travels.
    Walker->Info->Portrait = NewObject<UTexture2D>(World, nullptr, FName(TEXT("T_RookPortrait")));
}

// Gives the first live actor of the type, passing over those being destroyed, and null when there
// is none.
template <typename T> T* Find(UWorld* World)
{
    for (AActor* Actor : World->GetActorList())
        if (T* Typed = Cast<T>(Actor); Typed && IsValid(Typed))
            return Typed;
    return nullptr;
}

// Follows the chain of outers upwards. The world itself counts as being in the world, since the
// walk starts with the object.
bool IsInWorld(const UObject* Object, const UWorld* World)
{
    for (const UObject* Outer = Object; Outer; Outer = Outer->GetOuter())
        if (Outer == World)
            return true;
    return false;
}

class DialogScenarioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SkarnholdContent::Load();
        // The registered maps are shared by all tests in the process while the engine is made anew
        // for each, so registration happens just once.
        static bool bRegistered = false;
        if (!bRegistered)
        {
            bRegistered = true;
            FMapDefinition Yard;
            Yard.Name = FName(TEXT("DialogScenarioYard"));
            Yard.GameModeClass = TEXT("/Script/Engine.GameMode");
            Yard.Build = &BuildYard;
            FMapRegistry::Register(Yard);
            FMapDefinition Hall;
            Hall.Name = FName(TEXT("DialogScenarioHall"));
            Hall.GameModeClass = TEXT("/Script/Engine.GameMode");
            Hall.Build = [](UWorld* World) { World->SpawnActor<AActor>(); };
            FMapRegistry::Register(Hall);
        }
        UEngine::CreateHeadlessEngine();
        GEngine->bCollectGarbageEveryFrame = true;
        Viewport = GEngine->CreateGameViewport();
        FString Error;
        // The viewport and the local player exist before the map is loaded, so the yard comes up
        // with a player controller for First and a screen for the bubble.
        ASSERT_NE(GEngine->GetGameInstance()->CreateLocalPlayer(0, Error, false), nullptr) << Error.ToUtf8();
        Yard = FMapRegistry::LoadMap(FName(TEXT("DialogScenarioYard")));
        ASSERT_NE(Yard, nullptr);
        First = Yard->GetFirstPlayerController();
        ASSERT_NE(First, nullptr);
        // The view is fixed on the lens, so a change in the bubble's screen position comes from
        // the walker and not from a moving camera.
        First->SetViewTarget(Find<ADialogScenarioLens>(Yard));
        Zone = Find<ADialogZone>(Yard);
        Walker = Find<ADialogScenarioWalker>(Yard);
        ASSERT_TRUE(Zone && Walker);
    }
    // Frames until the zone shows a bubble; none after Limit frames.
    UChatBubble* WalkUntilABubble(int32 Limit = 120)
    {
        // The limit of 120 frames is two seconds. It turns a walker that never arrives into a null
        // result instead of an endless loop.
        for (int32 i = 0; i < Limit && !Zone->GetCurrentChatBubble(); ++i)
            GEngine->Tick(Step);
        return Zone->GetCurrentChatBubble();
    }
    // Works out afresh where the bubble belongs: the walker's projected location plus the bubble's
    // own offset.
    FVector2D Expected(const UChatBubble* Bubble) const
    {
        FVector2D OnScreen;
        EXPECT_TRUE(First->ProjectWorldLocationToScreen(Walker->GetActorLocation(), OnScreen));
        return OnScreen + Bubble->ScreenOffset;
    }

    // These are plain pointers that keep nothing alive. Once the level has travelled or the zone
    // is destroyed they may be compared but not read through.
    UGameViewportClient* Viewport = nullptr;
    UWorld* Yard = nullptr;
    APlayerController* First = nullptr;
    ADialogZone* Zone = nullptr;
    ADialogScenarioWalker* Walker = nullptr;
};
} // namespace

TEST_F(DialogScenarioTest, ABubbleComesUpOverAWalkerFollowsItAndGoesWhenItsTimeIsUp)
{
    UChatBubble* Bubble = WalkUntilABubble();
    ASSERT_NE(Bubble, nullptr) << "the walker never reached the zone";
    // The zone's edge is at -150 and the walker's capsule touches it before its middle does, so a
    // Y above -100 would mean the bubble came late.
    EXPECT_LT(Walker->GetActorLocation().Y, -100.f) << "it came up as the walker entered";
    // With a collection every frame the raw pointer can go stale at any tick, so the loop asks
    // this weak one first.
    const TWeakObjectPtr<UChatBubble> Weak(Bubble);
    ASSERT_EQ(Viewport->GetViewportWidgets().Num(), 1);
    EXPECT_EQ(Viewport->GetViewportWidgets()[0].Widget, Bubble);
    EXPECT_EQ(Bubble->ActorToFollow, Walker);
    EXPECT_EQ(Bubble->GetOwningPlayer(), First);

    // Every frame it sits above the walker, which crosses the screen from left to right.
    int32 FramesUp = 0;
    // Starts far to the left so that the first comparison holds for any real position.
    float LastX = -1.e9f;
    while (Weak.IsValid() && Weak->IsInViewport() && FramesUp < 200)
    {
        GEngine->Tick(Step);
        ++FramesUp;
        // Asked again after the tick, because that tick may be the one that removed and collected
        // the bubble. The frame has been counted by then, so FramesUp includes the one in which it
        // left.
        if (!Weak.IsValid() || !Weak->IsInViewport())
            break;
        const FVector2D Want = Expected(Bubble);
        EXPECT_NEAR(Bubble->GetPositionInViewport().X, Want.X, 0.01f) << FramesUp;
        EXPECT_NEAR(Bubble->GetPositionInViewport().Y, Want.Y, 0.01f) << FramesUp;
        // Strictly greater, so a bubble that stops following for even one frame fails here.
        EXPECT_GT(Bubble->GetPositionInViewport().X, LastX) << FramesUp;
        LastX = Bubble->GetPositionInViewport().X;
        auto* Text = Cast<UTextBlock>(Bubble->GetWidgetFromName(FName(TEXT("Line"))));
        ASSERT_NE(Text, nullptr);
        EXPECT_EQ(Text->GetText().ToString(), FString(TEXT("Who goes there?")));
        EXPECT_EQ(Cast<UTextBlock>(Bubble->GetWidgetFromName(FName(TEXT("Name"))))->GetText().ToString(),
                  FString(TEXT("Rook")));
        EXPECT_EQ(Cast<UImage>(Bubble->GetWidgetFromName(FName(TEXT("Portrait"))))->GetTexture(),
                  Walker->Info->Portrait);
    }
    // A second's line: 61 calls of its 0.0166 s timer, the first in the frame it came up in.
    EXPECT_GE(FramesUp, 59);
    EXPECT_LE(FramesUp, 61);
    EXPECT_FALSE(Weak.IsValid()) << "gone from the viewport and collected in the same frame";
    EXPECT_TRUE(Viewport->GetViewportWidgets().IsEmpty());
    EXPECT_EQ(Zone->GetCurrentChatBubble(), nullptr);
    EXPECT_EQ(GEngine->GetShownMessages().Last().Text, FString(TEXT("On Screen")));

    // The walker stays in the zone: no second bubble until it comes in again.
    GEngine->Tick(Step, LEVELTICK_All);
    EXPECT_EQ(Zone->GetCurrentChatBubble(), nullptr);
}

TEST_F(DialogScenarioTest, ABubbleUpWhenTheLevelTravelsGoesWithItsWorld)
{
    UChatBubble* Bubble = WalkUntilABubble();
    ASSERT_NE(Bubble, nullptr);
    const TWeakObjectPtr<UChatBubble> Weak(Bubble);
    TArray<FWeakObjectPtr> OfYard;
    // Notes everything whose outer chain leads to the yard while it is still up. The handles are
    // weak, so the list does not hold back what it is meant to watch.
    for (TObjectIterator<UObject> It; It; ++It)
        if (IsInWorld(*It, Yard))
            OfYard.Add(FWeakObjectPtr(*It));
    Yard->SeamlessTravel(TEXT("DialogScenarioHall"), true);
    GEngine->Tick(Step);
    // Yard is compared by address alone here, since the world behind it may already be freed.
    ASSERT_NE(GEngine->GetGameWorld(), Yard);
    EXPECT_TRUE(Viewport->GetViewportWidgets().IsEmpty());
    EXPECT_FALSE(Weak.IsValid());
    int32 Left = 0;
    // A handle turns stale once its object has been collected, so whatever is still counted here
    // survived the travel.
    for (const FWeakObjectPtr& Object : OfYard)
        Left += Object.IsStale() ? 0 : 1;
    EXPECT_EQ(Left, 0) << "something of the yard outlived the travel's collection";
    // Half a second in the new level, to show that nothing left over from the old one puts a
    // bubble back up.
    for (int32 i = 0; i < 30; ++i)
        GEngine->Tick(Step);
    EXPECT_TRUE(Viewport->GetViewportWidgets().IsEmpty());
}

TEST_F(DialogScenarioTest, ABubbleWhoseZoneIsDestroyedGoesWithIt)
{
    UChatBubble* Bubble = WalkUntilABubble();
    ASSERT_NE(Bubble, nullptr);
    const TWeakObjectPtr<UChatBubble> Weak(Bubble);
    // A script destroys the zone in the middle of a frame, before the bubble's time is up.
    for (int32 i = 0; i < 20; ++i)
        GEngine->Tick(Step);
    // Twenty frames are a third of the line's one second, so the bubble must still be up, and its
    // end below is the zone's doing and not the timer's.
    ASSERT_TRUE(Weak.IsValid() && Weak->IsInViewport());
    // The hook runs in the input phase of the tick, so the rest of that frame has to cope with a
    // zone that is already destroyed.
    const int32 Hook = GEngine->AddFrameHook(UEngine::EFramePhase::Input, [this](float) { Zone->Destroy(); });
    GEngine->Tick(Step);
    // Removed after a single frame. Left in place it would call Destroy on the next tick through a
    // pointer to a collected zone.
    GEngine->RemoveFrameHook(Hook);
    EXPECT_TRUE(Viewport->GetViewportWidgets().IsEmpty());
    EXPECT_FALSE(Weak.IsValid());
    // The walker plays on.
    const float Y = Walker->GetActorLocation().Y;
    for (int32 i = 0; i < 30; ++i)
        GEngine->Tick(Step);
    // The walker has to keep moving after the zone and the bubble that followed it are gone.
    EXPECT_GT(Walker->GetActorLocation().Y, Y);
}
