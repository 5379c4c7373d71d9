// The game's one connection to a server: the base library's client link seen from the rest of the client.
// Outwards it connects, closes, sends and tells whether it is connected; inwards it is the link's sink, turning
// each received packet into an entry of the global provider's receive queue and each connection event into a
// window message posted to the main window (WM_USER+10 connected, +11 connect error, +13 closed).
//
// The link's events arrive on the main thread, from its hidden window, during the main loop's message step.
#pragma once

#include "tavik/ClientLink.h"
#include "tavik/ClientSocketFactory.h"

#include <cstdint>

class ClientSocket final : public Tavik::IClientLinkSink
{
public:
    ClientSocket() = default;
    ~ClientSocket();
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;

    // Creates the link (id 0) with this socket as its sink; false when the factory gives none.
    bool init();
    // Releases the link and stops the socket factory; init starts them again.
    void shutdown();
    // Non-zero when the attempt was started; it completes with a posted connected or connect-error message.
    int connect(const char* host, int port, const void* proxySettings);
    // Closes at once and drops what was queued; no event follows and the connected flag keeps its value.
    void close();
    // The link frames the payload; -1 when not connected or above 4096 bytes.
    int send(const char* data, int length);
    bool isConnected() const { return connected_; }

    // The link's events.
    void onConnectError(int32_t id, const char* reason, int32_t code) override;
    void onConnected(int32_t id) override;
    void onReceive(int32_t id, const uint8_t* payload, int32_t length) override;
    void onClose(int32_t id, const char* reason, int32_t code) override;
    void release() override {}

    // Queues one received packet: a pooled 4096-byte buffer, or a buffer of its own for a longer payload.
    static void queuePacket(const uint8_t* payload, int32_t length);

private:
    Tavik::IClientSocketFactory* factory_ = nullptr;
    Tavik::IClientLink* link_ = nullptr;
    bool connected_ = false;
};
