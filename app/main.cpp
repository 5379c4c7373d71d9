#include "plat/clock.h"

#include <cstdio>

int main()
{
    std::printf("client: platform layer up, tick %u\n", plat::tickCount());
    return 0;
}
