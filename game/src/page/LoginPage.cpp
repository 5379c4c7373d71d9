#include "game/page/LoginPage.h"

#include "game/core/ClientEvents.h"
#include "game/core/ClientLog.h"
#include "game/core/ConfigIni.h"
#include "game/core/GlobalProvider.h"
#include "game/page/LoginData.h"
#include "game/ui/ClientGui.h"

#include "page/PageConnection.h"

#include "tavik/ClientMsgServer.h"
#include "tavik/IniFile.h"
#include "tavik/Streambuffer.h"

#include "plat/window.h"

#include <cstdlib>
#include <cstring>

namespace
{

constexpr int kCheckResultSize = 113;
constexpr int kAccountInfoSize = 165;

bool inTransfer()
{
    const int stage = global()->getLoginFlowStage();
    return stage == 1 || stage == 2 || stage == 3;
}

} // namespace

void LoginPage::subscribe(bool on)
{
    subscribeConnectionMessages(this, on);
}

void LoginPage::initUI()
{
    // The script "LuaScript/UI/Login.lua" comes with the client script engine.
    ClientGui::setProperty("TmpCreateActor/NameEdit", "MouseCursorImage", "");
}

void LoginPage::subscribeUIEvents()
{
    ClientGui::subscribe("TmpCreateActor/submit", ClientGui::kMouseClick,
                         [this](const ClientGui::EventArgs&) { return onSubmitClicked(); });
    for (const char* w : {"TmpMessageBoxBtnOK", "TmpMessageBox/Close"})
        ClientGui::subscribe(w, ClientGui::kMouseClick,
                             [this](const ClientGui::EventArgs&) { return onMessageBoxBtnClicked(); });
}

void LoginPage::enter()
{
    subscribe(true);
    GlobalProvider* g = global();
    if (inTransfer())
    {
        connectLoginServer();
        return;
    }
    if (g->getLineChangeState() == 2)
    {
        g->getClientSocket()->close();
        connectLoginServer();
        return;
    }
    GameWorld3d* world = g->getGameWorld3d();
    world->unload3DScene();
    world->unloadScene();
    world->loadScene("Q9_xuanrenjiemian.s2d", 0, 0, 0);
    // The scene music and the camera of the system settings' resolution come with the sound system and the
    // system settings.
    Tavik::IniFile ini;
    if (!loadConfigIni(ini, "Game.ini"))
    {
        CLIENT_LOG(5, "没有配置文件game.ini");
        return;
    }
    launcher_ = ini.getInt("userLancher", "value", 1) == 1;
    showLoginWindow(true);
    if (launcher_)
        connectLoginServer();
}

void LoginPage::leave()
{
    subscribe(false);
    showLoginWindow(false);
    setMessageBoxVisible(false);
}

void LoginPage::connectLoginServer()
{
    LauncherLoginRecord& r = global()->getLauncherLoginRecord();
    const char proxy[112] = {};
    // The address field is read only up to its end.
    const Tavik::String host(r.address(), strnlen(r.address(), LauncherLoginRecord::kAddressSize));
    global()->getClientSocket()->connect(host.c_str(), r.port(), proxy);
    CLIENT_LOG(3, "连接服务器:%s:%d!", host.c_str(), r.port());
}

int LoginPage::onConnectOK(int, const char*, int)
{
    CLIENT_LOG(3, "连接登陆服OK!");
    sendLogin();
    return 0;
}

int LoginPage::onConnectError(int, const char*, int)
{
    showMessageBox("连接服务器失败");
    CLIENT_LOG(5, "连接服务器失败!");
    return 0;
}

int LoginPage::onConnectClose(int, const char*, int)
{
    CLIENT_LOG(3, "与登陆服断开连接!");
    return 0;
}

void LoginPage::sendLogin()
{
    Tavik::IniFile version;
    if (!version.loadFile("../config/version.ini"))
    {
        CLIENT_LOG(5, "没有配置文件version.ini");
        return;
    }
    const Tavik::String text = version.getString("VERSION", "version", "");
    const LauncherLoginRecord& r = global()->getLauncherLoginRecord();
    ClientSocket* socket = global()->getClientSocket();

    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint16_t>(0x0001) << static_cast<uint8_t>(0) << static_cast<uint16_t>(2048);
    out.write(r.blockA(), LauncherLoginRecord::kBlockSize);
    if (out.isGood())
        socket->send(out.getBuffer(), static_cast<int>(out.getLength()));

    out.clear();
    out << static_cast<uint16_t>(0x0001) << static_cast<uint8_t>(1) << static_cast<uint16_t>(2048);
    out.write(r.blockB(), LauncherLoginRecord::kBlockSize);
    const int32_t account = inTransfer() ? global()->getLoginFlow().value
                                         : std::atoi(ClientGui::getText("TmpCreateActor/NameEdit").c_str());
    out << account << text.c_str();
    if (out.isGood())
        socket->send(out.getBuffer(), static_cast<int>(out.getLength()));
}

int LoginPage::onPacket(int, const char* data, int length)
{
    PacketParts packet;
    if (!splitPacket(data, length, packet) || packet.mainType != 1)
        return 0;
    const char* rest = packet.rest;
    const int restLength = packet.restLength;
    switch (packet.subType)
    {
    case 1:
        onLoginServerCheckSessionKeyResult(rest, restLength);
        break;
    case 6:
        global()->getClientSocket()->close();
        showMessageBox("超时选择分线服，请重新登录...");
        break;
    case 8:
        onAccountInfo(rest, restLength);
        break;
    case 9:
        global()->getClientSocket()->close();
        showMessageBox("请重启游戏，更新后再尝试");
        break;
    default:
        break;
    }
    return 0;
}

void LoginPage::onLoginServerCheckSessionKeyResult(const char* data, int length)
{
    if (length < kCheckResultSize)
    {
        CLIENT_LOG(5, "数据长度不正确，长度为%d，至少需要%d字节。\n", length, kCheckResultSize);
        return;
    }
    const uint8_t result = static_cast<uint8_t>(data[48]);
    if (result != 0)
    {
        global()->getClientSocket()->close();
        showMessageBox(result == 1 ? "状态异常，请重新登录" : result == 2 ? "账号已在线" : "登陆失败");
        return;
    }
    LoginData& login = global()->getPageManager()->getLoginData();
    login.lines.clear();
    Tavik::iStreambuffer in(data, static_cast<uint32_t>(length));
    in.skip(kCheckResultSize);
    readCountedRecords(in, login.lines);
    std::memcpy(&login.keyId, data, 8);
    std::memcpy(login.session, data + 8, 40);
    const Tavik::String lineServer(data + 49, strnlen(data + 49, 64));
    CLIENT_LOG(3, "onLoginServerCheckSessionKeyResult m_keyID[%I64d] LineServerName[%s]", login.keyId,
               lineServer.c_str());
    PageManager* pages = global()->getPageManager();
    if (!lineServer.empty())
    {
        global()->setAutoSelMainPlayer(true);
        pages->switchPage(1);
        global()->setCurrentLineName(lineServer.c_str());
        global()->setCurrentLineId(lineServer == "临时服" ? 2 : 1);
        return;
    }
    Tavik::oStreambufferT<32> out;
    out << static_cast<uint16_t>(0x0201);
    global()->getClientSocket()->send(out.getBuffer(), static_cast<int>(out.getLength()));
    global()->setAutoSelMainPlayer(false);
    pages->switchPage(1);
}

void LoginPage::onAccountInfo(const char* data, int length)
{
    if (length < kAccountInfoSize)
    {
        CLIENT_LOG(5, "数据长度不正确，长度为%d，至少需要%d字节。\n", length, kAccountInfoSize);
        return;
    }
    global()->setClientAddress(data);
    global()->setLoginReplyFlag(static_cast<uint8_t>(data[164]));
    // The account name field ends at byte 163 whatever the packet holds there.
    global()->setAccountName(Tavik::String(data + 36, strnlen(data + 36, 127)).c_str());
}

void LoginPage::showLoginWindow(bool show)
{
    static const char* const kForm[] = {"TmpCreateActor/NameStatic", "TmpCreateActor/NameEdit",
                                        "TmpCreateActor/submit"};
    if (launcher_)
    {
        for (const char* w : kForm)
            ClientGui::setVisible(w, false);
        ClientGui::setAlwaysOnTop("TmpCreateActor", true);
        ClientGui::moveToFront("TmpCreateActor");
        ClientGui::setVisible("TmpCreateActor", show);
    }
    else
    {
        for (const char* w : kForm)
            ClientGui::setVisible(w, true);
    }
}

void LoginPage::showMessageBox(const char* text)
{
    ClientGui::setText("TmpMessageBoxText", text ? text : "");
    ClientGui::setProperty("TmpMessageBoxText", "HorzFormatting", "HorzCentred");
    ClientGui::setVisible("TmpMessageBox", true);
    ClientGui::moveToFront("TmpMessageBox");
    ClientGui::setAlwaysOnTop("TmpMessageBox", true);
}

void LoginPage::setMessageBoxVisible(bool visible)
{
    ClientGui::setVisible("TmpMessageBox", visible);
}

bool LoginPage::onSubmitClicked()
{
    typedName_ = ClientGui::getText("TmpCreateActor/NameEdit").c_str();
    if (typedName_.empty())
    {
        ClientGui::setText("TmpMessageBoxText", "请输入角色名字");
        ClientGui::setAlwaysOnTop("TmpMessageBox", true);
        ClientGui::setVisible("TmpMessageBox", true);
        return true;
    }
    connectLoginServer();
    return true;
}

bool LoginPage::onMessageBoxBtnClicked()
{
    ClientGui::setVisible("TmpMessageBox", false);
    global()->getGameWorld3d()->unload3DScene();
    CLIENT_LOG(2, "bool LoginPage::onMessageBoxBtnClicked quit 2");
    plat::postQuitMessage(0);
    return true;
}
