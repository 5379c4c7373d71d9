// The data-binding node classes of the GUI's value types: their engine factories and property sets, registered
// while the GUI system exists.
#pragma once

namespace Weft
{

struct SimpleDataRegistration
{
    static void registerAll();
    static void unregisterAll();
};

} // namespace Weft
