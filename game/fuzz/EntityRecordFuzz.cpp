// Builds an entity from arbitrary bytes as the server's creation record, hands it the rest as messages on its own
// message server, then destroys it. Every subsystem creator is registered for every kind, so that the record's
// subsystem blocks are handed out too.
//
// Input: byte 0 bit 0 the main-player switch, bytes 1 and 2 the record's length (little end), the record, then
// messages of [sub type u8][length u16][bytes].
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"

#include "entity/EntitySystemCreator.h"

#include "../../base/tests/NullLogger.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{

void registerEveryCreator()
{
    EntityCreator* creators = global()->getEntityCreator();
    for (int kind = 1; kind <= 6; ++kind)
        for (int i = 0; i <= static_cast<int>(CreatorId::CEntityGroupSubsystemCreator); ++i)
        {
            IEntitySystemCreator* c = makeCreator(static_cast<CreatorId>(i));
            if (!creators->registerCreator(kind, c))
                c->release();
        }
}

uint16_t readU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NullLogger::install();
    static const bool registered = (registerEveryCreator(), true);
    (void)registered;
    if (size < 3)
        return 0;
    const bool mainPlayer = (data[0] & 1) != 0;
    const size_t recordLength = std::min<size_t>(readU16(data + 1), size - 3);
    const char* record = reinterpret_cast<const char*>(data + 3);
    GlobalProvider* g = global();
    Entity* entity = g->getEntityFactory()->createEntity(record, static_cast<int>(recordLength), mainPlayer);
    if (entity == nullptr)
        return 0;
    const uint32_t handle = entity->getId();
    size_t pos = 3 + recordLength;
    while (pos + 3 <= size)
    {
        const uint8_t subType = data[pos];
        const size_t length = std::min<size_t>(readU16(data + pos + 1), size - pos - 3);
        entity->getMsgServer()->dispatch(subType, reinterpret_cast<const char*>(data + pos + 3),
                                         static_cast<int>(length));
        pos += 3 + length;
    }
    g->getEntityFactory()->destroyEntity(handle, true);
    return 0;
}
