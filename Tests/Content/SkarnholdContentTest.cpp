// The content's own package and its maps: its native classes are found by their paths and are none of the game's,
// and loading the content again keeps each map in its place.
#include "SkarnholdContent.h"
#include "Drivers/AnimDriver.h"
#include "Drivers/BotPilot.h"
#include "Drivers/MenuPilot.h"
#include "Enemies/BTTask_ChaseTarget.h"
#include "Flow/GameplayGameMode.h"
#include "Flow/LobbyGameMode.h"
#include "Flow/MainMenuGameMode.h"
#include "GameMapsSettings.h"
#include "MatchRules.h"
#include "Menus/Lobby.h"
#include "Menus/MainMenu.h"
#include "PauseMenu.h"
#include "Support/PackageOrder.h"

#include <gtest/gtest.h>

// The table pairs each path with its class, and the checks go both ways: the path must find the
// class, and the class must report that path and this package.
TEST(SkarnholdContentTest, NativeClassesLiveInTheContentsPackageFoundByPath)
{
    const UPackage* Package = UPackage::Find(SkarnholdContent::PackagePath);
    // Fatal checks here, because every row below uses both package pointers.
    ASSERT_NE(Package, nullptr);
    const UPackage* Game = UPackage::Find(Skarnhold::PackagePath);
    ASSERT_NE(Game, nullptr);
    // A class added to the content's package needs a row here, or the count at the end fails.
    const struct
    {
        const TCHAR* Path;
        UClass* Class;
    } Cases[] = {
        {TEXT("/Script/SkarnholdContent.WatchfulGameMode"), AWatchfulGameMode::StaticClass()},
        {TEXT("/Script/SkarnholdContent.DuelGameMode"), ADuelGameMode::StaticClass()},
        {TEXT("/Script/SkarnholdContent.WaveLevelGameMode"), AWaveLevelGameMode::StaticClass()},
        {TEXT("/Script/SkarnholdContent.AnimDriverInstance"), UAnimDriverInstance::StaticClass()},
        {TEXT("/Script/SkarnholdContent.BotPilot"), UBotPilot::StaticClass()},
        {TEXT("/Script/SkarnholdContent.BTTask_ChaseTarget"), UBTTask_ChaseTarget::StaticClass()},
        {TEXT("/Script/SkarnholdContent.FrontMenuGameMode"), AFrontMenuGameMode::StaticClass()},
        {TEXT("/Script/SkarnholdContent.FrontMenuController"), AFrontMenuController::StaticClass()},
        {TEXT("/Script/SkarnholdContent.LocalLobbyGameMode"), ALocalLobbyGameMode::StaticClass()},
        {TEXT("/Script/SkarnholdContent.LocalLobbyController"), ALocalLobbyController::StaticClass()},
        {TEXT("/Script/SkarnholdContent.MenuPilot"), UMenuPilot::StaticClass()},
        {TEXT("/Script/SkarnholdContent.PauseMenu"), UPauseMenu::StaticClass()},
        {TEXT("/Script/SkarnholdContent.PauseMenuInput"), UPauseMenuInput::StaticClass()},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.Path).ToUtf8());
        EXPECT_EQ(FindClass(Case.Path), Case.Class);
        EXPECT_EQ(Case.Class->GetPathName(), FString(Case.Path));
        EXPECT_EQ(Case.Class->GetOutermost(), Package);
        EXPECT_FALSE(Game->ContainsType(Case.Class)) << "the game's package is the game module's alone";
        // The same short name must find nothing under the other two packages: for BotPilot,
        // neither /Script/Native.BotPilot nor /Script/Skarnhold.BotPilot resolves.
        EXPECT_EQ(FindClass(TEXT("/Script/Native.") + Case.Class->GetName()), nullptr);
        EXPECT_EQ(FindClass(TEXT("/Script/Skarnhold.") + Case.Class->GetName()), nullptr);
    }
    // The loop only sees listed classes, so a type registered without a row shows up only here:
    // the package must hold exactly as many types as the table's 13 rows.
    EXPECT_EQ(Package->GetTypes().Num(), static_cast<int32>(std::size(Cases))) << "one list, nothing else";
}

TEST(SkarnholdContentTest, PackageIsNativeAndListsBasesFirst)
{
    ExpectPackageListsBasesFirst(SkarnholdContent::PackagePath);
}

TEST(SkarnholdContentTest, LoadingAgainKeepsEveryMapInItsPlace)
{
    // Only the first five places are fixed, and in this order; further maps may follow them.
    const TArray<FName> Expected = {FName(TEXT("Arena")), FName(TEXT("HeroTrial")), FName(TEXT("Level1")),
                                    FName(TEXT("MainMenu")), FName(TEXT("Lobby"))};
    const TArray<FName> First = FMapRegistry::GetMapNames();
    // The loop indexes First by Expected's length, so a shorter list has to end the test here.
    ASSERT_GE(First.Num(), Expected.Num());
    for (int32 i = 0; i < Expected.Num(); ++i)
        EXPECT_EQ(First[i], Expected[i]) << i;
    SkarnholdContent::Load();
    // The names were already registered before this load, so the whole list is compared, past the
    // five as well: a map added twice or moved would make the two differ.
    EXPECT_EQ(FMapRegistry::GetMapNames(), First);
    const FMapDefinition* Level1 = FMapRegistry::Find(FName(TEXT("Level1")));
    ASSERT_NE(Level1, nullptr);
    EXPECT_EQ(Level1->DefaultPlayers, 4);
    // The definition keeps its game mode as a class path, which has to resolve to the same class
    // the content hands out.
    EXPECT_EQ(FindClass(Level1->GameModeClass), SkarnholdContent::Level1GameMode());
    // A playable level: its game mode holds the pause menu and the display operations.
    EXPECT_TRUE(SkarnholdContent::Level1GameMode()->IsChildOf(AGameplayGameMode::StaticClass()));
}

// The game starts at the title menu; the menus' game modes are the content's classes of the game's, and every player
// at the machine is a bot's again once the content loads.
TEST(SkarnholdContentTest, TheGameStartsAtTheMainMenuAndTheMenusAreTheGamesGameModes)
{
    // Both values are spoiled first, so the four players and the title map seen afterwards can
    // only come from the load.
    UMenuPilot::SetPlayers(1);
    FGameMapsSettings::Get().GameDefaultMap.Reset();
    SkarnholdContent::Load();
    EXPECT_EQ(UMenuPilot::GetPlayers(), 4);
    // The setting is a travel URL, so it is parsed and only its map name compared.
    EXPECT_EQ(FURL(nullptr, *FGameMapsSettings::Get().GameDefaultMap, TRAVEL_Absolute).GetMapName(),
              FName(TEXT("MainMenu")));
    const struct
    {
        const TCHAR* Map;
        UClass* GameMode;
        UClass* Base;
    } Cases[] = {
        {TEXT("MainMenu"), SkarnholdContent::MainMenuGameMode(), AMainMenuGameMode::StaticClass()},
        {TEXT("Lobby"), SkarnholdContent::LobbyGameMode(), ALobbyGameMode::StaticClass()},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.Map).ToUtf8());
        const FMapDefinition* Map = FMapRegistry::Find(FName(Case.Map));
        // Fatal inside the loop: a missing map ends the whole test, not just its row.
        ASSERT_NE(Map, nullptr);
        EXPECT_EQ(Map->DefaultPlayers, 4) << "everyone at the machine comes to the menus";
        EXPECT_EQ(FindClass(Map->GameModeClass), Case.GameMode);
        EXPECT_TRUE(Case.GameMode->IsChildOf(Case.Base));
    }
}
