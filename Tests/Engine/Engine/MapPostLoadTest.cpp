// Loading a map: the actors it places hear PostLoad once their properties are set, in spawn order, before anything
// begins play; actors spawned in play are never loaded.
#include "Engine/MapRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Journal;
} // namespace

class APostLoadProbe : public AActor
{
    REFLECTED_CLASS(APostLoadProbe, AActor)
public:
    int32 Setting = 0;
    std::function<void(APostLoadProbe*)> OnPostLoad;

    void PostLoad() override
    {
        Super::PostLoad();
        Journal.push_back(GetName().ToUtf8() + ".PostLoad " + std::to_string(Setting));
        if (OnPostLoad)
            OnPostLoad(this);
    }
    void BeginPlay() override
    {
        Super::BeginPlay();
        Journal.push_back(GetName().ToUtf8() + ".BeginPlay");
    }
};

void APostLoadProbe::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Setting), CPF_EditAnywhere);
}

namespace
{
APostLoadProbe* Place(UWorld* World, const TCHAR* Name, int32 Setting)
{
    FActorSpawnParameters Params;
    Params.Name = FName(Name);
    APostLoadProbe* Probe = World->SpawnActor<APostLoadProbe>(Params);
    Probe->Setting = Setting; // as the level's saved properties would
    return Probe;
}
} // namespace

TEST(MapPostLoadTest, PlacedActorsArePostLoadedWithTheirPropertiesBeforeAnyBeginsPlay)
{
    Journal.clear();
    FMapRegistry::Register({FName(TEXT("PostLoadMap")), TEXT("probes"),
                            [](UWorld* World)
                            {
                                APostLoadProbe* A = Place(World, TEXT("A"), 7);
                                // What a placed actor makes while it loads is part of the level too.
                                A->OnPostLoad = [World](APostLoadProbe*) { Place(World, TEXT("Made"), 3); };
                                Place(World, TEXT("B"), 9);
                                Place(World, TEXT("Gone"), 1)->Destroy();
                            },
                            TEXT("/Script/Engine.GameMode")});
    UWorld* World = FMapRegistry::LoadMap(FName(TEXT("PostLoadMap")));
    ASSERT_NE(World, nullptr);
    ASSERT_NE(World->GetAuthGameMode(), nullptr) << "spawned before the map, it is no placed actor";
    const std::vector<std::string> Expected = {"A.PostLoad 7", "B.PostLoad 9", "Made.PostLoad 3",
                                               "A.BeginPlay",  "B.BeginPlay",  "Made.BeginPlay"};
    EXPECT_EQ(Journal, Expected);

    // Spawned in play: begins play, never loaded.
    Journal.clear();
    Place(World, TEXT("Late"), 5);
    EXPECT_EQ(Journal, std::vector<std::string>{"Late.BeginPlay"});
    World->DestroyWorld();
}
