#include "game/msghandler/MsgHandlers.h"

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/page/GamePage.h"

#include "tavik/Streambuffer.h"

namespace
{

// A main type whose handler is not built yet: it answers its type and drops its packets.
class PendingMsgHandler final : public Tavik::IMsgHandler
{
public:
    explicit PendingMsgHandler(unsigned char type) : type_(type) {}
    unsigned char getType() override { return type_; }
    int handle(int, int, const char*, int) override { return 0; }

private:
    unsigned char type_;
};

void fireGlobal(uint32_t eventId, int32_t id)
{
    Tavik::EventArgBlock args{&id, sizeof id};
    global()->getEventServer()->fireEvent(eventId, &args);
}

} // namespace

void MsgHandlerDeleter::operator()(Tavik::IMsgHandler* handler) const
{
    if (auto* h = dynamic_cast<EntityMsgHandler*>(handler))
        delete h;
    else if (auto* g = dynamic_cast<GlobalMsgHandler*>(handler))
        delete g;
    else
        delete static_cast<PendingMsgHandler*>(handler);
}

std::vector<MsgHandlerPtr> createMsgHandlers()
{
    std::vector<MsgHandlerPtr> handlers;
    handlers.emplace_back(new GlobalMsgHandler);
    handlers.emplace_back(new EntityMsgHandler);
    for (unsigned char type : {13, 3, 8, 19, 23, 33, 6})
        handlers.emplace_back(new PendingMsgHandler(type));
    return handlers;
}

int EntityMsgHandler::handle(int, int subType, const char* data, int length)
{
    Tavik::iStreambuffer in(data, static_cast<uint32_t>(length > 0 ? length : 0));
    uint32_t handle = 0;
    in >> handle;
    Entity* entity = getEntityByHandle(handle);
    if (entity == nullptr)
        return 0;
    entity->getMsgServer()->dispatch(static_cast<uint32_t>(subType), in.getCurrent(),
                                     static_cast<int>(in.getSize() - in.getPos()));
    return 0;
}

int GlobalMsgHandler::handle(int, int subType, const char* data, int length)
{
    GlobalProvider* g = global();
    GamePage* page = g->getPageManager()->getGamePage();
    switch (subType)
    {
    case 8:
    {
        // The main player enters the world. Loading the map's scene comes with the rest of this handler.
        g->getMainPlayerProvider()->getLoadingUI()->UpDate(20);
        g->getGameScene()->destroyAllEntities();
        Entity* player = g->getEntityFactory()->createEntity(data, length, true);
        if (player != nullptr)
        {
            fireGlobal(CLIENT_EVENTID_GLOBAL_MAINPLAYER_CREATE, static_cast<int32_t>(player->getId()));
            fireGlobal(CLIENT_EVENTID_GLOBAL_MAINPLAYER_CREATED, static_cast<int32_t>(player->getId()));
        }
        g->setAutoSelMainPlayer(false);
        break;
    }
    case 9:
        if (Entity* e = g->getEntityFactory()->createEntity(data, length, false))
            fireGlobal(CLIENT_EVENTID_GLOBAL_ENTITY_CREATE, static_cast<int32_t>(e->getId()));
        break;
    case 10:
    {
        Tavik::iStreambuffer in(data, static_cast<uint32_t>(length > 0 ? length : 0));
        uint16_t count = 0;
        in >> count;
        while (in.isGood() && count != 0)
        {
            uint32_t handle = 0;
            in >> handle;
            if (in.isGood() && getEntityByHandle(handle) != nullptr)
                g->getEntityFactory()->destroyEntity(handle, false);
            --count;
        }
        break;
    }
    case 24:
        if (page)
            page->onReSelectResult(data, length);
        break;
    case 25:
        if (page)
            page->onKickedElsewhere(data, length);
        break;
    case 32:
        if (page)
            page->onForcedOffline(data, length);
        break;
    case 56:
        if (page)
            page->onPlayTimeNotice(data, length);
        break;
    default:
        break;
    }
    return 0;
}
