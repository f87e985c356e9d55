/*
 * Keeps the lobby records filled to four, answers static lookups on them, posts global sound
 * events and changes the display. A lookup runs in steps: a character gives its controller, the
 * controller its local player's controller id, and that id is the index of the lobby record. As
 * the lookups are static, they reach the records through the game instance of the world they are
 * asked about. The audio calls share one posting helper, and the fixed resolutions share
 * SetResolution.
 */
#include "Flow/SkarnGameInstance.h"

#include "AkGameplayStatics.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/PlayerController.h"

void FPlayerLobbyInfo::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(Active), Flags)
        .Property(REFLECT_FIELD(PlayerNumber), Flags)
        .Property(REFLECT_FIELD(CharacterType), Flags);
}

// Lookup functions are marked pure, so script graphs evaluate them on demand and possibly more
// than once; they must stay free of side effects. Those that change state or post events use
// Callable instead. IsGlobalEvent is left out and stays reachable from native code only.
void USkarnGameInstance::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Final;
    constexpr EFunctionFlags Lookup = FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Final;
    Class.Property(REFLECT_MEMBER(PlayerLobbyInfoArray), Flags)
        .Property(REFLECT_MEMBER(PlayerLobbyInfoDefault), Flags)
        .Property(REFLECT_MEMBER(LoadedFromLobby), Flags)
        .Property(REFLECT_MEMBER(IsAudioMuted), Flags)
        .Property(REFLECT_MEMBER(IsMusicMuted), Flags)
        .Function(REFLECT_MEMBER(AutoPopulatePlayerLobbyInfoArray), {}, Callable)
        .Function(REFLECT_MEMBER(CleanupLobbyInfoArray), {}, Callable)
        .Function(REFLECT_MEMBER(ControllerToLocalControllerIndex), {TEXT("Controller")}, Lookup)
        .Function(REFLECT_MEMBER(CharacterToLocalControllerIndex), {TEXT("Character")}, Lookup)
        .Function(REFLECT_MEMBER(ControllerToPlayerNumber), {TEXT("Controller")}, Lookup)
        .Function(REFLECT_MEMBER(CharacterToLocalPlayerNumber), {TEXT("Character")}, Lookup)
        .Function(REFLECT_MEMBER(GetNumberOfActivePlayers), {TEXT("Controller")}, Lookup)
        .Function(REFLECT_MEMBER(PauseAllAudio), {TEXT("contextObject")}, Callable)
        .Function(REFLECT_MEMBER(ResumeAllAudio), {TEXT("contextObject")}, Callable)
        .Function(REFLECT_MEMBER(PauseMenuAudioAdjust), {TEXT("contextObject")}, Callable)
        .Function(REFLECT_MEMBER(PauseMenuAudioReset), {TEXT("contextObject")}, Callable)
        .Function(REFLECT_MEMBER(ToggleAudioMute), {TEXT("contextObject")}, Callable)
        .Function(REFLECT_MEMBER(ToggleMusicMute), {TEXT("contextObject")}, Callable)
        .Function(REFLECT_MEMBER(SetRes800x600), {}, Callable)
        .Function(REFLECT_MEMBER(SetRes1280x720), {}, Callable)
        .Function(REFLECT_MEMBER(SetRes1920x1080), {}, Callable)
        .Function(REFLECT_MEMBER(ToggleFullscreen), {}, Callable);
}

USkarnGameInstance::USkarnGameInstance()
{
    // The default record has to be set before the fill, which copies it. Records already in the
    // array do not follow a later change of PlayerLobbyInfoDefault; CleanupLobbyInfoArray makes
    // fresh copies of it.
    PlayerLobbyInfoDefault = FPlayerLobbyInfo();
    AutoPopulatePlayerLobbyInfoArray();
}

// ---- Lobby records

void USkarnGameInstance::AutoPopulatePlayerLobbyInfoArray()
{
    while (PlayerLobbyInfoArray.Num() < NumLobbyRecords)
        PlayerLobbyInfoArray.Add(PlayerLobbyInfoDefault);
}

void USkarnGameInstance::CleanupLobbyInfoArray()
{
    // The fill only appends what is lacking, so without emptying first the old joins and choices
    // would survive.
    PlayerLobbyInfoArray.Empty();
    AutoPopulatePlayerLobbyInfoArray();
}

// ---- Lookups

int32 USkarnGameInstance::ControllerToLocalControllerIndex(AController* Controller)
{
    // A null or AI controller fails the cast and gives -1. The second cast below matters as well:
    // a player controller's Player may be a network connection, which has no local controller id.
    const APlayerController* PlayerController = Cast<APlayerController>(Controller);
    if (!IsValid(PlayerController))
        return -1;
    const ULocalPlayer* Player = Cast<ULocalPlayer>(PlayerController->Player);
    return IsValid(Player) ? Player->ControllerId : -1;
}

int32 USkarnGameInstance::CharacterToLocalControllerIndex(ACharacter* Character)
{
    return IsValid(Character) ? ControllerToLocalControllerIndex(Character->GetController()) : -1;
}

// Turns a controller id into a lobby number. With id 2, and record 2 active with PlayerNumber 0,
// the result is 0: the id picks the record and joining order sets the number, so the two may
// differ. An inactive record gives -1 even if it still holds a number.
int32 USkarnGameInstance::PlayerNumberOfIndex(int32 LocalIndex, const UObject* WorldContext)
{
    if (LocalIndex < 0 || !WorldContext)
        return -1;
    const UWorld* World = WorldContext->GetWorld();
    const USkarnGameInstance* Instance = World ? Cast<USkarnGameInstance>(World->GetGameInstance()) : nullptr;
    if (!Instance || !Instance->PlayerLobbyInfoArray.IsValidIndex(LocalIndex))
        return -1;
    const FPlayerLobbyInfo& Record = Instance->PlayerLobbyInfoArray[LocalIndex];
    return Record.Active ? Record.PlayerNumber : -1;
}

int32 USkarnGameInstance::ControllerToPlayerNumber(AController* Controller)
{
    return PlayerNumberOfIndex(ControllerToLocalControllerIndex(Controller), Controller);
}

int32 USkarnGameInstance::CharacterToLocalPlayerNumber(ACharacter* Character)
{
    // An invalid character yields index -1, and PlayerNumberOfIndex returns on that before it
    // touches the context.
    return PlayerNumberOfIndex(CharacterToLocalControllerIndex(Character), Character);
}

int32 USkarnGameInstance::GetNumberOfActivePlayers(AController* Controller)
{
    const UWorld* World = IsValid(Controller) ? Controller->GetWorld() : nullptr;
    const USkarnGameInstance* Instance = World ? Cast<USkarnGameInstance>(World->GetGameInstance()) : nullptr;
    if (!Instance)
        return 0;
    int32 Count = 0;
    // Both bounds are needed: content can edit the array, so it may be shorter than four, and
    // records past the fourth are not counted.
    for (int32 i = 0; i < NumLobbyRecords && i < Instance->PlayerLobbyInfoArray.Num(); ++i)
        Count += Instance->PlayerLobbyInfoArray[i].Active ? 1 : 0;
    return Count;
}

// ---- Audio

namespace
{
// The sound-bank events the game instance posts of its own.
const TCHAR* const PauseAllEvent = TEXT("Pause_All_Sound");
const TCHAR* const ResumeAllEvent = TEXT("Resume_All_Sound");
const TCHAR* const LowPassEvent = TEXT("Set_Switch_MusicLowPass");
const TCHAR* const ResetLowPassEvent = TEXT("Reset_MusicLowPass");
const TCHAR* const UnmuteAllEvent = TEXT("UnMute_All_Sound");
const TCHAR* const MuteAllEvent = TEXT("Mute_All_Sound");
const TCHAR* const UnmuteMusicEvent = TEXT("UnMute_Music");
const TCHAR* const MuteMusicEvent = TEXT("Mute_Music");
// An event posted by a new global operation must be listed here too, or IsGlobalEvent will not
// recognise it.
const TCHAR* const GlobalEvents[] = {PauseAllEvent,  ResumeAllEvent, LowPassEvent,     ResetLowPassEvent,
                                     UnmuteAllEvent, MuteAllEvent,   UnmuteMusicEvent, MuteMusicEvent};
} // namespace

bool USkarnGameInstance::IsGlobalEvent(const FString& EventName)
{
    for (const TCHAR* Event : GlobalEvents)
        if (EventName == Event)
            return true;
    return false;
}

void USkarnGameInstance::PostGlobalEvent(const TCHAR* EventName, UObject* contextObject)
{
    // The plugin finds the world through the context and posts only where there is one that plays audio and its
    // device exists; the result is of no use here.
    UAkGameplayStatics::PostEventAtLocationByName(FString(EventName), FVector::ZeroVector, FRotator::ZeroRotator,
                                                  contextObject);
}

// The pause and low-pass pairs keep no state here, unlike the mutes; the caller has to match each
// call with its counterpart.
void USkarnGameInstance::PauseAllAudio(UObject* contextObject)
{
    PostGlobalEvent(PauseAllEvent, contextObject);
}

void USkarnGameInstance::ResumeAllAudio(UObject* contextObject)
{
    PostGlobalEvent(ResumeAllEvent, contextObject);
}

void USkarnGameInstance::PauseMenuAudioAdjust(UObject* contextObject)
{
    PostGlobalEvent(LowPassEvent, contextObject);
}

void USkarnGameInstance::PauseMenuAudioReset(UObject* contextObject)
{
    PostGlobalEvent(ResetLowPassEvent, contextObject);
}

void USkarnGameInstance::ToggleAudioMute(AActor* contextObject)
{
    // The event is chosen from the flag before the flip: with IsAudioMuted false the first call
    // posts Mute_All_Sound and leaves true, the next posts UnMute_All_Sound. Flipping first would
    // swap the two.
    PostGlobalEvent(IsAudioMuted ? UnmuteAllEvent : MuteAllEvent, contextObject);
    IsAudioMuted = !IsAudioMuted;
}

void USkarnGameInstance::ToggleMusicMute(AActor* contextObject)
{
    PostGlobalEvent(IsMusicMuted ? UnmuteMusicEvent : MuteMusicEvent, contextObject);
    IsMusicMuted = !IsMusicMuted;
}

// ---- Display

void USkarnGameInstance::SetResolution(int32 Width, int32 Height)
{
    UGameUserSettings* Settings = GEngine ? GEngine->GetGameUserSettings() : nullptr;
    if (!Settings)
        return;
    // A request for the size already shown ends here, so nothing is applied or saved.
    if (GSystemResolution.ResX == Width && GSystemResolution.ResY == Height)
        return;
    Settings->SetScreenResolution(FIntPoint(Width, Height));
    // The stored settings may hold another window mode than the one on screen; passing the current
    // one keeps a resolution change from switching it.
    Settings->SetFullscreenMode(GSystemResolution.WindowMode);
    Settings->ApplySettings(false);
}

void USkarnGameInstance::SetRes800x600()
{
    SetResolution(800, 600);
}

void USkarnGameInstance::SetRes1280x720()
{
    SetResolution(1280, 720);
}

void USkarnGameInstance::SetRes1920x1080()
{
    SetResolution(1920, 1080);
}

void USkarnGameInstance::ToggleFullscreen()
{
    UGameUserSettings* Settings = GEngine ? GEngine->GetGameUserSettings() : nullptr;
    if (!Settings)
        return;
    // Borderless windowed mode counts as not fullscreen: from there the first call goes to
    // Fullscreen and the next to Windowed, so toggling does not lead back to borderless.
    const bool bFullscreen = GSystemResolution.WindowMode == EWindowMode::Fullscreen;
    Settings->SetScreenResolution(FIntPoint(GSystemResolution.ResX, GSystemResolution.ResY));
    Settings->SetFullscreenMode(bFullscreen ? EWindowMode::Windowed : EWindowMode::Fullscreen);
    Settings->ApplySettings(false);
}
