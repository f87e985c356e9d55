#pragma once
// The project's table of named collision profiles.
#include "Engine/EngineTypes.h"

struct FCollisionResponseTemplate
{
    FName Name;
    ECollisionEnabled CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer ResponseToChannels;
};

class UCollisionProfile : public UObject
{
    REFLECTED_CLASS(UCollisionProfile, UObject)
public:
    // The table, made on first use with the engine's own profiles ("NoCollision", "BlockAll", "OverlapAll",
    // "BlockAllDynamic", "OverlapAllDynamic", "IgnoreOnlyPawn", "OverlapOnlyPawn", "Pawn", "CharacterMesh",
    // "PhysicsActor", "Trigger").
    static UCollisionProfile* Get();

    // Adds or replaces a profile: the project's own ("Pickup", "Collector", ...) come from its content.
    void AddProfile(const FCollisionResponseTemplate& Template);
    const FCollisionResponseTemplate* FindProfile(FName Name) const;
    const TArray<FCollisionResponseTemplate>& GetProfiles() const { return Profiles; }

    static const FName NoCollision_ProfileName;
    static const FName BlockAll_ProfileName;
    static const FName BlockAllDynamic_ProfileName;
    static const FName OverlapAllDynamic_ProfileName;
    static const FName PhysicsActor_ProfileName;
    static const FName Pawn_ProfileName;

private:
    TArray<FCollisionResponseTemplate> Profiles;
};
