/*
 * Equips an enemy's class builder to carry a name, then at begin play draws one for the given
 * character kind and writes it over the kind in the actor's cinematic info.
 */
#include "Enemies/EnemyNames.h"

#include "Flow/CinematicInfo.h"
#include "GameFramework/Actor.h"
#include "Level1Missions.h"
#include "UObject/ScriptClass.h"

void SkarnholdContent::GiveDrawnName(FScriptClassBuilder& Builder, const TCHAR* Kind, ECharacterName Character)
{
    GiveCinematicInfo(Builder, Kind);
    Builder.Construction([](AActor* Self)
                         { Self->CreateDefaultSubobject<UCharacterNameComponent>(TEXT("CharacterNames")); });
    Builder.Override(TEXT("ReceiveBeginPlay"),
                     [Character](AActor* Self)
                     {
                         // A first name that found nothing to go with is no name: the kind stays.
                         FString Name;
                         UCinematicInfo* Info = Self->FindComponentByClass<UCinematicInfo>();
                         // Without cinematic info no draw is made, as there is nowhere to put the
                         // name.
                         if (Info && UCharacterNameComponent::GetRandomCharacterName(Character, Name))
                             Info->Name = FText::FromString(Name);
                     });
}
