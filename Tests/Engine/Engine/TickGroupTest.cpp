// Tick groups and prerequisites: the order a world's frame runs its tick functions in.
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using ::testing::ElementsAre;

// Checks the order in which one frame runs its tick functions, first through spawned actors and
// then on bare graphs. The actor tests set groups or prerequisites on tick functions, empty the
// shared journal, tick the world and compare the whole journal, so an entry left from spawning or
// an earlier frame would fail the match. The last test gives random node arrays to
// OrderTickFunctions and to OracleOrder, a slow but simple model of the same rule, and wants
// identical orders. In both halves ties within a group fall to the earlier one, by spawn order or
// by index.
TEST(TickGroupTest, GroupsRunInTurnAndSpawnOrderWithinEach)
{
    FTestWorld World;
    ATestShapeActor* A = SpawnNamed<ATestShapeActor>(World.Get(), "A");
    ATestActor* B = SpawnNamed<ATestActor>(World.Get(), "B");
    ATestActor* C = SpawnNamed<ATestActor>(World.Get(), "C");
    SpawnNamed<ATestActor>(World.Get(), "D");
    A->PrimaryActorTick.TickGroup = TG_PostPhysics;
    A->First->PrimaryComponentTick.TickGroup = TG_DuringPhysics;
    B->PrimaryActorTick.TickGroup = TG_PostUpdateWork;
    C->PrimaryActorTick.TickGroup = TG_DuringPhysics;
    Journal().clear();
    World.Tick();
    // A.Second and D were left in the starting group, so they lead; A.First and C share the next
    // one, where A.First wins because its owner was spawned first. An actor may thus tick after
    // its own components.
    EXPECT_THAT(Journal(), ElementsAre("A.Second.Tick", "D.Tick", "A.First.Tick", "C.Tick", "A.Tick", "B.Tick"));
}

TEST(TickGroupTest, ActorsAndComponentsStartInThePrePhysicsGroup)
{
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>();
    EXPECT_EQ(A->PrimaryActorTick.TickGroup, TG_PrePhysics);
    EXPECT_EQ(A->First->PrimaryComponentTick.TickGroup, TG_PrePhysics);
}

TEST(TickGroupTest, APrerequisiteRunsFirstEvenWhenItIsInALaterGroup)
{
    FTestWorld World;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    ATestActor* B = SpawnNamed<ATestActor>(World.Get(), "B");
    ATestActor* C = SpawnNamed<ATestActor>(World.Get(), "C");
    ATestActor* D = SpawnNamed<ATestActor>(World.Get(), "D");
    A->PrimaryActorTick.AddPrerequisite(C, C->PrimaryActorTick);
    D->PrimaryActorTick.TickGroup = TG_PostPhysics;
    // With C ahead of A, the first group has only B left, and B is held. D therefore runs from its
    // later group before B, which ends up last although its own group is the earlier one.
    B->PrimaryActorTick.AddPrerequisite(D, D->PrimaryActorTick);
    Journal().clear();
    World.Tick();
    EXPECT_THAT(Journal(), ElementsAre("C.Tick", "A.Tick", "D.Tick", "B.Tick"))
        << "A waits for C in its group; B waits for D in the later one";
    A->PrimaryActorTick.RemovePrerequisite(C, C->PrimaryActorTick);
    Journal().clear();
    World.Tick();
    EXPECT_THAT(Journal(), ElementsAre("A.Tick", "C.Tick", "D.Tick", "B.Tick"));
}

TEST(TickGroupTest, APrerequisiteThatDoesNotTickHoldsNothing)
{
    FTestWorld World;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    ATestActor* Off = SpawnNamed<ATestActor>(World.Get(), "Off");
    ATestActor* Gone = SpawnNamed<ATestActor>(World.Get(), "Gone");
    SpawnNamed<ATestActor>(World.Get(), "Late");
    // Both prerequisites sit in a late group on purpose: if either still held A, Late would tick
    // before it and the order would be reversed.
    Off->PrimaryActorTick.TickGroup = TG_PostUpdateWork;
    Off->SetActorTickEnabled(false);
    Gone->PrimaryActorTick.TickGroup = TG_PostUpdateWork;
    A->PrimaryActorTick.AddPrerequisite(Off, Off->PrimaryActorTick);
    A->PrimaryActorTick.AddPrerequisite(Gone, Gone->PrimaryActorTick);
    Gone->Destroy();
    // This frame runs with Gone already destroyed; its entries are thrown away and the next frame
    // is the one compared.
    World.Tick();
    Journal().clear();
    World.Tick();
    EXPECT_THAT(Journal(), ElementsAre("A.Tick", "Late.Tick"));
}

// Each of the three waits for another, so none is ready and the earliest, A, runs regardless. That
// frees C, which waited for A, and C then frees B. The second frame shows that breaking the cycle
// leaves the prerequisites as they were.
TEST(TickGroupTest, ACycleIsBrokenAtItsEarliestTickFunction)
{
    FTestWorld World;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    ATestActor* B = SpawnNamed<ATestActor>(World.Get(), "B");
    ATestActor* C = SpawnNamed<ATestActor>(World.Get(), "C");
    A->PrimaryActorTick.AddPrerequisite(B, B->PrimaryActorTick);
    B->PrimaryActorTick.AddPrerequisite(C, C->PrimaryActorTick);
    C->PrimaryActorTick.AddPrerequisite(A, A->PrimaryActorTick);
    for (int32 Frame = 0; Frame < 2; ++Frame)
    {
        Journal().clear();
        World.Tick();
        EXPECT_THAT(Journal(), ElementsAre("A.Tick", "C.Tick", "B.Tick")) << "the same every frame";
    }
}

TEST(TickGroupTest, AComponentCanWaitForAnotherActor)
{
    FTestWorld World;
    ATestShapeActor* A = SpawnNamed<ATestShapeActor>(World.Get(), "A");
    ATestActor* B = SpawnNamed<ATestActor>(World.Get(), "B");
    // Only this component is held, not its owner or its sibling: A and A.Second keep their places,
    // and A.First moves from second to last, behind B.
    A->First->PrimaryComponentTick.AddPrerequisite(B, B->PrimaryActorTick);
    Journal().clear();
    World.Tick();
    EXPECT_THAT(Journal(), ElementsAre("A.Tick", "A.Second.Tick", "B.Tick", "A.First.Tick"));
}

// ---- The scheduler against the plainest order there is

namespace
{
// Over and over: of the nodes not yet run whose prerequisites have all run, the earliest by group then index;
// when there is none, the earliest left.
TArray<int32> OracleOrder(const TArray<FTickOrderNode>& Nodes)
{
    TArray<int32> Order;
    std::vector<bool> Ran(Nodes.Num(), false);
    auto Earlier = [&Nodes](int32 A, int32 B)
    { return Nodes[A].Group != Nodes[B].Group ? Nodes[A].Group < Nodes[B].Group : A < B; };
    while (Order.Num() < Nodes.Num())
    {
        // Best is the earliest node that is ready, Fallback the earliest that has not run.
        // Fallback is found on every pass, since the loop runs only while nodes are left, so each
        // pass adds one node even inside a cycle.
        int32 Best = INDEX_NONE, Fallback = INDEX_NONE;
        for (int32 i = 0; i < Nodes.Num(); ++i)
        {
            if (Ran[i])
                continue;
            if (Fallback == INDEX_NONE || Earlier(i, Fallback))
                Fallback = i;
            bool bReady = true;
            // A node listed as its own prerequisite does not wait for itself; otherwise it could
            // run only as a fallback.
            for (int32 P : Nodes[i].Prerequisites)
                bReady = bReady && (P == i || Ran[P]);
            if (bReady && (Best == INDEX_NONE || Earlier(i, Best)))
                Best = i;
        }
        // Example: node 0 in group 0 needs node 1 in group 1, and node 2 is in group 0 with no
        // needs. The passes pick 2, then 1, then 0.
        const int32 Next = Best != INDEX_NONE ? Best : Fallback;
        Ran[Next] = true;
        Order.Add(Next);
    }
    return Order;
}
} // namespace

TEST(TickOrderTest, MatchesTheOracleOnRandomGraphs)
{
    // The fixed seed repeats the same 400 graphs on every run, so the round number in a failure is
    // enough to find its graph again.
    FRandomStream Rng(11);
    for (int32 Round = 0; Round < 400; ++Round)
    {
        SCOPED_TRACE(Round);
        const int32 Num = Rng.RandRange(0, 40);
        // Sparse to dense, acyclic or not.
        const float Density = Rng.FRandRange(0.f, 0.15f);
        // Acyclic rounds take prerequisites only from lower indices, so no chain can return to its
        // start. The other rounds accept every index, the node's own included.
        const bool bAcyclic = Rng.RandRange(0, 1) == 0;
        TArray<FTickOrderNode> Nodes;
        Nodes.SetNum(Num);
        for (int32 i = 0; i < Num; ++i)
        {
            Nodes[i].Group = static_cast<ETickingGroup>(Rng.RandRange(0, 3));
            for (int32 j = 0; j < Num; ++j)
                if ((!bAcyclic || j < i) && Rng.FRandRange(0.f, 1.f) < Density)
                    Nodes[i].Prerequisites.Add(j);
        }
        const TArray<int32> Order = OrderTickFunctions(Nodes);
        ASSERT_EQ(Order, OracleOrder(Nodes));
        std::set<int32> Seen(Order.begin(), Order.end());
        ASSERT_EQ(static_cast<int32>(Seen.size()), Num) << "each runs once";
        if (bAcyclic)
        {
            // Position inverts Order: for the order 2, 0, 1 it holds 1, 2, 0. The check is kept to
            // acyclic rounds because in a cycle at least one node must run before something it
            // waits for.
            std::vector<int32> Position(Num);
            for (int32 k = 0; k < Num; ++k)
                Position[Order[k]] = k;
            for (int32 i = 0; i < Num; ++i)
                for (int32 P : Nodes[i].Prerequisites)
                    ASSERT_LT(Position[P], Position[i]) << "after its prerequisites";
        }
    }
}
