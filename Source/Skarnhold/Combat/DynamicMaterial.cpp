#include "Combat/DynamicMaterial.h"

#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInstanceDynamic.h"

void FScalarChange::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(mName), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(mPattern), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(mCurTime), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(mTime), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(mRepsLeft), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(mIncreasing), CPF_EditAnywhere);
}

UDynamicMaterial::UDynamicMaterial()
{
    PrimaryComponentTick.bCanEverTick = true;
    bWantsBeginPlay = true;
}

void UDynamicMaterial::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(MaterialIndex), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(mMaterial))
        .Function(REFLECT_MEMBER(ChangeScalarOverTime),
                  {TEXT("scalarName"), TEXT("pattern"), TEXT("time"), TEXT("repetitions"), TEXT("startIncreasing")});
}

void UDynamicMaterial::BeginPlay()
{
    Super::BeginPlay();
    AActor* Owner = GetOwner();
    USkeletalMeshComponent* Mesh = Owner ? Owner->FindComponentByClass<USkeletalMeshComponent>() : nullptr;
    if (!Mesh)
        return;
    UMaterialInterface* Material = Mesh->GetMaterial(MaterialIndex);
    if (!Material)
        return;
    mMaterial = Mesh->CreateDynamicMaterialInstance(MaterialIndex, Material);
}

void UDynamicMaterial::ChangeScalarOverTime(FName scalarName, EChangeCurve pattern, float time, int32 repetitions,
                                            bool startIncreasing)
{
    for (const FScalarChange& Running : mChanges)
        if (Running.mName == scalarName)
            return;
    FScalarChange Change;
    Change.mName = scalarName;
    Change.mPattern = pattern;
    Change.mCurTime = 0.0f;
    Change.mTime = time;
    Change.mRepsLeft = repetitions;
    Change.mIncreasing = startIncreasing;
    mChanges.Add(Change);
}

void UDynamicMaterial::TickComponent(float DeltaTime, ELevelTick TickType,
                                     FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    for (int32 Index = mChanges.Num() - 1; Index >= 0; --Index)
    {
        FScalarChange& Change = mChanges[Index];
        bool bUsedUp = false;
        switch (Change.mPattern)
        {
        case EChangeCurve::CC_Blink:
            bUsedUp = StepBlink(Change, DeltaTime);
            break;
        case EChangeCurve::CC_Line:
        case EChangeCurve::CC_Pulse:
            bUsedUp = StepRamp(Change, DeltaTime);
            break;
        default:
            // Not a curve: dropped, so it does not hold its scalar for the component's whole life.
            bUsedUp = true;
            break;
        }
        if (bUsedUp)
            mChanges.RemoveAt(Index);
    }
}

bool UDynamicMaterial::StepBlink(FScalarChange& Change, float DeltaTime)
{
    Write(Change.mName, Change.mIncreasing ? 1.0f : 0.0f);
    Change.mCurTime += DeltaTime;
    // The time is not reset at a flip: once reached, the value flips on every tick until the flips are used up.
    if (Change.mCurTime >= Change.mTime)
    {
        Change.mIncreasing = !Change.mIncreasing;
        --Change.mRepsLeft;
        return Change.mRepsLeft <= 0;
    }
    return false;
}

bool UDynamicMaterial::StepRamp(FScalarChange& Change, float DeltaTime)
{
    // A length that is not a positive number makes each repetition end on its first tick, at its end value.
    const float Length = Change.mTime > 0.0f && FMath::IsFinite(Change.mTime) ? Change.mTime : 0.0f;
    if (FMath::IsFinite(DeltaTime))
        Change.mCurTime += DeltaTime;
    const bool bRepetitionDone = !(Change.mCurTime < Length);
    const float Fraction = bRepetitionDone ? 1.0f : FMath::Max(Change.mCurTime, 0.0f) / Length;
    float Value;
    if (Change.mPattern == EChangeCurve::CC_Line)
        Value = Fraction;
    else
        // Up to the far end at half time and back.
        Value = 1.0f - FMath::Abs(2.0f * Fraction - 1.0f);
    Write(Change.mName, Change.mIncreasing ? Value : 1.0f - Value);
    if (!bRepetitionDone)
        return false;
    // The next repetition starts from the time left over, so the ramps keep their pace.
    Change.mCurTime = Length > 0.0f ? FMath::Min(Change.mCurTime - Length, Length) : 0.0f;
    // A line turns round at its end; a pulse is already back where it began.
    if (Change.mPattern == EChangeCurve::CC_Line)
        Change.mIncreasing = !Change.mIncreasing;
    --Change.mRepsLeft;
    return Change.mRepsLeft <= 0;
}

void UDynamicMaterial::Write(FName Name, float Value)
{
    if (mMaterial)
        mMaterial->SetScalarParameterValue(Name, Value);
}
