// What the headless world records: debug messages and drawings, effects, physics pushes, material writes.
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Particles/ParticleSystem.h"
#include "Particles/ParticleSystemComponent.h"
#include "Support/LogReaders.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EngineBootTest, StartsHeadlessWithAGameWorldThatHasBegunPlay)
{
    // No FTestWorld here: the test starts the game itself, so it also has to destroy the world
    // itself at the end.
    UWorld* World = UEngine::StartHeadlessGame();
    ASSERT_NE(GEngine, nullptr);
    EXPECT_EQ(GEngine->GetGameWorld(), World);
    EXPECT_TRUE(World->HasBegunPlay());
    EXPECT_TRUE(World->IsGameWorld());
    ASSERT_NE(World->GetWorldSettings(), nullptr);
    EXPECT_EQ(World->GetActorList()[0], World->GetWorldSettings()) << "the world's own actor comes first";
    // Asking for a headless engine while one runs gives back the running one, so set-up code can
    // ask again without losing the engine's state.
    EXPECT_EQ(UEngine::CreateHeadlessEngine(), GEngine);
    // The test holds the world only by a plain local pointer, which does not keep an object alive.
    // That the world survives shows that the engine keeps its own game world.
    CollectGarbage();
    EXPECT_TRUE(IsValid(World));
    World->DestroyWorld();
    EXPECT_EQ(GEngine->GetGameWorld(), nullptr);
}

TEST(DebugMessageTest, KeyedMessagesReplaceUnkeyedAddAndAllAreLogged)
{
    FTestWorld World;
    // Key -1 stands for no key, so each such message gets a line of its own. Key 0 names a line:
    // its second message takes over the text and the place of the first. Four calls thus give four
    // log entries but three shown lines, with "Off Screen" in the middle, where "On Screen" was.
    GEngine->AddOnScreenDebugMessage(-1, 5.f, FColor::Red, TEXT("first"));
    GEngine->AddOnScreenDebugMessage(0, 1.f, FColor::Blue, TEXT("On Screen"));
    GEngine->AddOnScreenDebugMessage(-1, 5.f, FColor::Red, TEXT("second"));
    GEngine->AddOnScreenDebugMessage(0, 1.f, FColor::Blue, TEXT("Off Screen"));
    EXPECT_THAT(TestLogs::ScreenMessages(), ElementsAre("first", "[0] On Screen", "second", "[0] Off Screen"));
    EXPECT_THAT(TestLogs::ShownScreenMessages(), ElementsAre("first", "[0] Off Screen", "second"));
    EXPECT_EQ(GEngine->GetShownMessages()[1].DisplayColor, FColor::Blue);
    // Messages leave the screen when their time is up.
    World.Tick(1.5f);
    EXPECT_THAT(TestLogs::ShownScreenMessages(), ElementsAre("first", "second"));
    // Together with the 1.5 seconds before, 5.5 seconds have now passed, more than the 5 given to
    // both red messages. The blue one had only 1 second and was gone after the first tick.
    World.Tick(4.f);
    EXPECT_THAT(TestLogs::ShownScreenMessages(), IsEmpty());
    // With debug messages switched off they are logged but not shown.
    GEngine->bEnableOnScreenDebugMessages = false;
    GEngine->AddOnScreenDebugMessage(-1, 5.f, FColor::Red, TEXT("hidden"));
    EXPECT_EQ(TestLogs::ScreenMessages().back(), "hidden");
    EXPECT_THAT(TestLogs::ShownScreenMessages(), IsEmpty());
}

TEST(DebugDrawTest, DrawingsAreRecordedWithTheirFrame)
{
    FTestWorld World;
    DrawDebugLine(World.Get(), FVector(0, 0, 0), FVector(1, 0, 0), FColor::Green);
    // The tick moves the world on from frame 0 to frame 1, which is what sets the two records
    // below apart.
    World.Tick();
    // The final argument asks for a drawing that stays. It does not show in the text of the
    // record, so it is checked on the log entry itself further down.
    DrawDebugSphere(World.Get(), FVector(0, 0, 5), 10.f, 12, FColor::Red, true);
    // Without a world there is no log to write to. The call has to return quietly, and the list
    // below still holds two entries.
    DrawDebugLine(nullptr, FVector(0, 0, 0), FVector(1, 0, 0), FColor::Green);
    EXPECT_THAT(TestLogs::DebugDraws(World.Get()),
                ElementsAre("frame 0 line X=0.000 Y=0.000 Z=0.000 -> X=1.000 Y=0.000 Z=0.000",
                            "frame 1 sphere X=0.000 Y=0.000 Z=5.000 r=10.0"));
    EXPECT_TRUE(World->GetDebugDrawLog()[1].bPersistent);
}

TEST(EmitterTest, EmittersAreRecordedAndThoseThatDestroyThemselvesGoAfterTheirFirstTick)
{
    FTestWorld World;
    UParticleSystem* Sparkle = NewObject<UParticleSystem>(nullptr, nullptr, FName(TEXT("P_Sparkle")));
    ATestActor* Context = World->SpawnActor<ATestActor>();
    // The last argument decides whether the component destroys itself. It is the only difference
    // that matters between Once and Kept, apart from their places.
    UParticleSystemComponent* Once =
        UGameplayStatics::SpawnEmitterAtLocation(Context, Sparkle, FVector(1, 2, 3), FRotator::ZeroRotator, true);
    UParticleSystemComponent* Kept =
        UGameplayStatics::SpawnEmitterAtLocation(Context, Sparkle, FVector(4, 5, 6), FRotator::ZeroRotator, false);
    ASSERT_NE(Once, nullptr);
    EXPECT_EQ(Once->GetComponentLocation(), FVector(1, 2, 3));
    // Context only serves to find the world. The component belongs to the world settings actor,
    // not to the actor that asked for it.
    EXPECT_EQ(Once->GetOwner(), World->GetWorldSettings());
    // A missing template and a missing context both give null, and neither leaves a record: the
    // list below holds just the two emitters that were made.
    EXPECT_EQ(UGameplayStatics::SpawnEmitterAtLocation(Context, nullptr, FVector::ZeroVector), nullptr);
    EXPECT_EQ(UGameplayStatics::SpawnEmitterAtLocation(nullptr, Sparkle, FVector::ZeroVector), nullptr);
    EXPECT_THAT(TestLogs::Emitters(World.Get()),
                ElementsAre("P_Sparkle at X=1.000 Y=2.000 Z=3.000", "P_Sparkle at X=4.000 Y=5.000 Z=6.000"));
    // The emitter needs a first tick before it goes, so a second frame is run before looking at
    // it.
    World.Tick();
    World.Tick();
    EXPECT_TRUE(Once->IsPendingKill());
    EXPECT_FALSE(Kept->IsPendingKill());
}

TEST(PhysicsTest, ImpulsesAndForcesAreRecordedAndMoveOnlySimulatingBodies)
{
    FTestWorld World;
    ATestShapeActor* Still = SpawnNamed<ATestShapeActor>(World.Get(), "Still");
    ATestShapeActor* Body = SpawnNamed<ATestShapeActor>(World.Get(), "Body", FVector(500, 0, 0));
    // Simulation has to be switched on for each body. Still is left as it was spawned, to show
    // what a push does to a body that does not simulate.
    Body->Sphere->SetSimulatePhysics(true);
    EXPECT_TRUE(Body->Sphere->IsSimulatingPhysics());
    const float Mass = Body->Sphere->GetMass();
    // The volume is 4/3 * PI * 50^3, about 523599 cubic centimetres; at 0.001 kg each that makes
    // about 523.6 kg.
    EXPECT_NEAR(Mass, 4.f / 3.f * PI * 125000.f * 0.001f, 0.01f) << "a sphere of radius 50 at water's density";

    // The push changes no velocity, yet it is still recorded, with a note that the body was not
    // simulating; the first entry is checked for this below.
    Still->Sphere->AddImpulse(FVector(100, 0, 0));
    EXPECT_EQ(Still->Sphere->GetPhysicsLinearVelocity(), FVector::ZeroVector);
    // An impulse is divided by the mass, so Mass * 10 adds exactly 10 to the velocity whatever the
    // body weighs.
    Body->Sphere->AddImpulse(FVector(Mass * 10.f, 0, 0));
    EXPECT_TRUE(Body->Sphere->GetPhysicsLinearVelocity().Equals(FVector(10, 0, 0), 1e-3f));
    // With the last argument true the vector is taken as a change of velocity and the mass is left
    // out: 5 goes straight into Y.
    Body->Sphere->AddImpulse(FVector(0, 5, 0), NAME_None, true);
    EXPECT_TRUE(Body->Sphere->GetPhysicsLinearVelocity().Equals(FVector(10, 5, 0), 1e-3f));
    // The force divided by the mass is an acceleration of 4. It waits for the tick, whose half
    // second turns it into 4 * 0.5 = 2 of velocity along Z.
    Body->Sphere->AddForce(FVector(0, 0, Mass * 4.f));
    EXPECT_TRUE(Body->Sphere->GetPhysicsLinearVelocity().Equals(FVector(10, 5, 0), 1e-3f)) << "forces act at frame end";
    World.Tick(0.5f);
    EXPECT_TRUE(Body->Sphere->GetPhysicsLinearVelocity().Equals(FVector(10, 5, 2), 1e-3f));
    EXPECT_EQ(Body->GetActorLocation(), FVector(500, 0, 0)) << "nothing integrates velocity into movement";
    // One impulse on Still, two impulses and one force on Body: four pushes, listed in the order
    // they were made.
    EXPECT_EQ(TestLogs::PhysicsPushes(World.Get()).size(), 4u);
    EXPECT_EQ(TestLogs::PhysicsPushes(World.Get())[0],
              "impulse X=100.000 Y=0.000 Z=0.000 on Still.Sphere (not simulating)");
    // Switching simulation off also drops the velocity gathered so far, here (10, 5, 2).
    Body->Sphere->SetSimulatePhysics(false);
    EXPECT_EQ(Body->Sphere->GetPhysicsLinearVelocity(), FVector::ZeroVector);
}

TEST(PhysicsTest, BodyResponsesCanBeSavedAndGivenBack)
{
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>();
    // The spheres have a radius of 50 each, so they touch up to a distance of 100; at 60 they
    // overlap.
    ATestShapeActor* B = World->SpawnActor<ATestShapeActor>(FVector(60, 0, 0), FRotator::ZeroRotator);
    // Only B works out its overlaps, but the answer is then asked of A: an overlap has to be known
    // on both sides.
    B->UpdateOverlaps();
    ASSERT_TRUE(A->IsOverlappingActor(B));
    // This must be a copy, not a reference, because the next line overwrites the responses held by
    // the body.
    const FCollisionResponseContainer Saved = A->Sphere->BodyInstance.GetResponseToChannels();
    // Changing the responses by hand ends the overlap at once, without a tick, and takes the
    // component off its named profile, hence "Custom" below.
    A->Sphere->SetCollisionResponseToAllChannels(ECR_Ignore);
    EXPECT_FALSE(A->IsOverlappingActor(B));
    EXPECT_EQ(A->Sphere->GetCollisionProfileName(), FName(TEXT("Custom")));
    A->Sphere->BodyInstance.SetResponseToChannels(Saved);
    EXPECT_TRUE(A->IsOverlappingActor(B)) << "giving the responses back refreshes the overlaps";
    EXPECT_EQ(A->Sphere->GetCollisionResponseToChannel(ECC_WorldDynamic), ECR_Overlap);
}

TEST(MaterialTest, DynamicInstancesOfMeshSlotsRecordEveryWrite)
{
    FTestWorld World;
    UMaterial* Skin = NewObject<UMaterial>(nullptr, nullptr, FName(TEXT("M_Skin")));
    // Only Glow gets a default. That lets the test tell a value read from the parent (Glow, 0.25)
    // from a parameter nobody has set (Missing, 0).
    Skin->SetScalarParameterDefault(FName(TEXT("Glow")), 0.25f);
    // The material and the mesh are made without an owner, so they are rooted to keep the
    // collector from taking them.
    Skin->AddToRoot();
    USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
    Mesh->Materials.Add(Skin);
    Mesh->AddToRoot();
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    // The component's name is part of what is tested: it appears in brackets at the end of each
    // recorded write.
    USkeletalMeshComponent* MeshComponent = NewObject<USkeletalMeshComponent>(A, nullptr, FName(TEXT("Mesh")));
    MeshComponent->SetSkeletalMesh(Mesh);
    MeshComponent->RegisterComponent();

    EXPECT_EQ(MeshComponent->GetNumMaterials(), 1);
    EXPECT_EQ(MeshComponent->CreateDynamicMaterialInstance(3), nullptr) << "a slot without a material gives none";
    UMaterialInstanceDynamic* Dynamic = MeshComponent->CreateDynamicMaterialInstance(0);
    ASSERT_NE(Dynamic, nullptr);
    EXPECT_EQ(Dynamic->Parent, Skin);
    EXPECT_EQ(MeshComponent->GetMaterial(0), Dynamic) << "the instance is set on the slot";
    EXPECT_EQ(MeshComponent->CreateDynamicMaterialInstance(0), Dynamic) << "asked again, the same instance";
    EXPECT_FLOAT_EQ(Dynamic->K2_GetScalarParameterValue(FName(TEXT("Glow"))), 0.25f) << "read through to the parent";
    // Writing 1 and then 0 shows the difference between the log, which keeps both writes, and the
    // parameter, which keeps the last one.
    Dynamic->SetScalarParameterValue(FName(TEXT("Flash")), 1.f);
    Dynamic->SetScalarParameterValue(FName(TEXT("Flash")), 0.f);
    // This value lies on the instance and hides the parent's 0.25 from now on.
    Dynamic->SetScalarParameterValue(FName(TEXT("Glow")), 2.f);
    EXPECT_FLOAT_EQ(Dynamic->K2_GetScalarParameterValue(FName(TEXT("Flash"))), 0.f);
    EXPECT_FLOAT_EQ(Dynamic->K2_GetScalarParameterValue(FName(TEXT("Glow"))), 2.f);
    EXPECT_FLOAT_EQ(Dynamic->K2_GetScalarParameterValue(FName(TEXT("Missing"))), 0.f);
    // The test does not choose the instance's name, so the expected lines are put together from
    // the name it reports.
    const FString Name = Dynamic->GetName();
    EXPECT_THAT(TestLogs::MaterialWrites(),
                ElementsAre("Flash=1.0 on " + Name.ToUtf8() + " (Mesh)", "Flash=0.0 on " + Name.ToUtf8() + " (Mesh)",
                            "Glow=2.0 on " + Name.ToUtf8() + " (Mesh)"));
    EXPECT_EQ(UMaterialInstanceDynamic::Create(nullptr, A), nullptr);
}

TEST(MeshTest, StaticMeshesCollideAsTheirBoundAndCanBeSwapped)
{
    FTestWorld World;
    UStaticMesh* Crate = NewObject<UStaticMesh>();
    Crate->BoxExtent = FVector(40.f);
    Crate->AddToRoot();
    ATestActor* A = World->SpawnActor<ATestActor>();
    UStaticMeshComponent* MeshComponent = NewObject<UStaticMeshComponent>(A);
    A->SetRootComponent(MeshComponent);
    MeshComponent->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
    MeshComponent->RegisterComponent();
    // The sphere reaches from X = 80 back to X = 30, and the box around the origin will end at X =
    // 40, so they overlap by 10 once the mesh is set.
    ATestShapeActor* B = World->SpawnActor<ATestShapeActor>(FVector(80, 0, 0), FRotator::ZeroRotator);
    B->UpdateOverlaps();
    EXPECT_FALSE(A->IsOverlappingActor(B)) << "without a mesh there is nothing to touch";
    // The result tells whether the mesh changed, so giving the same one again returns false. A
    // real change also refreshes the overlaps, as no UpdateOverlaps call follows before the next
    // check of A and B.
    EXPECT_TRUE(MeshComponent->SetStaticMesh(Crate));
    EXPECT_FALSE(MeshComponent->SetStaticMesh(Crate));
    EXPECT_TRUE(A->IsOverlappingActor(B)) << "the box of half extent 40 reaches the sphere at 80";
}
