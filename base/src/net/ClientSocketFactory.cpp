#include "tavik/ClientSocketFactory.h"

#include "LinkProxyWnd.h"

namespace Tavik
{

namespace
{
constinit CClientSocketFactory s_factory;
}

int32_t getClientSocketFactory(IClientSocketFactory** out)
{
    if (out != nullptr)
        *out = &s_factory;
    return 1;
}

IClientLink* CClientSocketFactory::createClientLink(int32_t id, IClientLinkSink* sink)
{
    CClientLink* link = CClientLink::create();
    if (link == nullptr)
        return nullptr;
    CLinkProxyWnd* proxy = CLinkProxyWnd::instance();
    IClientClientSocket* socket = nullptr;
    if (proxy == nullptr || !proxy->addSocket(link, &socket, id))
    {
        link->release();
        return nullptr;
    }
    link->setSocket(socket);
    link->setSink(sink);
    return link;
}

void CClientSocketFactory::shutdown()
{
    CLinkProxyWnd::destroyInstance();
}

} // namespace Tavik
