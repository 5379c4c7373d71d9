// The thread route: one thread that waits on the event objects of registered sinks and calls each sink when its
// object is signalled. The client link's sockets are served by one route (the socket-event thread).
#pragma once

#include "tavik/CriticalSection.h"
#include "tavik/IEventSink.h"

#include "plat/types.h"

#include <cstdint>

namespace Tavik
{

class IThreadRoute
{
public:
    virtual bool start() = 0;
    virtual void stop(plat::DWORD timeoutMs) = 0;
    virtual bool isRunning() const = 0;
    // Creates an auto-reset event for the sink and waits on it; outCookie names the registration (0 on failure).
    virtual bool addEvent(IEventSink* sink, int32_t* outCookie) = 0;
    // The event handle of a registration; null when the cookie is unknown.
    virtual plat::HANDLE getEvent(int32_t cookie) = 0;
    // Calls the sink's onRemoved, stops waiting on its event and closes it.
    virtual void removeEvent(int32_t cookie) = 0;
    virtual plat::HANDLE getThread() const = 0;
    // Stops the thread (at most 3000 ms) and destroys the route.
    virtual void release() = 0;

protected:
    ~IThreadRoute() = default;
};

class CThreadRoute final : public IThreadRoute
{
public:
    // A wait takes at most 64 handles: the control event and 63 registrations.
    static constexpr int32_t MAX_EVENTS = 63;

    // A route from the base library's pool, idle until start; destroyed by release.
    static CThreadRoute* create();

    CThreadRoute();
    ~CThreadRoute();
    CThreadRoute(const CThreadRoute&) = delete;
    CThreadRoute& operator=(const CThreadRoute&) = delete;

    bool start() override;
    void stop(plat::DWORD timeoutMs) override;
    bool isRunning() const override { return true; }
    bool addEvent(IEventSink* sink, int32_t* outCookie) override;
    plat::HANDLE getEvent(int32_t cookie) override;
    void removeEvent(int32_t cookie) override;
    plat::HANDLE getThread() const override { return thread_; }
    void release() override;

    plat::DWORD getThreadId() const { return threadId_; }

private:
    enum : uint32_t
    {
        COMMAND_STOP = 1,
        COMMAND_REFRESH = 2,
    };

    struct Entry
    {
        int32_t cookie = 0;
        plat::HANDLE event = nullptr;
        IEventSink* sink = nullptr;
    };

    static plat::DWORD threadProc(void* param);
    void run();
    bool sendCommand(uint32_t bits, plat::DWORD timeoutMs);

    plat::HANDLE thread_ = nullptr;
    plat::HANDLE controlEvent_ = nullptr;
    uint32_t commands_ = 0;
    plat::DWORD threadId_ = 0;
    bool stopped_ = true;
    // Set when the thread did not end within stop's limit: the route must then outlive it.
    bool threadLeftRunning_ = false;
    int32_t entryCount_ = 0;
    Entry entries_[MAX_EVENTS];
    CCriticalSection tableLock_;
    int32_t lastCookie_ = 0;
};

} // namespace Tavik
