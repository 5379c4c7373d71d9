#include "game/msghandler/MsgHandlers.h"

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/page/GamePage.h"

#include "entity/EntityRecord.h"

#include "game/climgr/Direction.h"
#include "game/core/ClientLog.h"
#include "game/core/LengthCheck.h"
#include "game/living/GameLiving.h"
#include "game/move/IEntityMoveSystem.h"
#include "game/tables/map/MapCfg.h"

#include "tavik/Streambuffer.h"

#include "plat/window.h"

#include <cstring>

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
    if (length < 4)
    {
        LOG_MIN_LENGTH(0, 2, subType, length, 4);
        return 0;
    }
    uint32_t handle;
    std::memcpy(&handle, data, sizeof handle);
    Entity* entity = getEntityByHandle(handle);
    if (entity == nullptr)
        return 0;
    entity->dispatchMessage(subType, data + 4, length - 4);
    return 0;
}

namespace
{

template <typename T>
T readAt(const char* data, int offset)
{
    T v;
    std::memcpy(&v, data + offset, sizeof v);
    return v;
}

// Loads the scene of a map around (x, y): its 3D scene (the night one at night), the view, the grid with its
// planners and the map id.
void loadMapScene(const MapCfgRecord& map, int x, int y)
{
    GlobalProvider* g = global();
    const Tavik::String& scene = g->isNight() && !map.nightScene.empty() ? map.nightScene : map.scene;
    g->getGameWorld3d()->loadScene(scene.c_str(), x, 0, y);
    g->getGameWorld3d()->setViewCentre(static_cast<float>(x), 0.0f, static_cast<float>(y), true, true);
    g->getGameScene()->loadScene(map.navGrid.c_str());
    g->getGameScene()->getMapId() = static_cast<uint32_t>(map.mapId);
}

const MapCfgRecord* findMap(int mapId)
{
    const MapCfg* maps = global()->getMapCfg();
    return maps ? maps->getMap(mapId) : nullptr;
}

bool exactLength(int sub, int needed, int length)
{
    if (length == needed)
        return true;
    LOG_EXACT_LENGTH(0, 0, sub, needed, length);
    return false;
}

bool minLength(int sub, int needed, int length)
{
    if (length >= needed)
        return true;
    LOG_MIN_LENGTH(0, 0, sub, length, needed);
    return false;
}

void enterWorld(const char* data, int length)
{
    GlobalProvider* g = global();
    g->getMainPlayerProvider()->getLoadingUI()->UpDate(20);
    g->getGameScene()->destroyAllEntities();
    if (Entity* player = g->getEntityFactory()->createEntity(data, length, true))
    {
        if (const MapCfgRecord* map = findMap(player->getPropInt(4, 0)))
        {
            loadMapScene(*map, player->getPosX(), player->getPosY());
            fireGlobal(CLIENT_EVENTID_GLOBAL_MAINPLAYER_CREATE, static_cast<int32_t>(player->getId()));
            fireGlobal(CLIENT_EVENTID_GLOBAL_MAINPLAYER_CREATED, static_cast<int32_t>(player->getId()));
        }
    }
    g->setAutoSelMainPlayer(false);
    g->setClientMode(0);
    if (!g->isReconnecting())
    {
        Tavik::oStreambufferT<4096> out;
        out << static_cast<uint16_t>(0x2B02) << static_cast<uint16_t>(1) << static_cast<uint16_t>(1);
        if (out.isGood())
            g->getClientSocket()->send(out.getBuffer(), static_cast<int>(out.getLength()));
    }
    g->setReconnecting(false);
    g->applyWindowTitle(false, g->getServerName().c_str());
}

void leaveList(const char* data, int length)
{
    GlobalProvider* g = global();
    int count = length >= 2 ? readAt<uint16_t>(data, 0) : 0;
    if (length < 2)
        LOG_MIN_LENGTH(0, 0, 10, length, 2);
    // A list shorter than its count keeps its whole entries.
    for (int pos = 2; count > 0 && length - pos >= 4; --count, pos += 4)
    {
        const uint32_t handle = readAt<uint32_t>(data, pos);
        Entity* e = getEntityByHandle(handle);
        if (e == nullptr)
            continue;
        if (e->isHitFlying())
        {
            if (e->getPropInt(2, 0) == 1)
                g->getEntityFactory()->destroyEntity(handle, false);
            else
                g->getEntityFactory()->scheduleDestroy(handle);
        }
        else if (!e->isDestroyHeld())
        {
            g->getEntityFactory()->destroyEntity(handle, false);
        }
    }
}

void changeMap(const char* data, int length)
{
    GlobalProvider* g = global();
    Entity* player = g->getMainPlayer();
    if (player == nullptr || !exactLength(11, 20, length))
        return;
    const int32_t mapId = readAt<int32_t>(data, 0);
    const int32_t scene = readAt<int32_t>(data, 4);
    const int32_t x = readAt<int32_t>(data, 8);
    const int32_t y = readAt<int32_t>(data, 12);
    const int32_t facing = readAt<int32_t>(data, 16);
    const MapCfgRecord* map = findMap(mapId);
    if (map == nullptr)
        return;
    if (CGameLiving* living = player->getLiving())
    {
        living->setPosition(static_cast<float>(x), static_cast<float>(y));
        living->setFacing(static_cast<float>(facing));
    }
    player->setPropInt(5, x);
    player->setPropInt(6, y);
    player->setPropInt(4, mapId);
    player->setPropInt(3, scene);
    if (auto* move = dynamic_cast<IEntityMoveSystem*>(player->getSubSystem(IEntityMoveSystem::kType)))
        move->stopMove(false, 100, true);
    loadMapScene(*map, x, y);
}

void placement(const char* data, int length)
{
    GlobalProvider* g = global();
    if (!exactLength(26, 24, length))
        return;
    const float x = readAt<float>(data, 12);
    const float y = readAt<float>(data, 16);
    if (!entityrecord::isCellCoordinate(x) || !entityrecord::isCellCoordinate(y))
    {
        CLIENT_LOG(5, "GlobalMsgHandler sub:26 坐标无效,长度=%d\n", length);
        return;
    }
    if (Entity* player = g->getMainPlayer())
    {
        player->setPropInt(4, readAt<int32_t>(data, 4));
        player->setPropInt(3, readAt<int32_t>(data, 8));
        player->setPropInt(5, static_cast<int32_t>(x));
        player->setPropInt(6, static_cast<int32_t>(y));
        player->setPropInt(8, readAt<int32_t>(data, 20));
    }
    g->setCurrentLineId(readAt<int32_t>(data, 0));
}

void teleport(const char* data, int length)
{
    if (!exactLength(27, 6, length))
        return;
    const uint32_t handle = readAt<uint32_t>(data, 2);
    Entity* e = getEntityByHandle(handle);
    if (e == nullptr)
        return;
    if (data[0] != 0)
    {
        e->fireEntityEvent(CLIENT_EVENTID_ENTITY_TRANS_BEGIN, &handle, sizeof handle);
        return;
    }
    e->fireEntityEvent(CLIENT_EVENTID_ENTITY_TRANS_END, &handle, sizeof handle);
    Entity* player = global()->getMainPlayer();
    if (player && player->getLiving() && player->getId() == handle)
        player->getLiving()->setFacing(directionToAngle(static_cast<uint8_t>(data[1])));
}

void lineChangeBegins(const char* data, int length)
{
    GlobalProvider* g = global();
    if (!minLength(12, 10, length))
        return;
    if (Entity* player = g->getMainPlayer())
    {
        g->getEntityFactory()->destroyEntity(player->getId(), false);
        g->setMainPlayer(nullptr);
    }
    Tavik::oStreambufferT<32> out;
    out << static_cast<uint16_t>(0x1E00);
    g->getClientSocket()->send(out.getBuffer(), static_cast<int>(out.getLength()));
    g->setClientMode(2);
    std::memcpy(g->getLineChangeTarget(), data, 10);
}

void countdown(const char* data, int length)
{
    // The text's length is checked against the body before anything is taken.
    if (!minLength(17, 8, length))
        return;
    const uint32_t textLength = readAt<uint32_t>(data, 0);
    if (textLength > static_cast<uint32_t>(length - 8))
    {
        LOG_MIN_LENGTH(0, 0, 17, length, 8);
        return;
    }
    // The minimap panel that counts down is not built yet.
}

void quitOrLogin(const char* data, int length)
{
    GlobalProvider* g = global();
    if (!exactLength(21, 1, length))
        return;
    if (g->getClientMode() == 2)
    {
        uint8_t arg = 0;
        Tavik::EventArgBlock args{&arg, 1};
        g->getEventServer()->fireEvent(CLIENT_EVENTID_GLOBAL_GO_TO_OTHER_LINE, &args);
        g->getPageManager()->switchPage(0);
    }
    else if (g->getClientMode() == 3)
    {
        g->getPageManager()->switchPage(0);
    }
    else if (data[0] != 0 && g->getCrossServerMode() != 2)
    {
        if (GamePage* page = g->getPageManager()->getGamePage())
            page->setClosing(true);
        CLIENT_LOG(2, "bool LandLeaveTipUI::LeaveClicked quit 1");
        plat::postQuitMessage(0);
    }
}

void serverLevel(const char* data, int length)
{
    GlobalProvider* g = global();
    if (!minLength(41, 8, length))
        return;
    g->setServerLevel(readAt<int32_t>(data, 0));
    g->setServerLevelNext(readAt<int32_t>(data, 4));
    g->setServerLevelTime(Tavik::String(data + 8, strnlen(data + 8, static_cast<size_t>(length - 8))).c_str());
    g->applyWindowTitle(g->getCrossServerMode() == 4, g->getServerName().c_str());
}

} // namespace

int GlobalMsgHandler::handle(int, int subType, const char* data, int length)
{
    GlobalProvider* g = global();
    GamePage* page = g->getPageManager()->getGamePage();
    if (length < 0)
        return 0;
    switch (subType)
    {
    case 8:
        enterWorld(data, length);
        break;
    case 9:
        if (Entity* e = g->getEntityFactory()->createEntity(data, length, false))
            fireGlobal(CLIENT_EVENTID_GLOBAL_ENTITY_CREATE, static_cast<int32_t>(e->getId()));
        break;
    case 10:
        leaveList(data, length);
        break;
    case 11:
        changeMap(data, length);
        break;
    case 12:
        lineChangeBegins(data, length);
        break;
    case 17:
        countdown(data, length);
        break;
    case 19:
        // The weather window is not built yet.
        exactLength(19, 1, length);
        break;
    case 21:
        quitOrLogin(data, length);
        break;
    case 24:
        if (exactLength(24, 1, length) && page)
            page->onReSelectResult(data, length);
        break;
    case 25:
        if (page)
            page->onKickedElsewhere(data, length);
        break;
    case 26:
        placement(data, length);
        break;
    case 27:
        teleport(data, length);
        break;
    case 32:
        if (page)
            page->onForcedOffline(data, length);
        break;
    case 33:
        g->getMainPlayerProvider()->getLoadingUI()->UpDate(30);
        break;
    case 41:
        serverLevel(data, length);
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
