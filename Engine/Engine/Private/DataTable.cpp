#include "Engine/DataTable.h"

void FTableRowBase::Reflect(FStructBuilder& Struct)
{
    (void)Struct;
}

static FDeferredPackageRegistration GDataTableTypes(TEXT("/Script/Engine"),
                                                    [](FPackageRegistrar& Types) { Types.Struct<FTableRowBase>(); });
