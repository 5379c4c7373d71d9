// A set of named events: every notifying object of the GUI is one. Firing goes to the global event set first
// (under the namespace, "/" and the name), then to this set's own event of that name unless the set is muted.
#pragma once

#include "weft/Event.h"

namespace Weft
{

class EventSet
{
public:
    using EventMap = GuiMap<String, Event*, String::FastLessCompare>;

    // Walks the events in map order.
    class EventIterator
    {
    public:
        EventIterator(EventMap::const_iterator start, EventMap::const_iterator end)
            : d_start(start), d_current(start), d_end(end)
        {
        }
        bool isAtEnd() const { return d_current == d_end; }
        bool isAtStart() const { return d_current == d_start; }
        EventIterator& operator++()
        {
            ++d_current;
            return *this;
        }
        const String& getCurrentKey() const { return d_current->first; }
        Event* getCurrentValue() const { return d_current->second; }
        void toStart() { d_current = d_start; }

    private:
        EventMap::const_iterator d_start, d_current, d_end;
    };

    EventSet() = default;
    EventSet(const EventSet&) = delete;
    EventSet& operator=(const EventSet&) = delete;
    virtual ~EventSet();

    // Throws AlreadyExistsException for a name present; the present event is untouched.
    void addEvent(const String& name);
    void removeEvent(const String& name);
    void removeAllEvents();
    bool isEventPresent(const String& name) const;

    // An event that does not exist yet is added first.
    virtual Connection subscribeEvent(const String& name, Event::Group group, const SubscriberSlot& subscriber);
    virtual Connection subscribeEvent(const String& name, const SubscriberSlot& subscriber);
    // Through the GUI system's script module; InvalidRequestException without one.
    virtual Connection subscribeScriptedEvent(const String& name, Event::Group group, const String& subscriberName);
    virtual Connection subscribeScriptedEvent(const String& name, const String& subscriberName);
    virtual void fireEvent(const String& name, EventArgs& args, const String& eventNamespace = String());

    void setMutedState(bool setting) { d_muted = setting; }
    bool isMuted() const { return d_muted; }
    EventIterator getEventIterator() const { return EventIterator(d_events.begin(), d_events.end()); }

protected:
    // Null when absent and not added.
    Event* getEventObject(const String& name, bool autoAdd = false);
    // Fires this set's own event only.
    void fireEvent_impl(const String& name, EventArgs& args);

    EventMap d_events;
    bool d_muted = false;
};

} // namespace Weft
