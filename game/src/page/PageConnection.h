// What the three pages share: each, while current, takes the connection messages of the global message server.
#pragma once

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"

#include "tavik/ClientMsgServer.h"

#include <cstdint>
#include <utility>

// Subscribes (on) or unsubscribes the page's handlers of the messages 1034 to 1037: connect error, connected,
// closed, packet.
template <class Page>
void subscribeConnectionMessages(Page* page, bool on)
{
    Tavik::ClientMsgServer* server = global()->getMsgServer();
    using Delegate = Tavik::ClientMsgServerDelegateTemplate<Page>;
    const std::pair<uint32_t, typename Delegate::Function> bindings[] = {{MSG_CONNECT_ERROR, &Page::onConnectError},
                                                                         {MSG_CONNECT_OK, &Page::onConnectOK},
                                                                         {MSG_CONNECT_CLOSE, &Page::onConnectClose},
                                                                         {MSG_PACKET, &Page::onPacket}};
    for (const auto& [id, fn] : bindings)
    {
        if (on)
            server->subscribe(id, new Delegate(fn, page));
        else
            server->unsubscribe(id, new Delegate(fn, page));
    }
}
