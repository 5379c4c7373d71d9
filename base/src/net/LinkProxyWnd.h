// The bridge between the socket-event thread and the thread that owns the links: a hidden message-only window
// to which the sockets' reports are posted, and whose procedure runs the links' work on its own thread.
#pragma once

#include "tavik/ClientSocket.h"

#include "plat/socket.h"
#include "plat/window.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Tavik
{

class CClientLink;
class CThreadRoute;

inline constexpr plat::UINT WM_LINK_EVENT = plat::WM_USER + 123;

// wParam of WM_LINK_EVENT.
enum LinkEventKind : plat::WPARAM
{
    LINK_EVENT_CONNECT_ERROR = 0,
    LINK_EVENT_CONNECTED = 1,
    LINK_EVENT_READABLE = 2, // lParam is the link id
    LINK_EVENT_CLOSE = 3,
};

// What a posted event with a text carries, as the message's attachment.
struct LinkEventRecord final : plat::MessageAttachment
{
    int32_t id = -1;
    std::unique_ptr<char[]> reason; // copy with its terminator, or none
    int32_t reasonLength = 0;       // bytes with the terminator, 0 when none
    int32_t code = 0;
    // The connection that raised a close event.
    plat::SOCKET socketHandle = plat::INVALID_SOCKET;
    uint32_t connectSerial = 0;
};

class CLinkProxyWnd final : public IClientClientSocketSink
{
public:
    static constexpr int32_t MAX_LINKS = 63;

    // The process's proxy window, made on first use by the calling thread; null when it cannot be made.
    static CLinkProxyWnd* instance();
    // Stops the socket-event thread (at most 3000 ms) and destroys the window; sockets still registered are
    // closed and unhooked from the thread.
    static void destroyInstance();
    // Frees the socket's table entry and closes it; false when the socket is not registered.
    static bool removeSocket(IClientClientSocket* socket);

    CLinkProxyWnd();
    ~CLinkProxyWnd();
    CLinkProxyWnd(const CLinkProxyWnd&) = delete;
    CLinkProxyWnd& operator=(const CLinkProxyWnd&) = delete;

    // Makes the socket of link id (0 to 62, not taken) and registers it with the socket-event thread.
    bool addSocket(CClientLink* link, IClientClientSocket** outSocket, int32_t id);

    // Called on the socket-event thread (and by sends on the link's thread): each posts a message.
    void onConnectError(int32_t id, const char* reason, int32_t code) override;
    void onConnected(int32_t id) override;
    void onReadable(int32_t id) override;
    void onClose(int32_t id, const char* reason, int32_t code) override;
    void release() override {}

    plat::HWND window() const { return window_; }
    CThreadRoute* route() const { return route_; }

private:
    struct Entry
    {
        std::atomic<int32_t> id{-1};
        std::atomic<CClientClientSocket*> socket{nullptr};
        CClientLink* link = nullptr;
    };

    static plat::LRESULT windowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    bool create();
    CClientClientSocket* socketOf(int32_t id) const;
    void post(LinkEventKind kind, int32_t id, const char* reason, int32_t code, bool withConnection);
    void handle(plat::WPARAM kind, plat::LPARAM lParam);

    plat::HWND window_ = nullptr;
    Entry entries_[MAX_LINKS];
    CThreadRoute* route_ = nullptr;
};

} // namespace Tavik
