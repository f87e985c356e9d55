/*
 * Turns what happens in a running world into timed lines of text and a set of counts. Begin hooks
 * map travel and calls Attach, which walks the map's actors, binds handlers to their delegates and
 * then lets the spawn handler bring in later ones; on travel Detach drops what belonged to the old
 * world and the next map loaded is attached in turn. Handlers write through Line, which first puts
 * out lines held back for risen fighters and HUD changes. EndFrame is to be called once a frame,
 * since it picks up late hurt boxes, polls a duel's state and drains the sound log. The flag
 * bLevel, set when the map has a wave generator, chooses between level and duel telling.
 */
#include "PlayAccount.h"

#include "AkAudioDevice.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEffectResponseFunctor.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BaseDamageableCharacter.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Combatants/Items/Collector.h"
#include "Combatants/Items/ItemPasser.h"
#include "Combatants/Items/LootDropper.h"
#include "Combatants/Resurrection/CheckPoint.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Engine/World.h"
#include "Flow/AkEventTrigger.h"
#include "Flow/CinematicInfo.h"
#include "Flow/DialogZone.h"
#include "Flow/MatineeManager.h"
#include "Flow/MissionSequence.h"
#include "Flow/PlayerCameraController.h"
#include "Flow/SkarnGameInstance.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerController.h"
#include "MatchRules.h"
#include "Matinee/MatineeActor.h"
#include "PauseMenu.h"
#include "ReturnToMenu.h"
#include "UObject/UObjectIterator.h"

#include <cmath>
#include <cwctype>
#include <utility>

namespace
{
const FName DisplayNameKey(TEXT("DisplayName"));

// A script class's name without its "BP_" prefix.
FString ClassName(const UClass* Class, const TCHAR* Otherwise)
{
    // "BP_Knight" becomes "Knight"; other names are kept whole. Otherwise stands in when there is
    // no class.
    FString Name = Class ? Class->GetName() : FString(Otherwise);
    return Name.StartsWith(TEXT("BP_")) ? Name.Mid(3) : Name;
}

FString ActionName(const UObject* Box)
{
    // A missing box still gives a readable word, so the handlers can pass on an attack box without
    // testing it first.
    return ClassName(Box ? Box->GetClass() : nullptr, TEXT("attack"));
}

// An action by the class of its first attack box.
FString ActionName(const FAttackCreationDataGroup& Action)
{
    // An action with no attack boxes, or whose first entry has no class, is called "action".
    return ClassName(Action.AttackCreationData.Num() ? Action.AttackCreationData[0].LookupClass.Get() : nullptr,
                     TEXT("action"));
}

FString ActorName(const AActor* Actor)
{
    return Actor ? Actor->GetName() : FString(TEXT("something"));
}

// An item as the content shows its class ("seed"), or by the class's own name when it gives none.
FString ItemName(const AActor* Item)
{
    // The class nearest to the item's own that carries the key wins, so a subclass with no display
    // name is called what its parent is called.
    for (const UClass* Class = Item ? Item->GetClass() : nullptr; Class; Class = Class->GetSuperClass())
        if (const FString* Shown = Class->FindMetaData(DisplayNameKey))
            return *Shown;
    return ClassName(Item ? Item->GetClass() : nullptr, TEXT("item"));
}

FString OneItem(const AActor* Item)
{
    const FString Name = ItemName(Item);
    const TCHAR First = Name.Len() ? static_cast<TCHAR>(towlower(Name[0])) : TEXT('x');
    const bool bVowel = First == 'a' || First == 'e' || First == 'i' || First == 'o' || First == 'u';
    return (bVowel ? TEXT("an ") : TEXT("a ")) + Name;
}

FString TheItem(const AActor* Item)
{
    return TEXT("the ") + ItemName(Item);
}

// Whose a hurt box is: its combatant, or while it is being made for one (before the combatant names itself), the
// actor it was spawned for.
AActor* CombatantOf(const ABaseHurtBox* Box)
{
    // Can still be null, for a box spawned for nobody; TrackReadyBoxes takes that as the sign to
    // wait.
    return Box->HitBoxOwner ? Box->HitBoxOwner : Box->GetOwner();
}

// The enemies a wave brings on the pass it has started: an entry spawns while fewer than its target have come, so a
// target of 2.5 brings 3, and one that is not a positive number brings none. Past 2^24 a float count stops growing,
// and so does the entry.
double EnemiesComing(const FWave& Wave)
{
    // Targets are rounded up entry by entry before they are added: 2.5 and 1.2 give 3 + 2 = 5, not
    // 4. The cap also keeps an infinite target from making the sum infinite.
    double Coming = 0.0;
    for (const FSpawnData& Entry : Wave.SpawnList)
        if (const float Target = Entry.TargetCount(Wave.TimesStarted); Target > 0.f)
            Coming += std::ceil(static_cast<double>(FMath::Min(Target, 16777216.f)));
    return Coming;
}

// The game object of a sound call by its actor: "Music" for "Music.AkComponent_0".
FString SoundObject(const FString& GameObject)
{
    const int32 Dot = GameObject.Find(TEXT("."));
    return Dot == INDEX_NONE ? GameObject : GameObject.Left(Dot);
}

// A sound call in the account's words: "switch Level1_Music = Bridge on Music", "event Play_Gate_Horn on GateHorn".
FString SoundCallText(const FAkSoundCall& Call)
{
    // Worked out once as a ready suffix, empty for a call that names no game object, so most forms
    // below can append it without a test.
    const FString On = Call.GameObject.IsEmpty() ? FString() : TEXT(" on ") + SoundObject(Call.GameObject);
    switch (Call.Type)
    {
    case EAkCallType::PostEvent:
        return TEXT("event ") + Call.EventName + On;
    // These calls are told by where they sound instead of by a game object, so the suffix is left
    // out.
    case EAkCallType::PostEventAtLocation:
    case EAkCallType::SpawnComponent:
        return FString::Printf(TEXT("event %s at %s"), *Call.EventName, *Call.Location.ToString());
    case EAkCallType::SetRTPCValue:
        // For a game parameter, a missing game object is worth telling: the value is set
        // everywhere.
        return FString::Printf(TEXT("game parameter %s = %s over %d ms"), *Call.Group,
                               *FString::SanitizeFloat(Call.Number), Call.InterpolationTimeMs) +
               (On.IsEmpty() ? FString(TEXT(" everywhere")) : On);
    case EAkCallType::SetState:
        return FString::Printf(TEXT("state %s = %s"), *Call.Group, *Call.Value);
    case EAkCallType::SetSwitch:
        return FString::Printf(TEXT("switch %s = %s"), *Call.Group, *Call.Value) + On;
    case EAkCallType::StopEvents:
        return TEXT("its events stopped") + On;
    }
    // A call type with no case above falls through to the call's own text.
    return Call.ToString();
}

// What the game instance posts of its own, at the world's origin.
bool IsGameInstanceEvent(const FAkSoundCall& Call)
{
    // Both tests are needed: the same event name posted on a game object is not counted as the
    // game instance's.
    return Call.Type == EAkCallType::PostEventAtLocation && USkarnGameInstance::IsGlobalEvent(Call.EventName);
}
} // namespace

// Put into every fighter's effect queue, so the account hears of attacks as the queue hands them out.
class UPlayAccountResponse : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UPlayAccountResponse, UCombatEffectResponseFunctor)
public:
    // Set by Track when it makes the responder; while it is null, Respond_Implementation does
    // nothing.
    UPlayAccount* Account = nullptr;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

void UPlayAccountResponse::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Account));
}

// The owner is the hurt box whose queue hands out the event: the attacker for a start, the blocker
// for a block. Track subscribes to all events, so other kinds arrive here as well and are dropped.
void UPlayAccountResponse::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    ABaseHurtBox* Box = Cast<ABaseHurtBox>(Owner);
    if (!Account || !Event || !Box)
        return;
    if (Event->Type == ECombatEventType::AttackStarted)
        Account->OnAttackStarted(Box, Event->AttackBox);
    else if (Event->Type == ECombatEventType::AttackBlocked)
        Account->OnAttackBlocked(Box, Event->AttackBox);
}

// An ear exists because the combo and collect delegates do not say whose they are. Track makes one
// for a player and stores that player in it, so the account learns who acted.
void UPlayPlayerEar::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Account))
        .Property(REFLECT_MEMBER(Player))
        .Function(REFLECT_MEMBER(OnCombo), {TEXT("OldAction"), TEXT("NewAction")})
        .Function(REFLECT_MEMBER(OnCollected), {TEXT("collected")});
}

void UPlayPlayerEar::OnCombo(const FAttackCreationDataGroup& OldAction, const FAttackCreationDataGroup& NewAction)
{
    if (Account)
        Account->OnCombo(Player, OldAction, NewAction);
}

void UPlayPlayerEar::OnCollected(AActor* Collected)
{
    if (Account)
        Account->OnCollected(Player, Collected);
}

// The handlers listed are those Track binds with AddDynamic, which needs reflected functions. A
// new handler bound that way has to be added here; those bound with AddUObject do not.
void UPlayAccount::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Listeners))
        .Function(REFLECT_MEMBER(OnHitSomething), {TEXT("AttackBox"), TEXT("HitHurtBox")})
        .Function(REFLECT_MEMBER(OnKilled), {TEXT("AttackBox"), TEXT("HitHurtBox")})
        .Function(REFLECT_MEMBER(OnDeath), {TEXT("HurtBox")})
        .Function(REFLECT_MEMBER(OnResurrect), {TEXT("HurtBox")});
}

// ---- Lines

void UPlayAccount::Line(const FString& What)
{
    // Between two maps there is no world to ask, so the time is told as 0.
    LineAt(World ? World->GetTimeSeconds() : 0.f, What);
}

// Time is the moment of the event, which for a held line is earlier than the moment of writing. It
// is padded to seven places: 3.5 gives "[   3.50] ".
void UPlayAccount::LineAt(float Time, const FString& What)
{
    // What is held for its frame comes before anything after it.
    FlushHeld();
    Text += FString::Printf(TEXT("[%7.2f] "), Time) + What + TEXT("\n");
}

// A risen box is whole as it is told it lives again and gets its share of health after: it is told with the health
// it stands with once that is set, before the next line.
void UPlayAccount::FlushHeld()
{
    // With both kinds held and a risen box still there, the HUD line comes out first: TellRisen
    // writes through LineAt, which flushes the HUD before it adds its own text.
    if (!Risen.IsEmpty())
        TellRisen();
    if (!HeldHud.Players.IsEmpty())
        TellHud();
}

void UPlayAccount::TellRisen()
{
    // The list is emptied before a line is written, because LineAt calls FlushHeld again: a list
    // still full would send the two calling each other without end.
    TArray<FHeldRise> Held = std::move(Risen);
    Risen.Reset();
    // The time is that of the rise, the health that of now. A box that has gone in between is
    // passed over without a line.
    for (const FHeldRise& Rise : Held)
        if (ABaseHurtBox* Box = Rise.HurtBox.Get())
            LineAt(Rise.Time, FString::Printf(TEXT("%s stands again with %.0f health"), *Who(Box),
                                              Box->HurtBoxStats.HealthJuice.Current));
}

// ---- The run

void UPlayAccount::Begin(UWorld* InWorld, const FString& Map, uint32 Seed)
{
    // Without a world nothing is hooked, so no later map is followed either.
    if (!InWorld)
        return;
    // These two handles outlive Detach, which is what lets the account go on from map to map; End
    // takes them off.
    TravelHandle = FWorldDelegates::OnSeamlessTravelStart.AddUObject(this, &UPlayAccount::OnTravelStart);
    LoadHandle = FWorldDelegates::PostLoadMapWithWorld.AddUObject(this, &UPlayAccount::OnMapLoaded);
    Attach(InWorld, Map, FString::Printf(TEXT("map %s, seed %u"), *Map, Seed));
}

void UPlayAccount::Attach(UWorld* InWorld, const FString& Map, const FString& FirstLine)
{
    // The world comes first because Line asks it for the time. bLevel has to be settled before the
    // first fighter is tracked, since names and hooks depend on it, and the spawn handler goes on
    // last, after the walks have met what is already there.
    World = InWorld;
    MapName = Map;
    ++MapsVisited;
    // The map's actors, walked once: from here on the world's spawns bring the rest.
    TArray<AEnemyWaveGenerator*> Generators;
    for (AActor* Actor : World->GetActorList())
        if (AEnemyWaveGenerator* Generator = Cast<AEnemyWaveGenerator>(Actor); IsValid(Generator))
            Generators.Add(Generator);
    // Decided once for the whole stay in this map: a generator spawned later in a duel is ignored
    // by OnActorSpawned.
    bLevel = !Generators.IsEmpty();
    Line(FirstLine);
    // What the map posted while it was placed is not part of the account.
    FAkAudioDevice::ClearCallLog();
    if (bLevel)
        Join();
    // Walked over a copy, so changes to the world's list cannot upset the loop. Boxes found here
    // are tracked at once, even with no combatant yet, and are then named by their class; waiting
    // for a combatant is for later spawns.
    for (AActor* Actor : TArray<AActor*>(World->GetActorList()))
        if (ABaseHurtBox* Box = Cast<ABaseHurtBox>(Actor); IsValid(Box) && FighterOf(Box) == INDEX_NONE)
            Track(Box);
    for (AEnemyWaveGenerator* Generator : Generators)
        ListenToGenerator(Generator);
    for (AActor* Actor : World->GetActorList())
        if (ADialogZone* Zone = Cast<ADialogZone>(Actor); IsValid(Zone))
            ListenToZone(Zone);
    ListenToCinematics();
    ListenToMenus();
    for (AActor* Actor : TArray<AActor*>(World->GetActorList()))
        if (IsValid(Actor))
            ListenToTriggers(Actor);
    // A level hears of sound calls as they are made, so they fall in the right place among the
    // other lines. A duel has no such handler and reads the log in DrainSounds.
    if (bLevel)
        SoundHandle = FAkAudioDevice::OnCallRecorded().AddUObject(this, &UPlayAccount::OnSoundCall);
    if (const AGameplayGameMode* Level = Cast<AGameplayGameMode>(World->GetAuthGameMode()))
        if (UPauseMenu* Menu = Cast<UPauseMenu>(Level->PauseMenu))
        {
            // Makes Summary give the number of pauses, even when it is 0; on a map without the
            // menu the figure is left out.
            bPauseMenu = true;
            Menu->OnOpened.AddUObject(this, &UPlayAccount::OnPaused);
            Menu->OnClosed.AddUObject(this, &UPlayAccount::OnResumed);
            Menu->OnLeaving.AddUObject(this, &UPlayAccount::OnMenuLeaving);
        }
    if (AWaveLevelGameMode* Rules = Cast<AWaveLevelGameMode>(World->GetAuthGameMode()))
    {
        Rules->OnOutcome.AddUObject(this, &UPlayAccount::OnOutcome);
        Rules->OnReturn.AddUObject(this, &UPlayAccount::OnReturn);
    }
    SpawnHandle = World->AddOnActorSpawnedHandler(
        UWorld::FOnActorSpawned::FDelegate::CreateUObject(this, &UPlayAccount::OnActorSpawned));
    // Gives a first reading before play goes on: health is noted, a duel's stuns and slows already
    // in force are told, and held lines go out.
    EndFrame();
}

// What belongs to the world told: its fighters, attacks, cinematics, zones and listeners. The counts run on.
void UPlayAccount::Detach()
{
    // Makes a second call, or one made before a map is attached, do nothing.
    if (!World)
        return;
    World->RemoveOnActorSpawnedHandler(SpawnHandle);
    SpawnHandle.Reset();
    // Has to run while the fighters are still known: telling a rise looks up its name through Who,
    // which would track the box anew once the records were gone.
    FlushHeld();
    World = nullptr;
    bLevel = false;
    bDialog = false;
    bCinematics = false;
    Speakers.Reset();
    Fighters.Reset();
    FighterIndex.Reset();
    Attacks.Reset();
    AttacksAfterPrune = 0;
    Unowned.Reset();
    KindCounts.Reset();
    Cinematics.Reset();
    Managers.Reset();
    FrozenBy.Reset();
    HudShown.Reset();
    Listeners.Reset();
    // Back to the idle state, so the next map does not start from the lobby state of the last one.
    LobbyState = ELobbyGMState::GMSE_IdleState;
    bTriggers = false;
    bPauseMenu = false;
    Triggers.Reset();
    ActingTrigger.Reset();
    ActingCalls.Reset();
    FAkAudioDevice::OnCallRecorded().Remove(SoundHandle);
    SoundHandle.Reset();
}

void UPlayAccount::OnTravelStart(UWorld* From, const FURL& URL)
{
    // Travel of another world says nothing about this story and leaves the account attached.
    if (!World || From != World)
        return;
    // A duel's last sounds are written before the travel line, while there is still a world to
    // give their time.
    DrainSounds();
    Line(FString::Printf(TEXT("travel to %s"), *URL.GetMapName().ToString()));
    Detach();
}

void UPlayAccount::OnMapLoaded(UWorld* Loaded)
{
    // Met once the travel has let the old world go; a world loaded beside the one told is not this story's.
    if (World || !Loaded)
        return;
    // The name comes from the loaded world's URL. The first line leaves out the seed, which Begin
    // has already told for the run.
    const FString Map = Loaded->URL.GetMapName().ToString();
    Attach(Loaded, Map, FString::Printf(TEXT("map %s"), *Map));
}

void UPlayAccount::End()
{
    // Stops listening but, unlike Detach, keeps the fighters, the map and the counts, so Summary
    // and TakeText can still be used afterwards.
    FWorldDelegates::OnSeamlessTravelStart.Remove(TravelHandle);
    FWorldDelegates::PostLoadMapWithWorld.Remove(LoadHandle);
    TravelHandle.Reset();
    LoadHandle.Reset();
    if (World)
        World->RemoveOnActorSpawnedHandler(SpawnHandle);
    FAkAudioDevice::OnCallRecorded().Remove(SoundHandle);
    SoundHandle.Reset();
    FlushHeld();
}

// The players who joined, in the order of their local players, with what they play.
void UPlayAccount::Join()
{
    // Controllers without a player's pawn are counted too, so these numbers agree with
    // PlayerNumber, which goes by the place in the same list.
    int32 Number = 0;
    for (APlayerController* Controller : World->GetPlayerControllers())
    {
        ++Number;
        if (const ABasicPlayer* Player = Cast<ABasicPlayer>(Controller->GetPawn()))
            Line(FString::Printf(TEXT("player %d joins as %s"), Number, *Player->GetName()));
        else
            Line(FString::Printf(TEXT("player %d joins with no one to play"), Number));
    }
}

void UPlayAccount::EndFrame()
{
    // Comes first, so that a box which has just got its combatant has its health read in this same
    // frame.
    TrackReadyBoxes();
    for (FFighter& Fighter : Fighters)
    {
        const ABaseHurtBox* Box = Fighter.HurtBox.Get();
        // A fighter whose box has gone keeps its record and its last known health, which Summary
        // still shows.
        if (!Box)
            continue;
        Fighter.LastHealth = Box->HurtBoxStats.HealthJuice.Current;
        if (!bLevel)
            ReadDuelState(Fighter);
    }
    DrainSounds();
    // A Play that started nothing owes nothing to a later start.
    for (auto& Pair : Cinematics)
        Pair.Value.Cause.Reset();
    FlushHeld();
}

// Drained as it is read, so the sound log never grows with the length of the run.
void UPlayAccount::DrainSounds()
{
    // In a level the calls are drained and dropped here, because OnSoundCall has already dealt
    // with them. In a duel posted events are told, and other calls, such as switches and states,
    // are not.
    for (const FAkSoundCall& Call : FAkAudioDevice::DrainCallLog())
        if (!bLevel && (Call.Type == EAkCallType::PostEvent || Call.Type == EAkCallType::PostEventAtLocation))
            Line(TEXT("sound ") + Call.EventName);
}

// Stuns, knockbacks and slows have no event: a duel reads them once a frame.
void UPlayAccount::ReadDuelState(FFighter& Fighter)
{
    // Compares the present state with the flags kept in the record and writes on a change, so a
    // stun of 30 frames gives one line. EndFrame has already checked that the box exists.
    ABaseHurtBox* Box = Fighter.HurtBox.Get();
    // Not being able to attack is what counts as stunned here. The end of a stun is noted without
    // a line, which lets the next one be told.
    const bool bStunned = !Box->Can_Attack();
    if (bStunned && !Fighter.bStunned)
        Line(FString::Printf(TEXT("%s is stunned"), *Fighter.Name));
    Fighter.bStunned = bStunned;
    const ACharacter* Character = Cast<ACharacter>(Box->HitBoxOwner);
    // Without a character there is no movement to read; the stun above is still told.
    if (!Character)
        return;
    const UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    const bool bAirborne = Movement->IsFalling();
    if (bAirborne && !Fighter.bAirborne)
        Line(FString::Printf(TEXT("%s is knocked back"), *Fighter.Name));
    Fighter.bAirborne = bAirborne;
    // The crouched speed serves as the mark: with MaxWalkSpeedCrouched at 300, a walking speed of
    // 150 is slowed and 300 is not. A further slow from 150 to 100 adds no line, as just the flag
    // is compared.
    const bool bSlowed = Movement->MaxWalkSpeed < Movement->MaxWalkSpeedCrouched;
    if (bSlowed != Fighter.bSlowed)
        Line(bSlowed ? FString::Printf(TEXT("%s is slowed to %.0f"), *Fighter.Name, Movement->MaxWalkSpeed)
                     : FString::Printf(TEXT("%s walks at full speed again"), *Fighter.Name));
    Fighter.bSlowed = bSlowed;
}

FString UPlayAccount::TakeText()
{
    // Held lines go into the piece being taken, not into the next one.
    FlushHeld();
    FString Taken = std::move(Text);
    // A moved-from string has no promised content, so it is emptied outright; otherwise text
    // already taken could be given out twice.
    Text.Reset();
    return Taken;
}

void UPlayAccount::ResetCounts()
{
    // MapsVisited is not in this list and runs on. A new count has to be added here as well as to
    // Summary, or it would carry over when the counts are reset.
    for (int32* Count : {&Hits, &Blocks, &Combos, &Deaths, &Resurrections, &Respawns, &ItemsCollected, &ItemsPassed,
                         &LootDropped, &WavesCompleted, &BubblesShown, &SectionsCompleted, &CinematicsPlayed,
                         &CinematicsSkipped, &TriggersSetOff, &Pauses})
        *Count = 0;
}

FString UPlayAccount::Summary(const FString& Outcome) const
{
    // Reads the state as it stands and flushes nothing. After Detach bLevel is false and there are
    // no fighters, so the answer is the outcome and the name of the last map.
    if (bLevel)
    {
        int32 Players = 0;
        int32 Standing = 0;
        for (const FFighter& Fighter : Fighters)
            if (Fighter.bPlayer)
            {
                // Records stay until Detach, so a player who has fallen or whose actor has gone
                // still counts among the players, but not among those standing.
                ++Players;
                const ABasicPlayer* Player = Cast<ABasicPlayer>(Fighter.Owner.Get());
                Standing += Player && Player->IsStanding() ? 1 : 0;
            }
        FString Told = Outcome + FString::Printf(TEXT(" (%d of %d players standing, %d waves complete), %d hits, "
                                                      "%d blocks, %d combos, %d deaths, %d resurrections, %d respawns, "
                                                      "%d items collected, %d passed, %d loot"),
                                                 Standing, Players, WavesCompleted, Hits, Blocks, Combos, Deaths,
                                                 Resurrections, Respawns, ItemsCollected, ItemsPassed, LootDropped);
        // This part and those below appear when the map has had such things at all, so a 0 means
        // that none happened, not that there could be none.
        if (bCinematics)
            Told += FString::Printf(TEXT(", %d sections completed, %d cinematics played, %d skipped"),
                                    SectionsCompleted, CinematicsPlayed, CinematicsSkipped);
        if (bTriggers)
            Told += FString::Printf(TEXT(", %d sound triggers set off"), TriggersSetOff);
        if (bPauseMenu)
            Told += FString::Printf(TEXT(", %d pauses"), Pauses);
        if (bDialog)
            Told += FString::Printf(TEXT(", %d bubbles shown"), BubblesShown);
        return Told;
    }
    // A map of no fighters (a menu) is told by where the run stopped.
    if (Fighters.IsEmpty())
        return Outcome + FString::Printf(TEXT(" in %s"), *MapName);
    // Built from the records and not the boxes, so a defeated fighter whose box is gone is still
    // listed, for example "Knight 0/100". The maximum is the one read when the fighter was
    // tracked.
    TArray<FString> Health;
    for (const FFighter& Fighter : Fighters)
        Health.Add(FString::Printf(TEXT("%s %.0f/%.0f"), *Fighter.Name, Fighter.LastHealth, Fighter.MaxHealth));
    return Outcome +
           FString::Printf(TEXT(" (%s), %d hits, %d blocks"), *FString::Join(Health, TEXT(", ")), Hits, Blocks);
}

// ---- Fighters

void UPlayAccount::OnActorSpawned(AActor* Actor)
{
    // Put in the waiting list even if its combatant is already known: TrackReadyBoxes at the end
    // of this same call takes it from there, so older waiting boxes keep their turn.
    if (ABaseHurtBox* Box = Cast<ABaseHurtBox>(Actor))
        Unowned.Add(Box);
    else if (AEnemyWaveGenerator* Generator = Cast<AEnemyWaveGenerator>(Actor))
    {
        if (!bLevel)
            return; // a duel does not turn into a level halfway
        ListenToGenerator(Generator);
    }
    else if (ADialogZone* Zone = Cast<ADialogZone>(Actor))
        ListenToZone(Zone);
    else if (bCinematics)
        ListenToActor(Actor);
    // Sound triggers are components and can sit on any kind of actor, so this stands outside the
    // chain above.
    ListenToTriggers(Actor);
    TrackReadyBoxes();
}

// A hurt box spawned for nobody is watched once it has a combatant, at the next spawn or the end of the frame,
// whichever comes first, in the order the boxes came.
void UPlayAccount::TrackReadyBoxes()
{
    for (int32 i = 0; i < Unowned.Num(); ++i)
    {
        // Get(true) also gives a box already marked for destruction. Such a box is not left
        // waiting: it is tracked now with whatever owner it has, so a box that comes and goes
        // quickly is still told.
        ABaseHurtBox* Box = Unowned[i].Get(true);
        if (Box && !CombatantOf(Box) && IsValid(Box))
            continue;
        // Stepping back after the removal keeps the loop from skipping an entry: when index 2 is
        // removed, the old 3 becomes 2 and i returns to 2 on the next turn.
        Unowned.RemoveAt(i--);
        if (Box && FighterOf(Box) == INDEX_NONE)
            Track(Box);
    }
}

void UPlayAccount::ListenToGenerator(AEnemyWaveGenerator* Generator)
{
    Generator->OnWaveStarted.AddUObject(this, &UPlayAccount::OnWaveStarted);
    Generator->OnWaveCompleted.AddUObject(this, &UPlayAccount::OnWaveCompleted);
    Generator->OnLastWaveDone.AddUObject(this, &UPlayAccount::OnLastWaveDone);
}

int32 UPlayAccount::FighterOf(ABaseHurtBox* Box)
{
    // A new box can be given the address of one that was freed, so finding the key is not enough:
    // the weak pointer in the record must still lead to this very box. Get(true) lets a box being
    // destroyed keep its name.
    const int32* Index = Box ? FighterIndex.Find(Box) : nullptr;
    return Index && Fighters[*Index].HurtBox.Get(true) == Box ? *Index : INDEX_NONE;
}

// In a level an enemy is named by its kind and the order it came in.
FString UPlayAccount::LabelFor(const ABaseHurtBox* Box)
{
    // Raises the counter of the enemy's kind on the way, so it is to be called once for a box.
    // Track does so and stores the result; other code reads the stored name.
    const AActor* Owner = CombatantOf(Box);
    if (!Owner)
        return ClassName(Box->GetClass(), TEXT("someone"));
    // Players in a level and everyone in a duel go by their actor's name, with no number.
    if (!bLevel || !Cast<ABasicEnemy>(Owner))
        return Owner->GetName();
    const FString Kind = ClassName(Owner->GetClass(), TEXT("enemy"));
    // Numbers run per kind and per map: two Porcs and then a Wolf are "Porc 1", "Porc 2" and "Wolf
    // 1".
    const FString Numbered = FString::Printf(TEXT("%s %d"), *Kind, ++KindCounts.FindOrAdd(Kind));
    // With the name it drew, when it has one: "Hamm Snoutwood (Porc 3)".
    const UCinematicInfo* Info = Owner->FindComponentByClass<UCinematicInfo>();
    const FString Drawn = Info ? Info->Name.ToString() : FString();
    return Drawn.IsEmpty() || Drawn == Kind ? Numbered : FString::Printf(TEXT("%s (%s)"), *Drawn, *Numbered);
}

int32 UPlayAccount::Track(ABaseHurtBox* Box)
{
    // Makes the record first, then hooks the box, then tells of its entry. Records are added and
    // never taken out before Detach, so an index handed out here stays good for as long as the
    // world is told.
    const int32 Index = Fighters.Num();
    Fighters.Add(FFighter());
    FFighter& Fighter = Fighters.Last();
    Fighter.HurtBox = Box;
    Fighter.Owner = CombatantOf(Box);
    Fighter.Name = LabelFor(Box);
    Fighter.LastHealth = Box->HurtBoxStats.HealthJuice.Current;
    Fighter.MaxHealth = Box->HurtBoxStats.HealthJuice.Max;
    // Must be in place before the line below is written: Who looks boxes up here, and a box it
    // could not find would be tracked a second time.
    FighterIndex.Add(Box, Index);
    Box->OnHurtBoxHitSomething.AddDynamic(this, &UPlayAccount::OnHitSomething);
    Box->OnHurtboxDeath.AddDynamic(this, &UPlayAccount::OnDeath);
    Box->OnHurtBoxKilledSomething.AddDynamic(this, &UPlayAccount::OnKilled);
    // Starts and blocks are heard through the queue, as the delegates above tell of hits, deaths
    // and kills. The effect is permanent, so it needs no renewal.
    FEffectResponse Response = MakeEffectResponse(ECombatEventType::AllEvents, UPlayAccountResponse::StaticClass());
    // Made here rather than on first use, so it knows the account it writes to.
    UPlayAccountResponse* Writer = NewObject<UPlayAccountResponse>(Box);
    Writer->Account = this;
    Response.GeneratedFunctor = Writer;
    // Marks the response as having its functor already, to go with the one set in the line above.
    Response.Initialized = true;
    Box->EffectQueue.AddEffect(MakePermanentEffect({Response}));
    Line(FString::Printf(TEXT("%s enters with %.0f health"), *Fighter.Name, Box->HurtBoxStats.HealthJuice.Current));
    // A duel needs no more than the hooks above; combos, items, falls and loot belong to a level.
    if (!bLevel)
        return Index;

    AActor* Owner = CombatantOf(Box);
    if (ABasicPlayer* Player = Cast<ABasicPlayer>(Owner))
    {
        // Reached by index, not through the reference above: writing the line can flush held
        // rises, and these can track another box and grow the array, which would leave the
        // reference pointing at old memory.
        Fighters[Index].bPlayer = true;
        UPlayPlayerEar* Ear = NewObject<UPlayPlayerEar>(this);
        Ear->Account = this;
        Ear->Player = Player;
        // Holds the ear for as long as this world is told; Detach lets it go with the rest.
        Listeners.Add(Ear);
        if (Player->ActionManager)
            Player->ActionManager->OnComboToNewAction.AddDynamic(Ear, &UPlayPlayerEar::OnCombo);
        if (UCollector* Collector = Player->FindComponentByClass<UCollector>())
            Collector->OnCollectedItem.AddDynamic(Ear, &UPlayPlayerEar::OnCollected);
        Box->OnHurtBoxResurrect.AddDynamic(this, &UPlayAccount::OnResurrect);
        if (UResurrection* Resurrection = Player->FindComponentByClass<UResurrection>())
        {
            // The index travels with the handler, because the component that calls back does not
            // say which record is meant.
            Resurrection->OnFellIntoKillVolume.AddUObject(this, &UPlayAccount::OnFellIntoKillVolume, Index);
            Resurrection->OnRespawnedAtCheckPoint.AddUObject(this, &UPlayAccount::OnRespawned, Index);
            Resurrection->OnDownForGood.AddUObject(this, &UPlayAccount::OnDownForGood, Index);
        }
    }
    // Not tied to players: an enemy that has either component is heard as well.
    if (Owner)
    {
        if (UItemPasser* Passer = Owner->FindComponentByClass<UItemPasser>())
            Passer->OnItemPassed.AddUObject(this, &UPlayAccount::OnItemPassed);
        if (ULootDropper* Dropper = Owner->FindComponentByClass<ULootDropper>())
            Dropper->OnLootDropped.AddUObject(this, &UPlayAccount::OnLootDropped, Index);
    }
    return Index;
}

// Who a hurt box is: its record's name, a box met for the first time being watched from then on.
FString UPlayAccount::Who(ABaseHurtBox* Box)
{
    if (!Box)
        return TEXT("someone");
    // The first mention of an unknown box writes its "enters" line. Callers build their text
    // before calling Line, so that entry comes before the line that names the box.
    int32 Index = FighterOf(Box);
    if (Index == INDEX_NONE)
        Index = Track(Box);
    return Fighters[Index].Name;
}

// ---- Attacks

UPlayAccount::FAttack& UPlayAccount::AttackOf(ABaseAttackBox* AttackBox)
{
    // The address alone does not prove it is the same box, as memory is used again. A stale record
    // is passed over and replaced below, so a new attack does not inherit the old one's name or
    // told start.
    FAttack* Known = Attacks.Find(AttackBox);
    if (Known && Known->Box.Get(true) == AttackBox)
        return *Known;
    // Records of boxes that have gone are let go now and then, so the table keeps to the boxes about.
    if (Attacks.Num() >= 2 * AttacksAfterPrune + 64)
    {
        // Collected first and removed afterwards, because the table must not change while it is
        // being walked.
        TArray<const ABaseAttackBox*> Gone;
        for (const auto& Pair : Attacks)
            if (!Pair.Value.Box.Get(true))
                Gone.Add(Pair.Key);
        for (const ABaseAttackBox* Key : Gone)
            Attacks.Remove(Key);
        AttacksAfterPrune = Attacks.Num();
    }
    // The attacker's name is copied into the record, so a later hit or block can still be told in
    // the same words when the attacker has gone.
    FAttack Made;
    Made.Box = AttackBox;
    // Named as it is made: by its attacker, or else by whoever made it.
    if (AttackBox->Attacker)
        Made.Attacker = Who(AttackBox->Attacker);
    else if (ABaseHurtBox* Creator = Cast<ABaseHurtBox>(AttackBox->GetOwner()))
        Made.Attacker = Who(Creator);
    else
        Made.Attacker = AttackBox->GetOwner() ? AttackBox->GetOwner()->GetName() : FString(TEXT("someone"));
    // The reference is good until the table next changes, so callers finish with it or copy from
    // it before they ask for another attack.
    return Attacks.Add(AttackBox, Made);
}

FString UPlayAccount::AttackerOf(ABaseAttackBox* AttackBox)
{
    return AttackBox ? AttackOf(AttackBox).Attacker : FString(TEXT("someone"));
}

void UPlayAccount::TellStart(FAttack& Attack, ABaseAttackBox* AttackBox)
{
    // Does not look at the flag itself; callers test it first, which is what holds a level to one
    // start line for an attack box.
    Attack.bStartTold = true;
    Line(FString::Printf(TEXT("%s starts %s"), *Attack.Attacker, *ActionName(AttackBox)));
}

void UPlayAccount::OnAttackStarted(ABaseHurtBox* Attacker, ABaseAttackBox* AttackBox)
{
    // Also taken in a level when the event has no box: there is no record to mark, and the action
    // is then called "attack".
    if (!bLevel || !AttackBox)
    {
        // A duel tells attacks as the queues hand them out, after the hits their boxes landed as they appeared.
        Line(FString::Printf(TEXT("%s starts %s"), *Who(Attacker), *ActionName(AttackBox)));
        return;
    }
    FAttack& Attack = AttackOf(AttackBox);
    // The start may already have been told by OnHitSomething, when the box hit before the queue
    // handed out this event.
    if (!Attack.bStartTold)
        TellStart(Attack, AttackBox);
}

void UPlayAccount::OnAttackBlocked(ABaseHurtBox* Blocker, ABaseAttackBox* AttackBox)
{
    ++Blocks;
    // A level uses the name kept for the attack, which outlasts the attacker. A duel keeps no
    // attack records and asks the box directly, with "someone" for a missing box or attacker.
    const FString Attacker = bLevel ? AttackerOf(AttackBox) : Who(AttackBox ? AttackBox->Attacker : nullptr);
    Line(FString::Printf(TEXT("%s blocks %s's %s"), *Who(Blocker), *Attacker, *ActionName(AttackBox)));
}

void UPlayAccount::OnHitSomething(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox)
{
    // Told in the order start, entry of an unknown victim, hit. The health printed is what the
    // victim's box holds when the handler runs.
    ++Hits;
    FString Attacker;
    if (bLevel && AttackBox)
    {
        // A box that hits as it appears does so before its attack's start reaches the queue: the start comes first.
        FAttack& Attack = AttackOf(AttackBox);
        // A box with no attacker set yet gets no start line from here, and its flag stays down, so
        // the queue's event can still tell it.
        if (!Attack.bStartTold && AttackBox->Attacker)
            TellStart(Attack, AttackBox);
        Attacker = Attack.Attacker;
    }
    else
        Attacker = Who(AttackBox ? AttackBox->Attacker : nullptr);
    // Who comes before FighterOf, because it tracks a box it does not know; looked up first, such
    // a victim would have no index.
    const FString Victim = Who(HitHurtBox);
    const int32 Index = FighterOf(HitHurtBox);
    // Noted at once and not left to EndFrame, as the victim's box may be gone by then and Summary
    // would show the health from before the blow.
    if (Index != INDEX_NONE)
        Fighters[Index].LastHealth = HitHurtBox->HurtBoxStats.HealthJuice.Current;
    Line(FString::Printf(TEXT("%s hits %s with %s: health %.0f/%.0f"), *Attacker, *Victim, *ActionName(AttackBox),
                         HitHurtBox->HurtBoxStats.HealthJuice.Current, HitHurtBox->HurtBoxStats.HealthJuice.Max));
}

void UPlayAccount::OnKilled(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox)
{
    // Raises no count: the fall has its own event, and OnDeath does the counting. A kill can
    // therefore give two lines, "defeats" and "falls".
    const FString Attacker =
        bLevel && AttackBox ? AttackerOf(AttackBox) : Who(AttackBox ? AttackBox->Attacker : nullptr);
    Line(FString::Printf(TEXT("%s defeats %s with %s"), *Attacker, *Who(HitHurtBox), *ActionName(AttackBox)));
}

void UPlayAccount::OnDeath(ABaseHurtBox* HurtBox)
{
    ++Deaths;
    Line(FString::Printf(TEXT("%s falls"), *Who(HurtBox)));
}

void UPlayAccount::OnResurrect(ABaseHurtBox* HurtBox)
{
    // The count goes up now but the line waits. The time is noted here so that the later line
    // carries the moment of the rise.
    ++Resurrections;
    FHeldRise Rise;
    Rise.HurtBox = HurtBox;
    Rise.Time = World ? World->GetTimeSeconds() : 0.f;
    Risen.Add(Rise);
}

// ---- Players

void UPlayAccount::OnCombo(ABasicPlayer* Player, const FAttackCreationDataGroup& OldAction,
                           const FAttackCreationDataGroup& NewAction)
{
    // Told with both actions, each named by its first attack box, for example "Knight combos from
    // Slash into Spin".
    ++Combos;
    Line(FString::Printf(TEXT("%s combos from %s into %s"), *ActorName(Player), *ActionName(OldAction),
                         *ActionName(NewAction)));
}

void UPlayAccount::OnCollected(ABasicPlayer* Player, AActor* Collected)
{
    ++ItemsCollected;
    Line(FString::Printf(TEXT("%s collects %s"), *ActorName(Player), *OneItem(Collected)));
}

void UPlayAccount::OnFellIntoKillVolume(UResurrection* Resurrection, int32 Fighter)
{
    (void)Resurrection;
    // Get(true) still gives an actor marked for destruction, so a player on the way out is named;
    // one gone altogether is "something".
    Line(FString::Printf(TEXT("%s falls into the void"), *ActorName(Fighters[Fighter].Owner.Get(true))));
}

void UPlayAccount::OnRespawned(UResurrection* Resurrection, ACheckPoint* CheckPoint, int32 Fighter)
{
    (void)Resurrection;
    ++Respawns;
    Line(FString::Printf(TEXT("%s respawns at %s"), *ActorName(Fighters[Fighter].Owner.Get(true)),
                         *ActorName(CheckPoint)));
}

void UPlayAccount::OnDownForGood(UResurrection* Resurrection, int32 Fighter)
{
    (void)Resurrection;
    // Uses the name in the record, which does not depend on the actor still being there.
    Line(FString::Printf(TEXT("%s is down for good"), *Fighters[Fighter].Name));
}

// ---- Waves, items and loot

void UPlayAccount::OnWaveStarted(AEnemyWaveGenerator* Generator, int32 Wave)
{
    // Wave is an index from 0 and must lie within the list; the account counts from 1, so index 0
    // is "wave 1". The number of enemies is worked out for the pass the wave is on now.
    const FWave& Started = Generator->WaveList[Wave];
    Line(FString::Printf(TEXT("%s: wave %d starts (pass %d, %.0f enemies)"), *Generator->GetName(), Wave + 1,
                         Started.TimesStarted, EnemiesComing(Started)));
}

void UPlayAccount::OnWaveCompleted(AEnemyWaveGenerator* Generator, int32 Wave)
{
    // Goes up with each completion reported, so a wave that is completed on two passes counts
    // twice.
    ++WavesCompleted;
    Line(FString::Printf(TEXT("%s: wave %d complete"), *Generator->GetName(), Wave + 1));
}

void UPlayAccount::OnLastWaveDone(AEnemyWaveGenerator* Generator)
{
    Line(FString::Printf(TEXT("%s: no more waves"), *Generator->GetName()));
}

void UPlayAccount::OnItemPassed(UItemPasser* From, UItemPasser* To, AActor* Item)
{
    ++ItemsPassed;
    // A passed item is told with "the", while a collected or dropped one is told with "a" or "an".
    Line(FString::Printf(TEXT("%s passes %s to %s"), *ActorName(From->GetOwner()), *TheItem(Item),
                         *ActorName(To->GetOwner())));
}

void UPlayAccount::OnLootDropped(ULootDropper* Dropper, AActor* Loot, int32 Fighter)
{
    (void)Dropper;
    ++LootDropped;
    // The dropper is named from its record, so an enemy keeps its number here, as in "Porc 3 drops
    // a seed".
    Line(FString::Printf(TEXT("%s drops %s"), *Fighters[Fighter].Name, *OneItem(Loot)));
}

// ---- Dialog

void UPlayAccount::ListenToZone(ADialogZone* Zone)
{
    // From here on the summary gives the number of bubbles, even if none is shown.
    bDialog = true;
    Zone->OnChatBubbleShown.AddUObject(this, &UPlayAccount::OnBubbleShown);
    Zone->OnChatBubbleGone.AddUObject(this, &UPlayAccount::OnBubbleGone);
}

// The speaker by the name the bubble shows; an enemy by its fighter's name, which has its drawn name with its kind and
// number; one without a name to show (no cinematic info) by its fighter's name, else its own.
void UPlayAccount::OnBubbleShown(ADialogZone* Zone, UChatBubble* Bubble)
{
    ++BubblesShown;
    FString Speaker = Bubble->NameOfCharacter.ToString();
    AActor* Followed = Bubble->ActorToFollow;
    const ABaseDamageableCharacter* Fighter = Cast<ABaseDamageableCharacter>(Followed);
    // FighterOf and not Who: a bubble over a character whose box is not tracked must not bring
    // that box into the account.
    const int32 Index = Fighter && Fighter->HurtBox ? FighterOf(Fighter->HurtBox) : INDEX_NONE;
    if (Index != INDEX_NONE && (Speaker.IsEmpty() || Cast<ABasicEnemy>(Fighter)))
        Speaker = Fighters[Index].Name;
    else if (Speaker.IsEmpty())
        Speaker = ActorName(Followed);
    // Kept by zone so that the line for the bubble's going uses the same name. A zone has one
    // entry, so a newer bubble takes the place of the one before.
    Speakers.Add(Zone, Speaker);
    Line(FString::Printf(TEXT("%s: %s says \"%s\" (%.2f s)"), *Zone->GetName(), *Speaker,
                         *Bubble->BubbleText.ToString(), Bubble->LifetimeMax));
}

void UPlayAccount::OnBubbleGone(ADialogZone* Zone, UChatBubble* Bubble)
{
    (void)Bubble;
    const FString* Speaker = Speakers.Find(Zone);
    Line(FString::Printf(TEXT("%s: %s's bubble goes"), *Zone->GetName(), Speaker ? **Speaker : TEXT("someone")));
    // Removed after the line is written, because Speaker points into this table.
    Speakers.Remove(Zone);
}

// ---- Missions and cinematics

FString JoinAnd(const TArray<FString>& Items)
{
    // One item stands alone, two give "a and b", three give "a, b and c", and none gives an empty
    // text. The first item never gets a separator, which is why that test comes first.
    FString Out;
    for (int32 i = 0; i < Items.Num(); ++i)
        Out += (i == 0 ? TEXT("") : (i + 1 == Items.Num() ? TEXT(" and ") : TEXT(", "))) + Items[i];
    return Out;
}

namespace
{

// What a section's entries did to their actors, begun or ended: "BridgeBarrier switched off and hidden".
FString SwitchedActors(const FMissionSection& Section, bool bBegin)
{
    TArray<FString> Told;
    for (const FMissionActorData& Entry : Section.ActorData)
    {
        // An entry with no actor, or one that changes nothing, is left out; if none remains, the
        // result is "switching nothing".
        if (!Entry.TargetActor || !(Entry.ChangeActivation || Entry.ChangeVisibility))
            continue;
        TArray<FString> Done;
        if (Entry.ChangeActivation)
            Done.Add(bBegin ? TEXT("switched on") : TEXT("switched off"));
        if (Entry.ChangeVisibility)
            Done.Add(bBegin ? TEXT("shown") : TEXT("hidden"));
        FString What = Entry.TargetActor->GetName() + TEXT(" ") + JoinAnd(Done);
        // Owned actors are given as a number beside their owner instead of being named one by one.
        if (const int32 Owned = Entry.TargetActor->Children.Num())
            What += FString::Printf(TEXT(" with the %d actors it owns"), Owned);
        Told.Add(What);
    }
    return Told.IsEmpty() ? FString(TEXT("switching nothing")) : JoinAnd(Told);
}

FString Direction(const AMatineeActor* Cinematic)
{
    return Cinematic->bReversePlayback ? TEXT("in reverse") : TEXT("forward");
}
} // namespace

void UPlayAccount::ListenToCinematics()
{
    // Runs over the actors before the controllers and tells the starting state last, since that
    // needs the cinematics found here. On a map with none of these, bCinematics stays false and
    // nothing is told.
    for (AActor* Actor : TArray<AActor*>(World->GetActorList()))
        if (IsValid(Actor))
            ListenToActor(Actor);
    for (APlayerController* Controller : World->GetPlayerControllers())
        if (APrimaryPlayerController* Primary = Cast<APrimaryPlayerController>(Controller))
        {
            Primary->OnBypassPressed.AddUObject(this, &UPlayAccount::OnBypass);
            Primary->OnHUDShown.AddUObject(this, &UPlayAccount::OnHudShown);
        }
    if (bCinematics)
        TellStartingState();
}

void UPlayAccount::ListenToActor(AActor* Actor)
{
    if (AMissionSequence* Sequence = Cast<AMissionSequence>(Actor))
        ListenToSequence(Sequence);
    else if (AMatineeActor* Cinematic = Cast<AMatineeActor>(Actor))
        ListenToCinematic(Cinematic);
    else if (APlayerCameraController* Camera = Cast<APlayerCameraController>(Actor))
        Camera->OnActorLockChanged.AddUObject(this, &UPlayAccount::OnCameraLock);
    // Managers are components, so they are looked for on whatever kind of actor this is, the ones
    // handled above included.
    for (UActorComponent* Component : Actor->GetOwnedComponents())
        if (UMatineeManager* Manager = Cast<UMatineeManager>(Component); IsValid(Manager))
            ListenToManager(Manager);
}

void UPlayAccount::ListenToSequence(AMissionSequence* Sequence)
{
    bCinematics = true;
    Sequence->OnSectionSwitched.AddUObject(this, &UPlayAccount::OnSectionSwitched);
}

void UPlayAccount::ListenToCinematic(AMatineeActor* Cinematic)
{
    // Meeting the same cinematic twice must not bind the handler twice, or each start would be
    // told and counted double. The weak pointer tells a known one from a new actor at the same
    // address.
    if (const FCinematic* Known = Cinematics.Find(Cinematic); Known && Known->Actor.Get(true) == Cinematic)
        return;
    bCinematics = true;
    FCinematic Record;
    Record.Actor = Cinematic;
    Cinematics.Add(Cinematic, Record);
    Cinematic->OnPlayStateChanged.AddUObject(this, &UPlayAccount::OnCinematicPlayState);
}

void UPlayAccount::ListenToManager(UMatineeManager* Manager)
{
    // Guards against a second binding, as for cinematics. Entries whose manager has gone give null
    // and match nothing.
    for (const TWeakObjectPtr<UMatineeManager>& Known : Managers)
        if (Known.Get() == Manager)
            return;
    bCinematics = true;
    Managers.Add(Manager);
    Manager->OnPlayAsked.AddUObject(this, &UPlayAccount::OnManagerPlay);
    Manager->OnPawnsFrozen.AddUObject(this, &UPlayAccount::OnPawnsFrozen);
    Manager->OnPawnsReleased.AddUObject(this, &UPlayAccount::OnPawnsReleased);
    Manager->OnSkipped.AddUObject(this, &UPlayAccount::OnSkipped);
}

// What the map's begin play left: the sections in force and ended, the cinematics playing, hidden HUDs.
void UPlayAccount::TellStartingState()
{
    for (AActor* Actor : World->GetActorList())
    {
        const AMissionSequence* Sequence = Cast<AMissionSequence>(Actor);
        if (!IsValid(Sequence))
            continue;
        // With CurrentSection at 1 of 3 sections, the second is in force, the third waits, and the
        // first, already passed, is not mentioned.
        for (int32 i = 0; i < Sequence->MissionSections.Num(); ++i)
            if (i == Sequence->CurrentSection)
                Line(FString::Printf(TEXT("%s is in force"), *SectionName(Sequence, i)));
            else if (i > Sequence->CurrentSection)
                Line(FString::Printf(TEXT("%s waits, %s"), *SectionName(Sequence, i),
                                     *SwitchedActors(Sequence->MissionSections[i], false)));
    }
    for (auto& Pair : Cinematics)
    {
        const AMatineeActor* Cinematic = Pair.Key;
        // A cinematic already running started before its handler was bound, so no event will tell
        // it; it is counted and told here instead.
        if (!IsValid(Cinematic) || !Cinematic->bIsPlaying)
            continue;
        // Stays unless a sequence's current section names this cinematic as the one it triggers.
        FString Cause = TEXT("before play");
        for (AActor* Actor : World->GetActorList())
            if (const AMissionSequence* Sequence = Cast<AMissionSequence>(Actor);
                IsValid(Sequence) && Sequence->MissionSections.IsValidIndex(Sequence->CurrentSection) &&
                Sequence->MissionSections[Sequence->CurrentSection].TriggerMatinee == Cinematic)
                Cause = TEXT("by ") + SectionName(Sequence, Sequence->CurrentSection);
        ++CinematicsPlayed;
        Line(FString::Printf(TEXT("cinematic %s starts %s (%.2f s), %s"), *Cinematic->GetName(), *Direction(Cinematic),
                             Cinematic->GetLength(), *Cause));
    }
    // Only hidden HUDs are reported, since shown is taken as the normal state. OnHudShown gathers
    // them, and the flush below puts them out as one line.
    for (APlayerController* Controller : World->GetPlayerControllers())
        if (IsValid(Controller->MyHUD) && !Controller->MyHUD->bShowHUD)
            OnHudShown(Cast<APrimaryPlayerController>(Controller), false);
    FlushHeld();
}

FString UPlayAccount::SectionName(const AMissionSequence* Sequence, int32 Index) const
{
    return FString::Printf(TEXT("mission %s, section %d of %d"), *Sequence->SequenceName.ToString(), Index + 1,
                           Sequence->MissionSections.Num());
}

int32 UPlayAccount::PlayerNumber(const APlayerController* Controller) const
{
    // The search gives -1 for a controller that is not in the list, so adding 1 makes 0 mean "not
    // found" and starts the real numbers at 1.
    return World ? World->GetPlayerControllers().IndexOfByKey(const_cast<APlayerController*>(Controller)) + 1 : 0;
}

// A manager by the cinematic it drives, or else by its actor.
FString UPlayAccount::ManagerName(const UMatineeManager* Manager) const
{
    if (IsValid(Manager->MatineeSequence))
        return Manager->MatineeSequence->GetName();
    return ActorName(Manager->GetOwner());
}

void UPlayAccount::OnSectionSwitched(AMissionSequence* Sequence, int32 Index, bool bBegin)
{
    // An index outside the sections is ignored, as both the name and the entries are read by it.
    if (!Sequence->MissionSections.IsValidIndex(Index))
        return;
    const FMissionSection& Section = Sequence->MissionSections[Index];
    // Ends are counted and beginnings are not, so the summary speaks of completed sections.
    if (!bBegin)
        ++SectionsCompleted;
    Line(FString::Printf(TEXT("%s %s, %s"), *SectionName(Sequence, Index), bBegin ? TEXT("begins") : TEXT("ends"),
                         *SwitchedActors(Section, bBegin)));
    // The section's cinematic plays next.
    if (bBegin && IsValid(Section.TriggerMatinee))
        if (FCinematic* Record = Cinematics.Find(Section.TriggerMatinee))
            Record->Cause = TEXT("by ") + SectionName(Sequence, Index);
}

void UPlayAccount::OnManagerPlay(UMatineeManager* Manager)
{
    // Notes the manager as the reason for the start that is expected next. A cinematic with no
    // record is passed over, not added.
    if (FCinematic* Record = IsValid(Manager->MatineeSequence) ? Cinematics.Find(Manager->MatineeSequence) : nullptr)
        Record->Cause = TEXT("by its manager");
}

void UPlayAccount::OnCinematicPlayState(AMatineeActor* Cinematic, bool bPlaying)
{
    FCinematic& Record = Cinematics.FindOrAdd(Cinematic);
    if (bPlaying)
    {
        ++CinematicsPlayed;
        // Clears a skip left from an earlier showing, so that this one is not told as skipped when
        // it ends.
        Record.bSkipped = false;
        const FString Cause = Record.Cause.IsEmpty() ? FString(TEXT("by itself")) : Record.Cause;
        // A cause serves for one start; left in place, it would be given as the reason for a later
        // start that had none.
        Record.Cause.Reset();
        // A new showing begins its count of frozen pawns afresh, so its first freeze is not told
        // with "more".
        for (const TWeakObjectPtr<UMatineeManager>& Manager : Managers)
            if (Manager.IsValid() && Manager->MatineeSequence == Cinematic)
                FrozenBy.Remove(Manager.Get());
        Line(FString::Printf(TEXT("cinematic %s starts %s (%.2f s), %s"), *Cinematic->GetName(), *Direction(Cinematic),
                             Cinematic->GetLength(), *Cause));
        return;
    }
    // A skip is counted when the cinematic stops, by the mark OnSkipped has set, so the skip has
    // to be reported before the stop for this line to say "skipped".
    CinematicsSkipped += Record.bSkipped ? 1 : 0;
    Line(FString::Printf(TEXT("cinematic %s ends at %.2f s%s"), *Cinematic->GetName(), Cinematic->InterpPosition,
                         Record.bSkipped ? TEXT(", skipped") : TEXT("")));
    Record.bSkipped = false;
}

void UPlayAccount::OnPawnsFrozen(UMatineeManager* Manager, int32 Pawns)
{
    // Keeps a running total per manager: freezing 2 pawns and later 1 gives "freezes 2 pawns" and
    // then "freezes 1 more pawns".
    int32& SoFar = FrozenBy.FindOrAdd(Manager);
    Line(FString::Printf(TEXT("%s freezes %d %spawns"), *ManagerName(Manager), Pawns,
                         SoFar > 0 ? TEXT("more ") : TEXT("")));
    SoFar += Pawns;
}

void UPlayAccount::OnPawnsReleased(UMatineeManager* Manager, int32 Pawns)
{
    // Forgotten on release, so the next freeze counts from nothing.
    FrozenBy.Remove(Manager);
    Line(FString::Printf(TEXT("%s releases %d pawns"), *ManagerName(Manager), Pawns));
}

void UPlayAccount::OnSkipped(UMatineeManager* Manager, const TArray<ABasicPlayer*>& Placed)
{
    // Marks the record and leaves the counting to the stop. The line itself is written in any
    // case, even when the manager drives no known cinematic.
    if (FCinematic* Record = IsValid(Manager->MatineeSequence) ? Cinematics.Find(Manager->MatineeSequence) : nullptr)
        Record->bSkipped = true;
    TArray<FString> Names;
    for (const ABasicPlayer* Player : Placed)
        Names.Add(ActorName(Player));
    if (Names.IsEmpty())
        Line(FString::Printf(TEXT("%s is skipped, nobody placed"), *ManagerName(Manager)));
    else
        Line(FString::Printf(TEXT("%s is skipped: %s placed at %s"), *ManagerName(Manager), *JoinAnd(Names),
                             *ActorName(Manager->PlayerSkipMoveDestination)));
}

void UPlayAccount::OnBypass(APrimaryPlayerController* Controller)
{
    Line(PlayerName(Controller) + TEXT(" presses Bypass"));
}

// "player 2 (Knight)": the player by its place among the world's controllers, with whom it plays.
FString UPlayAccount::PlayerName(const APlayerController* Controller) const
{
    if (!Controller)
        return TEXT("someone");
    const APawn* Pawn = Controller->GetPawn();
    return FString::Printf(TEXT("player %d (%s)"), PlayerNumber(Controller), Pawn ? *Pawn->GetName() : TEXT("no one"));
}

void UPlayAccount::OnHudShown(APrimaryPlayerController* Controller, bool bShow)
{
    // Null also comes from TellStartingState, when a controller with a hidden HUD is not of the
    // primary kind.
    if (!Controller)
        return;
    // Told as it changes; a controller first heard of had its HUD shown.
    if (const bool* Was = HudShown.Find(Controller); Was ? *Was == bShow : bShow)
        return;
    HudShown.Add(Controller, bShow);
    // A held line can say just one thing, shown or hidden, so a change the other way first puts
    // out what was gathered.
    if (!HeldHud.Players.IsEmpty() && HeldHud.bShow != bShow)
        TellHud();
    HeldHud.bShow = bShow;
    HeldHud.Time = World ? World->GetTimeSeconds() : 0.f;
    // Players with the same change are gathered into one line, as in "the HUD is hidden for
    // players 1 and 2". The number is taken now, while the world can still give it.
    HeldHud.Players.Add(PlayerNumber(Controller));
}

void UPlayAccount::TellHud()
{
    // Taken out and replaced by an empty one before writing, since LineAt flushes held lines and
    // would otherwise come back here without end.
    FHeldHud Held = std::move(HeldHud);
    HeldHud = FHeldHud();
    TArray<FString> Numbers;
    for (int32 Number : Held.Players)
        Numbers.Add(FString::FromInt(Number));
    LineAt(Held.Time,
           FString::Printf(TEXT("the HUD is %s for player%s %s"), Held.bShow ? TEXT("shown") : TEXT("hidden"),
                           Numbers.Num() > 1 ? TEXT("s") : TEXT(""), *JoinAnd(Numbers)));
}

void UPlayAccount::OnCameraLock(APlayerCameraController* Camera, bool bLocked)
{
    Line(FString::Printf(TEXT("%s's actor lock %s"), *ActorName(Camera), bLocked ? TEXT("on") : TEXT("off")));
}

// ---- Sound

void UPlayAccount::ListenToTriggers(AActor* Actor)
{
    for (UActorComponent* Component : Actor->GetOwnedComponents())
        if (UAkEventTrigger* Trigger = Cast<UAkEventTrigger>(Component); IsValid(Trigger))
        {
            // Compared through weak pointers, so a trigger that has gone matches nothing, and one
            // met twice is not bound twice.
            const bool bKnown = Triggers.ContainsByPredicate([Trigger](const TWeakObjectPtr<UAkEventTrigger>& Known)
                                                             { return Known.Get() == Trigger; });
            if (bKnown)
                continue;
            bTriggers = true;
            Triggers.Add(Trigger);
            Trigger->OnActing.AddUObject(this, &UPlayAccount::OnTriggerActing);
        }
}

// A trigger's calls come between its start and its end: they are told with it, in one line. A trigger with nothing
// left to do (its entries spent) is not told.
void UPlayAccount::OnTriggerActing(UAkEventTrigger* Trigger, AActor* Visitor, bool bDone)
{
    // Called twice for one acting: the first call opens the gathering of sound calls, the second,
    // with bDone, closes it and tells the result.
    if (!bDone)
    {
        ActingTrigger = Trigger;
        ActingCalls.Reset();
        return;
    }
    // Closed before the line is written, so later sound calls are no longer credited to this
    // trigger.
    ActingTrigger.Reset();
    const TArray<FString> Calls = std::move(ActingCalls);
    ActingCalls.Reset();
    if (Calls.IsEmpty())
        return;
    ++TriggersSetOff;
    // Reads, for example, "Knight sets off GateHorn: event Play_Gate_Horn on GateHorn". The
    // trigger is named by the actor that carries it.
    Line(FString::Printf(TEXT("%s sets off %s: %s"), *ActorName(Visitor), *ActorName(Trigger->GetOwner()),
                         *JoinAnd(Calls)));
}

void UPlayAccount::OnSoundCall(const FAkSoundCall& Call)
{
    // While a trigger acts, every recorded call is gathered for its line. At other times the game
    // instance's own events are told and other calls pass in silence.
    if (ActingTrigger.IsValid())
        ActingCalls.Add(SoundCallText(Call));
    else if (IsGameInstanceEvent(Call))
        Line(TEXT("the game instance posts ") + Call.EventName);
}

// ---- The pause menu

void UPlayAccount::OnPaused(UPauseMenu* Menu, APlayerController* By)
{
    (void)Menu;
    // Counts openings of the menu, so a pause that ends by quitting counts as well.
    ++Pauses;
    Line(PlayerName(By) + TEXT(" pauses the game: the pause menu shows"));
}

void UPlayAccount::OnResumed(UPauseMenu* Menu, APlayerController* By, EPauseMenuClose How)
{
    (void)Menu;
    // The ways of closing differ in wording and in nothing else. For Quit this tells the choice;
    // whether the level is really left comes through OnMenuLeaving.
    switch (How)
    {
    case EPauseMenuClose::PausePressed:
        Line(PlayerName(By) + TEXT(" presses Pause again: the game resumes"));
        break;
    case EPauseMenuClose::Resume:
        Line(PlayerName(By) + TEXT(" picks Resume: the game resumes"));
        break;
    case EPauseMenuClose::Quit:
        Line(PlayerName(By) + TEXT(" picks Quit: back to the main menu"));
        break;
    }
}

void UPlayAccount::OnMenuLeaving(UPauseMenu* Menu, bool bTaken)
{
    (void)Menu;
    TellWayBack(bTaken);
}

// ---- The level's end

void UPlayAccount::OnOutcome(AWaveLevelGameMode* GameMode, bool bWon)
{
    // Tells the result and the announced delay. The leaving itself is a separate event, told by
    // OnReturn, because it may be refused.
    Line(FString::Printf(TEXT("%s: %s, the way back to the main menu in %.2f s"),
                         bWon ? TEXT("victory") : TEXT("defeat"), *GameMode->MatchOutcome, GameMode->GetReturnDelay()));
}

void UPlayAccount::OnReturn(AWaveLevelGameMode* GameMode, bool bTaken)
{
    (void)GameMode;
    TellWayBack(bTaken);
}

// Shared by the pause menu and the level's rules, so both ways out read the same. False means the
// travel was refused and the account goes on in the same world; when a travel starts,
// OnTravelStart does the detaching.
void UPlayAccount::TellWayBack(bool bTaken)
{
    Line(bTaken ? FString::Printf(TEXT("the level leaves for %s"), SkarnholdContent::MainMenuMapName)
                : FString::Printf(TEXT("the way back to %s is refused: the level plays on"),
                                  SkarnholdContent::MainMenuMapName));
}
