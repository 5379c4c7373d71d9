// Every test program of the GUI runs on the C runtime allocator, so that the sanitizers see GUI objects and
// report their leaks: the engine's fuzzers choose it the same way, ahead of every other static initialiser.
#include "../../../engine/fuzz/CrtAllocator.h"
