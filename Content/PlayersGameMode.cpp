/*
 * Pairs controllers that have no pawn with uncontrolled player characters, and builds game mode
 * classes that do so as they begin play. The override made by MakePlayersGameMode keeps both
 * function pointers and calls Give before Then, so the map's additions run after the characters
 * are given out.
 */
#include "PlayersGameMode.h"

#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "EngineUtils.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"
#include "UObject/ScriptClass.h"

namespace SkarnholdContent
{
void GivePlayersTheirCharacters(AGameMode* GameMode)
{
    UWorld* World = GameMode->GetWorld();
    if (!World)
        return;
    // Shared by all controllers and only moved forward, so a character passed over or given is not
    // looked at again.
    TActorIterator<ABasicPlayer> Character(World);
    for (APlayerController* Controller : World->GetPlayerControllers())
    {
        if (Controller->GetPawn())
            continue;
        while (Character && Character->GetController())
            ++Character;
        if (!Character)
            return;
        Controller->Possess(*Character);
        ++Character;
    }
}

UClass* MakePlayersGameMode(const TCHAR* Name, UClass* Parent, void (*Then)(AGameMode*), void (*Give)(AGameMode*))
{
    return FScriptClassBuilder(Name, Parent)
        .Default(TEXT("PlayerControllerClass"), APrimaryPlayerController::StaticClass())
        .Override(TEXT("ReceiveBeginPlay"),
                  [Then, Give](AGameMode* Self)
                  {
                      if (Give)
                          Give(Self);
                      if (Then)
                          Then(Self);
                  })
        .Build();
}
} // namespace SkarnholdContent
