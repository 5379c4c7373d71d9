#include "weft/EventSet.h"

#include "weft/Exceptions.h"
#include "weft/GlobalEventSet.h"
#include "weft/ScriptModule.h"
#include "weft/System.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftEventSet";
}

EventSet::~EventSet()
{
    removeAllEvents();
}

void EventSet::addEvent(const String& name)
{
    Event* event = new Event(name);
    if (!d_events.emplace(name, event).second)
    {
        delete event;
        WEFT_THROW(AlreadyExistsException, "An event named '" + name + "' already exists in the EventSet.");
    }
}

void EventSet::removeEvent(const String& name)
{
    auto it = d_events.find(name);
    if (it == d_events.end())
        return;
    Event* event = it->second;
    d_events.erase(it);
    delete event;
}

void EventSet::removeAllEvents()
{
    while (!d_events.empty())
    {
        Event* event = d_events.begin()->second;
        d_events.erase(d_events.begin());
        delete event;
    }
}

bool EventSet::isEventPresent(const String& name) const
{
    return d_events.find(name) != d_events.end();
}

Connection EventSet::subscribeEvent(const String& name, Event::Group group, const SubscriberSlot& subscriber)
{
    return getEventObject(name, true)->subscribe(group, subscriber);
}

Connection EventSet::subscribeEvent(const String& name, const SubscriberSlot& subscriber)
{
    return getEventObject(name, true)->subscribe(subscriber);
}

Connection EventSet::subscribeScriptedEvent(const String& name, Event::Group group, const String& subscriberName)
{
    ScriptModule* module = System::getSingletonPtr() ? System::getSingleton().getScriptingModule() : nullptr;
    if (!module)
        WEFT_THROW(InvalidRequestException, "[EventSet::subscribeScriptedEvent] No scripting module is available");
    return module->subscribeEvent(this, name, group, subscriberName);
}

Connection EventSet::subscribeScriptedEvent(const String& name, const String& subscriberName)
{
    ScriptModule* module = System::getSingletonPtr() ? System::getSingleton().getScriptingModule() : nullptr;
    if (!module)
        WEFT_THROW(InvalidRequestException, "[EventSet::subscribeScriptedEvent] No scripting module is available");
    return module->subscribeEvent(this, name, subscriberName);
}

void EventSet::fireEvent(const String& name, EventArgs& args, const String& eventNamespace)
{
    if (GlobalEventSet* global = GlobalEventSet::getSingletonPtr())
        global->fireEvent(name, args, eventNamespace);
    fireEvent_impl(name, args);
}

Event* EventSet::getEventObject(const String& name, bool autoAdd)
{
    auto it = d_events.find(name);
    if (it != d_events.end())
        return it->second;
    if (!autoAdd)
        return nullptr;
    addEvent(name);
    return d_events.find(name)->second;
}

void EventSet::fireEvent_impl(const String& name, EventArgs& args)
{
    if (d_muted)
        return;
    auto it = d_events.find(name);
    if (it != d_events.end())
        (*it->second)(args);
}

} // namespace Weft
