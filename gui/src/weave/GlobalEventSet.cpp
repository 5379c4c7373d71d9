#include "weft/GlobalEventSet.h"

namespace Weft
{

void GlobalEventSet::fireEvent(const String& name, EventArgs& args, const String& eventNamespace)
{
    String composed;
    composed.reserve(eventNamespace.length() + 1 + name.length());
    composed.append(eventNamespace).append(1, '/').append(name);
    fireEvent_impl(composed, args);
}

} // namespace Weft
