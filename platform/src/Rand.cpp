// The MSVC runtime's linear congruential rand, with its state per thread as in the multithreaded runtime.
#include "plat/text.h"

#include <cstdint>

namespace plat
{
namespace
{
thread_local uint32_t t_randState = 1;
}

void srand(unsigned int seed)
{
    t_randState = seed;
}

int rand()
{
    t_randState = t_randState * 214013u + 2531011u;
    return int((t_randState >> 16) & 0x7FFF);
}

} // namespace plat
