#pragma once

#include <cstddef>

// A start-up step standing in for a subsystem not built yet.
struct StandInStep
{
    const char* id;
    const char* what;
};

// The stand-in steps of the start-up sequence, in their order.
const StandInStep* startupStandIns(size_t& count);
