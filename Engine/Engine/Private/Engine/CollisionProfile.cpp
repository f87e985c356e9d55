/*
 * Holds the named collision presets that bodies can adopt. The first call to Get creates one
 * rooted object and fills it with the built-in profiles, each built by MakeProfile; later calls
 * return the same object. AddProfile keeps one entry per name, and FindProfile looks an entry up
 * by that name.
 */
#include "Engine/CollisionProfile.h"

// Get spells these names out again as literals, so a rename has to be made in both places or
// lookups by constant will miss.
const FName UCollisionProfile::NoCollision_ProfileName(TEXT("NoCollision"));
const FName UCollisionProfile::BlockAll_ProfileName(TEXT("BlockAll"));
const FName UCollisionProfile::BlockAllDynamic_ProfileName(TEXT("BlockAllDynamic"));
const FName UCollisionProfile::OverlapAllDynamic_ProfileName(TEXT("OverlapAllDynamic"));
const FName UCollisionProfile::PhysicsActor_ProfileName(TEXT("PhysicsActor"));
const FName UCollisionProfile::Pawn_ProfileName(TEXT("Pawn"));

void UCollisionProfile::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

namespace
{
// Sets one response for every channel first and the exceptions after it; in the other order the
// blanket response would wipe the exceptions out.
FCollisionResponseTemplate MakeProfile(const TCHAR* Name, ECollisionEnabled Enabled, ECollisionChannel ObjectType,
                                       ECollisionResponse All,
                                       std::initializer_list<std::pair<ECollisionChannel, ECollisionResponse>> Except)
{
    FCollisionResponseTemplate Template;
    Template.Name = FName(Name);
    Template.CollisionEnabled = Enabled;
    Template.ObjectType = ObjectType;
    Template.ResponseToChannels.SetAllChannels(All);
    for (const auto& [Channel, Response] : Except)
        Template.ResponseToChannels.SetResponse(Channel, Response);
    return Template;
}
} // namespace

UCollisionProfile* UCollisionProfile::Get()
{
    // The initialiser of a local static runs once, on the first call, so the profiles are not
    // added again or reset by later calls.
    static UCollisionProfile* Instance = []
    {
        UCollisionProfile* Profile = NewObject<UCollisionProfile>(nullptr, nullptr, FName(TEXT("CollisionProfile")));
        // Rooting keeps the object from garbage collection, which would otherwise not see the
        // static pointer.
        Profile->AddToRoot();
        using E = ECollisionEnabled;
        Profile->AddProfile(MakeProfile(TEXT("NoCollision"), E::NoCollision, ECC_WorldStatic, ECR_Ignore, {}));
        Profile->AddProfile(MakeProfile(TEXT("BlockAll"), E::QueryAndPhysics, ECC_WorldStatic, ECR_Block, {}));
        Profile->AddProfile(MakeProfile(TEXT("OverlapAll"), E::QueryOnly, ECC_WorldStatic, ECR_Overlap, {}));
        Profile->AddProfile(MakeProfile(TEXT("BlockAllDynamic"), E::QueryAndPhysics, ECC_WorldDynamic, ECR_Block, {}));
        Profile->AddProfile(MakeProfile(TEXT("OverlapAllDynamic"), E::QueryOnly, ECC_WorldDynamic, ECR_Overlap, {}));
        Profile->AddProfile(
            MakeProfile(TEXT("IgnoreOnlyPawn"), E::QueryOnly, ECC_WorldDynamic, ECR_Block, {{ECC_Pawn, ECR_Ignore}}));
        Profile->AddProfile(MakeProfile(TEXT("OverlapOnlyPawn"), E::QueryOnly, ECC_WorldDynamic, ECR_Ignore,
                                        {{ECC_Pawn, ECR_Overlap}}));
        // Starts with every channel blocking, then turns Visibility to ignore, so a visibility
        // trace passes through pawns while other channels still block.
        Profile->AddProfile(
            MakeProfile(TEXT("Pawn"), E::QueryAndPhysics, ECC_Pawn, ECR_Block, {{ECC_Visibility, ECR_Ignore}}));
        Profile->AddProfile(MakeProfile(TEXT("CharacterMesh"), E::QueryOnly, ECC_Pawn, ECR_Block,
                                        {{ECC_Pawn, ECR_Ignore}, {ECC_Vehicle, ECR_Ignore}}));
        Profile->AddProfile(MakeProfile(TEXT("PhysicsActor"), E::QueryAndPhysics, ECC_PhysicsBody, ECR_Block, {}));
        Profile->AddProfile(MakeProfile(TEXT("Trigger"), E::QueryOnly, ECC_WorldDynamic, ECR_Overlap,
                                        {{ECC_Visibility, ECR_Ignore}, {ECC_Camera, ECR_Ignore}}));
        return Profile;
    }();
    return Instance;
}

void UCollisionProfile::AddProfile(const FCollisionResponseTemplate& Template)
{
    // A template whose name is already present replaces the whole old entry in its place, so a
    // built-in profile can be redefined without creating a duplicate.
    for (FCollisionResponseTemplate& Existing : Profiles)
        if (Existing.Name == Template.Name)
        {
            Existing = Template;
            return;
        }
    Profiles.Add(Template);
}

const FCollisionResponseTemplate* UCollisionProfile::FindProfile(FName Name) const
{
    // The result points into Profiles, or is null for an unknown name. Adding a profile may move
    // the array, so the pointer should not be kept across AddProfile.
    return Profiles.FindByPredicate([Name](const FCollisionResponseTemplate& T) { return T.Name == Name; });
}
