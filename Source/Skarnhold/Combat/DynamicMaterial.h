#pragma once
// Makes one material slot of the owner's skeletal mesh changeable at run time and animates named scalar parameters
// of it, such as a flash when the owner is hit.
#include "Components/ActorComponent.h"

class UMaterialInstanceDynamic;

// How a scalar changes. Blink shows 1.0 or 0.0 and flips after `time`, once per tick from then on; line ramps
// between 0 and 1 over `time` and turns round at each end; pulse goes to the other end and back within `time`.
REFLECTED_ENUM(EChangeCurve, CC_Line, CC_Pulse, CC_Blink, CC_MAX)

// One running change.
struct FScalarChange
{
    REFLECTED_STRUCT(FScalarChange)

    FName mName;
    EChangeCurve mPattern = EChangeCurve::CC_Line;
    // Since the change began (blink), or since the current repetition began (line and pulse).
    float mCurTime = 0.0f;
    float mTime = 0.0f;
    int32 mRepsLeft = 0;
    // Blink: the value shown, 1.0 when set. Line: ramping up when set. Pulse: starting from 0 when set, from 1 when
    // clear.
    bool mIncreasing = false;
};

class UDynamicMaterial : public UActorComponent
{
    REFLECTED_CLASS(UDynamicMaterial, UActorComponent)
public:
    UDynamicMaterial();

    // The slot of the owner's first skeletal mesh.
    int32 MaterialIndex = 0;
    // Reflected only to keep the instance alive.
    UMaterialInstanceDynamic* mMaterial = nullptr;

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    // Ignored while a change of the same scalar runs. Nothing is written until the next tick.
    void ChangeScalarOverTime(FName scalarName, EChangeCurve pattern, float time, int32 repetitions,
                              bool startIncreasing);

    const TArray<FScalarChange>& GetRunningChanges() const { return mChanges; }

private:
    // True when the change is used up.
    bool StepBlink(FScalarChange& Change, float DeltaTime);
    bool StepRamp(FScalarChange& Change, float DeltaTime);
    void Write(FName Name, float Value);

    // In the order they were started.
    TArray<FScalarChange> mChanges;
};
