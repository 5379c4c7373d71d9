// The event set that hears every event fired anywhere, under the firing class's namespace, "/" and the event
// name, before the firing object's own subscribers do.
#pragma once

#include "weft/EventSet.h"
#include "weft/Singleton.h"

namespace Weft
{

class GlobalEventSet : public EventSet, public Singleton<GlobalEventSet>, public GuiAllocatedObject
{
public:
    GlobalEventSet();
    ~GlobalEventSet() override;

    void fireEvent(const String& name, EventArgs& args, const String& eventNamespace = String()) override;
};

} // namespace Weft
