#include "Level1Missions.h"

#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Components/BoxComponent.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Flow/CinematicInfo.h"
#include "Flow/MatineeManager.h"
#include "Flow/MissionSequence.h"
#include "Flow/MissionSequenceController.h"
#include "Matinee/MatineeActor.h"
#include "Placing.h"
#include "Shapes.h"

using namespace SkarnholdContent;
using namespace SkarnholdContent::Level1Mission;

namespace
{
// How a cinematic's manager treats the party.
struct FCinematicRules
{
    const TCHAR* Class;
    float Length;
    bool bSkippable;
    bool bFreeze;
    bool bFreezeContinuously;
};

// A cinematic that carries its own manager ("Manager"). Every one of Level1's takes the players' sticks and the HUD
// while it plays.
UClass* MakeCinematic(const FCinematicRules& Rules)
{
    return FScriptClassBuilder(Rules.Class, AMatineeActor::StaticClass())
        .Construction(
            [Rules](AMatineeActor* Self)
            {
                Self->MatineeLength = Rules.Length;
                Self->bDisableMovementInput = true;
                Self->bDisableLookAtInput = true;
                Self->bHideHud = true;
                UMatineeManager* Manager = Self->CreateDefaultSubobject<UMatineeManager>(TEXT("Manager"));
                Manager->MatineeSequence = Self;
                Manager->bIsSkippable = Rules.bSkippable;
                Manager->DeactivateControllers = Rules.bFreeze;
                Manager->ContinuousDeactivation = Rules.bFreezeContinuously;
            })
        .Build();
}

struct FMissionClasses
{
    UClass* Barrier = nullptr;
    UClass* Marker = nullptr;
    UClass* Intro = nullptr;
    UClass* Gates = nullptr;
    UClass* Outro = nullptr;
};

const FMissionClasses& Classes()
{
    static const FMissionClasses C = []
    {
        FMissionClasses Out;
        // A wall across the bridge, taller than any knockback carries: the yard is fought in the yard.
        Out.Barrier =
            FScriptClassBuilder(TEXT("BP_BridgeBarrier"), AActor::StaticClass())
                .Construction([](AActor* Self)
                              { AddBox(Self, TEXT("Wall"), FVector(20.f, 170.f, 300.f), FName(TEXT("BlockAll"))); })
                .Build();
        Out.Marker =
            FScriptClassBuilder(TEXT("BP_SkipMarker"), AActor::StaticClass())
                .Construction([](AActor* Self)
                              { Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Spot"))); })
                .Build();
        // The intro may be skipped and holds everyone still while it plays; the gates hold everyone, enemies
        // coming in too, for their few seconds; the outro only takes the sticks and the HUD.
        Out.Intro = MakeCinematic({TEXT("BP_IntroCinematic"), IntroLength, true, true, false});
        Out.Gates = MakeCinematic({TEXT("BP_GatesCinematic"), GatesLength, false, true, true});
        Out.Outro = MakeCinematic({TEXT("BP_OutroCinematic"), OutroLength, false, false, false});
        return Out;
    }();
    return C;
}

AEnemyWaveGenerator* FindGenerator(UWorld* World, const TCHAR* Name)
{
    for (TActorIterator<AEnemyWaveGenerator> It(World); It; ++It)
        if (It->GetName() == Name)
            return *It;
    return nullptr;
}

FMissionActorData Entry(AActor* Target, bool bActivation, bool bVisibility)
{
    FMissionActorData Data;
    Data.TargetActor = Target;
    Data.ChangeActivation = bActivation;
    Data.ChangeVisibility = bVisibility;
    return Data;
}

FMissionSection Section(TArray<FMissionActorData> Actors, AActor* Cinematic)
{
    FMissionSection Out;
    Out.ActorData = std::move(Actors);
    Out.TriggerMatinee = Cast<AMatineeActor>(Cinematic);
    return Out;
}

// The sequence's generators advance it: the yard's last pass ends the yard, the keep's the keep.
void AdvanceOnLastPass(AEnemyWaveGenerator* Generator, AMissionSequence* Sequence)
{
    if (!Generator)
        return;
    Generator->ProgressMissionSequence = true;
    UMissionSequenceController* Controller =
        NewObject<UMissionSequenceController>(Generator, nullptr, FName(TEXT("MissionController")));
    Controller->MissionSequence = Sequence;
    Controller->RegisterComponent();
}

UTexture2D* Portrait(const TCHAR* Name)
{
    static TMap<FString, UTexture2D*> Made;
    if (UTexture2D** Found = Made.Find(Name))
        return *Found;
    UTexture2D* Texture = NewObject<UTexture2D>(nullptr, nullptr, FName(*FString::Printf(TEXT("T_%sPortrait"), Name)));
    Texture->SizeX = 256;
    Texture->SizeY = 256;
    // An asset: it stays for the run.
    Texture->AddToRoot();
    return Made.Add(Name, Texture);
}
} // namespace

void SkarnholdContent::GiveCinematicInfo(FScriptClassBuilder& Builder, const TCHAR* Name)
{
    const FString Shown(Name);
    Builder.Construction(
        [Shown](AActor* Self)
        {
            UCinematicInfo* Info = Self->CreateDefaultSubobject<UCinematicInfo>(TEXT("CinematicInfo"));
            Info->Portrait = Portrait(*Shown);
            Info->Name = FText::FromString(Shown);
        });
}

void SkarnholdContent::PlaceLevel1Mission(UWorld* World)
{
    if (!World)
        return;
    const FMissionClasses& C = Classes();
    // At the yard's end of the bridge.
    AActor* Barrier = PlaceNamed(World, C.Barrier, TEXT("BridgeBarrier"), FVector(2420.f, 0.f, 300.f));
    AActor* Marker = PlaceNamed(World, C.Marker, TEXT("GateMarker"), FVector(-150.f, 0.f, 90.f));
    AActor* Intro = PlaceNamed(World, C.Intro, TEXT("Intro"), FVector(-300.f, 0.f, 400.f));
    AActor* Gates = PlaceNamed(World, C.Gates, TEXT("Gates"), FVector(2650.f, 0.f, 400.f));
    AActor* Outro = PlaceNamed(World, C.Outro, TEXT("Outro"), FVector(4200.f, 0.f, 400.f));
    if (UMatineeManager* Manager = Intro ? Intro->FindComponentByClass<UMatineeManager>() : nullptr)
        Manager->PlayerSkipMoveDestination = Marker;

    AEnemyWaveGenerator* Yard = FindGenerator(World, TEXT("YardWaves"));
    AEnemyWaveGenerator* Keep = FindGenerator(World, TEXT("KeepWaves"));
    if (Yard)
        Yard->InitialWaveDelay += YardWaitForIntro;
    if (Keep)
        Keep->InitialWaveDelay = KeepWaveDelay;

    FActorSpawnParameters Params;
    Params.Name = FName(TEXT("Level1Mission"));
    AMissionSequence* Sequence = World->SpawnActor<AMissionSequence>(
        AMissionSequence::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params);
    if (!Sequence)
        return;
    Sequence->SequenceName = FName(TEXT("Level1"));
    // The yard: its end opens the bridge. The keep: its generator waits, switched off, until then. The end: the
    // outro as the last pass of the keep ends.
    Sequence->MissionSections.Add(Section({Entry(Barrier, true, true)}, Intro));
    Sequence->MissionSections.Add(Section({Entry(Keep, true, false)}, Gates));
    Sequence->MissionSections.Add(Section({}, Outro));
    AdvanceOnLastPass(Yard, Sequence);
    AdvanceOnLastPass(Keep, Sequence);
}
