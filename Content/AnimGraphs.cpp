/*
 * Builds a named script class of the anim driver whose construction step writes the given timings
 * into the instance's driver.
 */
#include "AnimGraphs.h"

#include "UObject/ScriptClass.h"

UClass* SkarnholdContent::MakeAnimGraph(const FString& Name, const FAnimDriver& Timing)
{
    // The timings are captured by value, as Timing may be gone when an instance is constructed.
    return FScriptClassBuilder(Name, UAnimDriverInstance::StaticClass())
        .Construction(
            [WindUp = Timing.WindUp, ActionLength = Timing.ActionLength, Recovery = Timing.Recovery,
             Courses = Timing.Courses](UAnimDriverInstance* Self)
            {
                Self->Driver.WindUp = WindUp;
                Self->Driver.ActionLength = ActionLength;
                Self->Driver.Recovery = Recovery;
                Self->Driver.Courses = Courses;
            })
        .Build();
}
