// The type listing of a package, as `skarnhold types` prints it.
#include "TypeListing.h"
#include "SkarnholdContent.h"

#include <gtest/gtest.h>

// Looks the content package up by its path and checks its listing twice. The short form is
// compared as one whole string, so a class added, renamed, given another parent or registered in
// another order fails here until the expected text changes with it. The verbose form is only
// searched for fragments, which leaves other classes and properties free to change.
TEST(TypeListingTest, ListsTheContentsPackageInRegistrationOrder)
{
    const UPackage* Package = UPackage::Find(SkarnholdContent::PackagePath);
    ASSERT_NE(Package, nullptr);
    EXPECT_EQ(ListPackageTypes(Package, false), "package /Script/SkarnholdContent\n"
                                                "class WatchfulGameMode : GameMode\n"
                                                "class DuelGameMode : WatchfulGameMode\n"
                                                "class WaveLevelGameMode : GameplayGameMode\n"
                                                "class AnimDriverInstance : PlayerAnimBlueprint\n"
                                                "class BotPilot : ActorComponent\n"
                                                "class BTTask_ChaseTarget : BTTaskNode\n"
                                                "class FrontMenuGameMode : MainMenuGameMode\n"
                                                "class FrontMenuController : PlayerController\n"
                                                "class LocalLobbyGameMode : LobbyGameMode\n"
                                                "class LocalLobbyController : LobbyPlayerController\n"
                                                "class MenuPilot : ActorComponent\n"
                                                "class PauseMenu : UserWidget\n"
                                                "class PauseMenuInput : InputComponent\n");
    // The fragment runs from the class line into the next one, so it matches only while Target is
    // listed directly beneath its class.
    const std::string Verbose = ListPackageTypes(Package, true);
    EXPECT_NE(Verbose.find("class BTTask_ChaseTarget : BTTaskNode\n"
                           "  property Target: FBlackboardKeySelector [Edit|BlueprintVisible]\n"),
              std::string::npos);
    // No class line is included here, so the owner of Party is not checked.
    EXPECT_NE(Verbose.find("  property Party: TArray<ABasicPlayer*> [Transient]\n"), std::string::npos);
}
