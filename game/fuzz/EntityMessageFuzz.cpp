// Hands arbitrary entity messages to a session that holds an entity of every kind, the main player with its
// movement and battle subsystems, and a battle grid the main player has entered: each message goes through the
// entity message handler as a received packet of main type 2 would.
//
// Input: messages of [entity index u8][sub type u8][length u16, little end][bytes]; the index picks one of the
// session's entities (or, past them, a handle nobody has).
#include "game/config/IConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/msghandler/MsgHandlers.h"

#include "../../base/tests/NullLogger.h"
#include "../tests/support/EntityRecords.h"
#include "../tests/support/EntitySession.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using namespace entityrecords;

constexpr uint32_t kPlayer = 0x100007;

std::vector<std::string>& sessionRecords()
{
    static std::vector<std::string> records;
    return records;
}

void setUp()
{
    loadPackSession();
    const std::string moves = block(1, std::string(8, '\0')) + block(3, std::string(12, '\0'));
    std::vector<std::string>& r = sessionRecords();
    r.push_back(mainPlayer(kPlayer, "hero") + block(1, std::string(20, '\0')) + block(3, ""));
    r.push_back(player(0x100010, "p") + moves);
    r.push_back(npc(0x100011, "n") + moves);
    r.push_back(ownPet(0x100012, "mine", static_cast<int32_t>(kPlayer), 0) + moves);
    r.push_back(otherPet(0x100013, "other", 77) + moves);
    r.push_back(logicObject(0x100014, 4, "lo"));
    r.push_back(logicObject(0x100015, 5, "plo"));
    r.push_back(statue(0x100016, "st"));
}

uint32_t handleOf(const std::string& record)
{
    uint32_t h;
    std::memcpy(&h, record.data() + 1, sizeof h);
    return h;
}

// Builds the session: every entity, and the main player standing in a battle with the NPC and its own pet.
void restore()
{
    GlobalProvider* g = global();
    for (size_t i = 0; i < sessionRecords().size(); ++i)
    {
        const std::string& r = sessionRecords()[i];
        if (getEntityByHandle(handleOf(r)) == nullptr)
            g->getEntityFactory()->createEntity(r.data(), static_cast<int>(r.size()), i == 0);
    }
    Entity* hero = getEntityByHandle(kPlayer);
    if (hero == nullptr)
        return;
    std::string prepare(35, '\0');
    put<uint8_t>(prepare, 0, 2);
    put<uint32_t>(prepare, 3, 4444);
    put<int32_t>(prepare, 7, 7);
    put<uint32_t>(prepare, 15, 0x100012);
    hero->dispatchMessage(6, prepare.data(), 35);
    std::string enter(33, '\0');
    put<uint8_t>(enter, 0, 3);
    put<uint32_t>(enter, 1, 4444);
    put<uint8_t>(enter, 22, 3);
    const uint8_t sides[4] = {2, 3, 1, 0};
    std::memcpy(&enter[24], sides, 4);
    for (auto [h, pos] : {std::pair<uint32_t, uint8_t>{kPlayer, 12}, {0x100012, 13}, {0x100011, 7}})
    {
        std::string f;
        put<uint32_t>(f, 0, h);
        put<uint8_t>(f, 4, pos);
        enter += f;
    }
    hero->dispatchMessage(6, enter.data(), static_cast<int>(enter.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NullLogger::install();
    static const bool ready = (setUp(), true);
    (void)ready;
    restore();
    EntityMsgHandler handler;
    size_t pos = 0;
    std::string packet;
    while (pos + 4 <= size)
    {
        const size_t index = data[pos];
        const int subType = data[pos + 1];
        const size_t length = std::min<size_t>(data[pos + 2] | (data[pos + 3] << 8), size - pos - 4);
        const uint32_t handle = index < sessionRecords().size() ? handleOf(sessionRecords()[index])
                                                                : 0x7654321u + static_cast<uint32_t>(index);
        packet.assign(reinterpret_cast<const char*>(&handle), sizeof handle);
        packet.append(reinterpret_cast<const char*>(data + pos + 4), length);
        // A body of fewer than 4 bytes, too, when the index asks for it.
        const int bodyLength =
            index == 255 ? static_cast<int>(std::min<size_t>(length, 3)) : static_cast<int>(packet.size());
        handler.handle(0, subType, index == 255 ? reinterpret_cast<const char*>(data + pos + 4) : packet.data(),
                       bodyLength);
        pos += 4 + length;
    }
    // Each input starts from a fresh session.
    global()->getEntityFactory()->destroyAllScheduled();
    global()->getGameScene()->destroyAllEntities();
    return 0;
}
