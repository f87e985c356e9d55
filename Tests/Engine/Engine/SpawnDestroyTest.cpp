// Spawning and destroying actors: refusals, the order of notifications, nesting, life spans and collection.
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Support/DelegateSpy.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

TEST(SpawnActorTest, RefusesNullNonActorAndAbstractClasses)
{
    FTestWorld World;
    // Taken before the refused spawns and compared after them, so an actor that was made and then
    // dropped from the result would be noticed too.
    const int32 Before = World->GetActorCount();
    EXPECT_EQ(World->SpawnActor(nullptr), nullptr);
    EXPECT_EQ(World->SpawnActor(UTestComponent::StaticClass()), nullptr);
    EXPECT_EQ(World->SpawnActor(ATestAbstractActor::StaticClass()), nullptr);
    // A typed spawn refuses a class outside its type.
    EXPECT_EQ(World->SpawnActor<ATestShapeActor>(ATestActor::StaticClass()), nullptr);
    EXPECT_EQ(World->GetActorCount(), Before);
    // A script class of the abstract class is instantiated.
    UClass* Script = FScriptClassBuilder(TEXT("BP_Concrete"), ATestAbstractActor::StaticClass()).Build();
    EXPECT_NE(World->SpawnActor(Script), nullptr);
}

TEST(SpawnActorTest, RunsCreationRegistrationInitialisationAndBeginPlayInsideTheSpawn)
{
    FTestWorld World;
    // The journal is shared by all tests and their worlds, so it is cleared just before the step
    // whose lines are checked.
    Journal().clear();
    ATestShapeActor* A = SpawnNamed<ATestShapeActor>(World.Get(), "A", FVector(10, 20, 30));
    ASSERT_NE(A, nullptr);
    // Set-up goes in phases over all components and not component by component: both are created,
    // then both registered, then both initialised, and only then is the actor told. At begin play
    // the actor's line comes before those of its components.
    EXPECT_THAT(Journal(), ElementsAre("A.First.Created", "A.Second.Created", "A.First.Register", "A.Second.Register",
                                       "A.First.Initialize", "A.Second.Initialize", "A.PostInitializeComponents",
                                       "A.BeginPlay", "A.First.BeginPlay", "A.Second.BeginPlay"));
    EXPECT_EQ(A->GetActorLocation(), FVector(10, 20, 30));
    EXPECT_TRUE(A->HasActorBegunPlay());
    // The sphere writes no journal lines, so its registration is asked for directly.
    EXPECT_TRUE(A->Sphere->IsRegistered());
    EXPECT_EQ(A->GetWorld(), World.Get());
    EXPECT_EQ(A->First->GetWorld(), World.Get());
}

TEST(SpawnActorTest, BeforeTheWorldBeginsPlayActorsWaitAndThenBeginInSpawnOrder)
{
    // The false keeps the world from beginning play, which the test then does by hand.
    FTestWorld World(FTestWorld::FOptions{true, false});
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    ATestActor* B = SpawnNamed<ATestActor>(World.Get(), "B");
    EXPECT_FALSE(A->HasActorBegunPlay());
    World.Tick();
    EXPECT_EQ(A->TickCount, 0) << "nothing ticks before begin play";
    Journal().clear();
    // The world starts its waiting actors in the order they were spawned, each getting the
    // BeginPlay that its spawn held back.
    World->BeginPlay();
    EXPECT_THAT(Journal(), ElementsAre("A.BeginPlay", "B.BeginPlay"));
    (void)B;
}

TEST(SpawnActorTest, ADeferredSpawnBeginsPlayWhenTheSpawnerFinishesIt)
{
    FTestWorld World;
    FActorSpawnParameters Params;
    Params.Name = FName(TEXT("A"));
    // Holds back begin play alone: the actor is still created, initialised and returned by the
    // spawn.
    Params.bDeferBeginPlay = true;
    Journal().clear();
    ATestActor* A = World->SpawnActor<ATestActor>(ATestActor::StaticClass(), Params);
    ASSERT_NE(A, nullptr);
    EXPECT_THAT(Journal(), ElementsAre("A.PostInitializeComponents")) << "set up, not begun";
    EXPECT_FALSE(A->HasActorBegunPlay());
    World.Tick();
    EXPECT_EQ(A->TickCount, 0) << "nothing ticks before begin play";
    A->FinishSpawning();
    EXPECT_THAT(Journal(), ElementsAre("A.PostInitializeComponents", "A.BeginPlay"));
    // A second call finds the actor already begun and does nothing, so a spawner may finish twice
    // without a second BeginPlay.
    A->FinishSpawning();
    EXPECT_THAT(Journal(), ElementsAre("A.PostInitializeComponents", "A.BeginPlay")) << "once";
    World.Tick();
    EXPECT_EQ(A->TickCount, 1);

    // Before the world begins play, the world starts a deferred actor with the others; a destroyed one never begins.
    FTestWorld Unstarted(FTestWorld::FOptions{true, false});
    Params.Name = FName(TEXT("B"));
    ATestActor* B = Unstarted->SpawnActor<ATestActor>(ATestActor::StaticClass(), Params);
    Params.Name = FName(TEXT("C"));
    ATestActor* C = Unstarted->SpawnActor<ATestActor>(ATestActor::StaticClass(), Params);
    ASSERT_NE(B, nullptr);
    ASSERT_NE(C, nullptr);
    // In a world that has not begun, finishing does not start the actor early. B waits and begins
    // with the world.
    B->FinishSpawning();
    EXPECT_FALSE(B->HasActorBegunPlay());
    C->Destroy();
    // Finishing a destroyed actor must not bring it back. The journal is cleared after this so
    // that the lines of C's destruction do not count.
    C->FinishSpawning();
    Journal().clear();
    Unstarted->BeginPlay();
    EXPECT_THAT(Journal(), ElementsAre("B.BeginPlay"));
}

TEST(SpawnActorTest, SetsOwnerChildrenInstigatorNameAndCopiesClassDefaults)
{
    FTestWorld World;
    // The dotted name reaches into a default subobject of the class, so spawned instances get a
    // sphere of radius 75 without changing ATestShapeActor itself.
    UClass* Script = FScriptClassBuilder(TEXT("BP_BigSphere"), ATestShapeActor::StaticClass())
                         .Default(TEXT("Sphere.SphereRadius"), 75.f)
                         .Default(TEXT("InitialLifeSpan"), 0.f)
                         .Build();
    ATestActor* Owner = SpawnNamed<ATestActor>(World.Get(), "Owner");
    APawn* Pawn = World->SpawnActor<APawn>();
    FActorSpawnParameters Params;
    Params.Owner = Owner;
    Params.Instigator = Pawn;
    Params.Name = FName(TEXT("Child"));
    ATestShapeActor* Child =
        World->SpawnActor<ATestShapeActor>(Script, FVector::ZeroVector, FRotator::ZeroRotator, Params);
    ASSERT_NE(Child, nullptr);
    EXPECT_EQ(Child->GetFName(), FName(TEXT("Child")));
    EXPECT_EQ(Child->GetOwner(), Owner);
    EXPECT_EQ(Child->GetInstigator(), Pawn);
    // Setting the owner works in both directions: the child knows its owner, and the owner lists
    // it among its children.
    ASSERT_EQ(Owner->Children.Num(), 1);
    EXPECT_EQ(Owner->Children[0], Child);
    // The default subobject of the instance, not the template's, with the template's setting.
    EXPECT_NE(Child->Sphere, Cast<ATestShapeActor>(Script->GetDefaultObject())->Sphere);
    EXPECT_EQ(Child->Sphere->GetOuter(), Child);
    EXPECT_EQ(Child->GetRootComponent(), Child->Sphere);
    EXPECT_FLOAT_EQ(Child->Sphere->SphereRadius, 75.f);
    // The sphere, First and Second.
    EXPECT_EQ(Child->GetOwnedComponents().Num(), 3);
    // A taken name is made unique: the same text with a number, a different one for each later spawn, and the rest
    // of the parameters still apply.
    ATestActor* Second = World->SpawnActor<ATestActor>(Params);
    ATestActor* Third = World->SpawnActor<ATestActor>(Params);
    ASSERT_TRUE(Second && Third);
    for (const ATestActor* Numbered : {Second, Third})
    {
        // A name is a text and a number kept apart. The text stays Child and the number makes the
        // difference, so the plain string alone does not identify an actor.
        EXPECT_EQ(Numbered->GetFName().GetPlainNameString(), TEXT("Child"));
        EXPECT_GT(Numbered->GetFName().GetNumber(), 0) << Numbered->GetName().ToUtf8();
        EXPECT_EQ(Numbered->GetOwner(), Owner);
        // The full name, number included, leads back to this very actor when looked up within the
        // world.
        EXPECT_EQ(StaticFindObject(nullptr, World.Get(), Numbered->GetName()), Numbered);
    }
    EXPECT_NE(Second->GetFName(), Third->GetFName());
    EXPECT_EQ(StaticFindObject(nullptr, World.Get(), TEXT("Child")), Child) << "the first keeps the name as asked";
    // Child, Second and Third: the changed name did not cost the later two their owner.
    EXPECT_EQ(Owner->Children.Num(), 3);
}

TEST(SpawnActorTest, ActorDestroyedDuringItsOwnBeginPlayIsNoSpawn)
{
    FTestWorld World;
    // The override runs inside BeginPlay, so the actor is destroyed while the spawn that made it
    // is still under way.
    UClass* Script = FScriptClassBuilder(TEXT("BP_SelfDestructing"), ATestActor::StaticClass())
                         .Override(TEXT("ReceiveBeginPlay"), [](ATestActor* Self) { Self->Destroy(); })
                         .Build();
    Journal().clear();
    FActorSpawnParameters Params;
    Params.Name = FName(TEXT("Gone"));
    // The spawn looks at the actor again after begin play and gives null, so a caller is not
    // handed one that is already destroyed.
    EXPECT_EQ(World->SpawnActor(Script, nullptr, nullptr, Params), nullptr);
    // It was destroyed properly: end of play ran, it left the actor list.
    EXPECT_THAT(Journal(), ElementsAre("Gone.PostInitializeComponents", "Gone.BeginPlay", "Gone.Destroyed",
                                       "Gone.EndPlay(Destroyed)"));
    bool bFound = false;
    for (TActorIterator<ATestActor> It(World.Get()); It; ++It)
        bFound = true;
    EXPECT_FALSE(bFound);
}

TEST(SpawnActorTest, SpawnsInsideBeginPlayBeginInsideTheirOwnSpawn)
{
    FTestWorld World;
    UClass* Script =
        FScriptClassBuilder(TEXT("BP_Parent"), ATestActor::StaticClass())
            .Override(TEXT("ReceiveBeginPlay"),
                      [](ATestActor* Self)
                      {
                          Note(Self, "SpawningChild");
                          SpawnNamed<ATestActor>(Self->GetWorld(), "Inner", FVector::ZeroVector, nullptr, Self);
                          Note(Self, "ChildSpawned");
                      })
            .Build();
    Journal().clear();
    FActorSpawnParameters Params;
    Params.Name = FName(TEXT("Outer"));
    AActor* Outer = World->SpawnActor(Script, nullptr, nullptr, Params);
    ASSERT_NE(Outer, nullptr);
    EXPECT_THAT(Journal(), ElementsAre("Outer.PostInitializeComponents", "Outer.BeginPlay", "Outer.SpawningChild",
                                       "Inner.PostInitializeComponents", "Inner.BeginPlay", "Outer.ChildSpawned"));
    // Self was passed as the owner, so the child is listed even though Outer was still in the
    // middle of its own BeginPlay.
    ASSERT_EQ(Outer->Children.Num(), 1);
    EXPECT_EQ(Outer->Children[0]->GetFName(), FName(TEXT("Inner")));
}

TEST(SpawnActorTest, TestsCanMakeSpawnsFailAndCollisionHandlingRefusesBlockedSpawns)
{
    FTestWorld World;
    // A hook that returns true makes the spawn fail. It compares for the exact class, so
    // ATestActor, the base of the refused class, still spawns.
    World->SetSpawnFailureHook([](UClass* Class, const FActorSpawnParameters&)
                               { return Class == ATestShapeActor::StaticClass(); });
    EXPECT_EQ(World->SpawnActor<ATestShapeActor>(), nullptr);
    EXPECT_NE(World->SpawnActor<ATestActor>(), nullptr);
    // Taken out again because the rest of the test spawns shape actors.
    World->SetSpawnFailureHook(nullptr);

    ATestShapeActor* Wall = World->SpawnActor<ATestShapeActor>();
    Wall->Sphere->SetCollisionProfileName(FName(TEXT("BlockAllDynamic")));
    UClass* Blocking =
        FScriptClassBuilder(TEXT("BP_BlockingSphere"), ATestShapeActor::StaticClass())
            .Defaults([](ATestShapeActor* D) { D->Sphere->SetCollisionProfileName(FName(TEXT("BlockAllDynamic"))); })
            .Build();
    FActorSpawnParameters Params;
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding;
    // The wall stands at the origin. At 10 units the two spheres overlap and the spawn is refused,
    // while at 500 they are clear of each other. AlwaysSpawn then accepts the same spot at 10.
    EXPECT_EQ(World->SpawnActor<ATestShapeActor>(Blocking, FVector(10, 0, 0), FRotator::ZeroRotator, Params), nullptr);
    EXPECT_NE(World->SpawnActor<ATestShapeActor>(Blocking, FVector(500, 0, 0), FRotator::ZeroRotator, Params), nullptr);
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    EXPECT_NE(World->SpawnActor<ATestShapeActor>(Blocking, FVector(10, 0, 0), FRotator::ZeroRotator, Params), nullptr);
}

TEST(DestroyActorTest, RunsTheStepsInOrderAndOnlyOnce)
{
    FTestWorld World;
    ATestShapeActor* A = SpawnNamed<ATestShapeActor>(World.Get(), "A");
    // Makes the actor write its own events to the journal. Without it there would be no
    // A.OnDestroyed line.
    A->BindOwnEvents();
    FTimerHandle Handle;
    World->GetTimerManager().SetTimer(Handle, A, &ATestActor::TimerFired, 1.f, true);
    // With the looping timer above, this gives the actor two things in the timer manager that
    // destruction has to clear.
    A->SetLifeSpan(5.f);
    Journal().clear();
    EXPECT_TRUE(A->Destroy());
    // The actor goes first: its override, its end of play, then its event. The components follow
    // one after another, First finishing both of its steps before Second starts.
    EXPECT_THAT(Journal(), ElementsAre("A.Destroyed", "A.EndPlay(Destroyed)", "A.OnDestroyed",
                                       "A.First.ComponentDestroyed", "A.First.EndPlay(Destroyed)",
                                       "A.Second.ComponentDestroyed", "A.Second.EndPlay(Destroyed)"));
    EXPECT_TRUE(A->IsPendingKill());
    EXPECT_TRUE(A->Sphere->IsPendingKill());
    EXPECT_FALSE(A->Sphere->IsRegistered());
    EXPECT_EQ(World->GetTimerManager().NumTimers(), 0) << "timers and the life span are cleared";
    Journal().clear();
    // The second call returns true as well, so the result says that the actor is destroyed and not
    // that this call did it.
    EXPECT_TRUE(A->Destroy());
    EXPECT_TRUE(Journal().empty());
    // The memory stays readable until the next collection.
    EXPECT_EQ(A->GetFName(), FName(TEXT("A")));
}

TEST(DestroyActorTest, DetachesFromItsParentAndLetsAttachedActorsGoWhereTheyAre)
{
    FTestWorld World;
    ATestShapeActor* Parent = SpawnNamed<ATestShapeActor>(World.Get(), "Parent", FVector(100, 0, 0));
    ATestShapeActor* Middle = SpawnNamed<ATestShapeActor>(World.Get(), "Middle", FVector(200, 0, 0));
    ATestShapeActor* Leaf = SpawnNamed<ATestShapeActor>(World.Get(), "Leaf", FVector(300, 0, 0));
    // The actor stays at x = 200 in the world. Its offset from the parent becomes 100, so it is
    // not moved by the attachment.
    Middle->AttachRootComponentToActor(Parent, NAME_None, EAttachLocation::KeepWorldPosition);
    Leaf->AttachRootComponentToActor(Middle, NAME_None, EAttachLocation::KeepWorldPosition);
    // The move of 50 along y passes down the chain through Middle to Leaf, from (300, 0, 0) to
    // (300, 50, 0).
    Parent->SetActorLocation(FVector(100, 50, 0));
    EXPECT_EQ(Leaf->GetActorLocation(), FVector(300, 50, 0));
    Middle->Destroy();
    EXPECT_EQ(Parent->Sphere->GetAttachChildren().Num(), 0);
    EXPECT_EQ(Leaf->GetAttachParentActor(), nullptr);
    EXPECT_FALSE(Leaf->IsPendingKill()) << "attached actors are let go, not destroyed";
    // Compared with a tolerance, since the position is worked out again when the attachment ends.
    EXPECT_TRUE(Leaf->GetActorLocation().Equals(FVector(300, 50, 0), 1e-3f));
    // Leaf stays where it is, so it was not handed on from Middle to Parent when the link between
    // them went.
    Parent->SetActorLocation(FVector(0, 0, 0));
    EXPECT_TRUE(Leaf->GetActorLocation().Equals(FVector(300, 50, 0), 1e-3f));
}

TEST(DestroyActorTest, HandlersMaySpawnAndDestroyOtherActors)
{
    FTestWorld World;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    ATestActor* B = SpawnNamed<ATestActor>(World.Get(), "B");
    ATestActor* Spawned = nullptr;
    // The two hooks destroy each other's actor. A's hook destroys B, B's hook asks for A again,
    // which is already on its way, so the call comes back and the chain ends. Then the replacement
    // is spawned while A is still being destroyed.
    A->OnDestroyedHook = [&](ATestActor* Self)
    {
        B->Destroy();
        Spawned = SpawnNamed<ATestActor>(Self->GetWorld(), "Replacement");
        Self->Destroy(); // already on its way: nothing happens
    };
    B->OnDestroyedHook = [&](ATestActor*) { A->Destroy(); };
    Journal().clear();
    A->Destroy();
    EXPECT_TRUE(A->IsPendingKill());
    EXPECT_TRUE(B->IsPendingKill());
    ASSERT_NE(Spawned, nullptr);
    EXPECT_TRUE(IsValid(Spawned));
    // One line each, although Destroy was called on A three times.
    EXPECT_EQ(JournalOf("A.Destroyed").size(), 1u);
    EXPECT_EQ(JournalOf("B.Destroyed").size(), 1u);
    // An actor spawned in the middle of a destruction is an ordinary one and ticks in the next
    // frame.
    World.Tick();
    EXPECT_EQ(Spawned->TickCount, 1);
}

TEST(DestroyActorTest, AnOverrideTakingTheEnginesPlaceStillEndsPlayButBroadcastsNothing)
{
    FTestWorld World;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    A->BindOwnEvents();
    // The actor's Destroyed then leaves out the engine's own. The events are bound, yet there is
    // no A.OnDestroyed line, so the broadcast is part of the engine's version, while the end of
    // play does not depend on it.
    A->bSkipEngineDestroyed = true;
    Journal().clear();
    A->Destroy();
    EXPECT_THAT(Journal(), ElementsAre("A.Destroyed", "A.EndPlay(Destroyed)"));
}

TEST(DestroyActorTest, DestroyedActorsStayUntilGarbageCollectionAndReferencesToThemAreCleared)
{
    FTestWorld World;
    ATestShapeActor* A = SpawnNamed<ATestShapeActor>(World.Get(), "A");
    ATestActor* Holder = SpawnNamed<ATestActor>(World.Get(), "Holder");
    // A reference from a live object. It does not keep a destroyed actor in memory, and the
    // collection sets it to null so that it does not dangle.
    Holder->Friend = A;
    const TWeakObjectPtr<ATestShapeActor> WeakA = A;
    const TWeakObjectPtr<USphereComponent> WeakSphere = A->Sphere;
    // Kept as a number, because the sphere can no longer be read once it is collected.
    const int32 SphereIndex = A->Sphere->GetUniqueID();
    World.Tick();
    World.CollectGarbage();
    EXPECT_TRUE(WeakA.IsValid()) << "live actors are kept by the world";
    A->Destroy();
    EXPECT_FALSE(WeakA.IsValid());
    // With true, Get also gives objects that are destroyed but not yet freed. Plain validity ends
    // with Destroy, the memory with the collection.
    EXPECT_EQ(WeakA.Get(true), A) << "memory stays until the collection";
    World.Tick();
    EXPECT_GT(World.CollectGarbage(), 0);
    EXPECT_EQ(Holder->Friend, nullptr);
    EXPECT_EQ(WeakA.Get(true), nullptr);
    EXPECT_EQ(WeakSphere.Get(true), nullptr);
    // The slot is free again. Nothing is created between the collection and this check, so no new
    // object can have taken it.
    EXPECT_EQ(FUObjectArray::Get().IndexToObject(SphereIndex), nullptr);
}

TEST(DestroyActorTest, GarbageIsCollectedBetweenFramesAtTheIntervalAndOnDemand)
{
    FTestWorld World;
    World->GarbageCollectionInterval = 1.f;
    const TWeakObjectPtr<ATestActor> A = World->SpawnActor<ATestActor>();
    A->Destroy();
    // Half a second is short of the interval of one. The next frame brings the time to 1.1
    // seconds, and the collection runs.
    World.Tick(0.5f);
    EXPECT_NE(A.Get(true), nullptr);
    World.Tick(0.6f);
    EXPECT_EQ(A.Get(true), nullptr);

    // Far longer than the test runs, so the second actor can only go through the collection asked
    // for by hand.
    World->GarbageCollectionInterval = 1000.f;
    const TWeakObjectPtr<ATestActor> B = World->SpawnActor<ATestActor>();
    B->Destroy();
    // This only asks for a collection. Pointers to destroyed actors therefore stay readable for
    // the rest of the frame and are gone after the next one.
    World->ForceGarbageCollection();
    EXPECT_NE(B.Get(true), nullptr) << "collected at the end of the next frame";
    World.Tick();
    EXPECT_EQ(B.Get(true), nullptr);
}

TEST(LifeSpanTest, DestroysAfterGameTimeAndZeroClears)
{
    FTestWorld World;
    ATestActor* A = World->SpawnActor<ATestActor>();
    ATestActor* B = World->SpawnActor<ATestActor>();
    A->SetLifeSpan(0.5f);
    B->SetLifeSpan(0.5f);
    // Zero takes back the life span set just before and does not destroy the actor at once.
    // GetLifeSpan then gives 0, which stands for no limit.
    B->SetLifeSpan(0.f);
    EXPECT_NEAR(A->GetLifeSpan(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(B->GetLifeSpan(), 0.f);
    // The played time is 0.25 here, 0.45 after the 0.2 below and 0.55 after the last 0.1, which
    // passes the limit of 0.5. The five paused seconds in between do not count.
    World.Tick(0.25f);
    World->SetPaused(true);
    World.Tick(1.f, 5);
    EXPECT_FALSE(A->IsPendingKill()) << "life spans stand still while paused";
    World->SetPaused(false);
    World.Tick(0.2f);
    EXPECT_FALSE(A->IsPendingKill());
    World.Tick(0.1f);
    EXPECT_TRUE(A->IsPendingKill());
    EXPECT_FALSE(B->IsPendingKill());
}

TEST(LifeSpanTest, InitialLifeSpanStartsAtBeginPlay)
{
    FTestWorld World;
    UClass* Script = FScriptClassBuilder(TEXT("BP_ShortLived"), ATestActor::StaticClass())
                         .Default(TEXT("InitialLifeSpan"), 1.f)
                         .Build();
    ATestActor* A = World->SpawnActor<ATestActor>(Script);
    ASSERT_NE(A, nullptr);
    // Two frames of 0.5 add up to exactly the life span of 1, so the actor goes in the frame that
    // reaches the limit and not in the one after.
    World.Tick(0.5f, 2);
    EXPECT_TRUE(A->IsPendingKill());
}

TEST(ActorIterationTest, ActorsOfAClassInSpawnOrderWithoutDestroyedOnes)
{
    FTestWorld World;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    ATestShapeActor* B = SpawnNamed<ATestShapeActor>(World.Get(), "B");
    ATestActor* C = SpawnNamed<ATestActor>(World.Get(), "C");
    ATestActor* D = SpawnNamed<ATestActor>(World.Get(), "D");
    // Destroyed but not collected, so C is still in memory. The walk has to leave it out by its
    // state.
    C->Destroy();
    TArray<AActor*> Found;
    for (TActorIterator<ATestActor> It(World.Get()); It; ++It)
        Found.Add(*It);
    EXPECT_EQ(Found, (TArray<AActor*>{A, B, D}));
    // Found still holds the three actors from above. The result is B alone, so the call replaces
    // what is in the array and does not add to it.
    UGameplayStatics::GetAllActorsOfClass(A, ATestShapeActor::StaticClass(), Found);
    EXPECT_EQ(Found, (TArray<AActor*>{B}));
    // Without a context there is no world to search. The array is emptied all the same, so old
    // results are not mistaken for new ones.
    UGameplayStatics::GetAllActorsOfClass(nullptr, ATestActor::StaticClass(), Found);
    EXPECT_EQ(Found.Num(), 0);
    UGameplayStatics::GetAllActorsOfClass(A, UTestComponent::StaticClass(), Found);
    EXPECT_EQ(Found.Num(), 0) << "a class that is not an actor class finds nothing";
    // An actor destroyed during the walk is skipped when reached.
    Found.Reset();
    for (TActorIterator<ATestActor> It(World.Get()); It; ++It)
    {
        Found.Add(*It);
        // B is next in line when it is destroyed. The walk checks an actor when it gets there and
        // goes on to D, so a loop body may destroy actors still ahead.
        if (*It == A)
            B->Destroy();
    }
    EXPECT_EQ(Found, (TArray<AActor*>{A, D}));
}

TEST(ComponentQueryTest, FindsComponentsByClassAndTagInOrder)
{
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>();
    EXPECT_EQ(A->FindComponentByClass<UTestComponent>(), A->First);
    EXPECT_EQ(A->FindComponentByClass<UPrimitiveComponent>(), A->Sphere) << "subclasses count";
    // The cast gives the null a type, which picks the overload that takes a class.
    EXPECT_EQ(A->FindComponentByClass(static_cast<UClass*>(nullptr)), nullptr);
    TArray<UTestComponent*> Components;
    A->GetComponents(Components);
    // Class decides what is listed: the sphere belongs to the actor too but is no UTestComponent.
    EXPECT_EQ(Components, (TArray<UTestComponent*>{A->First, A->Second}));
    A->Second->ComponentTags.Add(FName(TEXT("Weapon")));
    EXPECT_EQ(A->GetComponentsByTag(UActorComponent::StaticClass(), FName(TEXT("Weapon"))),
              (TArray<UActorComponent*>{A->Second}));
    // Tags are names, which compare without regard to case.
    EXPECT_TRUE(A->Second->ComponentHasTag(FName(TEXT("weapon"))));
    A->Tags.Add(FName(TEXT("Seed")));
    EXPECT_TRUE(A->ActorHasTag(FName(TEXT("Seed"))));
    // The empty name counts as no tag and matches nothing, even on an actor that has tags.
    EXPECT_FALSE(A->ActorHasTag(NAME_None));
    A->First->DestroyComponent();
    EXPECT_EQ(A->FindComponentByClass<UTestComponent>(), A->Second) << "destroyed components are left out";
}

TEST(ComponentLifeTest, ComponentsMadeAtRunTimeAreListedBeginPlayAndTickFromTheNextFrame)
{
    FTestWorld World;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    UTestComponent* Late = nullptr;
    // The hook runs at each tick of the actor, and the check for Late makes it create one
    // component in all. Late stays set after DestroyComponent, so the final tick does not make
    // another.
    A->OnTickHook = [&](ATestActor* Self)
    {
        if (Late)
            return;
        // Having the actor as its outer is enough to be listed. Registration is a separate step
        // and is still to come.
        Late = NewObject<UTestComponent>(Self, nullptr, FName(TEXT("Late")));
        EXPECT_EQ(Self->FindComponentByClass<UTestComponent>(), Late) << "listed at once";
        Journal().clear();
        // The actor has already begun play, so registering takes the component through
        // initialisation and begin play within this call.
        Late->RegisterComponent();
        EXPECT_THAT(Journal(), ElementsAre("A.Late.Register", "A.Late.Initialize", "A.Late.BeginPlay"));
    };
    World.Tick();
    ASSERT_NE(Late, nullptr);
    // Registered while the frame was running, it has its first tick in the next one.
    EXPECT_EQ(Late->TickCount, 0);
    World.Tick();
    EXPECT_EQ(Late->TickCount, 1);
    // Destroying one component alone gives it its notifications; it stops ticking.
    Journal().clear();
    Late->DestroyComponent();
    EXPECT_THAT(Journal(), ElementsAre("A.Late.ComponentDestroyed", "A.Late.EndPlay(Destroyed)"));
    World.Tick();
    // Still the one tick from before: the frame after the destruction did not reach it.
    EXPECT_EQ(Late->TickCount, 1);
}
