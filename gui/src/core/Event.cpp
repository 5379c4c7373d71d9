#include "weft/Event.h"

#include <iterator>
#include <vector>

namespace Weft
{

void SubscriberSlot::cleanup()
{
    delete d_functor;
    d_functor = nullptr;
}

BoundSlot::BoundSlot(Group group, const SubscriberSlot& subscriber, Event& event)
    : d_group(group), d_subscriber(new SubscriberSlot(subscriber)), d_event(&event)
{
}

BoundSlot::~BoundSlot()
{
    disconnect();
    delete d_subscriber;
    delete d_parked;
}

void BoundSlot::disconnect()
{
    if (connected())
    {
        if (d_calls)
            d_parked = d_subscriber->release();
        else
            d_subscriber->cleanup();
    }
    if (Event* event = std::exchange(d_event, nullptr))
        event->unsubscribe(*this);
}

Event::Event(const String& name) : d_name(name) {}

Event::~Event()
{
    for (auto& entry : d_slots)
    {
        BoundSlot& slot = *entry.second;
        slot.d_event = nullptr;
        if (slot.connected())
        {
            if (slot.d_calls)
                slot.d_parked = slot.d_subscriber->release();
            else
                slot.d_subscriber->cleanup();
        }
    }
    d_slots.clear();
}

Connection Event::subscribe(Group group, const SubscriberSlot& slot)
{
    Connection connection(new BoundSlot(group, slot, *this));
    d_slots.emplace_hint(d_slots.upper_bound(group), group, connection);
    return connection;
}

void Event::unsubscribe(const BoundSlot& slot)
{
    for (auto it = d_slots.begin(); it != d_slots.end(); ++it)
    {
        if (*it->second == slot)
        {
            // Erasing drops the event's share, which may delete the slot: keep it alive until the erase is done.
            Connection keep = it->second;
            d_slots.erase(it);
            return;
        }
    }
}

void Event::operator()(EventArgs& args)
{
    // Firing works on its own shares of the subscriptions, so a handler may disconnect any of them or have
    // this event destroyed; nothing of the event is touched once a handler has run.
    constexpr size_t kInline = 8;
    Connection inlineShares[kInline];
    std::vector<Connection> moreShares;
    const size_t count = d_slots.size();
    Connection* shares = inlineShares;
    if (count > kInline)
    {
        moreShares.resize(count);
        shares = moreShares.data();
    }
    size_t n = 0;
    for (auto& entry : d_slots)
        shares[n++] = entry.second;

    for (size_t i = 0; i < n; ++i)
    {
        BoundSlot* slot = shares[i].get();
        if (!slot->connected())
            continue;
        ++slot->d_calls;
        bool result;
        try
        {
            result = (*slot->d_subscriber)(args);
        }
        catch (...)
        {
            if (--slot->d_calls == 0)
            {
                delete slot->d_parked;
                slot->d_parked = nullptr;
            }
            throw;
        }
        if (--slot->d_calls == 0)
        {
            delete slot->d_parked;
            slot->d_parked = nullptr;
        }
        if (result)
            ++args.handled;
    }
}

} // namespace Weft
