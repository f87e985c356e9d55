#include "SkarnholdContent.h"

void SkarnholdContent::Load()
{
    InitUObject();
    FModuleManager::Get().LoadModule(FName(TEXT("Skarnhold")));
}
