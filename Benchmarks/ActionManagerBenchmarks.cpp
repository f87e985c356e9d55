// Combatants running their action managers through a combo loop, driven by the anim driver from their meshes'
// ticks: the cost of one frame per combatant.
#include "ActionSlots.h"
#include "AttackBoxes.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Components/SkeletalMeshComponent.h"
#include "Drivers/AnimDriver.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/WorldSettings.h"
#include "HurtBoxes.h"
#include "SkarnholdContent.h"

#include <benchmark/benchmark.h>

namespace
{
// Times a world frame for 1000 fighters that keep cycling a three-step combo. Each fighter carries
// an action manager, and its mesh runs an anim driver instance. Before each world tick, Play reads
// both and presses the next action; the tick then advances them. The attack box and hurt box
// classes are built once and shared by the three cases, while each case makes its own world and
// destroys it at the end.
class AComboBenchFighter : public ACharacter
{
    REFLECTED_CLASS(AComboBenchFighter, ACharacter)
public:
    AComboBenchFighter()
    {
        ActionManager = CreateDefaultSubobject<UActionManager>(TEXT("ActionManager"));
        // The benchmark later casts the mesh's anim instance to this class, so the two must agree.
        GetMesh()->AnimClass = UAnimDriverInstance::StaticClass();
    }
    UActionManager* ActionManager = nullptr;
};
void AComboBenchFighter::Reflect(FClassBuilder& Class)
{
    // Registering the member lets the collector see the reference, which matters because the
    // benchmark collects garbage while fighters are alive.
    Class.Property(REFLECT_MEMBER(ActionManager));
}

struct FComboBenchClasses
{
    UClass* HurtBox = nullptr;
    UClass* Swing = nullptr;
};

const FComboBenchClasses& Classes()
{
    // Built on the first call only, so the later cases reuse the same classes rather than building
    // the same names again.
    static const FComboBenchClasses C = []
    {
        SkarnholdContent::Load();
        FComboBenchClasses Out;
        Out.HurtBox = SkarnholdContent::HurtBoxBuilder(TEXT("BP_ComboBenchHurtBox"), nullptr, 1.0f, 50.f).Build();
        // Targets no team: the boxes are made, placed and ended, but hit nothing.
        Out.Swing = SkarnholdContent::AttackBoxBuilder(TEXT("BP_ComboBenchSwing"), ABaseAttackBox::StaticClass(),
                                                       {.Radius = 50.f,
                                                        .DestroyMethod = EAttackBoxDestroyType::DoNotAutoCleanUp,
                                                        .DestroyTimer = 0.f,
                                                        .MaximumHitsPerHurtBox = 0})
                        .Build();
        return Out;
    }();
    return C;
}

// The order is the combo itself: SetUpCombo nests the tree by it and Play finds the next press
// from it.
const EActionType Steps[] = {EActionType::AT_AttackFocus, EActionType::AT_AttackSweep, EActionType::AT_AttackSpell};

void SetUpCombo(UActionManager* M, bool bWithBoxes)
{
    FComboNode_Depth1 First;
    First.ComboEntry.ID.ActionType = Steps[0];
    FComboNode_Depth2 Second;
    Second.ComboEntry.ID.ActionType = Steps[1];
    FComboNode_Depth3 Third;
    Third.ComboEntry.ID.ActionType = Steps[2];
    // Nested from the innermost node outwards, because Add takes the node as it stands; a child
    // added to a local afterwards would not reach the tree.
    Second.ChildEntries.Add(Third);
    First.ChildEntries.Add(Second);
    M->Combos.Tree.ChildEntries.Add(First);
    M->Combos.IsBuilt = false;
    for (EActionType Type : Steps)
    {
        M->Slots.Add(SkarnholdContent::MakeSlot({.Type = Type,
                                                 .Box = bWithBoxes ? Classes().Swing : nullptr,
                                                 .Offset = FVector(100.f, 0.f, 0.f),
                                                 .bAttached = true}));
    }
}

// The player's part: start a combo once the last one has recovered, and press each next step while the one
// before runs.
void Play(UActionManager* M, const FAnimDriver& Driver)
{
    if (M->GetIfIdle() && Driver.IsWaiting())
    {
        M->ActionStart(Steps[0], true, FString());
        return;
    }
    // Stops once a follow-up is registered, so a step is not pressed again on every remaining
    // frame.
    if (!M->mInAction || M->GetAnimNextCombo())
        return;
    // Stops at two because the last step has no successor. During AT_AttackSweep, Steps[1], the
    // press is Steps[2], AT_AttackSpell.
    for (int32 i = 0; i < 2; ++i)
        if (M->mCurrentAction.ActionType == Steps[i])
            M->ActionStart(Steps[i + 1], true, FString());
}

// Argument: 0 combos without attack boxes, 1 with one attack box per step, 2 nobody presses (the same combatants
// standing idle, for the cost of the frame without combos).
void BM_ComboLoopFrame(benchmark::State& State)
{
    constexpr int32 Count = 1000;
    const bool bWithBoxes = State.range(0) == 1;
    const bool bPlaying = State.range(0) != 2;
    Classes();
    UEngine::CreateHeadlessEngine();
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
    // Puts the world's own collections out of reach, leaving only the untimed one in the loop.
    World->GarbageCollectionInterval = 1e9f;
    World->GetWorldSettings()->bHasGroundPlane = true;
    World->BeginPlay();
    TArray<UActionManager*> Managers;
    TArray<UAnimDriverInstance*> Drivers;
    for (int32 i = 0; i < Count; ++i)
    {
        // Rows of 32, spaced 400 apart: fighter 33 stands at (400, 400, 88).
        const FVector At(static_cast<float>(i % 32) * 400.f, static_cast<float>(i / 32) * 400.f, 88.f);
        auto* Fighter = World->SpawnActor<AComboBenchFighter>(At, FRotator::ZeroRotator);
        ABaseHurtBox* HurtBox =
            ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Fighter, Classes().HurtBox, EAttachLocation::SnapToTarget);
        Fighter->ActionManager->StoreHurtbox(HurtBox);
        SetUpCombo(Fighter->ActionManager, bWithBoxes);
        Managers.Add(Fighter->ActionManager);
        auto* Driver = Cast<UAnimDriverInstance>(Fighter->GetMesh()->GetAnimInstance());
        // Stagger the combatants so their steps do not all fall on one frame.
        Driver->Driver.WindUp = 0.1f;
        // Four lengths from 0.25 to 0.40; fighter 5 gets 0.30.
        Driver->Driver.ActionLength = 0.25f + 0.05f * static_cast<float>(i % 4);
        Driver->Driver.Recovery = 0.15f;
        Drivers.Add(Driver);
    }
    int64 Frame = 0;
    for (auto _ : State)
    {
        if (bPlaying)
            for (int32 i = 0; i < Count; ++i)
                Play(Managers[i], Drivers[i]->Driver);
        World->Tick(1.f / 60.f);
        // Every 600 frames is ten simulated seconds.
        if (++Frame % 600 == 0)
        {
            State.PauseTiming();
            CollectGarbage();
            State.ResumeTiming();
        }
    }
    State.SetItemsProcessed(State.iterations() * Count);
    // The inverted rate gives time per fighter per frame: a 2 ms frame over 1000 fighters reads as
    // 2 microseconds.
    State.counters["per combatant"] = benchmark::Counter(static_cast<double>(State.iterations() * Count),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Both counts come from the first fighter alone, and are read before the world that owns it is
    // destroyed.
    State.counters["combos"] = static_cast<double>(Drivers[0]->Driver.CombosFinished);
    State.counters["steps"] = static_cast<double>(Drivers[0]->Driver.ActionsEnded);
    World->DestroyWorld(false);
    CollectGarbage();
}
BENCHMARK(BM_ComboLoopFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
} // namespace
