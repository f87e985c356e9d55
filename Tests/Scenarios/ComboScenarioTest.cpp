// One three-step combo in the real frame loop: presses as the player controller would make them, the anim driver
// as the animation blueprint, real attack boxes placed and overlapped by the world, and a real hurt box taking
// the hits, with garbage collected every frame.
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Engine.h"
#include "GameFramework/PlayerController.h"
#include "Source/Combatants/Actions/ActionManagerTestTypes.h"
#include "Support/DelegateSpy.h"
#include "Support/Game/AnimDriver.h"

class ComboScenarioTest : public ActionManagerFixture
{
};

TEST_F(ComboScenarioTest, ThreeStepsFromTheFirstPressToFinishCombo)
{
    GEngine->bCollectGarbageEveryFrame = true;
    UClass* SwingBox = FScriptClassBuilder(TEXT("BP_SwingBox"), AttackBoxClass).Build();

    AActionTestCharacter* Fighter = MakeFighter(FVector(0, 0, 88), 0.f, HurtBoxA);
    AActionTestCharacter* Dummy = MakeFighter(FVector(150, 0, 88), 180.f, HurtBoxB);
    ASSERT_TRUE(Fighter && Dummy);
    APlayerController* PC = World->SpawnActor<APlayerController>();
    PC->Possess(Fighter);
    UActionManager* M = Fighter->ActionManager;
    ABaseHurtBox* Target = Dummy->ActionManager->mHurtbox;

    AddThreeStepCombo(M->Combos);
    M->Slots = {SlotOf(EActionType::AT_AttackFocus, TEXT(""), SwingBox),
                SlotOf(EActionType::AT_AttackSweep, TEXT(""), SwingBox),
                SlotOf(EActionType::AT_AttackSpell, TEXT(""), SwingBox)};
    FDelegateSpy Spy;
    Spy.Watch(M->OnComboToNewAction, TEXT("combo"));

    Fighter->GetMesh()->SetAnimInstanceClass(UAnimDriverInstance::StaticClass());
    auto* Anim = Cast<UAnimDriverInstance>(Fighter->GetMesh()->GetAnimInstance());
    ASSERT_NE(Anim, nullptr);
    Anim->Driver.WindUp = 0.1f;
    Anim->Driver.ActionLength = 0.3f;
    Anim->Driver.Recovery = 0.2f;

    // Each step's button is pressed once its predecessor runs.
    const EActionType Steps[] = {EActionType::AT_AttackFocus, EActionType::AT_AttackSweep, EActionType::AT_AttackSpell};
    int32 Pressed = 0;
    std::vector<EActionType> Started;
    auto Push = [&](EActionType Type)
    {
        M->ActionStart(Type, true, FString());
        M->ActionStart(Type, false, FString());
        ++Pressed;
    };
    Push(Steps[0]);
    for (int32 Frame = 0; Frame < 240 && Anim->Driver.CombosFinished == 0; ++Frame)
    {
        Step();
        if (!M->mInAction)
            continue;
        if (Started.empty() || Started.back() != M->mCurrentAction.ActionType)
            Started.push_back(M->mCurrentAction.ActionType);
        // The next button goes in while this step runs.
        if (Pressed < 3 && M->mCurrentAction.ActionType == Steps[Pressed - 1])
            Push(Steps[Pressed]);
    }

    EXPECT_EQ(Started, (std::vector<EActionType>{EActionType::AT_AttackFocus, EActionType::AT_AttackSweep,
                                                 EActionType::AT_AttackSpell}));
    EXPECT_EQ(Anim->Driver.HitboxesCreated, 3);
    EXPECT_EQ(Anim->Driver.ActionsEnded, 3);
    EXPECT_EQ(Anim->Driver.CombosFinished, 1);
    EXPECT_EQ(Spy.Count(TEXT("combo")), 2);
    EXPECT_TRUE(M->GetIfIdle());
    EXPECT_FLOAT_EQ(Target->HurtBoxStats.HealthJuice.Current, 70.f) << "three hits of 10";
    EXPECT_EQ(M->mHurtbox->CurrentAttacks.Num(), 0) << "each step's box ended with its step";
    Step(2);
    EXPECT_EQ(M->Combos.CurrentNode, 0) << "the window of 0 has closed";
    GEngine->bCollectGarbageEveryFrame = false;
}
