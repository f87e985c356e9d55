#pragma once
// The game's own data-table class: the content's tables may be made of it. It adds nothing to the engine's.
#include "Engine/DataTable.h"

class USkarnData : public UDataTable
{
    REFLECTED_CLASS(USkarnData, UDataTable)
};
