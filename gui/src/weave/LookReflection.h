// The engine property sets of the look-and-feel classes: each class's own plain fields (texts, flags, numbers,
// colours) are reflected under the names the look-and-feel files use.
#pragma once

namespace Weft
{

class LookReflection
{
public:
    static void registerAll();
    static void unregisterAll();
};

} // namespace Weft
