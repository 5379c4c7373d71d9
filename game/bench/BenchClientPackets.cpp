// Small packets through the client's road: the receive queue, the network pump, the game page, the entity
// message handler and the entity's own message server. Goal: at least 2 M packets per second on one core.
#include "game/client/DriverFrame.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/msghandler/MsgHandlers.h"
#include "game/net/ClientSocket.h"

#include "tavik/ClientMsgServer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace
{

class Receiver : public Tavik::ObjectHandleBase<Receiver>
{
public:
    int on(int, const char*, int length)
    {
        bytes += static_cast<uint64_t>(length);
        ++count;
        return 0;
    }
    uint64_t count = 0;
    uint64_t bytes = 0;
};

void BM_PacketsToAnEntity(benchmark::State& state)
{
    GlobalProvider* g = global();
    PageManager* pages = g->getPageManager();
    if (pages->getCurrentPage() == nullptr)
        pages->init();
    pages->switchPage(2);
    static EntityMsgHandler handler;
    g->getMsgHandlerTable()->registerHandle(&handler);

    // A plain logic object (kind 5) under a handle of its own.
    const uint32_t handle = (1u << 20) | 42;
    std::string record(68, '\0');
    record[0] = 5;
    std::memcpy(&record[1], &handle, 4);
    Entity* e = g->getEntityFactory()->createEntity(record.data(), static_cast<int>(record.size()), false);
    Receiver receiver;
    e->getMsgServer()->subscribe(7, new Tavik::ClientMsgServerDelegateTemplate<Receiver>(&Receiver::on, &receiver));

    // Main type 2, sub type 7, the handle, four bytes of body.
    std::string packet = "\x02\x07";
    packet.append(reinterpret_cast<const char*>(&handle), 4);
    packet += "body";
    const int batch = static_cast<int>(state.range(0));
    CDriverFrame frame;
    for (auto _ : state)
    {
        for (int i = 0; i < batch; ++i)
            ClientSocket::queuePacket(reinterpret_cast<const uint8_t*>(packet.data()),
                                      static_cast<int32_t>(packet.size()));
        frame.pumpNetwork();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    if (receiver.count != static_cast<uint64_t>(state.iterations()) * batch)
        state.SkipWithError("packets were lost");
    g->getEntityFactory()->destroyEntity(handle, true);
    g->getMsgHandlerTable()->unregisterHandle(&handler);
}

} // namespace

BENCHMARK(BM_PacketsToAnEntity)->Arg(64)->Arg(1024);
