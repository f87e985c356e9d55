#pragma once
// The base of the game's team classes. Teams are compared only as classes: an attack box hits a hurt box when the
// hurt box's team is one of the box's target teams or derives from one.
#include "CoreUObject.h"

class UBaseTeam : public UObject
{
    REFLECTED_CLASS(UBaseTeam, UObject)
};
