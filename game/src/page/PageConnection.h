// What the three pages share: each, while current, takes the connection messages of the global message server,
// reads each received packet as its two-byte code and the bytes after it, and reads the server's lists as a
// count byte and that many fixed-size records.
#pragma once

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"

#include "tavik/ClientMsgServer.h"
#include "tavik/Streambuffer.h"

#include <cstdint>
#include <utility>
#include <vector>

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

// A received packet: its code (main type, sub type) and the bytes after the code.
struct PacketParts
{
    uint8_t mainType = 0;
    uint8_t subType = 0;
    const char* rest = nullptr;
    int restLength = 0;
};

// False for a packet shorter than its code.
inline bool splitPacket(const char* data, int length, PacketParts& out)
{
    if (data == nullptr || length < 2)
        return false;
    out.mainType = static_cast<uint8_t>(data[0]);
    out.subType = static_cast<uint8_t>(data[1]);
    out.rest = data + 2;
    out.restLength = length - 2;
    return true;
}

// A count byte, then that many records of Record::kSize bytes each; a list cut short keeps the whole records
// before the cut.
template <class Record>
void readCountedRecords(Tavik::iStreambuffer& in, std::vector<Record>& out)
{
    uint8_t count = 0;
    in >> count;
    for (uint8_t i = 0; i < count && in.isGood(); ++i)
    {
        char record[Record::kSize];
        in.read(record, Record::kSize);
        if (!in.isGood())
            break;
        out.push_back(Record::fromBytes(record));
    }
}
