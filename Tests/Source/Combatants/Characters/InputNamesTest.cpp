// The game's input table against everything that uses it: the controller binds exactly its names, each to what the
// table says it means, the project's settings map every bound name, and the name for each slot kind is bound.
#include "Combatants/Characters/InputNames.h"
#include "Source/Combatants/Characters/PlayerControllerTestTypes.h"

#include "Components/InputComponent.h"
#include "GameFramework/InputSettings.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
std::string Utf8(FName Name)
{
    return Name.ToString().ToUtf8();
}

// Looks in both lists without regard to kind, so an action's name found only among the axes would
// also count as mapped.
bool IsMapped(FName Name)
{
    const FInputSettings& Settings = FInputSettings::Get();
    for (const FInputActionKeyMapping& Mapping : Settings.ActionMappings)
        if (Mapping.ActionName == Name)
            return true;
    for (const FInputAxisKeyMapping& Mapping : Settings.AxisMappings)
        if (Mapping.AxisName == Name)
            return true;
    return false;
}
} // namespace

TEST(InputNamesTest, TheTableNamesEachInputOnceAndEachSlotKindAtMostOnce)
{
    std::set<std::string> Seen;
    // Set at the first action and never reset, so an axis anywhere after it fails the order check.
    bool bActions = false;
    for (const SkarnInput::FInputName& Entry : SkarnInput::Names())
    {
        const std::string Name = Utf8(FName(Entry.Name));
        SCOPED_TRACE(Name);
        EXPECT_TRUE(Seen.insert(Name).second) << "named twice";
        // Compares addresses: the lookup must return the table's own entry, not a copy. A repeated
        // name would fail here too, as one lookup cannot return both entries.
        EXPECT_EQ(SkarnInput::Find(FName(Entry.Name)), &Entry);
        if (Entry.Kind == SkarnInput::EInputKind::Action)
            bActions = true;
        else
        {
            EXPECT_FALSE(bActions) << "axes come first";
            EXPECT_EQ(Entry.Action, EActionType::AT_MAX) << "an axis starts no slot";
        }
        // AT_MAX marks an input that starts no slot. For the others the reverse lookup must return
        // this very name, so two inputs sharing a slot kind would fail on one of them.
        if (Entry.Action != EActionType::AT_MAX)
        {
            EXPECT_EQ(SkarnInput::ActionFor(Entry.Action), FName(Entry.Name));
        }
        // Reads the first character, so each entry needs a non-null string, empty when it names no
        // slot. The check works both ways: a custom action without a name fails, and so does a
        // name on any other kind.
        EXPECT_EQ(*Entry.CustomAction != 0, Entry.Action == EActionType::AT_Custom)
            << "only a custom action names its slot";
    }
    // Lookups that match nothing give null or NAME_None instead of some nearby entry.
    EXPECT_EQ(SkarnInput::Find(FName(TEXT("Jump"))), nullptr);
    EXPECT_EQ(SkarnInput::ActionFor(EActionType::AT_MAX), NAME_None);
    EXPECT_EQ(SkarnInput::ActionFor(EActionType::AT_Interact), NAME_None) << "no input starts an interaction";
}

class InputNamesBindingTest : public PlayerControllerFixture
{
};

TEST_F(InputNamesBindingTest, TheControllerBindsTheTableAndTheSettingsMapEveryBoundName)
{
    StartGame({0});
    UInputComponent* Input = Controller(0)->InputComponent;
    ASSERT_NE(Input, nullptr);

    // Bound, in the table's order: each axis, each action's press, and its release where the table says.
    std::vector<std::string> Expected;
    // The input component keeps axes and actions in separate lists, read below axes first. One
    // pass over the table gives the same order only because its axes come before its actions.
    for (const SkarnInput::FInputName& Entry : SkarnInput::Names())
    {
        const std::string Name = Utf8(FName(Entry.Name));
        if (Entry.Kind == SkarnInput::EInputKind::Axis)
            Expected.push_back("axis " + Name);
        else
        {
            Expected.push_back(Name + " down");
            // The release is expected directly after its own press, so the controller must bind
            // the pair together.
            if (Entry.bReleaseBound)
                Expected.push_back(Name + " up");
        }
    }
    std::vector<std::string> Bound;
    for (int32 i = 0; i < Input->GetNumAxisBindings(); ++i)
        Bound.push_back("axis " + Utf8(Input->GetAxisBinding(i).AxisName));
    for (int32 i = 0; i < Input->GetNumActionBindings(); ++i)
    {
        const FInputActionBinding& Binding = Input->GetActionBinding(i);
        // Any key event other than a press is written as "up".
        Bound.push_back(Utf8(Binding.ActionName) + (Binding.KeyEvent == IE_Pressed ? " down" : " up"));
    }
    // Whole lists are compared, so a missing, extra, repeated or reordered binding fails.
    EXPECT_EQ(Bound, Expected);

    // Every bound name is on a key or button; every mapped name is bound.
    for (int32 i = 0; i < Input->GetNumAxisBindings(); ++i)
        EXPECT_TRUE(IsMapped(Input->GetAxisBinding(i).AxisName)) << Utf8(Input->GetAxisBinding(i).AxisName);
    for (int32 i = 0; i < Input->GetNumActionBindings(); ++i)
        EXPECT_TRUE(IsMapped(Input->GetActionBinding(i).ActionName)) << Utf8(Input->GetActionBinding(i).ActionName);
    // The other direction: a mapped name has to be in the table, and the comparison above has
    // shown that the table and the bindings agree.
    const FInputSettings& Settings = FInputSettings::Get();
    for (const FInputActionKeyMapping& Mapping : Settings.ActionMappings)
        EXPECT_NE(SkarnInput::Find(Mapping.ActionName), nullptr) << Utf8(Mapping.ActionName);
    for (const FInputAxisKeyMapping& Mapping : Settings.AxisMappings)
        EXPECT_NE(SkarnInput::Find(Mapping.AxisName), nullptr) << Utf8(Mapping.AxisName);

    // The name for every slot kind an input starts is bound on its press.
    for (int32 Kind = 0; Kind <= static_cast<int32>(EActionType::AT_MAX); ++Kind)
    {
        const FName Name = SkarnInput::ActionFor(static_cast<EActionType>(Kind));
        if (Name.IsNone())
            continue;
        SCOPED_TRACE(Utf8(Name));
        EXPECT_NE(std::find(Bound.begin(), Bound.end(), Utf8(Name) + " down"), Bound.end());
    }
}

TEST_F(InputNamesBindingTest, EachActionStartsTheSlotTheTableSaysItMeans)
{
    StartGame({0});
    AInputTestFighter* Fighter =
        SpawnPawnFor<AInputTestFighter>(0, AInputTestFighter::StaticClass(), FVector(0, 0, 90));
    ASSERT_NE(Fighter, nullptr);
    // The world is ticked once with the fighter in place before the first input, and again after
    // each one, before the record is read.
    Game->Tick();
    for (const SkarnInput::FInputName& Entry : SkarnInput::Names())
    {
        if (Entry.Kind != SkarnInput::EInputKind::Action)
            continue;
        for (const EInputEvent Event : {IE_Pressed, IE_Released})
        {
            SCOPED_TRACE(testing::Message() << Utf8(FName(Entry.Name)) << (Event == IE_Pressed ? " down" : " up"));
            // Emptied before every event, so a start heard afterwards can only come from this
            // press or release.
            Fighter->ActionManager->Heard.clear();
            ASSERT_TRUE(Game->InjectAction(0, Entry.Name, Event));
            Game->Tick();
            // A start is expected for a press of any input with a slot, and for a release only
            // where the table binds one. An input marked AT_MAX must stay silent both ways.
            const bool bHeard = Entry.Action != EActionType::AT_MAX && (Event == IE_Pressed || Entry.bReleaseBound);
            if (bHeard)
                EXPECT_THAT(Fighter->ActionManager->HeardOf("Start"),
                            ElementsAre("Start " + DescribeRequest(Entry.Action, Event == IE_Pressed,
                                                                   FString(Entry.CustomAction))));
            else
                EXPECT_THAT(Fighter->ActionManager->HeardOf("Start"), IsEmpty());
        }
    }
}
