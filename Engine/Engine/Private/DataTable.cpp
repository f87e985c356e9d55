/*
 * Gives FTableRowBase a reflection entry without properties of its own.
 */
#include "Engine/DataTable.h"

void FTableRowBase::Reflect(FStructBuilder& Struct)
{
    (void)Struct;
}
