// The process-wide lock of the scene grid's cell flag words: every read and every change of a cell's bits
// takes it for exactly that one access. Recursive, like the critical section it is.
#pragma once

#include "plat/sync.h"

class TileMutex
{
public:
    constexpr TileMutex() = default;
    TileMutex(const TileMutex&) = delete;
    TileMutex& operator=(const TileMutex&) = delete;

    void lock() { section_.enter(); }
    void unlock() { section_.leave(); }

    // The one instance, ready before any static constructor runs.
    static TileMutex& instance();

private:
    plat::CriticalSection section_;
};
