#include "weft/GlobalEventSet.h"

#include "weft/Logger.h"

namespace Weft
{

GlobalEventSet::GlobalEventSet()
{
    Logger::log("Weft::GlobalEventSet singleton created. " + addressText(this));
}

GlobalEventSet::~GlobalEventSet()
{
    Logger::log("Weft::GlobalEventSet singleton destroyed. " + addressText(this));
}

void GlobalEventSet::fireEvent(const String& name, EventArgs& args, const String& eventNamespace)
{
    String composed;
    composed.reserve(eventNamespace.length() + 1 + name.length());
    composed.append(eventNamespace).append(1, '/').append(name);
    fireEvent_impl(composed, args);
}

} // namespace Weft
