// Flashing materials: the slot made dynamic at begin play, and blink, line and pulse changes.
#include "Combat/DynamicMaterial.h"
#include "CombatantTestTypes.h"

#include "Materials/MaterialInstanceDynamic.h"

namespace
{
// Two parameter names, so that changes running side by side can be told apart in the one write
// log.
const FName Flash(TEXT("Flash"));
const FName Glow(TEXT("Glow"));

// The values written to one parameter, oldest first.
std::vector<float> Writes(FName Parameter)
{
    // The log is static and shared by the material instances. This filters by parameter name and
    // not by instance, so a test that makes several flashers has to clear the log between them.
    std::vector<float> Out;
    for (const FMaterialParameterWrite& Write : UMaterialInstanceDynamic::GetWriteLog())
        if (Write.ParameterName == Parameter)
            Out.push_back(Write.Value);
    return Out;
}

// Returns void because ASSERT_EQ needs that. A size mismatch leaves this helper before the loop
// could index past the end of Expected, but the calling test carries on.
void ExpectValues(const std::vector<float>& Got, const std::vector<float>& Expected, const std::string& Label)
{
    ASSERT_EQ(Got.size(), Expected.size()) << Label;
    for (size_t i = 0; i < Got.size(); ++i)
        EXPECT_NEAR(Got[i], Expected[i], 1e-5f) << Label << " write " << i;
}
} // namespace

// Fixture for driving a UDynamicMaterial with exact frame times. MakeFlasher spawns an owner and
// registers the component, Quarters advances the world, and the values written are then read back
// from the static write log rather than from the material, so the whole sequence is checked and
// not just the last value.
class DynamicMaterialTest : public CombatantFixture
{
protected:
    void SetUp() override
    {
        CombatantFixture::SetUp();
        // The log outlives a single test, so writes from an earlier one would otherwise show up in
        // this one.
        UMaterialInstanceDynamic::ClearWriteLog();
    }
    // A combatant whose mesh (when given) is set before the component begins play.
    UDynamicMaterial* MakeFlasher(USkeletalMesh* Asset, int32 MaterialIndex = 0)
    {
        // Each call spawns a fresh combatant and points Owner at it; the previous one stays in the
        // world.
        Owner = World->SpawnActor<AMeshTestCombatant>(FVector::ZeroVector, FRotator::ZeroRotator);
        if (Asset)
            Owner->Mesh->SetSkeletalMesh(Asset);
        UDynamicMaterial* Component = NewObject<UDynamicMaterial>(Owner, nullptr, FName(TEXT("Flasher")));
        // Has to be set before RegisterComponent, because begin play runs during registration and
        // picks the slot then. The tests read mMaterial straight afterwards without stepping a
        // frame.
        Component->MaterialIndex = MaterialIndex;
        Component->RegisterComponent();
        return Component;
    }
    // Runs frames of a quarter second, which add up exactly.
    void Quarters(int32 Frames) { Step(Frames, 0.25f); }

    // The combatant of the latest MakeFlasher call, null until the first one.
    AMeshTestCombatant* Owner = nullptr;
};

TEST_F(DynamicMaterialTest, BeginPlayMakesTheSlotDynamic)
{
    UDynamicMaterial* Flasher = MakeFlasher(HandMesh);
    EXPECT_TRUE(Flasher->PrimaryComponentTick.bCanEverTick);
    EXPECT_TRUE(Flasher->bWantsBeginPlay);
    ASSERT_NE(Flasher->mMaterial, nullptr);
    // The slot's former material becomes the parent of the new instance, and the instance takes
    // its place in slot 0 with the mesh component as its outer.
    EXPECT_EQ(Flasher->mMaterial->Parent, Skin);
    EXPECT_EQ(Owner->Mesh->GetMaterial(0), Flasher->mMaterial);
    EXPECT_EQ(Flasher->mMaterial->GetOuter(), Owner->Mesh);
    // The instance is held by reflection: it survives a collection.
    World->ForceGarbageCollection(true);
    EXPECT_TRUE(IsValid(Flasher->mMaterial));
}

TEST_F(DynamicMaterialTest, WithoutAMaterialChangesAreStillCountedDown)
{
    struct FCase
    {
        const char* Label;
        bool bMesh;
        int32 Slot;
    };
    // Two ways to end up without a material: a mesh component with no asset, and an asset whose
    // slot 3 holds nothing.
    for (const FCase& Case : {FCase{"no mesh asset", false, 0}, FCase{"empty slot", true, 3}})
    {
        UDynamicMaterial* Flasher = MakeFlasher(Case.bMesh ? HandMesh : nullptr, Case.Slot);
        EXPECT_EQ(Flasher->mMaterial, nullptr) << Case.Label;
        // Half a second with one repetition: 0.25 s has passed after the first quarter, so the
        // change is still listed; the second quarter reaches 0.5 s, which uses up the single
        // repetition and removes it.
        Flasher->ChangeScalarOverTime(Flash, EChangeCurve::CC_Blink, 0.5f, 1, true);
        Quarters(1);
        EXPECT_EQ(Flasher->GetRunningChanges().Num(), 1) << Case.Label;
        Quarters(1);
        EXPECT_EQ(Flasher->GetRunningChanges().Num(), 0) << Case.Label;
    }
    // An owner without any skeletal mesh component.
    AHitBoxTestCombatant* Plain = World->SpawnActor<AHitBoxTestCombatant>(FVector::ZeroVector, FRotator::ZeroRotator);
    UDynamicMaterial* Bare = NewObject<UDynamicMaterial>(Plain);
    Bare->RegisterComponent();
    EXPECT_EQ(Bare->mMaterial, nullptr);
    // The log was not cleared since SetUp, so this covers the two cases of the loop as well as the
    // bare component.
    EXPECT_TRUE(UMaterialInstanceDynamic::GetWriteLog().IsEmpty());
}

TEST_F(DynamicMaterialTest, BlinkWritesOnEveryTickAndFlipsOnceItsTimeIsReached)
{
    UDynamicMaterial* Flasher = MakeFlasher(HandMesh);
    // Repetitions count flips, and the time is waited for once, not before each flip. The first
    // flip comes at the fourth quarter, when 1.0 s is reached, and the other three follow one per
    // tick, which gives 4 + 3 = 7 writes.
    Flasher->ChangeScalarOverTime(Flash, EChangeCurve::CC_Blink, 1.0f, 4, true);
    EXPECT_TRUE(Writes(Flash).empty()) << "nothing before the next tick";
    Quarters(7);
    // 1.0 until the time is reached (that tick included), then a flip on each of the next three ticks.
    ExpectValues(Writes(Flash), {1, 1, 1, 1, 0, 1, 0}, "worked example");
    EXPECT_TRUE(Flasher->GetRunningChanges().IsEmpty());
    // Further frames show that a removed change writes nothing more and that the parameter is not
    // set back to its starting value.
    Quarters(3);
    EXPECT_EQ(Writes(Flash).size(), 7u) << "the parameter keeps its last value";
    EXPECT_FLOAT_EQ(Flasher->mMaterial->K2_GetScalarParameterValue(Flash), 0.f);
}

TEST_F(DynamicMaterialTest, BlinkRepetitionsAndTimeTable)
{
    struct FCase
    {
        const char* Label;
        float Time;
        int32 Repetitions;
        bool bStartIncreasing;
        std::vector<float> Expected;
    };
    // A tick writes the current value first and flips afterwards, so the value of the tick that
    // reaches the time is still the old one. With 0.5 s, three repetitions and a low start, the
    // ticks write 0, 0 (first flip), 1 (second), 0 (third). The count is tested after a flip,
    // which is why zero and negative counts behave like one.
    const FCase Cases[] = {
        {"one repetition ends at the first flip", 0.5f, 1, true, {1, 1}},
        {"no repetitions ends at the first flip too", 0.5f, 0, true, {1, 1}},
        {"negative repetitions likewise", 0.5f, -3, false, {0, 0}},
        {"starting low", 0.5f, 3, false, {0, 0, 1, 0}},
        {"time 0 flips on the first tick", 0.f, 2, true, {1, 0}},
    };
    for (const FCase& Case : Cases)
    {
        // The cases share the Flash parameter, so their writes have to be kept apart.
        UMaterialInstanceDynamic::ClearWriteLog();
        UDynamicMaterial* Flasher = MakeFlasher(HandMesh);
        Flasher->ChangeScalarOverTime(Flash, EChangeCurve::CC_Blink, Case.Time, Case.Repetitions,
                                      Case.bStartIncreasing);
        // Eight frames are more than the longest row needs, so a change that ran on too long would
        // show up as extra writes.
        Quarters(8);
        ExpectValues(Writes(Flash), Case.Expected, Case.Label);
        EXPECT_TRUE(Flasher->GetRunningChanges().IsEmpty()) << Case.Label;
        Flasher->DestroyComponent();
    }
}

TEST_F(DynamicMaterialTest, ARunningScalarIgnoresNewRequestsAndOthersRunSideBySide)
{
    UDynamicMaterial* Flasher = MakeFlasher(HandMesh);
    Flasher->ChangeScalarOverTime(Flash, EChangeCurve::CC_Blink, 0.5f, 1, true);
    // Had this replaced the first request, the log would begin with 0 and the blink would still be
    // running at the end of the test.
    Flasher->ChangeScalarOverTime(Flash, EChangeCurve::CC_Blink, 5.0f, 9, false); // same frame: dropped
    // A different name is not blocked. Its time is reached on the first quarter, so it writes 0
    // and flips, then writes 1 and is used up.
    Flasher->ChangeScalarOverTime(Glow, EChangeCurve::CC_Blink, 0.25f, 2, false);
    ASSERT_EQ(Flasher->GetRunningChanges().Num(), 2);
    Quarters(1);
    Flasher->ChangeScalarOverTime(Flash, EChangeCurve::CC_Line, 1.0f, 1, true); // still running: dropped
    Quarters(3);
    ExpectValues(Writes(Flash), {1, 1}, "the first request alone");
    ExpectValues(Writes(Glow), {0, 1}, "side by side");
    // Once used up the name is free again.
    Flasher->ChangeScalarOverTime(Flash, EChangeCurve::CC_Blink, 0.25f, 1, false);
    // The log was not cleared, so the new change's single 0 is appended to the two values of the
    // first one.
    Quarters(1);
    ExpectValues(Writes(Flash), {1, 1, 0}, "a new change");
}

TEST_F(DynamicMaterialTest, LinesAndPulsesRampAndAreRemovedWhenUsedUp)
{
    struct FCase
    {
        const char* Label;
        EChangeCurve Pattern;
        float Time;
        int32 Repetitions;
        bool bStartIncreasing;
        std::vector<float> Expected;
    };
    // For a line, Time is the length of one ramp and the direction turns after each: 0.5 s twice
    // gives 0.5, 1, 0.5, 0. For a pulse, Time covers the way there and back, so 1 s peaks at the
    // second quarter. A time of zero or less finishes one repetition per tick and writes its end
    // value: 1 for a rising line, but 0 for a pulse, which ends where it began.
    const FCase Cases[] = {
        {"line up", EChangeCurve::CC_Line, 1.f, 1, true, {0.25f, 0.5f, 0.75f, 1.f}},
        {"line down", EChangeCurve::CC_Line, 1.f, 1, false, {0.75f, 0.5f, 0.25f, 0.f}},
        {"line up and back", EChangeCurve::CC_Line, 0.5f, 2, true, {0.5f, 1.f, 0.5f, 0.f}},
        {"line of no time", EChangeCurve::CC_Line, 0.f, 2, true, {1.f, 0.f}},
        {"line of a negative time", EChangeCurve::CC_Line, -1.f, 0, true, {1.f}},
        {"pulse up", EChangeCurve::CC_Pulse, 1.f, 1, true, {0.5f, 1.f, 0.5f, 0.f}},
        {"pulse down", EChangeCurve::CC_Pulse, 1.f, 1, false, {0.5f, 0.f, 0.5f, 1.f}},
        {"two pulses", EChangeCurve::CC_Pulse, 0.5f, 2, true, {1.f, 0.f, 1.f, 0.f}},
        {"pulse of no time", EChangeCurve::CC_Pulse, 0.f, 1, true, {0.f}},
    };
    for (const FCase& Case : Cases)
    {
        UMaterialInstanceDynamic::ClearWriteLog();
        UDynamicMaterial* Flasher = MakeFlasher(HandMesh);
        Flasher->ChangeScalarOverTime(Flash, Case.Pattern, Case.Time, Case.Repetitions, Case.bStartIncreasing);
        // Six frames, while the longest rows are used up after four.
        Quarters(6);
        ExpectValues(Writes(Flash), Case.Expected, Case.Label);
        EXPECT_TRUE(Flasher->GetRunningChanges().IsEmpty()) << Case.Label;
        // A finished line or pulse no longer holds its scalar.
        Flasher->ChangeScalarOverTime(Flash, EChangeCurve::CC_Blink, 0.25f, 1, true);
        EXPECT_EQ(Flasher->GetRunningChanges().Num(), 1) << Case.Label;
        // The blink started just above is still pending. Destroying its component keeps it from
        // writing Flash into the next case's log.
        Flasher->DestroyComponent();
    }
}

TEST_F(DynamicMaterialTest, ALongFrameEndsOneRepetitionAndCarriesTheRest)
{
    UDynamicMaterial* Flasher = MakeFlasher(HandMesh);
    Flasher->ChangeScalarOverTime(Flash, EChangeCurve::CC_Line, 1.f, 3, true);
    Step(1, 1.25f); // past the first end: 1.0, with a quarter carried into the ramp down
    Step(1, 0.25f);
    Step(1, 5.f); // far past: the second ramp ends at 0, the third starts with a full length carried
    Step(1, 0.25f);
    // The first step writes the end value 1 and carries 0.25 s. The next adds 0.25 s, half way
    // down, so 0.5. The 5 s step ends that ramp at 0, and its surplus of 4.5 s is cut to one
    // length of 1 s. The last step therefore finishes the third ramp at once with 1. A long frame
    // never skips an end value this way.
    ExpectValues(Writes(Flash), {1.f, 0.5f, 0.f, 1.f}, "carried time");
    EXPECT_TRUE(Flasher->GetRunningChanges().IsEmpty());
}
