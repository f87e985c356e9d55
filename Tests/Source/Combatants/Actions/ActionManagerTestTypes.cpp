#include "Source/Combatants/Actions/ActionManagerTestTypes.h"

#include "ActionSlots.h"
#include "Animation/AnimSequence.h"
#include "GameFramework/WorldSettings.h"

AActionTestCharacter::AActionTestCharacter()
{
    ActionManager = CreateDefaultSubobject<UActionManager>(TEXT("ActionManager"));
}
void AActionTestCharacter::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(ActionManager), CPF_None);
}

void UActionRequestListener::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(OnAttempt),
                   {TEXT("ActionManager"), TEXT("OldAction"), TEXT("NewActionID"), TEXT("Pressed")});
}
void UActionRequestListener::OnAttempt(UActionManager* ActionManager, const FAttackCreationDataGroup& OldAction,
                                       const FActionIdentifier& NewActionID, bool Pressed)
{
    (void)OldAction;
    (void)Pressed;
    ++Heard;
    LastRequest = NewActionID;
    if (bReplace)
    {
        ActionManager->OverrideActionToStartInstead = Replacement;
        ActionManager->OverrideActionBeingStarted = true;
    }
}

void ActionManagerFixture::SetUp()
{
    HitBoxFixture::SetUp();
    World->GetWorldSettings()->bHasGroundPlane = true;
    World->GetWorldSettings()->GroundPlaneZ = 0.f;
}

AActionTestCharacter* ActionManagerFixture::MakeFighter(const FVector& Location, float Yaw, UClass* HurtBoxClass)
{
    AActionTestCharacter* Fighter = World->SpawnActor<AActionTestCharacter>(Location, FRotator(0.f, Yaw, 0.f));
    if (Fighter && HurtBoxClass)
    {
        ABaseHurtBox* HurtBox =
            ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Fighter, HurtBoxClass, EAttachLocation::SnapToTarget);
        Fighter->ActionManager->StoreHurtbox(HurtBox);
    }
    return Fighter;
}

FAttackCreationDataGroup ActionManagerFixture::SlotOf(EActionType Type, const TCHAR* Name, UClass* BoxClass)
{
    return SkarnholdContent::MakeSlot(
        {.Type = Type, .Name = Name, .Box = BoxClass, .Offset = FVector(100.f, 0.f, 0.f), .bAttached = true});
}

FActionIdentifier ActionManagerFixture::IdOf(EActionType Type, const TCHAR* Name)
{
    FActionIdentifier Id;
    Id.ActionType = Type;
    Id.CustomAction = Name;
    return Id;
}

FComboNodeData ActionManagerFixture::StepOf(EActionType Type, const TCHAR* Name, UAnimSequence* Animation)
{
    FComboNodeData Step;
    Step.ID = IdOf(Type, Name);
    Step.Animation = Animation;
    return Step;
}

void ActionManagerFixture::AddThreeStepCombo(FComboTree& Combos)
{
    FComboNode_Depth1 First;
    First.ComboEntry = StepOf(EActionType::AT_AttackFocus);
    FComboNode_Depth2 Second;
    Second.ComboEntry = StepOf(EActionType::AT_AttackSweep);
    FComboNode_Depth3 Third;
    Third.ComboEntry = StepOf(EActionType::AT_AttackSpell);
    Second.ChildEntries.Add(Third);
    First.ChildEntries.Add(Second);
    Combos.Tree.ChildEntries.Add(First);
    Combos.IsBuilt = false;
}

bool ActionManagerFixture::Press(UActionManager* M, EActionType Type, const TCHAR* Name)
{
    return M->ActionStart(Type, true, FString(Name));
}

bool ActionManagerFixture::Release(UActionManager* M, EActionType Type, const TCHAR* Name)
{
    return M->ActionStart(Type, false, FString(Name));
}

void ActionManagerFixture::RunUntilInAction(UActionManager* M)
{
    for (int32 i = 0; i < 60 && !M->mInAction; ++i)
        Step();
}

UAnimSequence* ActionManagerFixture::MakeAnimation(const TCHAR* Name)
{
    UAnimSequence* Animation =
        NewObject<UAnimSequence>(GetTransientPackage(), UAnimSequence::StaticClass(), FName(Name));
    Animation->AddToRoot();
    return Animation;
}
