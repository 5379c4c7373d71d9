#include "LinkProxyWnd.h"

#include "tavik/ClientLink.h"
#include "tavik/CriticalSection.h"
#include "tavik/ThreadRoute.h"
#include "tavik/TrackedAlloc.h"

#include "plat/error.h"

#include <cstring>
#include <new>

namespace Tavik
{

namespace
{

// The link lock: guards the proxy instance and its link table. Taken before a socket's own lock.
constinit CCriticalSection s_linkLock;
std::atomic<CLinkProxyWnd*> s_instance{nullptr};

constexpr const char* WINDOW_CLASS = "socket wind";

} // namespace

CLinkProxyWnd* CLinkProxyWnd::instance()
{
    if (CLinkProxyWnd* proxy = s_instance.load(std::memory_order_acquire))
        return proxy;
    CGuard guard(s_linkLock);
    if (CLinkProxyWnd* proxy = s_instance.load(std::memory_order_acquire))
        return proxy;
    auto* proxy = poolNew<CLinkProxyWnd>(getBaseMemPool(), "CLinkProxyWnd", __FILE__, __LINE__);
    if (proxy == nullptr)
        return nullptr;
    if (!proxy->create())
    {
        poolDelete(proxy, getBaseMemPool());
        return nullptr;
    }
    s_instance.store(proxy, std::memory_order_release);
    return proxy;
}

void CLinkProxyWnd::destroyInstance()
{
    CGuard guard(s_linkLock);
    CLinkProxyWnd* proxy = s_instance.exchange(nullptr, std::memory_order_acq_rel);
    if (proxy != nullptr)
        poolDelete(proxy, getBaseMemPool());
}

CLinkProxyWnd::CLinkProxyWnd() : route_(CThreadRoute::create()) {}

CLinkProxyWnd::~CLinkProxyWnd()
{
    if (route_ != nullptr)
    {
        route_->stop(3000);
        // Links may outlive the window: their sockets must no longer reach the route.
        for (Entry& entry : entries_)
        {
            if (CClientClientSocket* socket = entry.socket.exchange(nullptr))
            {
                socket->close();
                socket->detachRoute();
            }
            entry.id.store(-1);
            entry.link = nullptr;
        }
        route_->release();
        route_ = nullptr;
    }
    if (window_ != nullptr)
        plat::destroyWindow(window_);
}

bool CLinkProxyWnd::create()
{
    plat::WNDCLASS windowClass;
    windowClass.style = plat::CS_HREDRAW | plat::CS_VREDRAW;
    windowClass.lpfnWndProc = &CLinkProxyWnd::windowProc;
    windowClass.lpszClassName = WINDOW_CLASS;
    if (plat::registerClass(&windowClass) == 0 && plat::getLastError() != plat::ERROR_CLASS_ALREADY_EXISTS)
        return false;
    window_ = plat::createWindowEx(0, WINDOW_CLASS, "", plat::WS_POPUP, plat::CW_USEDEFAULT, 0, plat::CW_USEDEFAULT, 0,
                                   plat::HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (window_ == nullptr)
        return false;
    plat::showWindow(window_, plat::SW_HIDE);
    plat::updateWindow(window_);
    return route_ != nullptr && route_->start();
}

bool CLinkProxyWnd::addSocket(CClientLink* link, IClientClientSocket** outSocket, int32_t id)
{
    CGuard guard(s_linkLock);
    if (id < 0 || id >= MAX_LINKS || entries_[id].id.load() != -1)
        return false;
    CClientClientSocket* socket = createClientSocket(id, this, route_);
    if (socket == nullptr)
        return false;
    entries_[id].link = link;
    entries_[id].socket.store(socket);
    entries_[id].id.store(id);
    if (outSocket != nullptr)
        *outSocket = socket;
    return true;
}

bool CLinkProxyWnd::removeSocket(IClientClientSocket* socket)
{
    CGuard guard(s_linkLock);
    CLinkProxyWnd* proxy = s_instance.load(std::memory_order_acquire);
    if (proxy == nullptr || socket == nullptr)
        return false;
    const int32_t id = socket->getId();
    if (id < 0 || id >= MAX_LINKS)
        return false;
    Entry& entry = proxy->entries_[id];
    if (entry.id.load() != id || entry.socket.load() != socket)
        return false;
    entry.id.store(-1);
    entry.socket.store(nullptr);
    entry.link = nullptr;
    socket->close();
    return true;
}

CClientClientSocket* CLinkProxyWnd::socketOf(int32_t id) const
{
    if (id < 0 || id >= MAX_LINKS || entries_[id].id.load() != id)
        return nullptr;
    return entries_[id].socket.load();
}

void CLinkProxyWnd::post(LinkEventKind kind, int32_t id, const char* reason, int32_t code, bool withConnection)
{
    CClientClientSocket* socket = socketOf(id);
    if (socket == nullptr)
        return;
    auto record = std::unique_ptr<LinkEventRecord>(new (std::nothrow) LinkEventRecord);
    if (!record)
        return;
    record->id = id;
    record->code = code;
    if (reason != nullptr)
    {
        const size_t length = std::strlen(reason) + 1;
        record->reason.reset(new (std::nothrow) char[length]);
        if (record->reason)
        {
            std::memcpy(record->reason.get(), reason, length);
            record->reasonLength = int32_t(length);
        }
    }
    if (withConnection)
    {
        // The caller is the socket itself, holding its own lock: reading it here takes that lock again.
        record->socketHandle = socket->socketHandle();
        record->connectSerial = socket->connectSerial();
    }
    plat::postMessage(window_, WM_LINK_EVENT, kind, 0, std::move(record));
}

void CLinkProxyWnd::onConnectError(int32_t id, const char* reason, int32_t code)
{
    post(LINK_EVENT_CONNECT_ERROR, id, reason, code, false);
}

void CLinkProxyWnd::onConnected(int32_t id)
{
    post(LINK_EVENT_CONNECTED, id, nullptr, 0, false);
}

void CLinkProxyWnd::onReadable(int32_t id)
{
    if (socketOf(id) != nullptr)
        plat::postMessage(window_, WM_LINK_EVENT, LINK_EVENT_READABLE, plat::LPARAM(id));
}

void CLinkProxyWnd::onClose(int32_t id, const char* reason, int32_t code)
{
    post(LINK_EVENT_CLOSE, id, reason, code, true);
}

plat::LRESULT CLinkProxyWnd::windowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == WM_LINK_EVENT)
    {
        CGuard guard(s_linkLock);
        CLinkProxyWnd* proxy = s_instance.load(std::memory_order_acquire);
        if (proxy != nullptr && proxy->window_ == hwnd)
            proxy->handle(wParam, lParam);
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

void CLinkProxyWnd::handle(plat::WPARAM kind, plat::LPARAM lParam)
{
    if (kind == LINK_EVENT_READABLE)
    {
        const auto id = int32_t(lParam);
        if (socketOf(id) != nullptr && entries_[id].link != nullptr)
            entries_[id].link->onReadable(id);
        return;
    }
    // The record is freed with the message once this procedure returns.
    auto* record = dynamic_cast<LinkEventRecord*>(plat::currentMessageAttachment());
    if (record == nullptr)
        return;
    const int32_t id = record->id;
    CClientClientSocket* socket = socketOf(id);
    CClientLink* link = socket != nullptr ? entries_[id].link : nullptr;
    if (link == nullptr)
        return;
    const char* reason = record->reason ? record->reason.get() : nullptr;
    switch (kind)
    {
    case LINK_EVENT_CONNECT_ERROR:
        link->onConnectError(id, reason, record->code);
        break;
    case LINK_EVENT_CONNECTED:
        link->onConnected(id);
        break;
    case LINK_EVENT_CLOSE:
        // A report about a connection that was closed or replaced meanwhile is stale.
        if (socket->isConnected() && socket->socketHandle() == record->socketHandle &&
            socket->connectSerial() == record->connectSerial)
        {
            link->onClose(id, reason, record->code);
            // The sink may have released its link meanwhile, and the socket with it.
            if (socketOf(id) == socket)
                socket->close();
        }
        break;
    default:
        break;
    }
}

} // namespace Tavik
