// The account of the menus, heard from their own events with garbage collected every frame: the main menu's choices
// with what they left, each step of the lobby as it happens, and the travel into the level, which the account
// follows into the new world as it met the first.
#include "Combatants/Characters/InputNames.h"
#include "Drivers/MenuPilot.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/GameUserSettings.h"
#include "PlayAccount.h"
#include "Support/Game/ContentMap.h"
#include "Support/Game/LocalPads.h"

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Drives menus through injected pad input and compares the lines a UPlayAccount writes. Begin
// loads a map and starts the account, Press and Stick inject input and run frames, and Lines
// returns the text with its time column cut off. Frames must go through Frame, which ticks the
// world and then closes the account's frame. Tests call Begin first, since Account is null until
// then.
class PlayAccountMenusTest : public ContentMapFixture
{
protected:
    void SetUp() override
    {
        ContentMapFixture::SetUp();
        UMenuPilot::SetPlayers(0);
        GEngine->CreateGameViewport();
        // The resolution is global, and a test here picks 800 x 600, so each test starts from a
        // default-constructed one.
        GSystemResolution = FSystemResolution();
    }
    void TearDown() override
    {
        // Null when a test ends before Begin has made the account.
        if (Account)
        {
            // The account ends while the world still stands, and is unrooted before the base
            // fixture tears down.
            Account->End();
            Account->RemoveFromRoot();
        }
        ContentMapFixture::TearDown();
    }
    void Begin(const TCHAR* Map)
    {
        ASSERT_NE(LoadMap(Map, 1, 2), nullptr);
        Account = NewObject<UPlayAccount>();
        // Account is a plain pointer in a class that isn't a UObject, so rooting is what keeps the
        // object through garbage collection.
        Account->AddToRoot();
        Account->Begin(World, Map, 2);
    }
    void Frame()
    {
        Tick();
        Account->EndFrame();
    }
    ULocalPlayer* Pad(int32 Id) const { return GEngine->GetGameInstance()->FindLocalPlayerFromControllerId(Id); }
    void Press(int32 Id, const TCHAR* Action)
    {
        ASSERT_TRUE(TestPads::Press(Pad(Id), Action)) << Id;
        Frame();
    }
    // Takes two frames, one pushed and one back at zero, so that repeated calls arrive as separate
    // pushes instead of one long hold.
    void Stick(int32 Id, const TCHAR* Axis, float Value)
    {
        Pad(Id)->InjectAxis(FName(Axis), Value);
        Frame();
        Pad(Id)->InjectAxis(FName(Axis), 0.f);
        Frame();
    }
    // The account's lines from the Since-th on, without their times.
    std::vector<std::string> Lines(size_t Since = 0) const
    {
        std::vector<std::string> Out;
        std::istringstream Text(Account->GetText().ToUtf8());
        // The first 10 characters of a line are its time; a line of 10 or fewer is kept whole.
        for (std::string Line; std::getline(Text, Line);)
            Out.push_back(Line.size() > 10 ? Line.substr(10) : Line);
        // Clamping Since keeps the start iterator valid: with 3 lines, a Since of 5 gives an empty
        // list.
        return std::vector<std::string>(Out.begin() + static_cast<std::ptrdiff_t>(std::min(Since, Out.size())),
                                        Out.end());
    }

    UPlayAccount* Account = nullptr;
};
} // namespace

TEST_F(PlayAccountMenusTest, TheMainMenusChoicesAreToldWithWhatTheyLeft)
{
    Begin(TEXT("MainMenu"));
    Frame();
    Stick(0, SkarnInput::MoveForward, -1.f);
    Press(0, SkarnInput::Dodge);
    Press(0, SkarnInput::Dodge);
    // Four pushes down lead from the 800 x 600 entry to Mute sound, which the next two presses
    // switch on and off again.
    Stick(0, SkarnInput::MoveForward, -1.f);
    Stick(0, SkarnInput::MoveForward, -1.f);
    Stick(0, SkarnInput::MoveForward, -1.f);
    Stick(0, SkarnInput::MoveForward, -1.f);
    Press(0, SkarnInput::Dodge);
    Press(0, SkarnInput::Dodge);
    Press(0, SkarnInput::GrowWeapon);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "map MainMenu, seed 2",
                           "player 1 chooses Options",
                           "player 1 chooses 800 x 600: the display shows 800 x 600 windowed",
                           "player 1 chooses Mute sound: sound muted",
                           "sound Mute_All_Sound",
                           "player 1 chooses Mute sound: sound on",
                           "sound UnMute_All_Sound",
                           "player 1 chooses Back",
                       }));
    EXPECT_EQ(Account->Summary(TEXT("time up after 1.00 s")), TEXT("time up after 1.00 s in MainMenu"));
}

TEST_F(PlayAccountMenusTest, TheLobbysStepsAreToldAsTheyHappenAndTheAccountFollowsIntoTheLevel)
{
    Begin(TEXT("Lobby"));
    Frame();
    Press(1, SkarnInput::Pause);
    Press(1, SkarnInput::Pause);
    Stick(1, SkarnInput::MoveRight, 1.f);
    Press(1, SkarnInput::Dodge);
    // A second slot joining without a locked character takes the offer to start back; its leaving
    // on the next press restores it.
    Press(2, SkarnInput::Pause);
    Press(2, SkarnInput::GrowWeapon);
    Press(1, SkarnInput::GrowWeapon);
    Press(1, SkarnInput::Dodge);
    // 15 lines at this point, ending with the renewed offer to start.
    const size_t BeforeStart = Lines().size();
    Press(1, SkarnInput::Pause);
    EXPECT_EQ(Account->GetMapName(), TEXT("Level1"));
    // World is the fixture's current world, so this holds only if the account has moved over to
    // the level's.
    EXPECT_EQ(Account->GetToldWorld(), World);
    EXPECT_EQ(Account->GetMapsVisited(), 2);
    std::vector<std::string> Told = Lines();
    // Keeps the 15 lobby lines and the 7 that follow the start, dropping whatever else the level
    // told in that frame. Were there fewer, resize would pad with empty strings and the comparison
    // would fail.
    Told.resize(BeforeStart + 7);
    EXPECT_EQ(Told, (std::vector<std::string>{
                        "map Lobby, seed 2",
                        "the lobby opens with slots 0, 1, 2 and 3, the screen split four ways",
                        "slot 1 joins as number 0",
                        "slot 1 presses join again and keeps number 0",
                        "slot 1 picks Knight",
                        "slot 1 locks in Knight",
                        "starting is offered",
                        "slot 2 joins as number 1",
                        "starting is taken back",
                        "slot 2 leaves, number 1 free again",
                        "starting is offered",
                        "slot 1 unlocks Knight",
                        "starting is taken back",
                        "slot 1 locks in Knight",
                        "starting is offered",
                        "slots 2 and 3 let go",
                        "the screen is one view again",
                        "travel to Level1",
                        "map Level1",
                        "player 1 joins with no one to play",
                        "player 2 joins as Knight",
                        "Knight enters with 120 health",
                    }));
    // The level's story goes on in the new world, and the summary is the level's.
    for (int32 i = 0; i < 30; ++i)
        Frame();
    // Found at 0 means the summary begins with this text. Two players join the level, but player 1
    // has no one to play, so the count is 1 of 1.
    EXPECT_EQ(Account->Summary(TEXT("time up")).Find(TEXT("time up (1 of 1 players standing")), 0);
}
