// Hands arbitrary bytes to the client as received packets, the way the main loop does: each goes to the current
// page, which handles its own messages and passes the rest to the main-type handlers (entities come and go, and
// entity messages reach their entity). No connection is ever made: the socket is not started. The pages write
// only settings files that already exist, and the fuzzer's folder has none.
//
// Input: byte 0 picks the page (login, character select, game) made current first, then packets of
// [length u16, little end][bytes].
#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/msghandler/MsgHandlers.h"
#include "game/page/PageManager.h"

#include "../../base/tests/NullLogger.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{

void setUp()
{
    static std::vector<MsgHandlerPtr> handlers = createMsgHandlers();
    for (MsgHandlerPtr& h : handlers)
        global()->getMsgHandlerTable()->registerHandle(h.get());
    global()->getPageManager()->init();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NullLogger::install();
    static const bool ready = (setUp(), true);
    (void)ready;
    if (size < 1)
        return 0;
    GlobalProvider* g = global();
    g->getPageManager()->switchPage(data[0] % 3);
    size_t pos = 1;
    while (pos + 2 <= size)
    {
        const size_t length = std::min<size_t>(data[pos] | (data[pos + 1] << 8), size - pos - 2);
        g->getMsgServer()->dispatch(MSG_PACKET, reinterpret_cast<const char*>(data + pos + 2),
                                    static_cast<int>(length));
        pos += 2 + length;
    }
    // Each input starts from an empty world.
    g->getEntityFactory()->destroyAllScheduled();
    g->getGameScene()->destroyAllEntities();
    return 0;
}
