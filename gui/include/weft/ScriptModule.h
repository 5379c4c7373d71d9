// The interface through which the GUI runs scripts and subscribes events to script functions. The GUI system
// holds at most one module; code that needs scripting copes with there being none.
#pragma once

#include "weft/Event.h"
#include "weft/String.h"

namespace Weft
{

class EventSet;

class ScriptModule
{
public:
    // Script subscriptions of one event set: event name, then group (-1 meaning none), then function names.
    using ScriptedSubscriptions = GuiMap<String, GuiMap<int32_t, GuiVector<String>>, String::FastLessCompare>;

    ScriptModule() : d_identifierString("Unknown scripting module (vendor did not set the ID string!)") {}
    virtual ~ScriptModule() = default;

    virtual void executeScriptFile(const String& filename, const String& resourceGroup) = 0;
    virtual int executeScriptGlobal(const String& functionName) = 0;
    virtual bool executeScriptedHandler(const String& handlerName, const EventArgs& args) = 0;
    virtual void executeScriptString(const String& code) = 0;
    virtual void createScriptBindings() {}
    virtual void destroyScriptBindings() {}
    virtual Connection subscribeEvent(EventSet* target, const String& name, Event::Group group,
                                      const String& subscriberName) = 0;
    virtual Connection subscribeEvent(EventSet* target, const String& name, const String& subscriberName) = 0;
    // The module's record of the script subscriptions made on an event set; none by default.
    virtual const ScriptedSubscriptions* getScriptedSubscriptions(const EventSet* target) const
    {
        (void)target;
        return nullptr;
    }

    const String& getIdentifierString() const { return d_identifierString; }

protected:
    String d_identifierString;
};

} // namespace Weft
