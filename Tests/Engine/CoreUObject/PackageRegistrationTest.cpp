// Each module registers its types from one list: the order of a package is the order of that list, bases first,
// never the order the linker put a module's files in.
#include "Animation/AnimSequence.h"
#include "Components/CapsuleComponent.h"
#include "Components/SplineComponent.h"
#include "Curves/CurveFloat.h"
#include "Engine/DataTable.h"
#include "Engine/Engine.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "Support/PackageOrder.h"

#include <gtest/gtest.h>

TEST(PackageRegistrationTest, EveryModulePackageListsKindsInOrderAndBasesFirst)
{
    // The game's package is held to the same with the game.
    for (const TCHAR* Path :
         {TEXT("/Script/CoreUObject"), TEXT("/Script/Engine"), TEXT("/Script/AkAudio"), TEXT("/Script/AIModule")})
        ExpectPackageListsBasesFirst(Path);
}

TEST(PackageRegistrationTest, EnginePackageHoldsItsListInOrder)
{
    const UPackage* Package = UPackage::Find(TEXT("/Script/Engine"));
    ASSERT_NE(Package, nullptr);
    using EKind = UPackage::ETypeKind;
    // Signatures, enums, structs, then classes; each kind in one run.
    const EKind Kinds[] = {EKind::Signature, EKind::Enum, EKind::Struct, EKind::Class};
    int32 Run = 0;
    for (const UPackage::FTypeEntry& E : Package->GetTypes())
    {
        while (Run < 4 && E.Kind != Kinds[Run])
            ++Run;
        ASSERT_LT(Run, 4) << E.Field->GetName().ToUtf8() << " is out of its kind's run";
    }
    // Types once registered from lists of their own files are in the one list, in its order.
    const TArray<const UField*> InOrder = {
        StaticEnum<EMovementMode>(),
        StaticEnum<ESplinePointType>(),
        StaticEnum<ERichCurveInterpMode>(),
        FHitResult::StaticStruct(),
        FSplineCurvePoint::StaticStruct(),
        FRichCurve::StaticStruct(),
        FTableRowBase::StaticStruct(),
        UEngine::StaticClass(),
        AActor::StaticClass(),
        APawn::StaticClass(),
        AController::StaticClass(),
        ACharacter::StaticClass(),
        UActorComponent::StaticClass(),
        UPrimitiveComponent::StaticClass(),
        UCapsuleComponent::StaticClass(),
        USplineComponent::StaticClass(),
        UCharacterMovementComponent::StaticClass(),
        UAnimSequence::StaticClass(),
        UCurveFloat::StaticClass(),
    };
    int32 Last = INDEX_NONE;
    for (const UField* Field : InOrder)
    {
        SCOPED_TRACE(Field->GetName().ToUtf8());
        const int32 Index = IndexInPackage(Package, Field);
        ASSERT_NE(Index, INDEX_NONE);
        EXPECT_GT(Index, Last);
        Last = Index;
    }
}

TEST(PackageRegistrationTest, ASecondListForAPackageStopsTheProgram)
{
    // The path differs from the registered one in case alone, so this also shows that package
    // paths are matched without regard to case. EXPECT_DEATH runs the statement in a child process
    // and looks for the message in its error output, so the abort does not end the test run.
    EXPECT_DEATH(FDeferredPackageRegistration(TEXT("/Script/engine"), [](FPackageRegistrar&) {}),
                 "second registration list");
}
