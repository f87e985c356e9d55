// The map "Arena" played on past its first death with garbage collected after every frame: the fallen fighter
// and its hurt box are freed while the director and the survivor go on.
#include "Combat/BaseHurtBox.h"
#include "Engine/Engine.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "SkarnholdContent.h"

#include <gtest/gtest.h>

namespace
{
AActor* FindDirector(UWorld* World)
{
    for (TActorIterator<AActor> It(World); It; ++It)
        if (It->GetClass()->GetName() == TEXT("BP_ArenaDirector"))
            return *It;
    return nullptr;
}

int32 Standing(UWorld* World)
{
    int32 Count = 0;
    for (TActorIterator<ABaseHurtBox> It(World); It; ++It)
        if (!It->Dead)
            ++Count;
    return Count;
}
} // namespace

TEST(ArenaLifetimeTest, DirectorOutlivesAFallenFighterWithGarbageCollectedEveryFrame)
{
    SkarnholdContent::Load();
    FGameRand::Seed(1);
    FGameRand::ClearScript();
    UWorld* World = FMapRegistry::LoadMap(FName(TEXT("Arena")));
    ASSERT_NE(World, nullptr);
    AActor* Director = FindDirector(World);
    ASSERT_NE(Director, nullptr);
    const FWeakObjectPtr DirectorWatch(Director);
    ASSERT_NE(GEngine, nullptr);
    GEngine->bCollectGarbageEveryFrame = true;

    const float Step = 1.f / 60.f;
    int32 Frame = 0;
    for (; Frame < 60 * 60 && Standing(World) > 1; ++Frame)
    {
        GEngine->Tick(Step);
    }
    ASSERT_EQ(Standing(World), 1) << "no one fell within a minute";
    // Play on: the fallen fighter's hurt box is freed by now, and the director keeps directing the survivor.
    for (int32 i = 0; i < 5 * 60; ++i)
    {
        GEngine->Tick(Step);
    }
    ASSERT_EQ(DirectorWatch.Get(), Director);

    // The director's fighters are script variables the collector walks: the fallen one reads as null.
    void* Value = nullptr;
    FProperty* Fighters = SkarnReflection::ResolvePropertyPath(Director, TEXT("Fighters"), Value);
    ASSERT_NE(Fighters, nullptr);
    ASSERT_TRUE(Fighters->IsOfType<TArray<ABaseHurtBox*>>());
    const TArray<ABaseHurtBox*>& Boxes = *static_cast<TArray<ABaseHurtBox*>*>(Value);
    ASSERT_EQ(Boxes.Num(), 2);
    EXPECT_EQ((Boxes[0] == nullptr) + (Boxes[1] == nullptr), 1);
    World->DestroyWorld();
    CollectGarbage();
}
