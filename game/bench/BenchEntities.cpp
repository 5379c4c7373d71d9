// Entities from creation records and small entity messages from the handler to a subsystem's delegate.
// Goals: 1,000 entities created from their records in under 5 ms; at least 2 M small entity messages per
// second.
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/msghandler/MsgHandlers.h"

#include "../../base/tests/NullLogger.h"
#include "../tests/support/EntityRecords.h"
#include "../tests/support/EntitySession.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace entityrecords;

void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    NullLogger::install();
    loadPackSession();
}

// 1,000 records of NPCs, players and statues with movement and battle blocks.
std::vector<std::string> makeRecords()
{
    std::vector<std::string> records;
    const std::string blocks = block(1, std::string(8, '\0')) + block(3, std::string(12, '\0'));
    for (uint32_t i = 0; i < 1000; ++i)
    {
        const uint32_t handle = (1u << 20) | (1000 + i);
        switch (i % 3)
        {
        case 0:
            records.push_back(npc(handle, "npc") + blocks);
            break;
        case 1:
            records.push_back(player(handle, "player") + blocks);
            break;
        default:
            records.push_back(statue(handle, "statue"));
            break;
        }
    }
    return records;
}

void BM_ThousandEntitiesFromRecords(benchmark::State& state)
{
    setUp();
    const std::vector<std::string> records = makeRecords();
    EntityFactory* factory = global()->getEntityFactory();
    for (auto _ : state)
    {
        for (const std::string& r : records)
            benchmark::DoNotOptimize(factory->createEntity(r.data(), static_cast<int>(r.size()), false));
        state.PauseTiming();
        global()->getGameScene()->destroyAllEntities();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThousandEntitiesFromRecords)->Unit(benchmark::kMillisecond);

void BM_SmallEntityMessages(benchmark::State& state)
{
    setUp();
    const uint32_t handle = (1u << 20) | 7;
    const std::string r = npc(handle, "npc") + block(1, std::string(8, '\0'));
    Entity* e = global()->getEntityFactory()->createEntity(r.data(), static_cast<int>(r.size()), false);
    if (e == nullptr)
    {
        state.SkipWithError("no entity");
        return;
    }
    // A movement message with a fixed length (sub-command 46, the walk counter).
    std::string body;
    put<uint32_t>(body, 0, handle);
    put<uint8_t>(body, 4, 46);
    put<int32_t>(body, 5, 0);
    EntityMsgHandler handler;
    int32_t value = 0;
    for (auto _ : state)
    {
        put<int32_t>(body, 5, ++value);
        handler.handle(0, 3, body.data(), static_cast<int>(body.size()));
    }
    state.SetItemsProcessed(state.iterations());
    global()->getEntityFactory()->destroyEntity(handle, true);
}
BENCHMARK(BM_SmallEntityMessages);

} // namespace
