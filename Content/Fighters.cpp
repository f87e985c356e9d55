/*
 * Starts a fighter's script class with the settings fighters share and returns the builder
 * unbuilt, so a caller can set a property again, as the heroes do with speed and animation graph.
 */
#include "Fighters.h"

#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BaseDamageableCharacter.h"
#include "Drivers/AnimDriver.h"

FScriptClassBuilder SkarnholdContent::FighterBuilder(const TCHAR* Name, UClass* Parent, UClass* HurtBoxClass,
                                                     const TArray<FAttackCreationDataGroup>& Slots)
{
    // Slots is captured by value below, so the defaults step has its own copy.
    FScriptClassBuilder Builder(Name, Parent);
    Builder.Default(TEXT("HurtBoxType"), HurtBoxClass)
        .Default(TEXT("HurtBoxLocation"), EAttachLocation::SnapToTarget)
        .Default(TEXT("CharacterMovement.MaxWalkSpeedCrouched"), 300.f)
        .Default(TEXT("Mesh.AnimClass"), UAnimDriverInstance::StaticClass())
        .Defaults([Slots](ABaseDamageableCharacter* Defaults) { Defaults->ActionManager->Slots = Slots; });
    return Builder;
}
