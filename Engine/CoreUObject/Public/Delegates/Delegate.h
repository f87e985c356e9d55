#pragma once
#include "Delegates/DelegateCombinations.h"
