#include "weft/NamedXMLResourceManager.h"

namespace Weft
{

const String& ResourceEventSet::EventNamespace()
{
    static const String value("ResourceManager");
    return value;
}

const String& ResourceEventSet::EventResourceCreated()
{
    static const String value("ResourceCreated");
    return value;
}

const String& ResourceEventSet::EventResourceDestroyed()
{
    static const String value("ResourceDestroyed");
    return value;
}

const String& ResourceEventSet::EventResourceReplaced()
{
    static const String value("ResourceReplaced");
    return value;
}

} // namespace Weft
