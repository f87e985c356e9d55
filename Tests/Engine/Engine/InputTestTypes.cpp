/*
 * Probe handlers write labelled lines through Hear into one log shared by the whole program, which
 * tests read back with InputLogOf, while the pawn and the controller count calls in their own
 * fields. The fixture empties the log and adds its key mappings to the shared input settings
 * before a test, then removes the players and puts the settings back after it.
 */
#include "InputTestTypes.h"

#include "Engine/GameInstance.h"

#include <cstdio>

std::vector<std::string>& InputLog()
{
    // Made on the first call and kept until the program ends, so entries carry over between tests
    // unless cleared.
    static std::vector<std::string> Log;
    return Log;
}

std::vector<std::string> InputLogOf(const std::string& Prefix)
{
    std::vector<std::string> Out;
    // rfind from position 0 can match at the start alone. "C1" would also take entries of "C10",
    // so callers include the dot.
    for (const std::string& Entry : InputLog())
        if (Entry.rfind(Prefix, 0) == 0)
            Out.push_back(Entry);
    return Out;
}

std::vector<UInputComponent*> StackOf(const APlayerController* Controller)
{
    std::vector<UInputComponent*> Out;
    for (UInputComponent* Input : Controller->BuildInputStack())
        Out.push_back(Input);
    return Out;
}

namespace
{
std::string ValueText(float Value)
{
    char Buffer[32];
    // %g drops trailing zeros: 0.75 gives "0.75" and 1 gives "1".
    std::snprintf(Buffer, sizeof(Buffer), "%g", Value);
    return Buffer;
}
} // namespace

void AInputProbe::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

AInputProbe::AInputProbe()
{
    PrimaryActorTick.bCanEverTick = true;
}

void AInputProbe::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // Off by default, so that frames add no entries to logs compared whole.
    if (bLogTick)
        Hear("Tick");
}

void AInputProbe::MoveForward(float Value)
{
    Hear("MoveForward=" + ValueText(Value));
}

void AInputProbe::MoveRight(float Value)
{
    Hear("MoveRight=" + ValueText(Value));
}

void AInputProbe::BindAll(UInputComponent* Input, bool bConsume)
{
    // Each Bind call returns the new binding by reference, so the flag is set on the stored one.
    Input->BindAction(FName(TEXT("Dodge")), IE_Pressed, this, &AInputProbe::DodgePressed).bConsumeInput = bConsume;
    Input->BindAction(FName(TEXT("Dodge")), IE_Released, this, &AInputProbe::DodgeReleased).bConsumeInput = bConsume;
    Input->BindAction(FName(TEXT("Shield")), IE_Pressed, this, &AInputProbe::ShieldPressed).bConsumeInput = bConsume;
    Input->BindAction(FName(TEXT("Bypass")), IE_Pressed, this, &AInputProbe::BypassPressed).bConsumeInput = bConsume;
    Input->BindAxis(FName(TEXT("MoveForward")), this, &AInputProbe::MoveForward).bConsumeInput = bConsume;
    Input->BindAxis(FName(TEXT("MoveRight")), this, &AInputProbe::MoveRight).bConsumeInput = bConsume;
}

void AInputProbe::Hear(const std::string& What)
{
    InputLog().push_back(Label + "." + What);
}

void AInputTestController::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void AInputTestController::SetupInputComponent()
{
    ++SetupCount;
    Super::SetupInputComponent();
}

void AInputTestPawn::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void AInputTestPawn::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    ++SetupCount;
    PlayerInputComponent->BindAction(FName(TEXT("Dodge")), IE_Pressed, this, &AInputTestPawn::DodgePressed);
    PlayerInputComponent->BindAxis(FName(TEXT("MoveForward")), this, &AInputTestPawn::MoveForward);
}

void AInputTestPawn::MoveForward(float Value)
{
    // Counts calls with a value of 0 too; Forward keeps the latest value.
    ++AxisCalls;
    Forward = Value;
}

void InputTest::SetUp()
{
    InputLog().clear();
    FInputSettings& Settings = FInputSettings::Get();
    // Copied before the mappings are added, or TearDown would restore them as well.
    SavedSettings = Settings;
    Settings.AddActionMapping(FName(TEXT("Dodge")), TEXT("SpaceBar"));
    Settings.AddActionMapping(FName(TEXT("Dodge")), TEXT("Gamepad_FaceButton_Bottom"));
    Settings.AddActionMapping(FName(TEXT("Shield")), TEXT("LeftShift"));
    Settings.AddActionMapping(FName(TEXT("Shield")), TEXT("Gamepad_LeftShoulder"));
    Settings.AddActionMapping(FName(TEXT("Bypass")), TEXT("Enter"));
    Settings.AddAxisMapping(FName(TEXT("MoveForward")), TEXT("W"), 1.f);
    Settings.AddAxisMapping(FName(TEXT("MoveForward")), TEXT("S"), -1.f);
    Settings.AddAxisMapping(FName(TEXT("MoveForward")), TEXT("Gamepad_LeftY"), 1.f);
    Settings.AddAxisMapping(FName(TEXT("MoveRight")), TEXT("D"), 1.f);
    Settings.AddAxisMapping(FName(TEXT("MoveRight")), TEXT("Gamepad_LeftX"), 1.f);
}

void InputTest::TearDown()
{
    // The flag lives on the engine, so it is reset for later tests.
    if (GEngine)
        GEngine->bCollectGarbageEveryFrame = false;
    // Takes the first player until none is left, as each removal shortens the list.
    if (UGameInstance* Instance = World->GetGameInstance())
        while (Instance->GetNumLocalPlayers() > 0)
            Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
    FInputSettings::Get() = SavedSettings;
}

ULocalPlayer* InputTest::AddPlayer(int32 ControllerId, UClass* Class)
{
    ULocalPlayer* Player = World->CreateLocalPlayer(ControllerId);
    if (!Player)
        return nullptr;
    APlayerController* Controller = World.Spawn<APlayerController>(Class);
    // If the spawn fails, the player is still returned, without a controller.
    if (Controller)
        Controller->SetPlayer(Player);
    return Player;
}

AInputProbe* InputTest::SpawnProbe(const std::string& Label)
{
    AInputProbe* Probe = World.Spawn<AInputProbe>();
    if (Probe)
        Probe->Label = Label;
    return Probe;
}
