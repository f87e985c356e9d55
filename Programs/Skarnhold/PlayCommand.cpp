#include "PlayCommand.h"

#include "AkAudioDevice.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEffectResponseFunctor.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "SkarnholdContent.h"

namespace
{
FString WhoOwns(const ABaseHurtBox* Box)
{
    return Box && Box->HitBoxOwner ? Box->HitBoxOwner->GetName() : FString(TEXT("someone"));
}

// A script class's name without its "BP_" prefix.
FString ActionName(const UObject* Box)
{
    FString Name = Box ? Box->GetClass()->GetName() : FString(TEXT("attack"));
    return Name.StartsWith(TEXT("BP_")) ? Name.Mid(3) : Name;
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

// Watches the fighters of a world through their hurt boxes' delegates and writes what happens.
class UPlayChronicle : public UObject
{
    REFLECTED_CLASS(UPlayChronicle, UObject)
public:
    UWorld* World = nullptr;
    FString Text;
    int32 Hits = 0;
    int32 Blocks = 0;

    void Line(const FString& What)
    {
        Text += FString::Printf(TEXT("[%7.2f] "), World ? World->GetTimeSeconds() : 0.f) + What + TEXT("\n");
    }

    // New hurt boxes are bound as they appear; block stats and restrictions are read once a frame.
    void Watch()
    {
        for (TActorIterator<ABaseHurtBox> It(World); It; ++It)
        {
            ABaseHurtBox* Box = *It;
            if (!Watched.Contains(Box))
            {
                Watched.Add(Box);
                Names.Add(WhoOwns(Box));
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
                Line(FString::Printf(TEXT("%s enters with %.0f health"), *WhoOwns(Box),
                                     Box->HurtBoxStats.HealthJuice.Current));
            }
        }
        for (int32 i = 0; i < Watched.Num(); ++i)
        {
            ABaseHurtBox* Box = Watched[i];
            if (!IsValid(Box))
                continue;
            LastHealth[i] = Box->HurtBoxStats.HealthJuice.Current;
            const bool bStunned = !Box->Can_Attack();
            if (bStunned && !WasStunned[i])
                Line(FString::Printf(TEXT("%s is stunned"), *WhoOwns(Box)));
            WasStunned[i] = bStunned ? 1 : 0;
            if (const ACharacter* Character = Cast<ACharacter>(Box->HitBoxOwner))
            {
                const UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
                const bool bAirborne = Movement->IsFalling();
                if (bAirborne && !WasAirborne[i])
                    Line(FString::Printf(TEXT("%s is knocked back"), *WhoOwns(Box)));
                WasAirborne[i] = bAirborne ? 1 : 0;
                const bool bSlowed = Movement->MaxWalkSpeed < Movement->MaxWalkSpeedCrouched;
                if (bSlowed != static_cast<bool>(WasSlowed[i]))
                    Line(bSlowed ? FString::Printf(TEXT("%s is slowed to %.0f"), *WhoOwns(Box), Movement->MaxWalkSpeed)
                                 : FString::Printf(TEXT("%s walks at full speed again"), *WhoOwns(Box)));
                WasSlowed[i] = bSlowed ? 1 : 0;
            }
        }
        // Drained as it is read, so the sound log never grows with the length of the run.
        for (const FAkSoundCall& Call : FAkAudioDevice::DrainCallLog())
        {
            if (Call.Type == EAkCallType::PostEvent || Call.Type == EAkCallType::PostEventAtLocation)
                Line(TEXT("sound ") + Call.EventName);
        }
    }

    void OnHitSomething(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox)
    {
        ++Hits;
        const int32 Index = Watched.Find(HitHurtBox);
        if (Index != INDEX_NONE)
            LastHealth[Index] = HitHurtBox->HurtBoxStats.HealthJuice.Current;
        const FString Attacker = WhoOwns(AttackBox ? AttackBox->Attacker : nullptr);
        Line(FString::Printf(TEXT("%s hits %s with %s: health %.0f/%.0f"), *Attacker, *WhoOwns(HitHurtBox),
                             *ActionName(AttackBox), HitHurtBox->HurtBoxStats.HealthJuice.Current,
                             HitHurtBox->HurtBoxStats.HealthJuice.Max));
    }
    void OnDeath(ABaseHurtBox* HurtBox) { Line(FString::Printf(TEXT("%s falls"), *WhoOwns(HurtBox))); }
    void OnKilled(ABaseAttackBox* AttackBox, ABaseHurtBox* HitHurtBox)
    {
        Line(FString::Printf(TEXT("%s defeats %s with %s"), *WhoOwns(AttackBox ? AttackBox->Attacker : nullptr),
                             *WhoOwns(HitHurtBox), *ActionName(AttackBox)));
    }
    // Held weakly enough: the collector clears entries of boxes that were destroyed.
    TArray<ABaseHurtBox*> Watched;
    TArray<FString> Names;
    TArray<float> LastHealth;
    TArray<float> MaxHealth;
    TArray<uint8> WasStunned;
    TArray<uint8> WasAirborne;
    TArray<uint8> WasSlowed;
};

void UPlayChronicle::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Watched))
        .Function(REFLECT_MEMBER(OnHitSomething), {TEXT("AttackBox"), TEXT("HitHurtBox")})
        .Function(REFLECT_MEMBER(OnDeath), {TEXT("HurtBox")})
        .Function(REFLECT_MEMBER(OnKilled), {TEXT("AttackBox"), TEXT("HitHurtBox")});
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
        Chronicle->Line(FString::Printf(TEXT("%s starts %s"), *WhoOwns(Box), *ActionName(Event->AttackBox)));
    else if (Event->Type == ECombatEventType::AttackBlocked)
    {
        ++Chronicle->Blocks;
        Chronicle->Line(FString::Printf(TEXT("%s blocks %s's %s"), *WhoOwns(Box),
                                        *WhoOwns(Event->AttackBox ? Event->AttackBox->Attacker : nullptr),
                                        *ActionName(Event->AttackBox)));
    }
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
    FGameRand::Seed(Options.Seed);
    FGameRand::ClearScript();
    FAkAudioDevice::ClearCallLog();
    // The game window's viewport, as the engine makes it when the game starts.
    UEngine::CreateHeadlessEngine()->CreateGameViewport();
    // One player at the machine, on controller 0: a map's game mode gives it its controller. A run leaves the
    // game instance's players as it found them.
    UGameInstance* Instance = GEngine ? GEngine->GetGameInstance() : nullptr;
    ULocalPlayer* MadePlayer = nullptr;
    if (Instance && Instance->GetNumLocalPlayers() == 0)
    {
        FString PlayerError;
        MadePlayer = Instance->CreateLocalPlayer(0, PlayerError, false);
    }
    UWorld* World = FMapRegistry::LoadMap(MapName);
    UPlayChronicle* Chronicle = NewObject<UPlayChronicle>();
    Chronicle->AddToRoot();
    Chronicle->World = World;
    Chronicle->Line(FString::Printf(TEXT("map %s, seed %u"), *MapName.ToString(), Options.Seed));
    // What the map posted while it was placed is not part of the account.
    FAkAudioDevice::ClearCallLog();
    Chronicle->Watch();

    const float Step = 1.f / 60.f;
    const int32 Frames = FMath::Max(0, FMath::RoundToInt(Options.Seconds / Step));
    FString Winner;
    int32 Frame = 0;
    for (; Frame < Frames && Winner.IsEmpty(); ++Frame)
    {
        GEngine->Tick(Step);
        Chronicle->Watch();
        // One side has fallen when only one fighter's hurt box is left standing.
        TArray<ABaseHurtBox*> Standing;
        for (ABaseHurtBox* Box : Chronicle->Watched)
            if (IsValid(Box) && !Box->Dead)
                Standing.Add(Box);
        if (Standing.Num() <= 1 && Chronicle->Watched.Num() > 1)
            Winner = Standing.Num() ? WhoOwns(Standing[0]) : FString(TEXT("nobody"));
    }
    FString Summary = Winner.IsEmpty()
                          ? FString::Printf(TEXT("time up after %.2f s"), World->GetTimeSeconds())
                          : FString::Printf(TEXT("%s wins after %.2f s"), *Winner, World->GetTimeSeconds());
    TArray<FString> Health;
    for (int32 i = 0; i < Chronicle->Watched.Num(); ++i)
        Health.Add(FString::Printf(TEXT("%s %.0f/%.0f"), *Chronicle->Names[i], Chronicle->LastHealth[i],
                                   Chronicle->MaxHealth[i]));
    Summary += FString::Printf(TEXT(" (%s), %d hits, %d blocks"), *FString::Join(Health, TEXT(", ")), Chronicle->Hits,
                               Chronicle->Blocks);
    Account = (Chronicle->Text + TEXT("summary: ") + Summary + TEXT("\n")).ToUtf8();
    Chronicle->RemoveFromRoot();
    World->DestroyWorld();
    if (Instance && MadePlayer)
        Instance->RemoveLocalPlayer(MadePlayer);
    return true;
}
