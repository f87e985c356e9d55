// The game's game instance: its lobby records and their filling, the lookups from controllers and characters to
// controller ids and lobby numbers, the audio events by name, the mute toggles, and the display settings judged
// against the system's current display.
#include "Flow/SkarnGameInstance.h"
#include "AkAudioDevice.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/PlayerController.h"
#include "Support/LogReaders.h"
#include "Support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Runs a USkarnGameInstance inside a test world and checks what it answers and what it changes.
// SetUp fetches the instance from the world before a test body touches it and empties the sound
// log. Lookup tests join local players and write lobby records, since a number is found by going
// from controller to local player to controller id to the record at that index. Audio tests read
// the posted events back from the device's call log, while display tests compare
// GSystemResolution, the user settings and their save count.
class SkarnGameInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // With a collection on every frame, an object that nothing references is lost at the next
        // tick and not at some later, random moment.
        GEngine->bCollectGarbageEveryFrame = true;
        Instance = Cast<USkarnGameInstance>(World->GetGameInstance());
        ASSERT_NE(Instance, nullptr) << "the project names the game's class";
        // Empties the log after the world is up, so that PostedEvents sees only what the test body
        // causes.
        TestLogs::ClearAll();
    }

    // A local player with its controller, as the engine makes them.
    APlayerController* Join(int32 ControllerId)
    {
        FString Error;
        ULocalPlayer* Player = Instance->CreateLocalPlayer(ControllerId, Error, true);
        return Player ? Player->PlayerController : nullptr;
    }
    // Index is the controller id and is not checked here, so the array must already be long
    // enough. CharacterType is left as it was.
    void SetRecord(int32 Index, bool bActive, int32 PlayerNumber)
    {
        Instance->PlayerLobbyInfoArray[Index].Active = bActive;
        Instance->PlayerLobbyInfoArray[Index].PlayerNumber = PlayerNumber;
    }
    static void ExpectDefault(const FPlayerLobbyInfo& Record)
    {
        EXPECT_FALSE(Record.Active);
        EXPECT_EQ(Record.PlayerNumber, -1);
        EXPECT_EQ(Record.CharacterType, ECharacterType::Princess);
    }

    // Built before SetUp runs, which reads the game instance from it.
    FTestWorld World;
    USkarnGameInstance* Instance = nullptr;
};

// Returns the event names in log order and checks the type and place of each call on the way, so
// audio tests get both checks without asking for them.
std::vector<std::string> PostedEvents()
{
    std::vector<std::string> Out;
    for (const FAkSoundCall& Call : FAkAudioDevice::GetCallLog())
    {
        EXPECT_EQ(Call.Type, EAkCallType::PostEventAtLocation);
        EXPECT_EQ(Call.Location, FVector::ZeroVector) << "at the world's origin";
        Out.push_back(Call.EventName.ToUtf8());
    }
    return Out;
}
} // namespace

TEST_F(SkarnGameInstanceTest, ANewInstanceHoldsFourDefaultRecordsAndNoFlags)
{
    // The class default object is checked beside the live instance, so the defaults must come from
    // construction and not from a later start-up step.
    for (const USkarnGameInstance* Each :
         {Instance, USkarnGameInstance::StaticClass()->GetDefaultObject<USkarnGameInstance>()})
    {
        ASSERT_EQ(Each->PlayerLobbyInfoArray.Num(), 4);
        for (const FPlayerLobbyInfo& Record : Each->PlayerLobbyInfoArray)
            ExpectDefault(Record);
        ExpectDefault(Each->PlayerLobbyInfoDefault);
        EXPECT_FALSE(Each->LoadedFromLobby);
        EXPECT_FALSE(Each->IsAudioMuted);
        EXPECT_FALSE(Each->IsMusicMuted);
    }
    EXPECT_TRUE(USkarnGameInstance::StaticClass()->HasAnyClassFlags(CLASS_Transient)) << "like its base";
    EXPECT_EQ(FindStruct(TEXT("/Script/Skarnhold.PlayerLobbyInfo")), FPlayerLobbyInfo::StaticStruct());
}

TEST_F(SkarnGameInstanceTest, FillingKeepsWhatIsThereAndResettingLeavesFourDefaults)
{
    // Shrinking to two leaves indexes 0 and 1, so the filling has to append records 2 and 3 and
    // must not touch the active record 1.
    Instance->PlayerLobbyInfoArray.SetNum(2);
    SetRecord(1, true, 3);
    Instance->AutoPopulatePlayerLobbyInfoArray();
    ASSERT_EQ(Instance->PlayerLobbyInfoArray.Num(), 4);
    EXPECT_TRUE(Instance->PlayerLobbyInfoArray[1].Active) << "existing entries are not changed";
    ExpectDefault(Instance->PlayerLobbyInfoArray[3]);

    // A script grew it to six: filling leaves six, resetting four default ones.
    Instance->PlayerLobbyInfoArray.SetNum(6);
    // An active record past the fourth shows that resetting drops old contents and does not merely
    // fill up to four.
    SetRecord(5, true, 2);
    Instance->AutoPopulatePlayerLobbyInfoArray();
    EXPECT_EQ(Instance->PlayerLobbyInfoArray.Num(), 6);
    Instance->CleanupLobbyInfoArray();
    ASSERT_EQ(Instance->PlayerLobbyInfoArray.Num(), 4);
    for (const FPlayerLobbyInfo& Record : Instance->PlayerLobbyInfoArray)
        ExpectDefault(Record);

    // Filling appends copies of the default entry as it is then.
    Instance->PlayerLobbyInfoDefault.CharacterType = ECharacterType::Golem;
    Instance->CleanupLobbyInfoArray();
    for (const FPlayerLobbyInfo& Record : Instance->PlayerLobbyInfoArray)
        EXPECT_EQ(Record.CharacterType, ECharacterType::Golem);
}

TEST_F(SkarnGameInstanceTest, OnlyALocalPlayersControllerHasAControllerIndex)
{
    APlayerController* First = Join(0);
    // The ids 0 and 3 leave a gap on purpose: the second player stands at position 1 in the list,
    // so an answer of 3 can only be the controller id.
    APlayerController* Second = Join(3);
    ASSERT_TRUE(First && Second);
    AController* AI = World.Spawn<AController>();
    // A player controller spawned directly has no local player behind it, so it gives -1 just like
    // the AI controller.
    APlayerController* Playerless = World.Spawn<APlayerController>();
    const std::pair<AController*, int32> Cases[] = {{nullptr, -1}, {AI, -1}, {Playerless, -1}, {First, 0}, {Second, 3}};
    for (const auto& [Controller, Index] : Cases)
    {
        SCOPED_TRACE(Controller ? Controller->GetName().ToUtf8() : "none");
        EXPECT_EQ(USkarnGameInstance::ControllerToLocalControllerIndex(Controller), Index);
    }

    // Characters go through their controller.
    ACharacter* Character = World.Spawn<ACharacter>();
    EXPECT_EQ(USkarnGameInstance::CharacterToLocalControllerIndex(nullptr), -1);
    EXPECT_EQ(USkarnGameInstance::CharacterToLocalControllerIndex(Character), -1) << "no controller";
    // Possessing links the character to the controller with id 3, which turns the same call's
    // answer from -1 into 3.
    Second->Possess(Character);
    EXPECT_EQ(USkarnGameInstance::CharacterToLocalControllerIndex(Character), 3);
}

TEST_F(SkarnGameInstanceTest, PlayerNumbersComeFromActiveRecordsByControllerId)
{
    APlayerController* Zero = Join(0);
    APlayerController* Two = Join(2);
    ASSERT_TRUE(Zero && Two);
    // The controller with id 2 joined first.
    SetRecord(2, true, 0);
    // Record 0 holds a plausible number but is inactive, so a lookup that skipped the Active check
    // would return 1 here.
    SetRecord(0, false, 1);
    EXPECT_EQ(USkarnGameInstance::ControllerToPlayerNumber(Two), 0) << "the lobby's number, not the id";
    EXPECT_EQ(USkarnGameInstance::ControllerToPlayerNumber(Zero), -1) << "inactive, whatever its number says";
    EXPECT_EQ(USkarnGameInstance::ControllerToPlayerNumber(nullptr), -1);
    EXPECT_EQ(USkarnGameInstance::ControllerToPlayerNumber(World.Spawn<APlayerController>()), -1);

    ACharacter* Character = World.Spawn<ACharacter>();
    EXPECT_EQ(USkarnGameInstance::CharacterToLocalPlayerNumber(Character), -1);
    Two->Possess(Character);
    EXPECT_EQ(USkarnGameInstance::CharacterToLocalPlayerNumber(Character), 0);

    // An id without a record counts as inactive.
    Instance->PlayerLobbyInfoArray.SetNum(2);
    // Two records leave 0 and 1 as valid indexes, so id 2 lies outside the array and must give -1
    // without being read.
    EXPECT_EQ(USkarnGameInstance::ControllerToPlayerNumber(Two), -1);
    EXPECT_EQ(USkarnGameInstance::CharacterToLocalPlayerNumber(Character), -1);
}

TEST_F(SkarnGameInstanceTest, ActivePlayersAreCountedAmongTheFirstFourRecords)
{
    APlayerController* Controller = Join(0);
    ASSERT_NE(Controller, nullptr);
    // A joined player alone does not count: its record stays inactive until something sets it.
    EXPECT_EQ(USkarnGameInstance::GetNumberOfActivePlayers(Controller), 0);
    SetRecord(0, true, 0);
    SetRecord(3, true, 1);
    EXPECT_EQ(USkarnGameInstance::GetNumberOfActivePlayers(Controller), 2);
    Instance->PlayerLobbyInfoArray.SetNum(5);
    SetRecord(4, true, 2);
    // Records 0, 3 and 4 are active now, but the count stops after index 3 and so stays at 2.
    EXPECT_EQ(USkarnGameInstance::GetNumberOfActivePlayers(Controller), 2) << "a fifth record is not counted";
    // Cutting the array to one record drops 3 and 4 and leaves only record 0 active. Counting must
    // stop at the array's end instead of reading four records regardless.
    Instance->PlayerLobbyInfoArray.SetNum(1);
    EXPECT_EQ(USkarnGameInstance::GetNumberOfActivePlayers(Controller), 1) << "missing records are inactive";
    // Without a controller there is no world to reach the records through, so the count is 0.
    EXPECT_EQ(USkarnGameInstance::GetNumberOfActivePlayers(nullptr), 0);
    // Any controller of the world will do, an AI one too.
    EXPECT_EQ(USkarnGameInstance::GetNumberOfActivePlayers(World.Spawn<AController>()), 1);
}

TEST_F(SkarnGameInstanceTest, LookupsNeedTheGamesInstanceOnTheWorld)
{
    APlayerController* Controller = Join(1);
    ASSERT_NE(Controller, nullptr);
    SetRecord(1, true, 0);
    // Shows that the lookup works with the right instance in place, so the -1 below can only come
    // from the swap.
    ASSERT_EQ(USkarnGameInstance::ControllerToPlayerNumber(Controller), 0);
    // Covers both ways of failing: no instance at all, and one that is not a USkarnGameInstance
    // and so holds no lobby records.
    for (UGameInstance* Other : {static_cast<UGameInstance*>(nullptr), NewObject<UGameInstance>()})
    {
        SCOPED_TRACE(Other ? "the engine's own class" : "none");
        World->OwningGameInstance = Other;
        EXPECT_EQ(USkarnGameInstance::ControllerToLocalControllerIndex(Controller), 1) << "needs no game instance";
        EXPECT_EQ(USkarnGameInstance::ControllerToPlayerNumber(Controller), -1);
        EXPECT_EQ(USkarnGameInstance::GetNumberOfActivePlayers(Controller), 0);
    }
    // Gives the world its own instance back before the fixture is torn down.
    World->OwningGameInstance = Instance;
}

TEST_F(SkarnGameInstanceTest, AudioOperationsPostTheirEventsByName)
{
    struct FCase
    {
        const char* Event;
        // Takes the context as a parameter, so one loop can drive all four operations on the same
        // world.
        std::function<void(USkarnGameInstance*, UObject*)> Operation;
    };
    const FCase Cases[] = {
        {"Pause_All_Sound", [](USkarnGameInstance* I, UObject* C) { I->PauseAllAudio(C); }},
        {"Resume_All_Sound", [](USkarnGameInstance* I, UObject* C) { I->ResumeAllAudio(C); }},
        {"Set_Switch_MusicLowPass", [](USkarnGameInstance* I, UObject* C) { I->PauseMenuAudioAdjust(C); }},
        {"Reset_MusicLowPass", [](USkarnGameInstance* I, UObject* C) { I->PauseMenuAudioReset(C); }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Event);
        // Cleared per case, otherwise the events of earlier cases would still be in the list
        // compared below.
        TestLogs::ClearAll();
        Case.Operation(Instance, World.Get());
        Case.Operation(Instance, World.Get());
        EXPECT_THAT(PostedEvents(), ElementsAre(Case.Event, Case.Event)) << "no state: twice posts twice";
    }
    // Any object of a world will do as the context.
    TestLogs::ClearAll();
    Instance->PauseAllAudio(World.Spawn<AActor>());
    EXPECT_THAT(PostedEvents(), ElementsAre("Pause_All_Sound"));
}

TEST_F(SkarnGameInstanceTest, NothingIsPostedWithoutAWorldThatPlaysAudioOrADevice)
{
    AActor* Actor = World.Spawn<AActor>();
    Instance->PauseAllAudio(nullptr);
    Instance->PauseAllAudio(NewObject<UObject>()); // belongs to no world
    // Switched off for a single call and back on again, so that each silent call has just one
    // reason to be silent.
    World->bAllowAudioPlayback = false;
    Instance->ResumeAllAudio(World.Get());
    World->bAllowAudioPlayback = true;
    // This switch is static and not part of the test world, so it has to be turned on again before
    // the test ends.
    FAkAudioDevice::SetSoundEngineEnabled(false);
    Instance->PauseMenuAudioAdjust(World.Get());
    Instance->ToggleAudioMute(Actor);
    FAkAudioDevice::SetSoundEngineEnabled(true);
    // Read after playback and the sound engine are back on, which also shows that the silent calls
    // were not kept and posted late.
    EXPECT_THAT(PostedEvents(), IsEmpty());
    EXPECT_TRUE(Instance->IsAudioMuted) << "the flag flips all the same";
}

TEST_F(SkarnGameInstanceTest, MuteTogglesAlternateTheirEventsAndFlipEvenWhenNothingIsPosted)
{
    AActor* Actor = World.Spawn<AActor>();
    Instance->ToggleAudioMute(Actor);
    EXPECT_TRUE(Instance->IsAudioMuted);
    Instance->ToggleAudioMute(Actor);
    EXPECT_FALSE(Instance->IsAudioMuted);
    Instance->ToggleMusicMute(Actor);
    EXPECT_TRUE(Instance->IsMusicMuted);
    EXPECT_FALSE(Instance->IsAudioMuted) << "the two flags are separate";
    Instance->ToggleMusicMute(Actor);
    EXPECT_FALSE(Instance->IsMusicMuted);
    // Covers all four toggles in call order: the flag's new value picks the event, true for the
    // mute and false for the unmute.
    EXPECT_THAT(PostedEvents(), ElementsAre("Mute_All_Sound", "UnMute_All_Sound", "Mute_Music", "UnMute_Music"));

    TestLogs::ClearAll();
    // A null context flips the flag to true with no event. The next toggle therefore goes to false
    // and posts the unmute, although no mute was ever posted.
    Instance->ToggleMusicMute(nullptr);
    EXPECT_TRUE(Instance->IsMusicMuted);
    Instance->ToggleMusicMute(Actor);
    EXPECT_FALSE(Instance->IsMusicMuted);
    EXPECT_THAT(PostedEvents(), ElementsAre("UnMute_Music")) << "chosen by the flag, not by what was heard";
}

TEST_F(SkarnGameInstanceTest, ResolutionsAreAppliedAndSavedKeepingTheWindowMode)
{
    UGameUserSettings* Settings = GEngine->GetGameUserSettings();
    ASSERT_NE(Settings, nullptr);
    // Starts from a mode other than the windowed default, so an operation that reset the mode
    // would be noticed.
    UGameUserSettings::RequestResolutionChange(1280, 720, EWindowMode::WindowedFullscreen, false);
    struct FCase
    {
        std::function<void(USkarnGameInstance*)> Operation;
        int32 X, Y;
    };
    // The order matters because a size already on display is skipped. The display starts at 1280 x
    // 720, so that case comes last; placed first it would save nothing and the count would be off.
    const FCase Cases[] = {{[](USkarnGameInstance* I) { I->SetRes1920x1080(); }, 1920, 1080},
                           {[](USkarnGameInstance* I) { I->SetRes800x600(); }, 800, 600},
                           {[](USkarnGameInstance* I) { I->SetRes1280x720(); }, 1280, 720}};
    int32 Saves = Settings->GetSaveCount();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.X << "x" << Case.Y);
        Case.Operation(Instance);
        EXPECT_EQ(GSystemResolution.ResX, Case.X);
        EXPECT_EQ(GSystemResolution.ResY, Case.Y);
        EXPECT_EQ(GSystemResolution.WindowMode, EWindowMode::WindowedFullscreen);
        EXPECT_EQ(Settings->GetScreenResolution(), FIntPoint(Case.X, Case.Y));
        EXPECT_EQ(Settings->GetLastConfirmedScreenResolution(), FIntPoint(Case.X, Case.Y));
        // The count rises by exactly one per applied change, and the raised value is the baseline
        // for the repeated call below.
        EXPECT_EQ(Settings->GetSaveCount(), ++Saves);
        // Asked again for what is shown: nothing is applied or saved.
        Case.Operation(Instance);
        EXPECT_EQ(Settings->GetSaveCount(), Saves);
    }
}

TEST_F(SkarnGameInstanceTest, AResolutionIsJudgedByTheDisplayNotByTheSettings)
{
    UGameUserSettings* Settings = GEngine->GetGameUserSettings();
    // The settings already hold the size requested below, so a comparison against them would
    // wrongly find nothing to do.
    ASSERT_EQ(Settings->GetScreenResolution(), FIntPoint(1280, 720));
    // A game mode's request changes the display and leaves the user settings as they were.
    UGameUserSettings::RequestResolutionChange(800, 600, EWindowMode::Fullscreen, false);
    Instance->SetRes1280x720();
    EXPECT_EQ(GSystemResolution.ResX, 1280) << "the player can switch back";
    EXPECT_EQ(GSystemResolution.ResY, 720);
    EXPECT_EQ(GSystemResolution.WindowMode, EWindowMode::Fullscreen);
    // Only the operation saved; the direct request above it did not.
    EXPECT_EQ(Settings->GetSaveCount(), 1);

    // The settings say 1920 x 1080 while the display shows it already: nothing to do.
    Settings->SetScreenResolution(FIntPoint(800, 600));
    UGameUserSettings::RequestResolutionChange(1920, 1080, EWindowMode::Windowed, false);
    Instance->SetRes1920x1080();
    // The settings hold 800 x 600 here, so judging by them would have applied the size and raised
    // the count to 2.
    EXPECT_EQ(Settings->GetSaveCount(), 1);
    EXPECT_EQ(GSystemResolution.ResX, 1920);
}

TEST_F(SkarnGameInstanceTest, FullscreenTogglesFromTheDisplaysModeKeepingItsResolution)
{
    UGameUserSettings* Settings = GEngine->GetGameUserSettings();
    // Each pair is the mode on display and the mode expected next. Only Fullscreen leads to
    // Windowed; the other two both lead to Fullscreen, so toggling never returns to
    // WindowedFullscreen.
    const std::pair<EWindowMode::Type, EWindowMode::Type> Cases[] = {
        {EWindowMode::Fullscreen, EWindowMode::Windowed},
        {EWindowMode::WindowedFullscreen, EWindowMode::Fullscreen},
        {EWindowMode::Windowed, EWindowMode::Fullscreen}};
    int32 Saves = Settings->GetSaveCount();
    for (const auto& [Shown, Next] : Cases)
    {
        SCOPED_TRACE(static_cast<int>(Shown));
        UGameUserSettings::RequestResolutionChange(800, 600, Shown, false);
        // The settings' own mode says otherwise; the display decides.
        Settings->SetFullscreenMode(Shown == EWindowMode::Fullscreen ? EWindowMode::Windowed : EWindowMode::Fullscreen);
        // With Fullscreen on display the settings say Windowed, so a toggle judged by the settings
        // would ask for Fullscreen and change nothing.
        Instance->ToggleFullscreen();
        EXPECT_EQ(GSystemResolution.WindowMode, Next);
        EXPECT_EQ(GSystemResolution.ResX, 800);
        EXPECT_EQ(GSystemResolution.ResY, 600);
        EXPECT_EQ(Settings->GetFullscreenMode(), Next);
        // The size on display is confirmed along with the mode, so the toggle writes 800 x 600
        // into the settings as well.
        EXPECT_EQ(Settings->GetLastConfirmedScreenResolution(), FIntPoint(800, 600));
        EXPECT_EQ(Settings->GetSaveCount(), ++Saves);
    }
}

TEST_F(SkarnGameInstanceTest, DisplayOperationsDoNothingWithoutUserSettings)
{
    // With the settings gone the operations must return early, and the display stays at its
    // starting 1280 x 720 in a window.
    GEngine->SetGameUserSettings(nullptr);
    Instance->SetRes800x600();
    Instance->SetRes1920x1080();
    Instance->ToggleFullscreen();
    EXPECT_EQ(GSystemResolution.ResX, 1280);
    EXPECT_EQ(GSystemResolution.ResY, 720);
    EXPECT_EQ(GSystemResolution.WindowMode, EWindowMode::Windowed);
}

TEST_F(SkarnGameInstanceTest, RecordsAndFlagsOutliveTheWorldsAndTheCollector)
{
    SetRecord(2, true, 1);
    Instance->PlayerLobbyInfoArray[2].CharacterType = ECharacterType::Assassin;
    Instance->LoadedFromLobby = true;
    // The null context posts nothing but still flips the flag, which is all this test needs.
    Instance->ToggleAudioMute(nullptr);
    // Three frames collect with the world alive; the explicit collection further down comes after
    // it is destroyed. The instance must therefore be kept alive by something other than the
    // world.
    World.Tick(FTestWorld::DefaultDelta, 3);
    World->DestroyWorld();
    CollectGarbage();
    FTestWorld Level;
    // The second world must take over the same object, not a fresh one with equal values, or the
    // records checked below would be defaults.
    ASSERT_EQ(Level->GetGameInstance(), Instance);
    Level.Tick(FTestWorld::DefaultDelta, 2);
    EXPECT_TRUE(Instance->PlayerLobbyInfoArray[2].Active);
    EXPECT_EQ(Instance->PlayerLobbyInfoArray[2].PlayerNumber, 1);
    EXPECT_EQ(Instance->PlayerLobbyInfoArray[2].CharacterType, ECharacterType::Assassin);
    EXPECT_TRUE(Instance->LoadedFromLobby);
    EXPECT_TRUE(Instance->IsAudioMuted);
}

TEST_F(SkarnGameInstanceTest, ScriptsReachTheOperationsByName)
{
    APlayerController* Controller = Join(1);
    ASSERT_NE(Controller, nullptr);
    SetRecord(1, true, 2);
    // The lookup goes by the reflected name, so renaming the method or dropping it from reflection
    // breaks scripts even though the C++ code still builds.
    UFunction* Function = Instance->FindFunction(FName(TEXT("ControllerToPlayerNumber")));
    ASSERT_NE(Function, nullptr);
    // Static lets a script call it without holding the instance, and final means that a script
    // subclass cannot override it.
    EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Static));
    EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Final));
    for (const TCHAR* Name : {TEXT("ToggleAudioMute"), TEXT("SetRes800x600"), TEXT("ToggleFullscreen"),
                              TEXT("CleanupLobbyInfoArray"), TEXT("GetNumberOfActivePlayers")})
    {
        SCOPED_TRACE(FString(Name).ToUtf8());
        EXPECT_NE(Instance->FindFunction(FName(Name)), nullptr);
    }
    // The array is looked up as a property, since scripts reach the records directly as well as
    // through the functions.
    EXPECT_NE(Instance->GetClass()->FindPropertyByName(FName(TEXT("PlayerLobbyInfoArray"))), nullptr);
}
