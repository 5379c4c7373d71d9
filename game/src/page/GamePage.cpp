#include "game/page/GamePage.h"

#include "game/core/ClientEvents.h"
#include "game/core/ClientLog.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/page/ActorPage.h"
#include "game/page/PlayTimeNotice.h"
#include "game/ui/ClientGui.h"

#include "page/PageConnection.h"

#include "tavik/ClientMsgServer.h"
#include "tavik/Streambuffer.h"

#include "plat/window.h"

#include <cstdio>
#include <cstring>

namespace
{

constexpr int kTimerEnterLoginPage = 1;
constexpr size_t kReturnSize = 12;
constexpr size_t kEmbeddedLimit = 16384;

// The confirmation box of an end-of-session notice: confirming (or right-clicking) it quits the client.
class GamePageClick
{
public:
    static void show(const char* text)
    {
        MessageBoxMgr* boxes = global()->getMainPlayerProvider()->getMessageBoxMgr();
        MessageBoxParam param;
        param.kind = 1;
        param.buttons = 1;
        param.title = "确认框";
        param.text = text ? text : "";
        param.flags[0] = true;
        MessageBoxUI* box = boxes->showMessageBox(param);
        if (box == nullptr)
            return;
        const std::string name = box->getName();
        auto ok = [name](const ClientGui::EventArgs& args) { return onConfirm(args, name); };
        ClientGui::subscribe(box->confirmButton(), ClientGui::kMouseClick, ok);
        ClientGui::subscribe(box->closeButton(), ClientGui::kMouseClick, ok);
        ClientGui::subscribe(name, ClientGui::kMouseButtonUp,
                             [name](const ClientGui::EventArgs& args)
                             { return args.button == 1 ? onConfirm(args, name) : true; });
        box->show(true, false);
    }

private:
    static bool onConfirm(const ClientGui::EventArgs& args, const std::string& box)
    {
        MessageBoxMgr* boxes = global()->getMainPlayerProvider()->getMessageBoxMgr();
        if (!args.window.empty())
        {
            if (MessageBoxUI* b = boxes->findBoxByWindow(args.window))
                boxes->setBoxStateByName(b->getName(), false, true);
        }
        CLIENT_LOG(2, "bool GamePageClick::onConfirmOKClicked quit 2");
        plat::postQuitMessage(0);
        Tavik::oStreambufferT<32> out;
        out << static_cast<uint16_t>(0x1400); // [0,20]
        global()->getClientSocket()->send(out.getBuffer(), static_cast<int>(out.getLength()));
        (void)box;
        return true;
    }
};

void dispatchToHandlers(uint8_t mainType, uint8_t subType, const char* data, int length)
{
    global()->getMsgHandlerTable()->dispatch(0, mainType, subType, data, length);
}

// Dispatches a complete message that starts with its own two-byte code.
void dispatchMessage(const char* data, uint32_t length)
{
    PacketParts packet;
    if (splitPacket(data, static_cast<int>(length), packet))
        dispatchToHandlers(packet.mainType, packet.subType, packet.rest, packet.restLength);
}

} // namespace

GamePage::GamePage() : longMessage_(65536) {}

void GamePage::init()
{
    // The script "LuaScript/UI/Game.lua" comes with the client script engine.
}

void GamePage::subscribe(bool on)
{
    subscribeConnectionMessages(this, on);
}

void GamePage::enter()
{
    // The scene music comes with the sound system; the hide-interface toggle with the system settings.
    kickedOff_ = false;
    reSelectPending_ = false;
    subscribe(true);
    const std::string root = global()->getMainPlayerProvider()->loadLayout("TmpTestWeather.layout", true);
    if (!root.empty())
    {
        ClientGui::setParent(root, "Root");
        ClientGui::setVisible(root, true);
    }
}

void GamePage::leave()
{
    ClientGui::destroyWindow("TmpTestWeather");
    subscribe(false);
    if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
        axis->killTimer(kTimerEnterLoginPage, this);
}

int GamePage::onConnectOK(int, const char*, int)
{
    CLIENT_LOG(3, "连接服务器OK!");
    return 0;
}

int GamePage::onConnectError(int, const char*, int)
{
    showConfirm("连接服务器失败");
    CLIENT_LOG(5, "连接服务器失败!");
    return 0;
}

int GamePage::onConnectClose(int, const char*, int)
{
    CLIENT_LOG(5, "连接关闭!");
    GlobalProvider* g = global();
    if (kickedOff_ || g->getLineChangeState() == 2)
        return 0;
    g->setAutoSelMainPlayer(true);
    g->setMainPlayer(nullptr);
    g->getGameScene()->destroyAllEntities();
    const int stage = g->getLoginFlowStage();
    if (stage == 1 || stage == 2)
        return 0;
    g->getPageManager()->switchPage(1);
    if (ActorPage* page = g->getPageManager()->getActorPage())
        page->startReconnect(10000);
    return 0;
}

int GamePage::onPacket(int, const char* data, int length)
{
    PacketParts packet;
    if (!splitPacket(data, length, packet))
        return 0;
    const char* rest = packet.rest;
    const uint32_t restLength = static_cast<uint32_t>(packet.restLength);
    if (packet.mainType == 0)
    {
        switch (packet.subType)
        {
        case 42:
            std::memcpy(longMessage_.data(), rest, restLength <= longMessage_.size() ? restLength : 0);
            longLength_ = restLength <= longMessage_.size() ? restLength : 0;
            return 0;
        case 43:
            if (longLength_ + restLength < kLongMessageLimit)
            {
                std::memcpy(longMessage_.data() + longLength_, rest, restLength);
                longLength_ += restLength;
            }
            return 0;
        case 44:
            if (longLength_ + restLength < kLongMessageLimit)
            {
                std::memcpy(longMessage_.data() + longLength_, rest, restLength);
                longLength_ += restLength;
                dispatchMessage(longMessage_.data(), longLength_);
            }
            return 0;
        case 46:
            onRedirect(rest, static_cast<int>(restLength));
            return 0;
        case 47:
            onReturnHome(rest, static_cast<int>(restLength));
            return 0;
        case 48:
            if (restLength < kEmbeddedLimit)
            {
                std::vector<char> copy(rest, rest + restLength);
                dispatchMessage(copy.data(), restLength);
            }
            return 0;
        case 49:
            global()->setWatchingReplay(true);
            // Stopping the main player's walk comes with the movement subsystem.
            break;
        case 51:
            global()->setWatchingReplay(false);
            // Hiding the replay control window comes with the activity windows.
            break;
        case 55:
            // The replay control window comes with the activity windows.
            break;
        default:
            break;
        }
    }
    dispatchToHandlers(packet.mainType, packet.subType, rest, static_cast<int>(restLength));
    return 0;
}

void GamePage::onRedirect(const char* data, int length)
{
    GlobalProvider* g = global();
    if (!applyRedirect(data, length, 1, g->getLauncherLoginRecord(), g->getLoginFlow()))
        return;
    g->setAutoSelMainPlayer(false);
    leaveWorld();
}

void GamePage::onReturnHome(const char* data, int length)
{
    if (length < static_cast<int>(kReturnSize))
        return;
    GlobalProvider* g = global();
    LoginFlow& flow = g->getLoginFlow();
    LauncherLoginRecord& record = g->getLauncherLoginRecord();
    record.setAddress(flow.homeAddress, 15);
    record.setPort(flow.homePort);
    flow.stage = 2;
    std::memcpy(&flow.value, data, 4);
    std::memcpy(&flow.actorId, data + 4, 8);
    g->setAutoSelMainPlayer(true);
    leaveWorld();
}

void GamePage::leaveWorld()
{
    GlobalProvider* g = global();
    if (Entity* player = g->getMainPlayer())
    {
        g->getEntityFactory()->destroyEntity(player->getId(), false);
        g->setMainPlayer(nullptr);
    }
    g->getGameScene()->destroyAllEntities();
    if (Tavik::ITimeAxis* axis = g->getTimeAxis())
    {
        axis->killTimer(kTimerEnterLoginPage, this);
        axis->setTimer(kTimerEnterLoginPage, this, 2000, "延时进入loginpage", 1);
    }
}

void GamePage::onTimer(int timerId)
{
    if (timerId != kTimerEnterLoginPage)
        return;
    if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
        axis->killTimer(kTimerEnterLoginPage, this);
    global()->getPageManager()->switchPage(0);
}

void GamePage::reSelect()
{
    if (reSelectPending_)
        return;
    Tavik::oStreambufferT<32> out;
    out << static_cast<uint16_t>(0x1700); // [0,23]
    global()->getClientSocket()->send(out.getBuffer(), static_cast<int>(out.getLength()));
    reSelectPending_ = true;
}

void GamePage::onReSelectResult(const char* data, int length)
{
    if (length != 1)
    {
        CLIENT_LOG(5, "数据长度不正确，需求长度=%d，实际长度=%d.\n", 1, length);
        return;
    }
    reSelectPending_ = false;
    if (data[0] != 1)
        return;
    reSelectPending_ = true;
    GlobalProvider* g = global();
    g->setMainPlayer(nullptr);
    g->getGameScene()->destroyAllEntities();
    uint8_t unused = 0;
    Tavik::EventArgBlock args{&unused, 1};
    g->getEventServer()->fireEvent(CLIENT_EVENTID_GLOBAL_RESELECTOR_ACTOR, &args);
    if (ActorPage* page = g->getPageManager()->getActorPage())
        page->setAutoLineOnEnter(false);
    g->getPageManager()->switchPage(1);
}

void GamePage::onKickedElsewhere(const char* data, int length)
{
    if (length < 16)
    {
        CLIENT_LOG(5, "数据长度不正确，长度为%d，至少需要%d字节。\n", length, 16);
        return;
    }
    char text[260];
    std::snprintf(text, sizeof text, "该帐号已在别处登录，登录IP为%.*s", static_cast<int>(strnlen(data, length)), data);
    showConfirm(text);
    kickedOff_ = true;
    global()->getClientSocket()->close();
}

void GamePage::onForcedOffline(const char*, int)
{
    showConfirm("服务器强制下线");
    kickedOff_ = true;
}

void GamePage::onPlayTimeNotice(const char* data, int length)
{
    if (length <= 0)
    {
        CLIENT_LOG(5, "数据长度不正确，长度为%d，至少需要%d字节。\n", 0, 1);
        return;
    }
    showConfirm(playTimeNoticeText(static_cast<uint8_t>(data[0])).c_str());
    kickedOff_ = true;
    global()->getClientSocket()->close();
}

void GamePage::showConfirm(const char* text)
{
    GamePageClick::show(text);
}
