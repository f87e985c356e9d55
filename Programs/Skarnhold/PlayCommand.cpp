#include "PlayCommand.h"

#include "AkAudioDevice.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEffectResponseFunctor.h"
#include "Combatants/ActionManager.h"
#include "Combatants/BasicEnemy.h"
#include "Combatants/BasicPlayer.h"
#include "Combatants/CheckPoint.h"
#include "Combatants/Collectible.h"
#include "Combatants/Collector.h"
#include "Combatants/EnemyWaveGenerator.h"
#include "Combatants/ItemPasser.h"
#include "Combatants/Resurrection.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "SkarnholdContent.h"

namespace
{
FString WhoOwns(const ABaseHurtBox* Box)
{
    return Box && Box->HitBoxOwner ? Box->HitBoxOwner->GetName() : FString(TEXT("someone"));
}

// A script class's name without its "BP_" prefix.
FString ClassName(const UClass* Class, const TCHAR* Otherwise)
{
    FString Name = Class ? Class->GetName() : FString(Otherwise);
    return Name.StartsWith(TEXT("BP_")) ? Name.Mid(3) : Name;
}

FString ActionName(const UObject* Box)
{
    return ClassName(Box ? Box->GetClass() : nullptr, TEXT("attack"));
}

// An action by the class of its first attack box.
FString ActionName(const FAttackCreationDataGroup& Action)
{
    return ClassName(Action.AttackCreationData.Num() ? Action.AttackCreationData[0].LookupClass.Get() : nullptr,
                     TEXT("action"));
}

FString ActorName(const AActor* Actor)
{
    return Actor ? Actor->GetName() : FString(TEXT("something"));
}

bool IsStanding(const ABaseHurtBox* Box)
{
    return IsValid(Box) && !Box->Dead;
}
} // namespace

class UPlayChronicle;

// Put into every fighter's effect queue, so the account hears of attacks as the queue hands them out. Made by the
// chronicle it writes to, one per fighter.
class UPlayChronicleResponse : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UPlayChronicleResponse, UCombatEffectResponseFunctor)
public:
    UPlayChronicle* Chronicle = nullptr;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// Listens to one player's action manager: its combo delegate names no manager, so each player has its own ear.
class UPlayComboListener : public UObject
{
    REFLECTED_CLASS(UPlayComboListener, UObject)
public:
    UPlayChronicle* Chronicle = nullptr;
    ABasicPlayer* Player = nullptr;
    void OnCombo(const FAttackCreationDataGroup& OldAction, const FAttackCreationDataGroup& NewAction);
};

// Watches the fighters of a world through their hurt boxes' delegates and writes what happens.
class UPlayChronicle : public UObject
{
    REFLECTED_CLASS(UPlayChronicle, UObject)
public:
    UWorld* World = nullptr;
    FString Text;
    int32 Hits = 0;
    int32 Blocks = 0;
    // A level (a map with wave generators) is told in its own terms: joins, waves, combos, deaths, resurrections,
    // respawns, items and loot. A duel is told blow by blow: stuns, knockbacks, slows and sounds too.
    bool bLevel = false;
    int32 Combos = 0;
    int32 Deaths = 0;
    int32 Resurrections = 0;
    int32 Respawns = 0;
    int32 ItemsCollected = 0;
    int32 ItemsPassed = 0;
    int32 LootDropped = 0;
    int32 WavesCompleted = 0;

    void Line(const FString& What)
    {
        Text += FString::Printf(TEXT("[%7.2f] "), World ? World->GetTimeSeconds() : 0.f) + What + TEXT("\n");
    }

    // A hurt box's name in the account. In a level, where enemies come and go by the dozen, an enemy is named by its
    // kind and the order it came in, so the account never depends on what the process made before.
    FString LabelFor(const ABaseHurtBox* Box)
    {
        const AActor* Owner = Box ? Box->HitBoxOwner : nullptr;
        if (!bLevel || !Cast<ABasicEnemy>(Owner))
            return WhoOwns(Box);
        const FString Kind = ClassName(Owner->GetClass(), TEXT("enemy"));
        int32 Kinds = LabelKinds.Find(Kind);
        if (Kinds == INDEX_NONE)
        {
            Kinds = LabelKinds.Add(Kind);
            LabelCounts.Add(0);
        }
        return FString::Printf(TEXT("%s %d"), *Kind, ++LabelCounts[Kinds]);
    }

    // Who a hurt box is: a box met for the first time is watched from then on.
    FString Who(ABaseHurtBox* Box)
    {
        if (!bLevel || !Box)
            return WhoOwns(Box);
        int32 Index = Watched.Find(Box);
        if (Index == INDEX_NONE)
        {
            // One already on its way out is not worth watching: its kind will do.
            if (!IsValid(Box))
                return ClassName(Box->HitBoxOwner ? Box->HitBoxOwner->GetClass() : nullptr, TEXT("someone"));
            Index = Track(Box);
        }
        return Names[Index];
    }

    int32 Track(ABaseHurtBox* Box)
    {
        Watched.Add(Box);
        Names.Add(LabelFor(Box));
        LastHealth.Add(Box->HurtBoxStats.HealthJuice.Current);
        MaxHealth.Add(Box->HurtBoxStats.HealthJuice.Max);
        WasStunned.Add(0);
        WasAirborne.Add(0);
        WasSlowed.Add(0);
        Box->OnHurtBoxHitSomething.AddDynamic(this, &UPlayChronicle::OnHitSomething);
        Box->OnHurtboxDeath.AddDynamic(this, &UPlayChronicle::OnDeath);
        Box->OnHurtBoxKilledSomething.AddDynamic(this, &UPlayChronicle::OnKilled);
        FEffect Listener;
        Listener.Permanent = true;
        FEffectResponse Response;
        Response.ToWhatToRespond = ECombatEventType::AllEvents;
        Response.HowToRespond = UPlayChronicleResponse::StaticClass();
        // Made here rather than on first use, so it knows the chronicle it writes to.
        UPlayChronicleResponse* Writer = NewObject<UPlayChronicleResponse>(Box);
        Writer->Chronicle = this;
        Response.GeneratedFunctor = Writer;
        Response.Initialized = true;
        Listener.Responses.Add(Response);
        Box->EffectQueue.AddEffect(Listener);
        Line(FString::Printf(TEXT("%s enters with %.0f health"), *Names.Last(), Box->HurtBoxStats.HealthJuice.Current));
        return Watched.Num() - 1;
    }

    // New hurt boxes are bound as they appear; block stats and restrictions are read once a frame.
    void Watch()
    {
        for (TActorIterator<ABaseHurtBox> It(World); It; ++It)
            if (!Watched.Contains(*It))
                Track(*It);
        for (int32 i = 0; i < Watched.Num(); ++i)
        {
            ABaseHurtBox* Box = Watched[i];
            if (!IsValid(Box))
                continue;
            LastHealth[i] = Box->HurtBoxStats.HealthJuice.Current;
            if (bLevel)
                continue;
            const bool bStunned = !Box->Can_Attack();
            if (bStunned && !WasStunned[i])
                Line(FString::Printf(TEXT("%s is stunned"), *Who(Box)));
            WasStunned[i] = bStunned ? 1 : 0;
            if (const ACharacter* Character = Cast<ACharacter>(Box->HitBoxOwner))
            {
                const UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
                const bool bAirborne = Movement->IsFalling();
                if (bAirborne && !WasAirborne[i])
                    Line(FString::Printf(TEXT("%s is knocked back"), *Who(Box)));
                WasAirborne[i] = bAirborne ? 1 : 0;
                const bool bSlowed = Movement->MaxWalkSpeed < Movement->MaxWalkSpeedCrouched;
                if (bSlowed != static_cast<bool>(WasSlowed[i]))
                    Line(bSlowed ? FString::Printf(TEXT("%s is slowed to %.0f"), *Who(Box), Movement->MaxWalkSpeed)
                                 : FString::Printf(TEXT("%s walks at full speed again"), *Who(Box)));
                WasSlowed[i] = bSlowed ? 1 : 0;
            }
        }
        // Drained as it is read, so the sound log never grows with the length of the run.
        for (const FAkSoundCall& Call : FAkAudioDevice::DrainCallLog())
        {
            if (!bLevel && (Call.Type == EAkCallType::PostEvent || Call.Type == EAkCallType::PostEventAtLocation))
                Line(TEXT("sound ") + Call.EventName);
        }
        if (bLevel)
            WatchLevel();
    }

    // The players who joined, in the order of their local players, with what they play.
    void Join()
    {
        int32 Number = 0;
        for (APlayerController* Controller : World->GetPlayerControllers())
        {
            ++Number;
            ABasicPlayer* Player = Cast<ABasicPlayer>(Controller->GetPawn());
            if (!Player)
            {
                Line(FString::Printf(TEXT("player %d joins with no one to play"), Number));
                continue;
            }
            Line(FString::Printf(TEXT("player %d joins as %s"), Number, *Player->GetName()));
        }
        for (TActorIterator<AActor> It(World); It; ++It)
            if (It->FindComponentByClass<UCollectible>())
                KnownItems.Add(*It);
    }

    void WatchLevel()
    {
        for (TActorIterator<ABasicPlayer> It(World); It; ++It)
            if (!Players.Contains(*It))
            {
                ABasicPlayer* Player = *It;
                Players.Add(Player);
                PlayerFell.Add(0);
                if (Player->ActionManager)
                {
                    UPlayComboListener* Ear = NewObject<UPlayComboListener>(this);
                    Ear->Chronicle = this;
                    Ear->Player = Player;
                    ComboListeners.Add(Ear);
                    Player->ActionManager->OnComboToNewAction.AddDynamic(Ear, &UPlayComboListener::OnCombo);
                }
                if (UCollector* Collector = Player->FindComponentByClass<UCollector>())
                    Collector->OnCollectedItem.AddDynamic(this, &UPlayChronicle::OnCollected);
                if (Player->HurtBox)
                    Player->HurtBox->OnHurtBoxResurrect.AddDynamic(this, &UPlayChronicle::OnResurrect);
            }
        for (int32 i = 0; i < Players.Num(); ++i)
        {
            ABasicPlayer* Player = Players[i];
            if (!IsValid(Player))
                continue;
            const UResurrection* Resurrection = Player->FindComponentByClass<UResurrection>();
            const bool bFell = Resurrection && Resurrection->DeathByKillVolume;
            if (bFell && !PlayerFell[i])
                Line(FString::Printf(TEXT("%s falls into the void"), *Player->GetName()));
            else if (!bFell && PlayerFell[i])
            {
                ++Respawns;
                Line(FString::Printf(TEXT("%s respawns at %s"), *Player->GetName(),
                                     *ActorName(NearestCheckPoint(Player->GetActorLocation()))));
            }
            PlayerFell[i] = bFell ? 1 : 0;
        }
        for (ABaseHurtBox* Box : Risen)
            if (IsValid(Box))
                Line(FString::Printf(TEXT("%s stands again with %.0f health"), *Who(Box),
                                     Box->HurtBoxStats.HealthJuice.Current));
        Risen.Empty();
        WatchWaves();
        WatchPassers();
        WatchLoot();
    }

    void WatchWaves()
    {
        for (TActorIterator<AEnemyWaveGenerator> It(World); It; ++It)
            if (!Generators.Contains(*It))
            {
                Generators.Add(*It);
                GeneratorDone.Add(0);
                WaveStarts.Add(TArray<int32>());
                WaveFinished.Add(TArray<uint8>());
            }
        for (int32 g = 0; g < Generators.Num(); ++g)
        {
            AEnemyWaveGenerator* Generator = Generators[g];
            if (!IsValid(Generator))
                continue;
            TArray<int32>& Starts = WaveStarts[g];
            TArray<uint8>& Finished = WaveFinished[g];
            for (int32 w = 0; w < Generator->WaveList.Num(); ++w)
            {
                const FWave& Wave = Generator->WaveList[w];
                if (Starts.Num() <= w)
                {
                    Starts.Add(0);
                    Finished.Add(0);
                }
                if (Wave.TimesStarted > Starts[w])
                {
                    Starts[w] = Wave.TimesStarted;
                    Finished[w] = 0;
                    Line(FString::Printf(TEXT("%s: wave %d starts (pass %d, %.0f enemies)"), *Generator->GetName(),
                                         w + 1, Wave.TimesStarted, Wave.TotalToSpawn()));
                }
                // A wave's run state is reset at the end of the list, so its end is seen by its finished flag or by
                // the cursor having moved past it.
                const bool bOver = Wave.Finished || (Wave.TimesStarted > 0 && !Wave.Started);
                if (bOver && Starts[w] > 0 && !Finished[w])
                {
                    Finished[w] = 1;
                    ++WavesCompleted;
                    Line(FString::Printf(TEXT("%s: wave %d complete"), *Generator->GetName(), w + 1));
                }
            }
            if (!GeneratorDone[g] && IsDone(Generator))
            {
                GeneratorDone[g] = 1;
                Line(FString::Printf(TEXT("%s: no more waves"), *Generator->GetName()));
            }
        }
    }

    // A generator is done once it has switched its tick off for good after its last pass.
    static bool IsDone(const AEnemyWaveGenerator* Generator)
    {
        return !Generator->PrimaryActorTick.IsTickFunctionEnabled();
    }

    // Which passer holds which item, frame by frame: an item that moves from one holder to another was passed.
    void WatchPassers()
    {
        TArray<UItemPasser*> NowPassers;
        TArray<AActor*> NowItems;
        for (TObjectIterator<UItemPasser> It; It; ++It)
            if (It->GetWorld() == World && IsValid(It->HeldItem))
            {
                NowPassers.Add(*It);
                NowItems.Add(It->HeldItem);
            }
        for (int32 i = 0; i < NowItems.Num(); ++i)
        {
            const int32 Before = HeldItems.Find(NowItems[i]);
            if (Before == INDEX_NONE || !IsValid(Holders[Before]) || Holders[Before] == NowPassers[i])
                continue;
            ++ItemsPassed;
            Line(FString::Printf(TEXT("%s passes %s to %s"), *ActorName(Holders[Before]->GetOwner()),
                                 *ActorName(NowItems[i]), *ActorName(NowPassers[i]->GetOwner())));
        }
        Holders = NowPassers;
        HeldItems = NowItems;
    }

    // Loot is every item that appears during play, seen either as it is collected (often in the frame it dropped)
    // or after the frame; it came from the enemy that fell nearest to it in that frame.
    void WatchLoot()
    {
        KnownItems.RemoveAll([](const AActor* Item) { return Item == nullptr; });
        for (TActorIterator<AActor> It(World); It; ++It)
            if (It->FindComponentByClass<UCollectible>())
                NoteItem(*It);
        FallenNames.Empty();
        FallenPlaces.Empty();
    }

    void NoteItem(AActor* Item)
    {
        if (!Item || KnownItems.Contains(Item))
            return;
        KnownItems.Add(Item);
        int32 From = INDEX_NONE;
        for (int32 i = 0; i < FallenPlaces.Num(); ++i)
            if (From == INDEX_NONE || FVector::DistSquared(FallenPlaces[i], Item->GetActorLocation()) <
                                          FVector::DistSquared(FallenPlaces[From], Item->GetActorLocation()))
                From = i;
        ++LootDropped;
        Line(FString::Printf(TEXT("%s drops %s"), From == INDEX_NONE ? TEXT("something") : *FallenNames[From],
                             *ClassName(Item->GetClass(), TEXT("loot"))));
    }

    const ACheckPoint* NearestCheckPoint(const FVector& Where) const
    {
        const ACheckPoint* Nearest = nullptr;
        for (TActorIterator<ACheckPoint> It(World); It; ++It)
            if (!Nearest || FVector::DistSquared(It->GetActorLocation(), Where) <
                                FVector::DistSquared(Nearest->GetActorLocation(), Where))
                Nearest = *It;
        return Nearest;
    }

    int32 PlayersStanding() const
    {
        int32 Count = 0;
        for (const ABasicPlayer* Player : Players)
            if (IsValid(Player) && IsStanding(Player->HurtBox))
                ++Count;
        return Count;
    }

    // Down for good: gone, dead without a way back, or fallen where no checkpoint could take it back. A lone player
    // felled by a blow is down for good too: nobody is left to fight on or to hasten its return, so no player can act
    // any more. A fall on its way back to a checkpoint is never the end, nor the moment after it has been taken
    // back, while it gets to its feet.
    bool EveryPlayerDownForGood() const
    {
        if (Players.IsEmpty())
            return false;
        const bool bAlone = Players.Num() == 1;
        for (const ABasicPlayer* Player : Players)
        {
            if (!IsValid(Player) || !IsValid(Player->HurtBox))
                continue;
            if (!Player->HurtBox->Dead)
                return false;
            const UResurrection* Resurrection = Player->FindComponentByClass<UResurrection>();
            const bool bFell = Resurrection && Resurrection->DeathByKillVolume;
            const bool bRising = Resurrection && Resurrection->ResurrectionStarted;
            if (bFell ? Resurrection->DeadTimeLeft > 0.f : (Resurrection && (!bAlone || bRising)))
                return false;
        }
        return true;
    }

    // Every generator has run its last pass: its last wave's share of kills is in.
    bool WavesDone() const
    {
        if (Generators.IsEmpty())
            return false;
        for (const AEnemyWaveGenerator* Generator : Generators)
            if (IsValid(Generator) && !IsDone(Generator))
                return false;
        return true;
    }

    void OnCollected(AActor* Collected)
    {
        NoteItem(Collected);
        ++ItemsCollected;
        const AActor* By = nullptr;
        for (const ABasicPlayer* Player : Players)
            if (IsValid(Player) &&
                (!By || FVector::DistSquared(Player->GetActorLocation(), Collected->GetActorLocation()) <
                            FVector::DistSquared(By->GetActorLocation(), Collected->GetActorLocation())))
                By = Player;
        Line(FString::Printf(TEXT("%s collects %s"), *ActorName(By),
                             *ClassName(Collected ? Collected->GetClass() : nullptr, TEXT("an item"))));
    }
    // The box is whole as it is told it lives again and gets its share of health after: the account tells the
    // health it stands with once the frame is over.
    void OnResurrect(ABaseHurtBox* HurtBox)
    {
        ++Resurrections;
        Risen.Add(HurtBox);
    }

    void OnHitSomething(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox)
    {
        ++Hits;
        const int32 Index = Watched.Find(HitHurtBox);
        if (Index != INDEX_NONE)
            LastHealth[Index] = HitHurtBox->HurtBoxStats.HealthJuice.Current;
        const FString Attacker = Who(AttackBox ? AttackBox->Attacker : nullptr);
        Line(FString::Printf(TEXT("%s hits %s with %s: health %.0f/%.0f"), *Attacker, *Who(HitHurtBox),
                             *ActionName(AttackBox), HitHurtBox->HurtBoxStats.HealthJuice.Current,
                             HitHurtBox->HurtBoxStats.HealthJuice.Max));
    }
    void OnDeath(ABaseHurtBox* HurtBox)
    {
        ++Deaths;
        if (bLevel && HurtBox && Cast<ABasicEnemy>(HurtBox->HitBoxOwner))
        {
            FallenNames.Add(Who(HurtBox));
            FallenPlaces.Add(HurtBox->HitBoxOwner->GetActorLocation());
        }
        Line(FString::Printf(TEXT("%s falls"), *Who(HurtBox)));
    }
    void OnKilled(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox)
    {
        Line(FString::Printf(TEXT("%s defeats %s with %s"), *Who(AttackBox ? AttackBox->Attacker : nullptr),
                             *Who(HitHurtBox), *ActionName(AttackBox)));
    }
    // Held weakly enough: the collector clears entries of boxes that were destroyed.
    TArray<ABaseHurtBox*> Watched;
    TArray<FString> Names;
    TArray<float> LastHealth;
    TArray<float> MaxHealth;
    TArray<uint8> WasStunned;
    TArray<uint8> WasAirborne;
    TArray<uint8> WasSlowed;
    TArray<ABasicPlayer*> Players;
    TArray<uint8> PlayerFell;
    TArray<AEnemyWaveGenerator*> Generators;
    TArray<uint8> GeneratorDone;
    TArray<TArray<int32>> WaveStarts;
    TArray<TArray<uint8>> WaveFinished;
    TArray<UItemPasser*> Holders;
    TArray<AActor*> HeldItems;
    // Items met so far; anything new with a collectible is loot. Held weakly: a collected item leaves as null.
    TArray<AActor*> KnownItems;
    TArray<ABaseHurtBox*> Risen;
    TArray<UPlayComboListener*> ComboListeners;
    // The enemies that fell in this frame, by name and place.
    TArray<FString> FallenNames;
    TArray<FString> LabelKinds;
    TArray<int32> LabelCounts;
    TArray<FVector> FallenPlaces;
};

void UPlayChronicle::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Watched))
        .Property(REFLECT_MEMBER(Players))
        .Property(REFLECT_MEMBER(Generators))
        .Property(REFLECT_MEMBER(Holders))
        .Property(REFLECT_MEMBER(HeldItems))
        .Property(REFLECT_MEMBER(KnownItems))
        .Property(REFLECT_MEMBER(Risen))
        .Property(REFLECT_MEMBER(ComboListeners))
        .Function(REFLECT_MEMBER(OnHitSomething), {TEXT("AttackBox"), TEXT("HitHurtBox")})
        .Function(REFLECT_MEMBER(OnDeath), {TEXT("HurtBox")})
        .Function(REFLECT_MEMBER(OnCollected), {TEXT("collected")})
        .Function(REFLECT_MEMBER(OnResurrect), {TEXT("HurtBox")})
        .Function(REFLECT_MEMBER(OnKilled), {TEXT("AttackBox"), TEXT("HitHurtBox")});
}

void UPlayComboListener::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Chronicle))
        .Property(REFLECT_MEMBER(Player))
        .Function(REFLECT_MEMBER(OnCombo), {TEXT("OldAction"), TEXT("NewAction")});
}

void UPlayComboListener::OnCombo(const FAttackCreationDataGroup& OldAction, const FAttackCreationDataGroup& NewAction)
{
    if (!Chronicle)
        return;
    ++Chronicle->Combos;
    Chronicle->Line(FString::Printf(TEXT("%s combos from %s into %s"), *ActorName(Player), *ActionName(OldAction),
                                    *ActionName(NewAction)));
}

void UPlayChronicleResponse::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Chronicle));
}

void UPlayChronicleResponse::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    ABaseHurtBox* Box = Cast<ABaseHurtBox>(Owner);
    if (!Chronicle || !Event || !Box)
        return;
    if (Event->Type == ECombatEventType::AttackStarted)
        Chronicle->Line(FString::Printf(TEXT("%s starts %s"), *Chronicle->Who(Box), *ActionName(Event->AttackBox)));
    else if (Event->Type == ECombatEventType::AttackBlocked)
    {
        ++Chronicle->Blocks;
        Chronicle->Line(FString::Printf(TEXT("%s blocks %s's %s"), *Chronicle->Who(Box),
                                        *Chronicle->Who(Event->AttackBox ? Event->AttackBox->Attacker : nullptr),
                                        *ActionName(Event->AttackBox)));
    }
}

int32 DefaultPlayersFor(const FString& Map)
{
    // The level is made for a full party; the arena's duel has one player's Knight.
    return Map == TEXT("Level1") ? 4 : 1;
}

bool RunPlay(const FPlayOptions& Options, std::string& Account, std::string& Error)
{
    SkarnholdContent::Load();
    const FName MapName(Options.Map);
    if (!FMapRegistry::Find(MapName))
    {
        FString Message = FString::Printf(TEXT("unknown map '%s'; maps:"), *Options.Map);
        for (const FName& Name : FMapRegistry::GetMapNames())
            Message += TEXT(" ") + Name.ToString();
        Error = Message.ToUtf8();
        return false;
    }
    const int32 Players = Options.Players == 0 ? DefaultPlayersFor(Options.Map) : Options.Players;
    if (Players < 1 || Players > 4)
    {
        Error = "the number of players is 1 to 4";
        return false;
    }
    FGameRand::Seed(Options.Seed);
    FGameRand::ClearScript();
    FAkAudioDevice::ClearCallLog();
    // The game window's viewport, as the engine makes it when the game starts.
    UEngine::CreateHeadlessEngine()->CreateGameViewport();
    // The players at the machine, on controllers 0 and up: a map's game mode gives them their controllers. A run
    // leaves the game instance's players as it found them.
    UGameInstance* Instance = GEngine ? GEngine->GetGameInstance() : nullptr;
    TArray<ULocalPlayer*> MadePlayers;
    while (Instance && Instance->GetNumLocalPlayers() < Players)
    {
        FString PlayerError;
        ULocalPlayer* Made = Instance->CreateLocalPlayer(Instance->GetNumLocalPlayers(), PlayerError, false);
        if (!Made)
            break;
        MadePlayers.Add(Made);
    }
    UWorld* World = FMapRegistry::LoadMap(MapName);
    UPlayChronicle* Chronicle = NewObject<UPlayChronicle>();
    Chronicle->AddToRoot();
    Chronicle->World = World;
    Chronicle->bLevel = static_cast<bool>(TActorIterator<AEnemyWaveGenerator>(World));
    Chronicle->Line(FString::Printf(TEXT("map %s, seed %u"), *MapName.ToString(), Options.Seed));
    // What the map posted while it was placed is not part of the account.
    FAkAudioDevice::ClearCallLog();
    if (Chronicle->bLevel)
        Chronicle->Join();
    Chronicle->Watch();

    const float Step = 1.f / 60.f;
    const int32 Frames = FMath::Max(0, FMath::RoundToInt(Options.Seconds / Step));
    FString Outcome;
    int32 Frame = 0;
    for (; Frame < Frames && Outcome.IsEmpty(); ++Frame)
    {
        GEngine->Tick(Step);
        Chronicle->Watch();
        if (Chronicle->bLevel)
        {
            if (Chronicle->EveryPlayerDownForGood())
                Outcome = FString::Printf(TEXT("every player is down after %.2f s"), World->GetTimeSeconds());
            else if (Chronicle->WavesDone())
                Outcome = FString::Printf(TEXT("the waves are done after %.2f s"), World->GetTimeSeconds());
            continue;
        }
        // One side has fallen when only one fighter's hurt box is left standing.
        TArray<ABaseHurtBox*> Standing;
        for (ABaseHurtBox* Box : Chronicle->Watched)
            if (IsValid(Box) && !Box->Dead)
                Standing.Add(Box);
        if (Standing.Num() <= 1 && Chronicle->Watched.Num() > 1)
            Outcome = FString::Printf(TEXT("%s wins after %.2f s"),
                                      Standing.Num() ? *WhoOwns(Standing[0]) : TEXT("nobody"), World->GetTimeSeconds());
    }
    FString Summary =
        Outcome.IsEmpty() ? FString::Printf(TEXT("time up after %.2f s"), World->GetTimeSeconds()) : Outcome;
    if (Chronicle->bLevel)
        Summary += FString::Printf(
            TEXT(" (%d of %d players standing, %d waves complete), %d hits, %d blocks, %d combos, "
                 "%d deaths, %d resurrections, %d respawns, %d items collected, %d passed, "
                 "%d loot"),
            Chronicle->PlayersStanding(), Chronicle->Players.Num(), Chronicle->WavesCompleted, Chronicle->Hits,
            Chronicle->Blocks, Chronicle->Combos, Chronicle->Deaths, Chronicle->Resurrections, Chronicle->Respawns,
            Chronicle->ItemsCollected, Chronicle->ItemsPassed, Chronicle->LootDropped);
    else
    {
        TArray<FString> Health;
        for (int32 i = 0; i < Chronicle->Watched.Num(); ++i)
            Health.Add(FString::Printf(TEXT("%s %.0f/%.0f"), *Chronicle->Names[i], Chronicle->LastHealth[i],
                                       Chronicle->MaxHealth[i]));
        Summary += FString::Printf(TEXT(" (%s), %d hits, %d blocks"), *FString::Join(Health, TEXT(", ")),
                                   Chronicle->Hits, Chronicle->Blocks);
    }
    Account = (Chronicle->Text + TEXT("summary: ") + Summary + TEXT("\n")).ToUtf8();
    Chronicle->RemoveFromRoot();
    World->DestroyWorld();
    if (Instance)
        for (ULocalPlayer* Made : MadePlayers)
            Instance->RemoveLocalPlayer(Made);
    return true;
}
