/*
 * Loads a registered map into the headless engine, steps it at a fixed frame time, and takes the
 * world and its players down after each test. The free functions change the actors present in a
 * world at the moment of the call, so they belong after LoadMap, and again after a travel.
 * FScopedMap changes the shared map registry and undoes that in its destructor, so it must be
 * alive when the map it stands for is loaded.
 */
#include "Support/Game/ContentMap.h"

#include "Combat/BaseHurtBox.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Drivers/BotPilot.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "Matinee/MatineeActor.h"
#include "SkarnholdContent.h"

void ContentMapFixture::SetUp()
{
    SkarnholdContent::Load();
    UEngine::CreateHeadlessEngine()->bCollectGarbageEveryFrame = true;
    ASSERT_NE(GEngine->GetGameInstance(), nullptr);
}

void ContentMapFixture::TearDown()
{
    if (World)
        World->DestroyWorld();
    World = nullptr;
    GEngine->bCollectGarbageEveryFrame = false;
    UGameInstance* Instance = GEngine->GetGameInstance();
    // The list shrinks with each removal, so the loop takes the first player until none is left.
    while (Instance && Instance->GetNumLocalPlayers() > 0)
        Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
}

UWorld* ContentMapFixture::LoadMap(const TCHAR* Name, int32 Players, uint32 Seed)
{
    UGameInstance* Instance = GEngine->GetGameInstance();
    // Players are only added: with none present, Players of 2 creates ids 0 and 1, while asking
    // for fewer than are there keeps the extra ones.
    while (Instance->GetNumLocalPlayers() < Players)
    {
        FString Error;
        if (!Instance->CreateLocalPlayer(Instance->GetNumLocalPlayers(), Error, false))
            return nullptr;
    }
    // Seeding comes before the load so that draws made while the map is built also follow Seed;
    // clearing the script drops values left by an earlier test.
    FGameRand::Seed(Seed);
    FGameRand::ClearScript();
    World = FMapRegistry::LoadMap(FName(Name));
    return World;
}

void ContentMapFixture::Tick(int32 Frames)
{
    for (int32 i = 0; i < Frames; ++i)
    {
        GEngine->Tick(1.f / 60.f);
        // A travel swaps the world at the end of its frame.
        World = GEngine->GetGameWorld();
    }
}

// A generator spawned after this call still ticks.
void HoldTheWaves(UWorld* World)
{
    for (TActorIterator<AEnemyWaveGenerator> It(World); It; ++It)
        It->PrimaryActorTick.SetTickFunctionEnable(false);
}

void UnseatTheBots(UWorld* World)
{
    for (APlayerController* Controller : World->GetPlayerControllers())
        if (UBotPilot* Bot = Controller->FindComponentByClass<UBotPilot>())
            Bot->DestroyComponent();
}

void FellEveryHero(UWorld* World)
{
    for (TActorIterator<ABasicPlayer> It(World); It; ++It)
    {
        if (UResurrection* Resurrection = It->FindComponentByClass<UResurrection>())
        {
            // Set before the kill, so whatever the death sets off already finds these values.
            Resurrection->PercentHealthOnResurrection = 0.f;
            Resurrection->TotalTimeDead = 0.5f;
        }
        if (IsValid(It->HurtBox))
            It->HurtBox->KillHurtBox();
    }
}

void StopEveryCinematic(UWorld* World)
{
    for (TActorIterator<AMatineeActor> It(World); It; ++It)
        It->Stop();
}

FScopedMap::FScopedMap(FName InName) : Name(InName)
{
    // Keeps a copy, because the registry's own entry is about to be replaced or removed.
    if (const FMapDefinition* Existing = FMapRegistry::Find(Name))
        Previous = *Existing;
}

// The delegated constructor runs first, so Previous holds the old map before Register puts the new
// one in its place.
FScopedMap::FScopedMap(FMapDefinition Map) : FScopedMap(Map.Name)
{
    FMapRegistry::Register(std::move(Map));
}

FScopedMap FScopedMap::Without(FName Name)
{
    FScopedMap Scope(Name);
    FMapRegistry::Unregister(Name);
    return Scope;
}

FScopedMap::FScopedMap(FScopedMap&& Other) noexcept
    : Name(Other.Name), Previous(std::move(Other.Previous)), bActive(Other.bActive)
{
    // A moved-from optional still counts as filled, so without this the source's destructor would
    // register an emptied definition.
    Other.bActive = false;
}

FScopedMap::~FScopedMap()
{
    if (!bActive)
        return;
    // Scopes on one name must end in reverse order: the inner one puts back the outer's map, then
    // the outer puts back the original.
    if (Previous)
        FMapRegistry::Register(*Previous);
    else
        FMapRegistry::Unregister(Name);
}

FMapDefinition BareMainMenu()
{
    FMapDefinition Menu;
    Menu.Name = FName(TEXT("MainMenu"));
    Menu.Description = TEXT("a bare main menu for tests");
    Menu.GameModeClass = TEXT("/Script/Engine.GameMode");
    Menu.Build = [](UWorld*) {};
    return Menu;
}
