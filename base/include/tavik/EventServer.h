// Numbered client events delivered to subscribed delegates.
//
// Main thread only. A delegate unsubscribed while its event id is being delivered is only disabled and
// is deleted when the outermost delivery of that id ends, so the server never calls a delegate after its
// unsubscribe and never frees one that a running delivery may still reach.
#pragma once

#include "tavik/ObjectHandle.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Tavik
{

// The argument of a fired event, usually on the firing code's stack.
struct EventArgBlock
{
    const void* data = nullptr;
    int32_t length = 0;
};

class EventServerDelegateBase
{
public:
    EventServerDelegateBase() = default;
    EventServerDelegateBase(const EventServerDelegateBase&) = delete;
    EventServerDelegateBase& operator=(const EventServerDelegateBase&) = delete;
    virtual ~EventServerDelegateBase() = default;

    virtual int invoke(EventArgBlock* args) = 0;
    virtual DelegateKey getKey() const = 0;

    // The server is a delegate's only owner.
    void release() { delete this; }

    // Cleared by the server when the delegate is unsubscribed during a delivery of its id.
    bool enabled = true;

protected:
    // Writes the line for a call whose target has been destroyed.
    static void logTargetGone();
};

// Binds int T::function(EventArgBlock*) on an object deriving from ObjectHandleBase<T>.
template <class T>
class EventServerDelegateTemplate : public EventServerDelegateBase
{
public:
    using Function = int (T::*)(EventArgBlock*);

    EventServerDelegateTemplate(Function function, T* target) : binding_(function, target) {}

    int invoke(EventArgBlock* args) override
    {
        int result = 0;
        if (!binding_.call(result, args))
            logTargetGone();
        return result;
    }

    DelegateKey getKey() const override { return binding_.key(); }

private:
    MemberBinding<T, int(EventArgBlock*)> binding_;
};

class EventServer
{
public:
    EventServer() = default;
    EventServer(const EventServer&) = delete;
    EventServer& operator=(const EventServer&) = delete;
    // Destroying a server while one of its deliveries runs is a programming error and stops the program.
    ~EventServer();

    // Takes the delegate over in every case: keeps it, or deletes it when its key is already subscribed.
    void subscribe(uint32_t eventId, EventServerDelegateBase* delegate);
    // The probe is a new delegate for the same function and object; it is always deleted.
    void unsubscribe(uint32_t eventId, EventServerDelegateBase* probe);
    // Calls every enabled delegate that was subscribed to the id when the delivery began.
    void fireEvent(uint32_t eventId, EventArgBlock* args);

private:
    struct Entry
    {
        DelegateKey key;
        EventServerDelegateBase* delegate;
    };

    // Made by the first subscription of an id and kept until the server goes.
    struct Record
    {
        std::vector<Entry> entries; // in subscription order, which is the order of delivery
        int32_t depth = 0;          // deliveries of this id in progress
        int32_t disabled = 0;       // entries waiting for the sweep
    };

    // The entry that currently holds the key: the last one subscribed under it. Earlier entries with the
    // same key are stale ones it replaced during a delivery, waiting for the sweep. An id has few delegates,
    // so the entries are searched in place rather than through an index of their own.
    static std::vector<Entry>::iterator find(Record& record, const DelegateKey& key);
    static void sweep(Record& record);

    std::unordered_map<uint32_t, Record> records_;
    int32_t depth_ = 0; // deliveries of this server in progress
};

} // namespace Tavik
