#pragma once
// The process's resident memory, for the benchmarks that watch it grow.
#include "CoreMinimal.h"

#include <cstdio>
#include <unistd.h>

inline int64 ResidentBytes()
{
    long Pages = 0, Resident = 0;
    if (FILE* Statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(Statm, "%ld %ld", &Pages, &Resident) != 2)
            Resident = 0;
        std::fclose(Statm);
    }
    return static_cast<int64>(Resident) * sysconf(_SC_PAGESIZE);
}
