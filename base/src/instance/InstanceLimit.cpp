#include "tavik/InstanceLimit.h"

#include "plat/error.h"
#include "plat/kernel.h"

namespace Tavik
{

namespace
{

constexpr const char* kSlotNames[] = {
    "{5652DA9F-1CA3-430E-BA48-1525B8846640}",
    "{B5CADD5A-038A-43EF-B90C-F978DC6234AA}",
    "{62715A32-11F4-41B5-8039-54C69BD7CD89}",
};

plat::HANDLE g_slot = nullptr;

} // namespace

extern "C" ClientExistNumber ControlCreating()
{
    ClientExistNumber taken = 0;
    for (const char* name : kSlotNames)
    {
        plat::HANDLE mutex = plat::createMutex(plat::FALSE, name);
        if (mutex && plat::getLastError() == plat::ERROR_ALREADY_EXISTS)
        {
            plat::closeHandle(mutex);
            ++taken;
            continue;
        }
        // A mutex that cannot be made counts as a free slot, with nothing held.
        g_slot = mutex;
        break;
    }
    return taken;
}

extern "C" void CloseControlHandle()
{
    if (g_slot)
    {
        plat::closeHandle(g_slot);
        g_slot = nullptr;
    }
}

} // namespace Tavik
