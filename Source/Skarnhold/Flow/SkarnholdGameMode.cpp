/*
 * Registers the plain game mode with no reflected members.
 */
#include "Flow/SkarnholdGameMode.h"

void ASkarnholdGameMode::Reflect(FClassBuilder&) {}
