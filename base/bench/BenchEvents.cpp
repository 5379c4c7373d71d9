// Delivery cost of one event (and one message) to N subscribed delegates.
#include "tavik/ClientMsgServer.h"
#include "tavik/EventServer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

struct Subscriber : Tavik::ObjectHandleBase<Subscriber>
{
    int onEvent(Tavik::EventArgBlock* args)
    {
        sum += *static_cast<const int32_t*>(args->data);
        return 0;
    }
    int onMsg(int, const char*, int length)
    {
        sum += length;
        return 0;
    }
    int64_t sum = 0;
};

void BM_FireEvent(benchmark::State& state)
{
    std::vector<Subscriber> subscribers(static_cast<size_t>(state.range(0)));
    Tavik::EventServer server;
    for (Subscriber& s : subscribers)
        server.subscribe(21, new Tavik::EventServerDelegateTemplate<Subscriber>(&Subscriber::onEvent, &s));
    int32_t entityId = 1;
    Tavik::EventArgBlock block{&entityId, 4};
    for (auto _ : state)
        server.fireEvent(21, &block);
    benchmark::DoNotOptimize(subscribers[0].sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FireEvent)->Arg(1)->Arg(100);

void BM_DispatchMessage(benchmark::State& state)
{
    std::vector<Subscriber> subscribers(static_cast<size_t>(state.range(0)));
    Tavik::ClientMsgServer server;
    for (Subscriber& s : subscribers)
        server.subscribe(1036, new Tavik::ClientMsgServerDelegateTemplate<Subscriber>(&Subscriber::onMsg, &s));
    const char packet[16] = {};
    for (auto _ : state)
        server.dispatch(1036, packet, sizeof(packet));
    benchmark::DoNotOptimize(subscribers[0].sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DispatchMessage)->Arg(1)->Arg(100);

} // namespace
