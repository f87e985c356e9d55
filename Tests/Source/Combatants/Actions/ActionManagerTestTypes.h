#pragma once
// Fighters for the action-manager tests: characters carrying an action manager, standing on the ground plane,
// with a hurt box linked to the manager, and helpers that describe slots and combo trees.
#include "Source/Combat/HitBoxTestTypes.h"

#include "Combatants/Actions/ActionManager.h"
#include "GameFramework/Character.h"

class UAnimSequence;

class AActionTestCharacter : public ACharacter
{
    REFLECTED_CLASS(AActionTestCharacter, ACharacter)
public:
    AActionTestCharacter();
    UActionManager* ActionManager = nullptr;
};

// Replaces a request from OnAttemptActionStart when armed, and counts what it heard.
class UActionRequestListener : public UObject
{
    REFLECTED_CLASS(UActionRequestListener, UObject)
public:
    void OnAttempt(UActionManager* ActionManager, const FAttackCreationDataGroup& OldAction,
                   const FActionIdentifier& NewActionID, bool Pressed);
    bool bReplace = false;
    FActionIdentifier Replacement;
    int32 Heard = 0;
    FActionIdentifier LastRequest;
};

class ActionManagerFixture : public HitBoxFixture
{
protected:
    void SetUp() override;

    // A fighter at Location facing Yaw on the ground, with a hurt box of HurtBoxClass (none: no hurt box).
    AActionTestCharacter* MakeFighter(const FVector& Location = FVector(0, 0, 88), float Yaw = 0.f,
                                      UClass* HurtBoxClass = nullptr);
    static FAttackCreationDataGroup SlotOf(EActionType Type, const TCHAR* Name = TEXT(""), UClass* BoxClass = nullptr);
    static FActionIdentifier IdOf(EActionType Type, const TCHAR* Name = TEXT(""));
    static FComboNodeData StepOf(EActionType Type, const TCHAR* Name = TEXT(""), UAnimSequence* Animation = nullptr);
    // Root -> Focus -> Sweep -> Spell, each step unnamed, added to the tree's root; the tree is rebuilt on next use.
    static void AddThreeStepCombo(FComboTree& Combos);
    // Presses (and optionally releases) a button as the player controller would.
    static bool Press(UActionManager* M, EActionType Type, const TCHAR* Name = TEXT(""));
    static bool Release(UActionManager* M, EActionType Type, const TCHAR* Name = TEXT(""));
    // Runs frames until the starting action runs (at most 60).
    void RunUntilInAction(UActionManager* M);
    UAnimSequence* MakeAnimation(const TCHAR* Name);
};
