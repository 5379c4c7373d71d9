#include "vela/Mutex.h"

#include "plat/clock.h"

namespace Vela
{

bool MutexImpl::tryLockImpl(plat::DWORD milliseconds)
{
    // Wall time: a sleeping thread spends no processor time, so the C clock would never run out here.
    const plat::ULONGLONG start = plat::tickCount64();
    for (;;)
    {
        if (section.tryEnter())
            return true;
        plat::sleep(5);
        if (plat::tickCount64() - start >= milliseconds)
            return false;
    }
}

} // namespace Vela
