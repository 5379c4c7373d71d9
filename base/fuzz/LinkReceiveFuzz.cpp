// The link's receive path after the frame cutter: arbitrary bytes come from a scripted socket in reads of
// random sizes, the link cuts and (when the input switches it on) deciphers the frames, and every payload goes
// the way of a server packet: the message server as message 1036, the 16-bit message code, the main-type table,
// an entity's own message server for main type 2, and handlers that read fields with the stream buffer.
// Input: byte 0 holds the switches (bit 0 encryption on, bit 1 DES rather than the stream cipher), bytes 1-8 the
// key, bytes 9-12 the seed of the read sizes, the rest the byte stream.
#include "tavik/ClientLink.h"
#include "tavik/ClientMsgServer.h"
#include "tavik/MsgServer.h"
#include "tavik/Streambuffer.h"

#include "../tests/ScriptedSocket.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Reads fields as the game's handlers do: fixed values, texts in place, fixed records, a skip.
int readFields(const char* data, int length)
{
    Tavik::iStreambuffer in(data, static_cast<uint32_t>(length));
    uint8_t command = 0;
    int32_t id = 0;
    int64_t money = 0;
    float x = 0;
    const char* name = nullptr;
    in >> command >> id;
    switch (command % 4)
    {
    case 0:
        in >> name >> money;
        break;
    case 1:
    {
        char fixed[16];
        in.read(fixed, sizeof fixed);
        in >> x;
        break;
    }
    case 2:
        in.skip(static_cast<uint32_t>(id) & 0xFF);
        in >> name;
        break;
    default:
        while (!in.isEnd() && in.isGood())
            in >> id;
        break;
    }
    check(in.getPos() <= in.getSize());
    check(name == nullptr || (name >= data && name < data + length));
    return 0;
}

// An entity's subsystem: subscribed to two sub types on the entity's own message server.
struct Subsystem : Tavik::ObjectHandleBase<Subsystem>
{
    int onMessage(int, const char* data, int length) { return readFields(data, length); }
};

// The handlers of the main types: main type 2 passes the rest after a 32-bit entity handle to the entity's
// message server, the others read their fields.
struct Handler : Tavik::IMsgHandler
{
    explicit Handler(unsigned char type) : type(type) {}
    unsigned char getType() override { return type; }
    int handle(int, int subType, const char* data, int length) override
    {
        if (type != 2)
            return readFields(data, length);
        Tavik::iStreambuffer in(data, static_cast<uint32_t>(length));
        uint32_t entity = 0;
        in >> entity;
        if (!in.isGood())
            return 0;
        entityServer->dispatch(static_cast<uint32_t>(subType), in.getCurrent(), length - int(in.getPos()));
        return 0;
    }
    unsigned char type;
    Tavik::ClientMsgServer* entityServer = nullptr;
};

// The game page's delegate for message 1036: the message code, then the main-type table.
struct Page : Tavik::ObjectHandleBase<Page>
{
    int onPacket(int, const char* data, int length)
    {
        if (length < 2)
            return 0;
        const uint16_t code = uint16_t(uint8_t(data[0]) | uint8_t(data[1]) << 8);
        table->dispatch(0, code & 0xFF, code >> 8, data + 2, length - 2);
        return 0;
    }
    Tavik::MsgServer* table = nullptr;
};

// The client core's socket object: each payload to the message server, as the network pump does.
class PumpSink final : public Tavik::IClientLinkSink
{
public:
    void onConnectError(int32_t, const char*, int32_t) override {}
    void onConnected(int32_t) override {}
    void onReceive(int32_t, const uint8_t* payload, int32_t length) override
    {
        check(length >= 1 && length <= 16892);
        server->dispatch(1036, reinterpret_cast<const char*>(payload), length);
    }
    void onClose(int32_t, const char*, int32_t) override {}
    void release() override {}

    Tavik::ClientMsgServer* server = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 13)
        return 0;
    struct World
    {
        World()
        {
            for (unsigned char type : {0, 2, 3, 13})
            {
                handlers.push_back(new Handler(type));
                handlers.back()->entityServer = &entityServer;
                table.registerHandle(handlers.back());
            }
            page.table = &table;
            server.subscribe(1036, new Tavik::ClientMsgServerDelegateTemplate<Page>(&Page::onPacket, &page));
            for (uint32_t sub : {1u, 7u})
                entityServer.subscribe(
                    sub, new Tavik::ClientMsgServerDelegateTemplate<Subsystem>(&Subsystem::onMessage, &subsystem));
            sink.server = &server;
        }
        Tavik::MsgServer table;
        std::vector<Handler*> handlers;
        Page page;
        Subsystem subsystem;
        Tavik::ClientMsgServer server;
        Tavik::ClientMsgServer entityServer;
        PumpSink sink;
    };
    static World* world = new World; // lives for the whole run

    Tavik::CClientLink* link = Tavik::CClientLink::create();
    auto* socket = new ScriptedSocket;
    link->setSocket(socket);
    link->setSink(&world->sink);
    std::array<uint8_t, 8> key;
    std::memcpy(key.data(), data + 1, 8);
    link->setEncryption((data[0] & 1) != 0, (data[0] & 2) != 0 ? 1 : 0, key);
    uint32_t seed = 0;
    std::memcpy(&seed, data + 9, 4);
    seed |= 1;
    for (size_t at = 13; at < size;)
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        const size_t piece = std::min(size - at, size_t((seed & 3) == 0 ? seed % 20000 : 1 + (seed >> 2) % 7));
        socket->chunks.emplace_back(reinterpret_cast<const char*>(data) + at, piece);
        at += piece;
    }
    // Each readable event delivers what the socket has; a protocol error closes it.
    for (int events = 0; events < 4 && socket->connected; ++events)
        link->onReadable(0);
    link->release();
    return 0;
}
