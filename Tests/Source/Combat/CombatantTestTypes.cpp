/*
 * Builds the actor and the shared state that combat response tests start from. SetUp prepares one
 * mesh asset and one recorder class; MakeCombatant then spawns an actor, gives its mesh that asset
 * or removes the mesh, and returns the hurt box attached to it. Events that reach a recorder land
 * in Records, which RecordsOf filters by type.
 */
#include "CombatantTestTypes.h"

#include "Combat/CombatEvents.h"

AMeshTestCombatant::AMeshTestCombatant()
{
    USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    SetRootComponent(Root);
    Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("Mesh"));
    Mesh->AttachTo(Root);
    Mesh->RelativeLocation = FVector(0.f, 0.f, 50.f);
    // The mesh stays out of the hit boxes' overlaps.
    Mesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
}
void AMeshTestCombatant::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Mesh));
}

void CombatantFixture::SetUp()
{
    HitBoxFixture::SetUp();
    Skin = NewObject<UMaterial>(nullptr, nullptr, FName(TEXT("M_Skin")));
    // Rooted because the fixture's raw pointers do not keep an object from garbage collection.
    Skin->AddToRoot();
    HandMesh = NewObject<USkeletalMesh>(nullptr, nullptr, FName(TEXT("SK_Hand")));
    HandMesh->AddSocket(FName(TEXT("Hand")), FVector(0.f, 50.f, 100.f), FRotator(0.f, 90.f, 0.f));
    HandMesh->Materials.Add(Skin);
    HandMesh->AddToRoot();
    // The recorder holds the vector's address, so a test may clear Records and later events still
    // arrive in it.
    std::vector<FRespondRecord>* Out = &Records;
    Recorder =
        FScriptClassBuilder(TEXT("BP_Recorder"), UCombatEffectResponseFunctor::StaticClass())
            .Override(TEXT("Respond"),
                      [Out](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor* Owner) {
                          Out->push_back({Event->GetClass(), Event->Type, Event->AttackBox, Event->HurtBox, Owner});
                      })
            .Build();
}

ABaseHurtBox* CombatantFixture::MakeCombatant(const FVector& Location, const FRotator& Rotation, UClass* HurtBoxClass,
                                              bool bWithMesh)
{
    AMeshTestCombatant* Combatant = World->SpawnActor<AMeshTestCombatant>(Location, Rotation);
    // A failed spawn comes back as null, so callers check the result before using the box.
    if (!Combatant)
        return nullptr;
    if (bWithMesh)
        Combatant->Mesh->SetSkeletalMesh(HandMesh);
    else
        Combatant->Mesh->DestroyComponent();
    return ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Combatant, HurtBoxClass, EAttachLocation::SnapToTarget);
}

std::vector<FRespondRecord> CombatantFixture::RecordsOf(ECombatEventType Type) const
{
    // Returns copies in arrival order; events recorded later do not change them.
    std::vector<FRespondRecord> Out;
    for (const FRespondRecord& Record : Records)
        if (Record.Type == Type)
            Out.push_back(Record);
    return Out;
}
