/*
 * Keeps the single delay table, built on first use and shared by its accessors.
 */
#include "tools/timings.h"

namespace {
Timings& table()
{
    static Timings t;
    return t;
}
}  // namespace

const Timings& timings()
{
    return table();
}

#ifdef SIMULATED_DEVICE
Timings& mutableTimings()
{
    return table();
}
#endif
