// Timed waits of the threading layer wait one millisecond longer than asked.
#pragma once

#include "plat/kernel.h"

namespace Vela
{

// Saturates, so that an infinite wait stays infinite instead of wrapping to zero.
inline plat::DWORD waitTimePlusOne(plat::DWORD milliseconds)
{
    return milliseconds >= plat::INFINITE - 1 ? plat::INFINITE : milliseconds + 1;
}

} // namespace Vela
