/*
 * Sets up and takes down a small running game on the engine, and supplies a script-built widget
 * class whose ticks can be counted. The constructor registers the maps, chooses the viewport
 * client before the viewport is made, adds the players and loads the map last, so that the players
 * are there when the world starts. The destructor removes the world and the players but leaves the
 * engine running. The widget class keeps its count and last geometry in reflected variables, which
 * the static readers find by name.
 */
#include "WidgetTestGame.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "GameMapsSettings.h"

#include <gtest/gtest.h>

namespace
{
void RegisterMaps()
{
    for (const TCHAR* Name : {TEXT("WidgetTestMap"), FWidgetTestGame::OtherMap()})
    {
        FMapDefinition Map;
        Map.Name = FName(Name);
        Map.GameModeClass = TEXT("/Script/Engine.GameMode");
        Map.Build = [](UWorld* World) { World->SpawnActor<AActor>(); };
        FMapRegistry::Register(Map);
    }
}

// The class must have a variable of this name and T must be its declared type: neither is checked.
// The widget is cast to UObject first, so that the property is given the address of the object's
// base.
template <typename T> T& VariableOf(UUserWidget* Widget, const TCHAR* Name)
{
    FProperty* Property = Widget->GetClass()->FindPropertyByName(FName(Name));
    return *static_cast<T*>(Property->ContainerPtrToValuePtr(static_cast<void*>(static_cast<UObject*>(Widget))));
}
} // namespace

FWidgetTestGame::FWidgetTestGame(int32 NumPlayers)
{
    RegisterMaps();
    // The engine's own viewport client: the game's is the game's to test.
    FGameMapsSettings::Get().GameViewportClientClass = TEXT("/Script/Engine.GameViewportClient");
    UEngine::CreateHeadlessEngine();
    GEngine->CreateGameViewport();
    GEngine->bCollectGarbageEveryFrame = true;
    UGameInstance* Instance = GEngine->GetGameInstance();
    for (int32 Id = 0; Id < NumPlayers; ++Id)
    {
        FString Error;
        EXPECT_NE(Instance->CreateLocalPlayer(Id, Error, false), nullptr) << Error.ToUtf8();
    }
    EXPECT_NE(FMapRegistry::LoadMap(FName(TEXT("WidgetTestMap"))), nullptr);
}

FWidgetTestGame::~FWidgetTestGame()
{
    // A test may have destroyed the world itself, in which case there is none left here.
    if (UWorld* Current = World())
        Current->DestroyWorld();
    UGameInstance* Instance = GEngine->GetGameInstance();
    // The list shrinks with each removal, so the first player is taken until none is left.
    while (Instance->GetNumLocalPlayers() > 0)
        Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
}

APlayerController* FWidgetTestGame::Controller(int32 Index) const
{
    const TArray<ULocalPlayer*>& Players = GEngine->GetGameInstance()->GetLocalPlayers();
    return Players.IsValidIndex(Index) ? Players[Index]->PlayerController : nullptr;
}

void FWidgetTestGame::Tick(float DeltaSeconds, int32 Frames)
{
    for (int32 i = 0; i < Frames; ++i)
        GEngine->Tick(DeltaSeconds);
}

const TCHAR* FWidgetTestGame::OtherMap()
{
    return TEXT("WidgetTestOtherMap");
}

UClass* FWidgetTestGame::CountingWidgetClass()
{
    // Built on the first call and shared by later ones; the counts are separate because the
    // variables lie in each widget.
    static UClass* Class = FScriptClassBuilder(TEXT("WBP_Counting"), UUserWidget::StaticClass())
                               .Variable<int32>(TEXT("Ticks"), 0)
                               .Variable<FGeometry>(TEXT("LastGeometry"), FGeometry())
                               .Override(TEXT("Tick"),
                                         [](UUserWidget* Self, FGeometry MyGeometry, float)
                                         {
                                             ++VariableOf<int32>(Self, TEXT("Ticks"));
                                             VariableOf<FGeometry>(Self, TEXT("LastGeometry")) = MyGeometry;
                                         })
                               .Build();
    return Class;
}

int32 FWidgetTestGame::TicksOf(UUserWidget* Widget)
{
    return VariableOf<int32>(Widget, TEXT("Ticks"));
}

FGeometry FWidgetTestGame::LastGeometryOf(UUserWidget* Widget)
{
    return VariableOf<FGeometry>(Widget, TEXT("LastGeometry"));
}
