#pragma once
// Every combatant, player or enemy: a character with an action manager from construction and a hurt box of its own
// made at begin play. Each tick its base walking speed goes through the hurt box's effects, so slows and speed-ups
// are combat effects; the base speed is configured in MaxWalkSpeedCrouched, since MaxWalkSpeed is overwritten.
#include "Combatants/Characters/CharacterType.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Character.h"
#include "Templates/SubclassOf.h"

class ABaseHurtBox;
class UActionManager;

class ABaseDamageableCharacter : public ACharacter
{
    REFLECTED_CLASS(ABaseDamageableCharacter, ACharacter)
public:
    ABaseDamageableCharacter();

    ABaseHurtBox* HurtBox = nullptr;
    TSubclassOf<ABaseHurtBox> HurtBoxType;
    EAttachLocation HurtBoxLocation = EAttachLocation::KeepRelativeOffset;
    UActionManager* ActionManager = nullptr;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
};
