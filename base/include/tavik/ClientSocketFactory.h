// The process-wide maker of client links: each link comes with its socket, registered with the link proxy
// window and its socket-event thread.
#pragma once

#include "tavik/ClientLink.h"

#include <cstdint>

namespace Tavik
{

class IClientSocketFactory
{
public:
    // A link with id 0 to 62 (not in use) and its sink; null when the proxy window, its thread or the socket
    // cannot be made. The first link's thread becomes the thread of every link callback.
    virtual IClientLink* createClientLink(int32_t id, IClientLinkSink* sink) = 0;
    // Destroys the proxy window and stops its thread; call on the thread that made the first link.
    virtual void shutdown() = 0;

protected:
    ~IClientSocketFactory() = default;
};

class CClientSocketFactory final : public IClientSocketFactory
{
public:
    constexpr CClientSocketFactory() = default;
    CClientSocketFactory(const CClientSocketFactory&) = delete;
    CClientSocketFactory& operator=(const CClientSocketFactory&) = delete;

    IClientLink* createClientLink(int32_t id, IClientLinkSink* sink) override;
    void shutdown() override;
};

// Stores the process's factory in out and answers 1.
int32_t getClientSocketFactory(IClientSocketFactory** out);

} // namespace Tavik
