#pragma once
// The account of a run: the readable story the play command prints, written as the game's events happen.
//
// It listens: the hurt boxes' delegates, a listening effect in every fighter's effect queue (attacks started and
// blocked), the wave generators', item passers', loot droppers' and resurrections' own events, each player's
// action manager (combos) and collector, the sound engine's calls and the triggers that make them, the level's pause
// menu and game mode, and the world's spawns, which bring it each new fighter. Once a frame it reads only what has no
// event: a duel's stuns, knockbacks and slows, and the sound log, which it drains (a duel's sounds are told from it).
//
// A level (a map with wave generators) is told in its own terms: joins, waves, combos, deaths, resurrections,
// falls and respawns, items and loot; an attack's start is told before its first hit, even when the hit lands as the
// attack box appears. A duel is told blow by blow, with stuns, knockbacks, slows and sounds, and its attacks as the
// fighters' queues tell them. Each fighter is named once, as it comes in ("Knight"; in a level an enemy by its kind
// and the order it came in, "Porc 3", so the story does not hang on what the process made before), and keeps that
// name after it has gone; an attack box keeps its attacker's. An enemy that drew a name for its kind goes by it too:
// "Hamm Snoutwood (Porc 3)". Items go by the name their class is shown by ("seed").
//
// A map with a mission sequence or cinematics is told in those terms too: each section as it begins or ends with the
// actors it switched, each cinematic's start (its direction and what started it) and end, each press of "Bypass" and
// the skip it made with the players placed at the marker, the pawns a cinematic froze and released, the shared
// camera's lock and the HUD going and coming back. What the map's begin play did before the account began (the
// sections it ended, the cinematic it started, the HUD it hid) is told as it stands at the start.
//
// In a level the sound is told as it is made, rather than drained after the frame: each sound trigger a hero sets
// off, with what it made the sound engine do ("Knight sets off BridgeMusic: switch Level1_Music = Bridge on Music"),
// and the game instance's own events (pause and resume of all sound, the pause menu's low-pass, the mutes).
//
// A level with a pause menu tells each pause with the player who paused, and each resume with how it came (the player
// pressing "Pause" again or picking "Resume"), or the player quitting to the main menu and whether the way back was
// taken.
//
// A wave level tells its victory or defeat as its game mode decides it, with the wait before the way back to the main
// menu, and that way back as it is asked for, taken or refused.
//
// A map's dialog zones tell each chat bubble they put up (the zone, the speaker by its cinematic name, an enemy and
// one without by its fighter's name, the line and its lifetime) and when it goes; the bubbles' own on-screen messages
// are not told.
//
// The menus are told from their game modes' own events: each choice at the main menu (with the display or the sound
// it left), and in the lobby each join with its slot and number (and join pressed again), each change of hero, each
// lock-in and unlock, each leave, starting offered or taken back, going back asked, the split switched and the pads
// let go; the lobby's opening (its slots and the split) is told as it stands when the account meets it.
//
// The account follows the game from world to world: it hears the engine's travel start (told with where it goes,
// after the old world's last sounds), lets go of the old world and meets the new one once it is loaded, as it met the
// first. Each world's lines go by that world's clock; the counts run on over the whole run.
#include "Combatants/Characters/CharacterType.h"
#include "Flow/LobbyGameMode.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

class ABaseAttackBox;
class ABaseHurtBox;
class ABasicPlayer;
class ACheckPoint;
class ADialogZone;
class AEnemyWaveGenerator;
class AFrontMenuController;
class ALocalLobbyGameMode;
class UChatBubble;
class AMatineeActor;
class AMissionSequence;
class AWaveLevelGameMode;
class UAkEventTrigger;
class UPauseMenu;
enum class EPauseMenuClose : uint8;
struct FAkSoundCall;
class APlayerCameraController;
class APlayerController;
class APrimaryPlayerController;
class UMatineeManager;
class UItemPasser;
class ULootDropper;
class UPlayAccount;
class UResurrection;
class UWorld;
struct FAttackCreationDataGroup;
struct FURL;

// Hears one player's action manager and collector, whose delegates do not name their player.
class UPlayPlayerEar : public UObject
{
    REFLECTED_CLASS(UPlayPlayerEar, UObject)
public:
    UPlayAccount* Account = nullptr;
    ABasicPlayer* Player = nullptr;
    void OnCombo(const FAttackCreationDataGroup& OldAction, const FAttackCreationDataGroup& NewAction);
    void OnCollected(AActor* Collected);
};

class UPlayAccount : public UObject
{
    REFLECTED_CLASS(UPlayAccount, UObject)
public:
    // Starts the story of World, loaded from the map Map with Seed: the map, the players who joined (a level), the
    // fighters already there. From then on it listens, and follows the game's travels, until End.
    void Begin(UWorld* InWorld, const FString& Map, uint32 Seed);
    // After every frame: what is read once a frame, and the lines held for the end of the frame.
    void EndFrame();
    // Stops listening to the world's spawns and to the game's travels.
    void End();
    // The summary line after "summary: ", with the outcome ("the waves are done after 131.45 s").
    FString Summary(const FString& Outcome) const;

    bool IsLevel() const { return bLevel; }
    const FString& GetText() const { return Text; }
    // The text told so far, handed over and forgotten, so a long run's story need not be held whole.
    FString TakeText();
    // The world told now (none between a travel's start and the new world's load), its map, and how many maps the
    // story has been to.
    UWorld* GetToldWorld() const { return World; }
    const FString& GetMapName() const { return MapName; }
    int32 GetMapsVisited() const { return MapsVisited; }

    // A line of the run's own (a round's start or end), told at the time of the world told.
    void Tell(const FString& What) { Line(What); }
    // The counts back to none, as a new round starts.
    void ResetCounts();

    // The counts the summary gives.
    int32 Hits = 0;
    int32 Blocks = 0;
    int32 Combos = 0;
    int32 Deaths = 0;
    int32 Resurrections = 0;
    int32 Respawns = 0;
    int32 ItemsCollected = 0;
    int32 ItemsPassed = 0;
    int32 LootDropped = 0;
    int32 WavesCompleted = 0;
    int32 BubblesShown = 0;
    int32 SectionsCompleted = 0;
    int32 CinematicsPlayed = 0;
    int32 CinematicsSkipped = 0;
    int32 TriggersSetOff = 0;
    int32 Pauses = 0;

    // ---- Heard (bound by name or natively; the effect queue's listener and the ears call these too)
    void OnHitSomething(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox);
    void OnKilled(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox);
    void OnDeath(ABaseHurtBox* HurtBox);
    void OnResurrect(ABaseHurtBox* HurtBox);
    void OnAttackStarted(ABaseHurtBox* Attacker, ABaseAttackBox* AttackBox);
    void OnAttackBlocked(ABaseHurtBox* Blocker, ABaseAttackBox* AttackBox);
    void OnCombo(ABasicPlayer* Player, const FAttackCreationDataGroup& OldAction,
                 const FAttackCreationDataGroup& NewAction);
    void OnCollected(ABasicPlayer* Player, AActor* Collected);

private:
    // One watched fighter: its hurt box and owner, held weakly, the name it goes by and what a duel reads of it.
    struct FFighter
    {
        TWeakObjectPtr<ABaseHurtBox> HurtBox;
        TWeakObjectPtr<AActor> Owner;
        FString Name;
        float LastHealth = 0.f;
        float MaxHealth = 0.f;
        bool bPlayer = false;
        bool bStunned = false;
        bool bAirborne = false;
        bool bSlowed = false;
    };
    // One attack box met: who made it, so it is named after its attacker has gone, and whether its start is told.
    struct FAttack
    {
        TWeakObjectPtr<ABaseAttackBox> Box;
        FString Attacker;
        bool bStartTold = false;
    };
    // A cinematic met: what its next start is owed to, and whether its play was skipped.
    struct FCinematic
    {
        // Whether the record still belongs to the cinematic at its key.
        TWeakObjectPtr<AMatineeActor> Actor;
        FString Cause;
        bool bSkipped = false;
    };
    // HUD changes of one frame, told as one line: the players whose HUD was shown (or hidden).
    struct FHeldHud
    {
        bool bShow = false;
        float Time = 0.f;
        TArray<int32> Players;
    };
    // A line held for the end of its frame or the next line, whichever comes first.
    struct FHeldRise
    {
        TWeakObjectPtr<ABaseHurtBox> HurtBox;
        float Time = 0.f;
    };

    // ---- Worlds: meeting one (its first line given), letting it go, the travels between
    void Attach(UWorld* InWorld, const FString& Map, const FString& FirstLine);
    void Detach();
    void OnTravelStart(UWorld* From, const FURL& URL);
    void OnMapLoaded(UWorld* Loaded);
    // The sound log drained, and told outside a level.
    void DrainSounds();

    // ---- Menus (PlayAccountMenus.cpp)
    void ListenToMenus();
    void OnMenuChoice(AFrontMenuController* Chooser, FName Entry);
    void TellLobbyOpening(const ALocalLobbyGameMode* Lobby);
    void OnPadJoined(int32 Slot, int32 Number, bool bAgain);
    void OnPadLeft(int32 Slot, int32 Number);
    void OnHeroSelected(int32 Slot, ECharacterType Hero);
    void OnHeroLocked(int32 Slot, ECharacterType Hero, bool bLocked);
    void OnLobbyState(ELobbyGMState State);
    void OnSplitScreen(bool bSplit);
    void OnPadsRemoved(const TArray<int32>& Slots);

    void Line(const FString& What);
    void LineAt(float Time, const FString& What);
    void TellRisen();
    void TellHud();
    void FlushHeld();
    void Join();
    void OnActorSpawned(AActor* Actor);
    void ListenToGenerator(AEnemyWaveGenerator* Generator);
    void TrackReadyBoxes();
    int32 Track(ABaseHurtBox* Box);
    int32 FighterOf(ABaseHurtBox* Box);
    FString Who(ABaseHurtBox* Box);
    FString LabelFor(const ABaseHurtBox* Box);
    FAttack& AttackOf(ABaseAttackBox* AttackBox);
    FString AttackerOf(ABaseAttackBox* AttackBox);
    void TellStart(FAttack& Attack, ABaseAttackBox* AttackBox);
    void ReadDuelState(FFighter& Fighter);

    void ListenToZone(ADialogZone* Zone);
    void OnBubbleShown(ADialogZone* Zone, UChatBubble* Bubble);
    void OnBubbleGone(ADialogZone* Zone, UChatBubble* Bubble);

    void OnWaveStarted(AEnemyWaveGenerator* Generator, int32 Wave);
    void OnWaveCompleted(AEnemyWaveGenerator* Generator, int32 Wave);
    void OnLastWaveDone(AEnemyWaveGenerator* Generator);
    void OnItemPassed(UItemPasser* From, UItemPasser* To, AActor* Item);
    void OnLootDropped(ULootDropper* Dropper, AActor* Loot, int32 Fighter);
    void OnFellIntoKillVolume(UResurrection* Resurrection, int32 Fighter);
    void OnRespawned(UResurrection* Resurrection, ACheckPoint* CheckPoint, int32 Fighter);
    void OnDownForGood(UResurrection* Resurrection, int32 Fighter);

    // ---- Missions and cinematics
    void ListenToCinematics();
    void ListenToActor(AActor* Actor);
    void ListenToSequence(AMissionSequence* Sequence);
    void ListenToCinematic(AMatineeActor* Cinematic);
    void ListenToManager(UMatineeManager* Manager);
    void TellStartingState();
    FString SectionName(const AMissionSequence* Sequence, int32 Index) const;
    int32 PlayerNumber(const APlayerController* Controller) const;
    FString ManagerName(const UMatineeManager* Manager) const;
    void OnSectionSwitched(AMissionSequence* Sequence, int32 Index, bool bBegin);
    void OnCinematicPlayState(AMatineeActor* Cinematic, bool bPlaying);
    void OnManagerPlay(UMatineeManager* Manager);
    void OnPawnsFrozen(UMatineeManager* Manager, int32 Pawns);
    void OnPawnsReleased(UMatineeManager* Manager, int32 Pawns);
    void OnSkipped(UMatineeManager* Manager, const TArray<ABasicPlayer*>& Placed);
    void OnBypass(APrimaryPlayerController* Controller);
    void OnHudShown(APrimaryPlayerController* Controller, bool bShow);
    void OnCameraLock(APlayerCameraController* Camera, bool bLocked);

    // ---- Sound
    void ListenToTriggers(AActor* Actor);
    void OnTriggerActing(UAkEventTrigger* Trigger, AActor* Visitor, bool bDone);
    void OnSoundCall(const FAkSoundCall& Call);

    // ---- The pause menu
    void OnPaused(UPauseMenu* Menu, APlayerController* By);
    void OnResumed(UPauseMenu* Menu, APlayerController* By, EPauseMenuClose How);
    void OnMenuLeaving(UPauseMenu* Menu, bool bTaken);
    FString PlayerName(const APlayerController* Controller) const;

    // ---- The level's end
    void OnOutcome(AWaveLevelGameMode* GameMode, bool bWon);
    void OnReturn(AWaveLevelGameMode* GameMode, bool bTaken);
    void TellWayBack(bool bTaken);

    UWorld* World = nullptr;
    FString MapName;
    int32 MapsVisited = 0;
    FDelegateHandle TravelHandle;
    FDelegateHandle LoadHandle;
    // The lobby's state last told, so a return to idle says what was taken back.
    ELobbyGMState LobbyState = ELobbyGMState::GMSE_IdleState;
    FString Text;
    bool bLevel = false;
    // The map has dialog zones: the summary counts their bubbles.
    bool bDialog = false;
    // The speaker of each zone's bubble up, for its going after the speaker may have gone.
    TMap<const ADialogZone*, FString> Speakers;
    FDelegateHandle SpawnHandle;
    TArray<FFighter> Fighters;
    // Each fighter's place in Fighters by its hurt box; an entry counts only while the record still holds that box.
    TMap<const ABaseHurtBox*, int32> FighterIndex;
    TMap<const ABaseAttackBox*, FAttack> Attacks;
    int32 AttacksAfterPrune = 0;
    // Hurt boxes spawned whose owner is not set yet.
    TArray<TWeakObjectPtr<ABaseHurtBox>> Unowned;
    TArray<FHeldRise> Risen;
    // Enemies met so far by kind, for their numbers.
    TMap<FString, int32> KindCounts;
    // Whether the map has a mission sequence or cinematics, which the summary then counts.
    bool bCinematics = false;
    TMap<const AMatineeActor*, FCinematic> Cinematics;
    TArray<TWeakObjectPtr<UMatineeManager>> Managers;
    // Pawns each manager has frozen in its cinematic's play so far.
    TMap<const UMatineeManager*, int32> FrozenBy;
    // The HUD each player controller was last told to show.
    TMap<const APlayerController*, bool> HudShown;
    FHeldHud HeldHud;
    // The level has a pause menu: the summary counts the pauses.
    bool bPauseMenu = false;
    // The map has sound triggers: the summary counts them.
    bool bTriggers = false;
    TArray<TWeakObjectPtr<UAkEventTrigger>> Triggers;
    // The trigger acting now, and what it has made the sound engine do so far.
    TWeakObjectPtr<UAkEventTrigger> ActingTrigger;
    TArray<FString> ActingCalls;
    FDelegateHandle SoundHandle;
    // Reflected, so the collector keeps them.
    TArray<UObject*> Listeners;
};

// How the account lists things: "A", "A and B", "A, B and C".
FString JoinAnd(const TArray<FString>& Items);
