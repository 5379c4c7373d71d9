// Events and their subscriptions: handler functors, the holder callers subscribe with, the bound slot that one
// subscription is, its shared connection handle, and the named event that calls its subscribers in group order.
#pragma once

#include "weft/Base.h"
#include "weft/EventArgs.h"
#include "weft/RefCounted.h"
#include "weft/String.h"

#include <cstdint>
#include <map>
#include <type_traits>
#include <utility>

namespace Weft
{

class Event;

class SlotFunctorBase : public GuiAllocatedObject
{
public:
    virtual ~SlotFunctorBase() = default;
    virtual bool operator()(const EventArgs& args) = 0;
};

class FreeFunctionSlot : public SlotFunctorBase
{
public:
    using SlotFunction = bool(const EventArgs&);
    explicit FreeFunctionSlot(SlotFunction* func) : d_function(func) {}
    bool operator()(const EventArgs& args) override { return d_function(args); }

private:
    SlotFunction* d_function;
};

template <class T>
class MemberFunctionSlot : public SlotFunctorBase
{
public:
    using MemberFunctionType = bool (T::*)(const EventArgs&);
    MemberFunctionSlot(MemberFunctionType func, T* obj) : d_function(func), d_object(obj) {}
    bool operator()(const EventArgs& args) override { return (d_object->*d_function)(args); }

private:
    MemberFunctionType d_function;
    T* d_object;
};

// Holds a copy of a function object; the copy lives on the general heap like the script module's.
template <class F>
class FunctorCopySlot : public SlotFunctorBase
{
public:
    explicit FunctorCopySlot(const F& functor) : d_functor(functor) {}
    bool operator()(const EventArgs& args) override { return bool(d_functor(args)); }

    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* p) noexcept { ::operator delete(p); }

private:
    F d_functor;
};

// What callers pass to subscribe: a pointer to a functor. Copies share the pointer; whoever calls cleanup owns
// it (the bound slot of a subscription, in practice).
class SubscriberSlot : public GuiAllocatedObject
{
public:
    SubscriberSlot() = default;
    SubscriberSlot(FreeFunctionSlot::SlotFunction* func) : d_functor(new FreeFunctionSlot(func)) {}
    template <class T>
    SubscriberSlot(bool (T::*func)(const EventArgs&), T* obj) : d_functor(new MemberFunctionSlot<T>(func, obj))
    {
    }
    template <class F>
    SubscriberSlot(const F& functor) requires(!std::is_pointer_v<std::decay_t<F>> &&
                                              !std::is_same_v<std::decay_t<F>, SubscriberSlot>)
        : d_functor(new FunctorCopySlot<F>(functor))
    {
    }
    explicit SubscriberSlot(SlotFunctorBase* functor) : d_functor(functor) {}

    bool connected() const { return d_functor != nullptr; }
    void cleanup();
    // Hands the functor over without deleting it.
    SlotFunctorBase* release() { return std::exchange(d_functor, nullptr); }
    bool operator()(const EventArgs& args) const { return (*d_functor)(args); }

private:
    SlotFunctorBase* d_functor = nullptr;
};

// One subscription of one event.
class BoundSlot : public GuiAllocatedObject
{
public:
    using Group = uint32_t;

    BoundSlot(Group group, const SubscriberSlot& subscriber, Event& event);
    BoundSlot(const BoundSlot&) = delete;
    BoundSlot& operator=(const BoundSlot&) = delete;
    ~BoundSlot();

    bool connected() const { return d_subscriber && d_subscriber->connected(); }
    // Deletes the handler and takes the subscription out of its event; a second call does nothing.
    void disconnect();
    bool operator==(const BoundSlot& other) const { return d_subscriber == other.d_subscriber; }
    Group getGroup() const { return d_group; }

private:
    friend class Event;

    Group d_group;
    SubscriberSlot* d_subscriber;
    Event* d_event;
    // While the handler runs, a disconnect parks it here; it is deleted once the call returns.
    uint32_t d_calls = 0;
    SlotFunctorBase* d_parked = nullptr;
};

// The connection a subscription returns.
using Connection = RefCounted<BoundSlot>;

class Event : public GuiAllocatedObject
{
public:
    using Group = BoundSlot::Group;

    explicit Event(const String& name);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Every subscription is disconnected; connections held elsewhere survive unconnected.
    ~Event();

    const String& getName() const { return d_name; }
    Connection subscribe(const SubscriberSlot& slot) { return subscribe(0xFFFFFFFF, slot); }
    Connection subscribe(Group group, const SubscriberSlot& slot);
    // Calls every handler in group order (subscription order within a group); each true result counts.
    // Handlers may disconnect subscriptions or have this event removed while it fires.
    void operator()(EventArgs& args);
    size_t getSubscriberCount() const { return d_slots.size(); }

private:
    friend class BoundSlot;
    void unsubscribe(const BoundSlot& slot);

    String d_name;
    GuiMultiMap<Group, Connection> d_slots;
};

} // namespace Weft
