#pragma once
// Combatants for the creation and response tests: an actor with a scene root and a skeletal mesh raised above it,
// whose asset has a "Hand" socket and a skin material, and a response that records every event it is handed.
#include "HitBoxTestTypes.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Materials/Material.h"

#include <vector>

class AMeshTestCombatant : public AActor
{
    REFLECTED_CLASS(AMeshTestCombatant, AActor)
public:
    AMeshTestCombatant();
    USkeletalMeshComponent* Mesh = nullptr;
};

// One call of the recording response.
struct FRespondRecord
{
    UClass* EventClass = nullptr;
    ECombatEventType Type = ECombatEventType::EffectStarted;
    ABaseAttackBox* AttackBox = nullptr;
    ABaseHurtBox* HurtBox = nullptr;
    AActor* Owner = nullptr;
};

class CombatantFixture : public HitBoxFixture
{
protected:
    void SetUp() override;

    // A combatant at Location facing Rotation, with a mesh (unless bWithMesh is false) and a hurt box of HurtBoxClass
    // snapped to its root.
    ABaseHurtBox* MakeCombatant(const FVector& Location, const FRotator& Rotation, UClass* HurtBoxClass,
                                bool bWithMesh = true);
    static FEffect EffectWith(UClass* Response, ECombatEventType Filter = ECombatEventType::AllEvents)
    {
        return MakePermanentEffect(Filter, Response);
    }
    // Records of the events that reached Queue's owner through the recorder, of type Type.
    std::vector<FRespondRecord> RecordsOf(ECombatEventType Type) const;

    // Socket "Hand" at (0, 50, 100) turned by 90 degrees of yaw, relative to the mesh; one material slot.
    USkeletalMesh* HandMesh = nullptr;
    UMaterial* Skin = nullptr;
    // A response class that appends to Records.
    UClass* Recorder = nullptr;
    std::vector<FRespondRecord> Records;
};
