// Collectibles, seeds, equipment and the collector: what a touch collects, what the player counts, what equipment
// changes on its collector's actor, and the profiles that decide who touches whom.
#include "Source/Combatants/Items/ItemTestTypes.h"

#include "AkAudioDevice.h"
#include "Combatants/Items/ItemSphere.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/StaticMesh.h"
#include "Support/ExpectedProperties.h"

namespace
{
// An item component naming a profile that the content does not have.
class UTestUnprofiledItem : public USceneComponent
{
    REFLECTED_CLASS(UTestUnprofiledItem, USceneComponent)
public:
    // The constructor creates the sphere, so constructing the object is enough to show what Create
    // does with an unknown profile name. No world, actor or registration is involved.
    UTestUnprofiledItem() { Sphere = ItemSphere::Create(this, TEXT("Probe"), TEXT("NoSuchProfile")); }
    USphereComponent* Sphere = nullptr;
};
void UTestUnprofiledItem::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Sphere));
}
} // namespace

// The touches rest on one distance: two spheres of radius 80 overlap when their centres are less
// than 160 apart, so a gap of 100 touches and a gap of 1000 does not. The loops that spawn actors
// shift X by 5000 for each case, because players and uncollected items of earlier cases stay in
// the same world and must not be touched by later ones.
class CollectibleTest : public ItemFixture
{
protected:
    // The log is static and holds calls from before the step under test as well, so a caller has
    // to clear it first if it wants the posts of one touch.
    int32 PostsOf(const TCHAR* Event) const
    {
        int32 Posts = 0;
        // The condition adds 1 for a post of this event and 0 for another call type or another
        // event name.
        for (const FAkSoundCall& Call : FAkAudioDevice::GetCallLog())
            Posts += Call.Type == EAkCallType::PostEvent && Call.EventName == Event;
        return Posts;
    }
};

TEST_F(CollectibleTest, TheProfilesLetPickupsTouchCollectorsAndPassersTouchPassersAndNothingElse)
{
    struct FCase
    {
        const TCHAR* A;
        const TCHAR* B;
        ECollisionResponse Expected;
    };
    // A pair is listed in one order only, because the check below takes the weaker of both
    // responses and so gives the same result either way round. The three item profiles stand in
    // column A; Pawn, OverlapAllDynamic and BlockAll appear only in column B.
    const FCase Cases[] = {
        {TEXT("Pickup"), TEXT("Collector"), ECR_Overlap},   {TEXT("ItemPasser"), TEXT("ItemPasser"), ECR_Overlap},
        {TEXT("Pickup"), TEXT("Pickup"), ECR_Ignore},       {TEXT("Collector"), TEXT("Collector"), ECR_Ignore},
        {TEXT("Pickup"), TEXT("ItemPasser"), ECR_Ignore},   {TEXT("Collector"), TEXT("ItemPasser"), ECR_Ignore},
        {TEXT("Pickup"), TEXT("Pawn"), ECR_Ignore},         {TEXT("Collector"), TEXT("OverlapAllDynamic"), ECR_Ignore},
        {TEXT("ItemPasser"), TEXT("BlockAll"), ECR_Ignore},
    };
    UCollisionProfile* Profiles = UCollisionProfile::Get();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString::Printf(TEXT("%s with %s"), Case.A, Case.B).ToUtf8());
        const FCollisionResponseTemplate* A = Profiles->FindProfile(FName(Case.A));
        const FCollisionResponseTemplate* B = Profiles->FindProfile(FName(Case.B));
        ASSERT_TRUE(A && B);
        // Query only means that the spheres can report overlaps but never push or stop a body. The
        // check covers side A alone, since side B may be a general profile such as BlockAll that
        // does take part in physics.
        EXPECT_EQ(A->CollisionEnabled, ECollisionEnabled::QueryOnly);
        // The engine orders the responses Ignore, Overlap, Block, and a pair gets the lesser of
        // the two. Both sides must therefore answer at least Overlap for a touch to be reported:
        // Overlap against Ignore gives Ignore, and Overlap against Block gives Overlap. Changing
        // the channel table of one profile can thus silence a pair without the other profile being
        // touched.
        const ECollisionResponse Between = FMath::Min(A->ResponseToChannels.GetResponse(B->ObjectType),
                                                      B->ResponseToChannels.GetResponse(A->ObjectType));
        EXPECT_EQ(Between, Case.Expected);
    }
}

TEST_F(CollectibleTest, ASphereWhoseProfileIsMissingTouchesNothing)
{
    UTestUnprofiledItem* Item = NewObject<UTestUnprofiledItem>();
    ASSERT_NE(Item->Sphere, nullptr);
    // An unknown name must not leave the sphere with the collision settings it was born with, or a
    // mistyped profile would still collect things. The sphere reports the no-collision profile,
    // not the name that was asked for.
    EXPECT_EQ(Item->Sphere->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    EXPECT_EQ(Item->Sphere->GetCollisionProfileName(), UCollisionProfile::NoCollision_ProfileName);
}

TEST_F(CollectibleTest, EachItemComponentMakesItsOwnNamedSphereWithItsProfileBoundToItsHandler)
{
    AActor* Seed = SpawnItem(SeedClass, FVector(0, 0, 88));
    // The player stands 3000 away so that the seed survives to be inspected; within 160 it would
    // be collected during the spawn. The passer class is used because it carries both a collector
    // and an item passer.
    ABasicPlayer* Player = SpawnPlayer(FVector(3000, 0, 88), 0.f, PasserPlayerClass);
    ASSERT_TRUE(Seed && Player);
    struct FCase
    {
        USceneComponent* Owner;
        USphereComponent* Sphere;
        const char* Name;
        const char* Profile;
        const TCHAR* Handler;
    };
    // The rows read the collider pointers through the components at once, which is why both spawns
    // are asserted before the table is built.
    const FCase Cases[] = {
        {Component<USeed>(Seed), Component<USeed>(Seed)->CollectibleCollider, "CollectibleCollider", "Pickup",
         TEXT("OnCollectorOverlap")},
        {Component<UCollector>(Player), Component<UCollector>(Player)->CollectorCollider, "CollectorCollider",
         "Collector", TEXT("OnCollectibleOverlap")},
        {Component<UItemPasser>(Player), Component<UItemPasser>(Player)->ItemPasserCollider, "ItemPasserCollider",
         "ItemPasser", TEXT("OnItemPasserOverlap")},
    };
    // The collider is a pointer member, and an instance that took it over from its class defaults
    // would share one sphere with the other instances. Comparing with the default object's pointer
    // shows that the spawned collector made a sphere of its own.
    USphereComponent* CollectorSphereOfTheDefaults =
        UCollector::StaticClass()->GetDefaultObject<UCollector>()->CollectorCollider;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ASSERT_NE(Case.Sphere, nullptr);
        EXPECT_NE(Case.Sphere, CollectorSphereOfTheDefaults);
        EXPECT_EQ(Case.Sphere->GetName().ToUtf8(), Case.Name);
        // The outer is the component and not the actor. Object names need to be unique only within
        // their outer, so a fixed sphere name cannot clash with a sphere under another component.
        EXPECT_EQ(Case.Sphere->GetOuter(), Case.Owner);
        EXPECT_EQ(Case.Sphere->GetAttachParent(), Case.Owner);
        EXPECT_EQ(Case.Sphere->GetCollisionProfileName(), FName(Case.Profile));
        EXPECT_TRUE(Case.Sphere->IsRegistered());
        EXPECT_TRUE(Case.Sphere->bGenerateOverlapEvents);
        EXPECT_FLOAT_EQ(Case.Sphere->GetUnscaledSphereRadius(), 80.f);
        EXPECT_EQ(Case.Sphere->GetComponentLocation(), Case.Owner->GetComponentLocation());
        // The binding is looked up by function name, so renaming a handler means changing the name
        // in the table as well.
        EXPECT_TRUE(Case.Sphere->OnComponentBeginOverlap.Contains(Case.Owner, FName(Case.Handler)));
    }
}

TEST_F(CollectibleTest, ARadiusSetByTheAssetsSizesTheSphereAndDestroyingTheComponentTakesItsSphere)
{
    // The path names the component first and its property second. The value belongs to the derived
    // class, so it has to reach the sphere of a spawned instance even though the component's own
    // default is 80.
    UClass* BigSeed = FScriptClassBuilder(TEXT("BP_BigSeed"), SeedClass).Default(TEXT("Seed.Radius"), 150.f).Build();
    AActor* Seed = SpawnItem(BigSeed, FVector(0, 0, 88));
    USeed* Component = ItemFixture::Component<USeed>(Seed);
    ASSERT_NE(Component, nullptr);
    USphereComponent* Sphere = Component->CollectibleCollider;
    ASSERT_NE(Sphere, nullptr);
    EXPECT_FLOAT_EQ(Sphere->GetUnscaledSphereRadius(), 150.f);
    Component->Radius = 40.f;
    // Writing Radius on a live component is followed by PostLoad here, which brings the sphere to
    // the new value: 150 before, 40 after.
    Component->PostLoad();
    EXPECT_FLOAT_EQ(Sphere->GetUnscaledSphereRadius(), 40.f);
    // The sphere was saved in a local because the component clears its own pointer on the way out.
    // The object can still be read afterwards: it is marked for destruction, but its memory stays
    // until garbage is collected.
    Component->DestroyComponent();
    EXPECT_EQ(Component->CollectibleCollider, nullptr);
    EXPECT_TRUE(Sphere->IsPendingKill());
}

TEST_F(CollectibleTest, ATouchCollectsOnlyForAnActorWithACollectorAndAsTheSettingsAllow)
{
    struct FCase
    {
        const char* Name;
        bool bCollector;
        bool bCanPickUp;
        bool bRequireInteract;
        bool bDestroyOnCollect;
        bool bCollected;
    };
    // Each row after the first changes one thing from the defaults, so a failing row points at the
    // setting responsible. The last column is the expected result of the first touch.
    const FCase Cases[] = {
        {"defaults", true, true, false, true, true},
        {"no collector", false, true, false, true, false},
        {"cannot be picked up", true, false, false, true, false},
        {"needs an interaction", true, true, true, true, false},
        {"stays after collection", true, true, false, false, true},
    };
    float X = 0.f;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        X += 5000.f;
        ABasicPlayer* Player =
            SpawnPlayer(FVector(X, 0, 88), 0.f, Case.bCollector ? PlayerClass : PlayerWithoutCollector);
        AActor* Seed = SpawnItem(SeedClass, FVector(X + 1000.f, 0, 88));
        ASSERT_TRUE(Player && Seed);
        USeed* Pickup = Component<USeed>(Seed);
        // The settings are written on the live instance while the player is still 1000 away, so
        // they are in force when the touch comes.
        Pickup->bCanPickUp = Case.bCanPickUp;
        Pickup->bRequireInteract = Case.bRequireInteract;
        Pickup->bDestroyOnCollect = Case.bDestroyOnCollect;
        // The spy, the counter and the sound log are shared by all rows and are emptied here,
        // after the spawns and before the move, so that the numbers below belong to this row's
        // touch.
        Collections->Collectors.clear();
        Collections->Watch(Pickup);
        Collects = 0;
        FAkAudioDevice::ClearCallLog();
        // The emitter log is not cleared; the difference from this count gives the effects of this
        // row.
        const int32 EmittersBefore = World->GetEmitterLog().Num();

        Player->SetActorLocation(FVector(X + 900.f, 0, 88));
        EXPECT_EQ(Collects, Case.bCollected ? 1 : 0);
        ASSERT_EQ(Collections->Collectors.size(), Case.bCollected ? 1u : 0u);
        if (Case.bCollected)
        {
            EXPECT_EQ(Collections->Collectors[0], Component<UCollector>(Player));
        }
        // The actor pointer may still be read after the collection, since a destroyed actor stays
        // in memory until garbage is collected and no frame runs in between.
        EXPECT_EQ(Seed->IsActorBeingDestroyed(), Case.bCollected && Case.bDestroyOnCollect);
        EXPECT_EQ(PostsOf(TEXT("Play_Chime")), Case.bCollected ? 1 : 0);
        ASSERT_EQ(World->GetEmitterLog().Num() - EmittersBefore, Case.bCollected ? 1 : 0);
        if (Case.bCollected)
        {
            const FEmitterRecord& Effect = World->GetEmitterLog().Last();
            EXPECT_EQ(Effect.TemplateName, TEXT("P_Sparkle"));
            // The effect belongs where the seed stood, at X + 1000, and not where the collector
            // stands, at X + 900.
            EXPECT_EQ(Effect.Location, FVector(X + 1000.f, 0, 88));
            EXPECT_EQ(Effect.Rotation, FRotator::ZeroRotator);
            EXPECT_TRUE(Effect.bAutoDestroy);
        }
        // The collector reports the seed whatever the pickup's own rules say.
        EXPECT_EQ(Player->SeedsCollected, Case.bCollector ? 6 : 5);

        // Touching again collects again unless the first collection ended the item.
        Player->SetActorLocation(FVector(X, 0, 88));
        // The handlers answer the start of an overlap. The move back to X ended the first one;
        // without it this move would be no new touch and nothing would be collected or counted
        // again.
        Player->SetActorLocation(FVector(X + 900.f, 0, 88));
        const bool bStillThere = !(Case.bCollected && Case.bDestroyOnCollect);
        EXPECT_EQ(Collects, Case.bCollected ? (bStillThere ? 2 : 1) : 0);
        // The player starts at 5 and gains 1 for a touch with a tagged seed. With the defaults the
        // seed is gone after the first touch, so the count stays at 6. A seed that cannot be
        // picked up is still there and brings it to 7, although Collects remains 0.
        EXPECT_EQ(Player->SeedsCollected, Case.bCollector ? (bStillThere ? 7 : 6) : 5);
    }
}

TEST_F(CollectibleTest, ASeedIsCountedOnceAndDestroyedWhicheverSideOfThePairHearsFirst)
{
    struct FCase
    {
        const char* Name;
        bool bSeedArrives;
    };
    const FCase Cases[] = {{"the seed appears at the player: its sphere hears first", true},
                           {"the player walks onto the seed: the collector hears first", false}};
    float X = 0.f;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        X += 5000.f;
        ABasicPlayer* Player = SpawnPlayer(FVector(X, 0, 88));
        ASSERT_NE(Player, nullptr);
        Collects = 0;
        // A weak pointer turns invalid as soon as the seed is marked for destruction, so the loss
        // can be checked without reading the actor itself.
        TWeakObjectPtr<AActor> Seed;
        if (Case.bSeedArrives)
        {
            // Collected inside its own spawn, before it could begin play: no spawn to hand back.
            EXPECT_EQ(SpawnItem(SeedClass, FVector(X + 100.f, 0, 88)), nullptr);
        }
        else
        {
            Seed = SpawnItem(SeedClass, FVector(X + 1000.f, 0, 88));
            ASSERT_TRUE(Seed.IsValid());
            Player->SetActorLocation(FVector(X + 900.f, 0, 88));
            EXPECT_FALSE(Seed.IsValid());
        }
        // Both components of the pair hear the touch, and whichever hears first may destroy the
        // seed. The total must still be one collection and one count, neither lost nor doubled.
        EXPECT_EQ(Collects, 1);
        EXPECT_EQ(Player->SeedsCollected, 6) << "collection and counting are two reports; both came";
        EXPECT_EQ(CountOf(SeedClass), 0);
    }
    // An untagged collectible is collected but not counted.
    ABasicPlayer* Player = SpawnPlayer(FVector(X + 5000.f, 0, 88));
    // Collects is not reset after the loop, so the 1 left by the last case becomes 2 below. The
    // new player begins at 5 again and stays there, because the pebble lacks the Seed tag.
    EXPECT_EQ(SpawnItem(PebbleClass, FVector(X + 5100.f, 0, 88)), nullptr);
    EXPECT_EQ(Collects, 2);
    EXPECT_EQ(Player->SeedsCollected, 5);
}

TEST_F(CollectibleTest, EquipmentReplacesTheSlotsOfItsActionTypesAndTheFirstTaggedWeaponMesh)
{
    struct FCase
    {
        const char* Name;
        bool bReplaceWeaponMesh;
        bool bTaggedMesh;
        bool bMeshChanged;
    };
    const FCase Cases[] = {{"replaces the mesh", true, true, true},
                           {"keeps the mesh", false, true, false},
                           {"no tagged mesh to replace", true, false, false}};
    UStaticMesh* Blade = NewObject<UStaticMesh>(nullptr, nullptr, FName(TEXT("SM_Blade")));
    UStaticMesh* Stick = NewObject<UStaticMesh>(nullptr, nullptr, FName(TEXT("SM_Stick")));
    float X = 0.f;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        X += 5000.f;
        ABasicPlayer* Player = SpawnPlayer(FVector(X, 0, 88));
        ASSERT_NE(Player, nullptr);
        auto SlotWithCooldown = [](EActionType Type, float Cooldown)
        {
            FAttackCreationDataGroup Slot = SlotOf(Type);
            Slot.Cooldown = Cooldown;
            return Slot;
        };
        Player->ActionManager->Slots = {SlotWithCooldown(EActionType::AT_AttackFocus, 1.f),
                                        SlotWithCooldown(EActionType::AT_AttackSweep, 1.f),
                                        SlotWithCooldown(EActionType::AT_Dash, 1.f)};
        // The meshes start as a hidden Stick, so both a changed mesh and a changed visibility can
        // only come from the equipment.
        auto Mesh = [&](const TCHAR* Name, bool bTagged)
        {
            UStaticMeshComponent* Component = NewObject<UStaticMeshComponent>(Player, nullptr, FName(Name));
            if (bTagged)
                Component->ComponentTags.Add(FName(TEXT("Weapon")));
            Component->SetStaticMesh(Stick);
            Component->SetVisibility(false);
            Component->AttachTo(Player->GetRootComponent());
            Component->RegisterComponent();
            return Component;
        };
        // The order of creation matters: an untagged mesh comes first, then two that may carry the
        // tag. Equipment that took the first mesh of the actor would change Sheath, and equipment
        // that took every tagged one would change Spare.
        UStaticMeshComponent* Sheath = Mesh(TEXT("Sheath"), false);
        UStaticMeshComponent* Weapon = Mesh(TEXT("Weapon"), Case.bTaggedMesh);
        UStaticMeshComponent* Spare = Mesh(TEXT("Spare"), Case.bTaggedMesh);

        AActor* Sword = SpawnItem(EquipmentClass, FVector(X + 1000.f, 0, 88));
        UEquipment* Equipment = Component<UEquipment>(Sword);
        ASSERT_NE(Equipment, nullptr);
        // The entries cover a single match, a type named twice and, by leaving out AT_AttackSweep,
        // a type not named at all. They are set before the touch because the touch is what applies
        // them.
        Equipment->Slots = {SlotWithCooldown(EActionType::AT_AttackFocus, 7.f),
                            SlotWithCooldown(EActionType::AT_Dash, 8.f), SlotWithCooldown(EActionType::AT_Dash, 9.f)};
        Equipment->WeaponMesh = Blade;
        Equipment->ReplaceWeaponMesh = Case.bReplaceWeaponMesh;
        Player->SetActorLocation(FVector(X + 900.f, 0, 88));

        const TArray<FAttackCreationDataGroup>& Slots = Player->ActionManager->Slots;
        // Slots are replaced in place: three entries came in, yet the player still has three slots
        // in their old order. Focus goes from 1 to 7, and Dash from 1 to 8 and then to 9.
        ASSERT_EQ(Slots.Num(), 3);
        EXPECT_FLOAT_EQ(Slots[0].Cooldown, 7.f);
        EXPECT_FLOAT_EQ(Slots[1].Cooldown, 1.f) << "a slot the equipment does not name stays";
        EXPECT_FLOAT_EQ(Slots[2].Cooldown, 9.f) << "the later entry for a type wins";
        EXPECT_EQ(Weapon->GetStaticMesh(), Case.bMeshChanged ? Blade : Stick);
        EXPECT_EQ(Weapon->bVisible, Case.bMeshChanged);
        EXPECT_EQ(Spare->GetStaticMesh(), Stick) << "only the first tagged mesh";
        EXPECT_EQ(Sheath->GetStaticMesh(), Stick);
        // The sword is used up in all three cases, including those where no mesh changes.
        EXPECT_TRUE(Sword->IsActorBeingDestroyed());
    }
}

TEST_F(CollectibleTest, TheChildrenOfAnActorAreTheActorsItOwns)
{
    AActor* Parent = SpawnItem(PebbleClass, FVector(0, 0, -3000));
    FActorSpawnParameters Owned;
    // Ownership alone makes the relation: the two actors are not attached to the parent, which
    // stands 3000 below them.
    Owned.Owner = Parent;
    AActor* First = World->SpawnActor<AActor>(AHitBoxTestCombatant::StaticClass(), FVector::ZeroVector,
                                              FRotator::ZeroRotator, Owned);
    AActor* Second = World->SpawnActor<AActor>(AHitBoxTestCombatant::StaticClass(), FVector::ZeroVector,
                                               FRotator::ZeroRotator, Owned);
    // The expected array fixes the order too, with the actor spawned first in front. An actor that
    // owns nothing and a null parent both give an empty array.
    EXPECT_EQ(UEquipment::GetTheChildren(Parent), (TArray<AActor*>{First, Second}));
    EXPECT_EQ(UEquipment::GetTheChildren(First).Num(), 0);
    EXPECT_EQ(UEquipment::GetTheChildren(nullptr).Num(), 0);
}

TEST_F(CollectibleTest, TheItemComponentsShowTheirSettingsToTheAssetsAsDeclared)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    ExpectOwnProperties(UCollectible::StaticClass(), {{"bCanPickUp", "bool", EditRW},
                                                      {"uParticleSystemTemplate", "UParticleSystem*", EditRW},
                                                      {"PickupSoundEvent", "UAkAudioEvent*", EditRW},
                                                      {"bRequireInteract", "bool", EditRW},
                                                      {"bDestroyOnCollect", "bool", EditRW},
                                                      {"Radius", "float", EditRW},
                                                      {"OnCollected", "FCollectionSignature", CPF_BlueprintAssignable},
                                                      {"CollectibleCollider", "USphereComponent*", CPF_Transient}});
    // The seed adds no property of its own; settings such as bCanPickUp and Radius reach it from
    // UCollectible.
    ExpectOwnProperties(USeed::StaticClass(), {});
    ExpectOwnProperties(UEquipment::StaticClass(), {{"Slots", "TArray<FAttackCreationDataGroup>", EditRW},
                                                    {"WeaponMesh", "UStaticMesh*", EditRW},
                                                    {"ReplaceWeaponMesh", "bool", EditRW},
                                                    {"Durability", "int32", EditRW}});
    ExpectOwnProperties(UCollector::StaticClass(),
                        {{"Radius", "float", EditRW},
                         {"CollectorCollider", "USphereComponent*", CPF_BlueprintReadOnlyAccess | CPF_Transient},
                         {"OnCollectedItem", "FCollectedSignature", CPF_BlueprintAssignable}});
    // The passer alone has a delay that runs down over time, which is why it is also the one
    // component expected to tick below.
    ExpectOwnProperties(UItemPasser::StaticClass(), {{"bDestroyOnCollect", "bool", EditRW},
                                                     {"Radius", "float", EditRW},
                                                     {"StartWithItem", "TSubclassOf<AActor>", EditRW},
                                                     {"PassDelay", "float", EditRW},
                                                     {"ItemPasserCollider", "USphereComponent*", CPF_Transient},
                                                     {"HeldItem", "AActor*", CPF_Transient}});
    ExpectOwnProperties(ULootDropper::StaticClass(), {{"LootDropClass", "TSubclassOf<AActor>", EditRW},
                                                      {"DropMin", "uint8", EditRW},
                                                      {"DropMax", "uint8", EditRW},
                                                      {"FlingForceMax", "float", EditRW},
                                                      {"FlingForceMin", "float", EditRW},
                                                      {"FlingAngle", "float", EditRW}});
    // Only the passer ticks; all of them ask for begin play.
    EXPECT_TRUE(UItemPasser::StaticClass()->GetDefaultObject<UItemPasser>()->PrimaryComponentTick.bCanEverTick);
    // The flag is read from each class's default object. Derived classes are listed beside their
    // base because a constructor of their own could switch ticking on again.
    for (UClass* Class : {UCollectible::StaticClass(), USeed::StaticClass(), UEquipment::StaticClass(),
                          UCollector::StaticClass(), ULootDropper::StaticClass()})
        EXPECT_FALSE(Class->GetDefaultObject<UActorComponent>()->PrimaryComponentTick.bCanEverTick)
            << Class->GetName().ToUtf8();
}
