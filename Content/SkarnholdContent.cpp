#include "SkarnholdContent.h"

#include "GameMapsSettings.h"

void SkarnholdContent::Load()
{
    InitUObject();
    FModuleManager::Get().LoadModule(FName(TEXT("Skarnhold")));
    // The project's configuration: the engine makes its game instance of this class when it starts.
    FGameMapsSettings::Get().GameInstanceClass = TEXT("/Script/Skarnhold.SkarnGameInstance");
}
