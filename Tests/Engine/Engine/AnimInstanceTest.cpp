// Animation instances: made by the skeletal mesh from its anim class, updated from the mesh's tick, kept alive
// by the mesh and gone with it.
#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Character.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the number of updates apart from the summed time, so a missed update can be told from a
// wrong delta.
class UCountingAnimInstance : public UAnimInstance
{
    REFLECTED_CLASS(UCountingAnimInstance, UAnimInstance)
public:
    void NativeInitializeAnimation() override { ++Initialized; }
    void NativeUpdateAnimation(float DeltaSeconds) override
    {
        ++Updates;
        Elapsed += DeltaSeconds;
    }
    int32 Initialized = 0;
    int32 Updates = 0;
    float Elapsed = 0.f;
};
void UCountingAnimInstance::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

// A character whose mesh runs the counting instance, as a class default would set it.
class ATestAnimatedCharacter : public ACharacter
{
    REFLECTED_CLASS(ATestAnimatedCharacter, ACharacter)
public:
    // Set in the constructor, so the class is already known when the spawn lets the mesh make its
    // instance.
    ATestAnimatedCharacter() { GetMesh()->AnimClass = UCountingAnimInstance::StaticClass(); }
};
void ATestAnimatedCharacter::Reflect(FClassBuilder& Class)
{
    (void)Class;
}
} // namespace

TEST(AnimInstanceTest, TheMeshMakesItsInstanceAndUpdatesItEveryTick)
{
    FTestWorld World;
    ATestAnimatedCharacter* Character = World.Spawn<ATestAnimatedCharacter>();
    ASSERT_NE(Character, nullptr);
    auto* Anim = Cast<UCountingAnimInstance>(Character->GetMesh()->GetAnimInstance());
    ASSERT_NE(Anim, nullptr);
    EXPECT_EQ(Anim->GetOwningComponent(), Character->GetMesh());
    EXPECT_EQ(Anim->GetOwningActor(), Character);
    EXPECT_EQ(Anim->TryGetPawnOwner(), Character);
    EXPECT_EQ(Anim->Initialized, 1);
    // Four ticks of 0.25 must give four updates and 4 x 0.25 = 1.0 elapsed: one update for each
    // tick, with the tick's own delta.
    World.Tick(0.25f, 4);
    EXPECT_EQ(Anim->Updates, 4);
    EXPECT_FLOAT_EQ(Anim->Elapsed, 1.f);
    EXPECT_EQ(Anim->GetClass()->GetSuperClass()->GetName(), FString(TEXT("AnimInstance")));
}

TEST(AnimInstanceTest, NoClassMeansNoInstanceAndChangingTheClassReplacesIt)
{
    FTestWorld World;
    ACharacter* Character = World.Spawn<ACharacter>();
    USkeletalMeshComponent* Mesh = Character->GetMesh();
    // A plain ACharacter names no anim class. The tick that follows shows that a mesh without an
    // instance can still be updated.
    EXPECT_EQ(Mesh->GetAnimInstance(), nullptr);
    World.Tick();
    // A class that is not an animation instance is refused.
    Mesh->SetAnimInstanceClass(AActor::StaticClass());
    EXPECT_EQ(Mesh->GetAnimInstance(), nullptr);
    // The setter makes the instance at once, without waiting for a tick, so it can be read on the
    // next line.
    Mesh->SetAnimInstanceClass(UCountingAnimInstance::StaticClass());
    auto* Anim = Cast<UCountingAnimInstance>(Mesh->GetAnimInstance());
    ASSERT_NE(Anim, nullptr);
    World.Tick();
    // One, not two: the tick before the class was set does not count for the new instance.
    EXPECT_EQ(Anim->Updates, 1);
    // A null class is accepted and drops the current instance, unlike the actor class above, which
    // is refused.
    Mesh->SetAnimInstanceClass(nullptr);
    EXPECT_EQ(Mesh->GetAnimInstance(), nullptr);
}

TEST(AnimInstanceTest, TheInstanceLivesAsLongAsItsMesh)
{
    FTestWorld World;
    ATestAnimatedCharacter* Character = World.Spawn<ATestAnimatedCharacter>();
    // Held weakly, so the test does not keep the instance alive and the mesh's own reference is
    // what gets tested.
    TWeakObjectPtr<UAnimInstance> Anim = Character->GetMesh()->GetAnimInstance();
    World.Tick();
    World.CollectGarbage();
    EXPECT_TRUE(Anim.IsValid()) << "the mesh keeps its instance";
    // Destroying the character is not the end of the instance by itself; the check comes after a
    // tick and a collection.
    Character->Destroy();
    World.Tick();
    World.CollectGarbage();
    EXPECT_FALSE(Anim.IsValid());
}

TEST(AnimInstanceTest, AnActorSpawnedFromALiveTemplateMakesItsOwnInstance)
{
    FTestWorld World;
    ATestAnimatedCharacter* Original = World.Spawn<ATestAnimatedCharacter>();
    FActorSpawnParameters Params;
    // The template is a live actor whose mesh already has an instance. Copying that pointer along
    // with the other properties would leave two meshes sharing one instance.
    Params.Template = Original;
    // The typed null selects the overload that takes a pointer to a location; neither location nor
    // rotation is given.
    auto* Copy = Cast<ATestAnimatedCharacter>(World->SpawnActor(ATestAnimatedCharacter::StaticClass(),
                                                                static_cast<FVector const*>(nullptr), nullptr, Params));
    ASSERT_NE(Copy, nullptr);
    UAnimInstance* Anim = Copy->GetMesh()->GetAnimInstance();
    ASSERT_NE(Anim, nullptr);
    EXPECT_NE(Anim, Original->GetMesh()->GetAnimInstance());
    EXPECT_EQ(Anim->GetOwningComponent(), Copy->GetMesh());
    World.Tick();
    // One update each after one tick. A shared instance updated by both meshes would show two.
    EXPECT_EQ(Cast<UCountingAnimInstance>(Anim)->Updates, 1);
    EXPECT_EQ(Cast<UCountingAnimInstance>(Original->GetMesh()->GetAnimInstance())->Updates, 1);
}
