#include "Combatants/Characters/PrimaryPlayerController.h"

#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/InputNames.h"
#include "Combatants/Resurrection/CheckPoint.h"
#include "Components/InputComponent.h"
#include "Engine/World.h"
#include "Flow/MatineeManager.h"
#include "Flow/SkarnGameInstance.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"

void APrimaryPlayerController::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(KeyboardPlayerPawn), EditRW)
        .Property(REFLECT_MEMBER(CheckPointIndex), EditRW)
        .Property(REFLECT_MEMBER(CheckPointArray), EditRW)
        .Function(REFLECT_MEMBER(CheckForLoadedFromLobby))
        .Function(REFLECT_MEMBER(ClientSetCinematicMode_Implementation),
                  {TEXT("bInCinematicMode"), TEXT("bAffectsMovement"), TEXT("bAffectsTurning"), TEXT("bAffectsHUD")},
                  FUNC_None)
        .Function(REFLECT_MEMBER(GetCurrentCheckPoint))
        .Function(REFLECT_MEMBER(GetLocalControllerIndex))
        .NativeEvent(REFLECT_EVENT(RequestHUDHide))
        .Function(REFLECT_MEMBER(SetPlayersCamera), {TEXT("cameraTarget")})
        .Function(REFLECT_MEMBER(SkipMatinee));
}

APrimaryPlayerController::APrimaryPlayerController() = default;

void APrimaryPlayerController::BeginPlay()
{
    Super::BeginPlay();
    // One list per level, kept by the first player's controller; the others ask it.
    if (GetLocalControllerIndex() != 0)
        return;
    TArray<AActor*> Found;
    UGameplayStatics::GetAllActorsOfClass(this, ACheckPoint::StaticClass(), Found);
    const int32 Count = Found.Num();
    CheckPointArray.Init(nullptr, Count);
    // Numbered slots: a later checkpoint with a number already taken wins, one numbered out of range is left out.
    for (AActor* Actor : Found)
    {
        ACheckPoint* CheckPoint = Cast<ACheckPoint>(Actor);
        if (CheckPoint && CheckPoint->CheckPointNumber >= 0 && CheckPoint->CheckPointNumber < Count)
            CheckPointArray[CheckPoint->CheckPointNumber] = CheckPoint;
    }
}

void APrimaryPlayerController::ClientSetCinematicMode_Implementation(bool bInCinematicMode, bool bAffectsMovement,
                                                                     bool bAffectsTurning, bool bAffectsHUD)
{
    Super::ClientSetCinematicMode_Implementation(bInCinematicMode, bAffectsMovement, bAffectsTurning, bAffectsHUD);
    if (!IsValid(MyHUD))
        return;
    const bool bShow = MyHUD->bShowHUD;
    RequestHUDHide(bShow);
    OnHUDShown.Broadcast(this, bShow);
}

void APrimaryPlayerController::RequestHUDHide_Implementation(bool Show)
{
    (void)Show;
}

void APrimaryPlayerController::SetupInputComponent()
{
    Super::SetupInputComponent();
    EnableInput(this);
    UInputComponent* Input = InputComponent;
    if (!Input)
        return;
    Input->BindAxis(FName(SkarnInput::MoveForward), this, &ThisClass::MoveForward);
    Input->BindAxis(FName(SkarnInput::MoveRight), this, &ThisClass::MoveRight);
    // Actions are not consumed: input components below this one hear the same presses.
    const struct
    {
        const TCHAR* Action;
        EInputEvent Event;
        void (APrimaryPlayerController::*Handler)();
    } Actions[] = {
        {SkarnInput::AttackFocus, IE_Pressed, &ThisClass::AttackFocusPressed},
        {SkarnInput::AttackFocus, IE_Released, &ThisClass::AttackFocusReleased},
        {SkarnInput::AttackSweep, IE_Pressed, &ThisClass::AttackSweepPressed},
        {SkarnInput::AttackSweep, IE_Released, &ThisClass::AttackSweepReleased},
        {SkarnInput::CastSpell, IE_Pressed, &ThisClass::CastSpellPressed},
        {SkarnInput::CastSpell, IE_Released, &ThisClass::CastSpellReleased},
        {SkarnInput::Dodge, IE_Pressed, &ThisClass::DodgePressed},
        {SkarnInput::Dodge, IE_Released, &ThisClass::DodgeReleased},
        {SkarnInput::Shield, IE_Pressed, &ThisClass::BlockPressed},
        {SkarnInput::Shield, IE_Released, &ThisClass::BlockReleased},
        {SkarnInput::GrowWeapon, IE_Pressed, &ThisClass::GrowWeaponPressed},
        {SkarnInput::Pause, IE_Pressed, &ThisClass::PausePressed},
        {SkarnInput::Bypass, IE_Pressed, &ThisClass::BypassPressed},
    };
    for (const auto& Action : Actions)
        Input->BindAction(FName(Action.Action), Action.Event, this, Action.Handler).bConsumeInput = false;
}

// ---- Input handlers

UActionManager* APrimaryPlayerController::GetPawnActionManager() const
{
    APawn* Possessed = GetPawn();
    return IsValid(Possessed) ? Possessed->FindComponentByClass<UActionManager>() : nullptr;
}

UActionManager* APrimaryPlayerController::ManagerForInput() const
{
    UActionManager* Manager = GetPawnActionManager();
    if (!Manager)
        return nullptr;
    // A fallen player sends nothing, releases and stick values included.
    if (const ABasicPlayer* Player = Cast<ABasicPlayer>(GetPawn()); Player && Player->HurtBox && Player->HurtBox->Dead)
        return nullptr;
    return Manager;
}

void APrimaryPlayerController::MoveForward(float Value)
{
    if (UActionManager* Manager = ManagerForInput())
        Manager->ActionMoveForward(Value);
}

void APrimaryPlayerController::MoveRight(float Value)
{
    if (UActionManager* Manager = ManagerForInput())
        Manager->ActionMoveSide(Value);
}

namespace
{
// Raises the start of the slot the input means (its table entry), pressed or released.
void Send(UActionManager* Manager, const TCHAR* Input, bool bPressed)
{
    const SkarnInput::FInputName* Entry = SkarnInput::Find(FName(Input));
    if (Manager && Entry && Entry->Action != EActionType::AT_MAX)
        Manager->ActionStart(Entry->Action, bPressed, FString(Entry->CustomAction));
}
} // namespace

void APrimaryPlayerController::AttackFocusPressed()
{
    Send(ManagerForInput(), SkarnInput::AttackFocus, true);
}

void APrimaryPlayerController::AttackFocusReleased()
{
    Send(ManagerForInput(), SkarnInput::AttackFocus, false);
}

void APrimaryPlayerController::AttackSweepPressed()
{
    Send(ManagerForInput(), SkarnInput::AttackSweep, true);
}

void APrimaryPlayerController::AttackSweepReleased()
{
    Send(ManagerForInput(), SkarnInput::AttackSweep, false);
}

void APrimaryPlayerController::CastSpellPressed()
{
    Send(ManagerForInput(), SkarnInput::CastSpell, true);
}

void APrimaryPlayerController::CastSpellReleased()
{
    Send(ManagerForInput(), SkarnInput::CastSpell, false);
}

void APrimaryPlayerController::DodgePressed()
{
    Send(ManagerForInput(), SkarnInput::Dodge, true);
}

void APrimaryPlayerController::DodgeReleased()
{
    Send(ManagerForInput(), SkarnInput::Dodge, false);
}

void APrimaryPlayerController::BlockPressed()
{
    Send(ManagerForInput(), SkarnInput::Shield, true);
}

void APrimaryPlayerController::BlockReleased()
{
    Send(ManagerForInput(), SkarnInput::Shield, false);
}

void APrimaryPlayerController::GrowWeaponPressed()
{
    Send(ManagerForInput(), SkarnInput::GrowWeapon, true);
}

void APrimaryPlayerController::PausePressed() {}

void APrimaryPlayerController::BypassPressed()
{
    OnBypassPressed.Broadcast(this);
    SkipMatinee();
}

// ---- Content's calls

void APrimaryPlayerController::SkipMatinee()
{
    if (!GetWorld())
        return;
    // Every manager in memory, whatever its world, gathered first: a skip moves the players, and what their
    // overlaps set off may make or destroy managers while the walk would still run.
    TArray<TWeakObjectPtr<UMatineeManager>> Managers;
    for (TObjectIterator<UMatineeManager> It; It; ++It)
        Managers.Add(*It);
    for (const TWeakObjectPtr<UMatineeManager>& Manager : Managers)
        if (Manager.IsValid())
            Manager->Skip();
}

int32 APrimaryPlayerController::GetLocalControllerIndex()
{
    const UWorld* World = GetWorld();
    if (!World || !Cast<USkarnGameInstance>(World->GetGameInstance()))
        return -1;
    return USkarnGameInstance::ControllerToLocalControllerIndex(this);
}

ACheckPoint* APrimaryPlayerController::GetCurrentCheckPoint()
{
    const APrimaryPlayerController* Owner = this;
    if (GetLocalControllerIndex() != 0)
    {
        const UWorld* World = GetWorld();
        Owner = World ? Cast<APrimaryPlayerController>(World->GetFirstPlayerController()) : nullptr;
        if (!Owner)
            return nullptr;
    }
    if (!Owner->CheckPointArray.IsValidIndex(Owner->CheckPointIndex))
        return nullptr;
    // A destroyed checkpoint is none at once, not only once the collector has cleared the entry.
    ACheckPoint* Current = Owner->CheckPointArray[Owner->CheckPointIndex];
    return IsValid(Current) ? Current : nullptr;
}

void APrimaryPlayerController::CheckForLoadedFromLobby()
{
    const UWorld* World = GetWorld();
    USkarnGameInstance* Instance = World ? Cast<USkarnGameInstance>(World->GetGameInstance()) : nullptr;
    if (!Instance || Instance->LoadedFromLobby || Instance->PlayerLobbyInfoArray.IsEmpty())
        return;
    Instance->PlayerLobbyInfoArray[0].Active = true;
    Instance->PlayerLobbyInfoArray[0].PlayerNumber = 0;
}

void APrimaryPlayerController::SetPlayersCamera(AActor* cameraTarget)
{
    UWorld* World = GetWorld();
    if (!IsValid(cameraTarget) || !World)
        return;
    if (APlayerController* First = World->GetFirstPlayerController())
        First->SetViewTargetWithBlend(cameraTarget, 0.f, EViewTargetBlendFunction::VTBlend_Cubic, 2.f, false);
}
