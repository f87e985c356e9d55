#pragma once
// The game's game instance: the lobby records that carry the players' joins and choices into the levels, the
// lookups from a controller or character to its local controller id and lobby number, the global audio
// operations and the display settings the menus change.
#include "Combatants/Characters/CharacterType.h"
#include "Engine/GameInstance.h"

class AActor;
class ACharacter;
class AController;

// One local player's lobby record; record i belongs to the local player whose controller id is i.
struct FPlayerLobbyInfo
{
    REFLECTED_STRUCT(FPlayerLobbyInfo)

    bool Active = false;
    // Handed out by the lobby in joining order, 0 to 3; -1 while none is given.
    int32 PlayerNumber = -1;
    ECharacterType CharacterType = ECharacterType::Princess;
};

class USkarnGameInstance : public UGameInstance
{
    REFLECTED_CLASS(USkarnGameInstance, UGameInstance)
public:
    USkarnGameInstance();

    static constexpr int32 NumLobbyRecords = 4;

    TArray<FPlayerLobbyInfo> PlayerLobbyInfoArray;
    FPlayerLobbyInfo PlayerLobbyInfoDefault;
    bool LoadedFromLobby = false;
    bool IsAudioMuted = false;
    bool IsMusicMuted = false;

    // Appends default records until there are four; longer arrays stay as they are.
    void AutoPopulatePlayerLobbyInfoArray();
    // Back to exactly four default records.
    void CleanupLobbyInfoArray();

    // The controller id of a player controller's local player; -1 for anything else.
    static int32 ControllerToLocalControllerIndex(AController* Controller);
    static int32 CharacterToLocalControllerIndex(ACharacter* Character);
    // The lobby number of the controller's active record; -1 without one or without this game instance.
    static int32 ControllerToPlayerNumber(AController* Controller);
    static int32 CharacterToLocalPlayerNumber(ACharacter* Character);
    // Active records among the first four; 0 without a controller or this game instance.
    static int32 GetNumberOfActivePlayers(AController* Controller);

    // Each posts one sound-bank event by name in the world of contextObject; nothing without one.
    void PauseAllAudio(UObject* contextObject);
    void ResumeAllAudio(UObject* contextObject);
    void PauseMenuAudioAdjust(UObject* contextObject);
    void PauseMenuAudioReset(UObject* contextObject);
    // The flags flip on every call, whether or not the event could be posted.
    void ToggleAudioMute(AActor* contextObject);
    void ToggleMusicMute(AActor* contextObject);
    // Whether EventName is one of the events above, which the game instance posts of its own.
    static bool IsGlobalEvent(const FString& EventName);

    // Set and save the display through the user settings, judged against what the system shows now: a game
    // mode's unsaved request changes the display without the user settings, and the player must still be able to
    // switch back. Each changes one thing: the resolutions keep the current window mode, the toggle the current
    // resolution.
    void SetRes800x600();
    void SetRes1280x720();
    void SetRes1920x1080();
    void ToggleFullscreen();

private:
    static int32 PlayerNumberOfIndex(int32 LocalIndex, const UObject* WorldContext);
    static void PostGlobalEvent(const TCHAR* EventName, UObject* contextObject);
    static void SetResolution(int32 Width, int32 Height);
};
