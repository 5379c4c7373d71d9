#include "game/page/ActorPage.h"

#include "game/core/ClientEvents.h"
#include "game/core/ClientLog.h"
#include "game/core/ConfigIni.h"
#include "game/core/GlobalProvider.h"
#include "game/page/GamePage.h"
#include "game/page/PlayTimeNotice.h"
#include "game/ui/ClientGui.h"

#include "page/PageConnection.h"

#include "tavik/ByteUtil.h"
#include "tavik/ClientMsgServer.h"
#include "tavik/IniFile.h"
#include "tavik/Streambuffer.h"

#include "plat/clock.h"
#include "plat/desktop.h"
#include "plat/input.h"
#include "plat/text.h"
#include "plat/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{

constexpr int kTimerReconnect = 0;
constexpr int kTimerLoadingUi = 1;
constexpr int kTimerReconnectLoading = 2;
constexpr int kTimerCreateModel = 3;
constexpr int kTimerCareerAction = 4;
constexpr int kTimerResponse = 5;
constexpr int kTimerTempServer = 6;
constexpr int kForever = 0x7FFFFFFF;

const char* const kLineLabels[11] = {"",     "主服", "临时服", "三线", "四线", "五线",
                                     "六线", "七线", "八线",   "九线", "十线"};

void sendPacket(const Tavik::oStreambuffer& out)
{
    if (out.isGood())
        global()->getClientSocket()->send(out.getBuffer(), static_cast<int>(out.getLength()));
}

std::string slot(const char* format, int n)
{
    char name[128];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

std::string historyKey(int n)
{
    return slot("ID%d", n);
}

} // namespace

ActorInfo ActorInfo::fromBytes(const char* record)
{
    ActorInfo a;
    std::memcpy(a.bytes, record, kSize);
    std::memcpy(&a.id, record, 8);
    std::memcpy(a.name, record + 8, 32);
    a.race = static_cast<uint8_t>(record[40]);
    a.career = static_cast<uint8_t>(record[42]);
    a.level = static_cast<uint8_t>(record[44]);
    std::memcpy(&a.modelId, record + 45, 4);
    a.loadingPicture = static_cast<uint8_t>(record[100]);
    return a;
}

std::string ActorInfo::narrowName(size_t size) const
{
    char16_t units[17] = {};
    for (int i = 0; i < 16 && name[i] != 0; ++i)
        units[i] = name[i];
    std::vector<char> out(size, '\0');
    if (size == 0)
        return std::string();
    const int n = plat::wideCharToMultiByte(936, 0, units, -1, out.data(), static_cast<int>(size), nullptr, nullptr);
    if (n <= 0)
        out[0] = '\0';
    out[size - 1] = '\0';
    return std::string(out.data());
}

LoginData& ActorPage::loginData()
{
    return global()->getPageManager()->getLoginData();
}

void ActorPage::setTimer(int id, uint32_t intervalMs, const char* name, int repeat)
{
    if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
        axis->setTimer(id, this, intervalMs, name, repeat);
}

void ActorPage::killTimer(int id)
{
    if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
        axis->killTimer(id, this);
}

void ActorPage::subscribe(bool on)
{
    subscribeConnectionMessages(this, on);
}

void ActorPage::init()
{
    MainPlayerProvider* provider = global()->getMainPlayerProvider();
    const std::string list = provider->loadLayout("TmpSelectActor.layout", true);
    if (!list.empty())
    {
        ClientGui::setParent(list, "Root");
        ClientGui::setVisible(list, false);
        ClientGui::setAlwaysOnTop(list, true);
    }
    const std::string shade = provider->loadLayout("MainPanelShade.layout", true);
    if (!shade.empty())
        ClientGui::setParent(shade, "Root");
    for (int d = 0; d < 4; ++d)
    {
        const std::string click = slot("TmpSelectActor/ActorClick%d", d);
        ClientGui::setId(click, d);
        ClientGui::subscribe(click, ClientGui::kMouseClick,
                             [this, d](const ClientGui::EventArgs&)
                             {
                                 selectActor(d);
                                 return true;
                             });
        ClientGui::subscribe(click, ClientGui::kMouseDoubleClick,
                             [this, d](const ClientGui::EventArgs&)
                             {
                                 selectedActor_ = static_cast<uint8_t>(d);
                                 if (d < static_cast<int>(actors_.size()))
                                     onEnterGame();
                                 return true;
                             });
    }
    ClientGui::subscribe("TmpSelectActor/EnterGame", ClientGui::kMouseClick,
                         [this](const ClientGui::EventArgs&) { return onEnterGame(); });
    ClientGui::subscribe("TmpSelectActor/DeleteActor", ClientGui::kMouseClick,
                         [this](const ClientGui::EventArgs&) { return onDeleteActor(); });
    for (int d = 1; d <= 4; ++d)
    {
        const std::string row = slot("TmpSelectActor/OtherActorList/ListRankBoard/info%d", d);
        ClientGui::setId(row, d - 1);
        ClientGui::subscribe(row, ClientGui::kMouseClick,
                             [this, d](const ClientGui::EventArgs&)
                             {
                                 selectOtherActor(d - 1);
                                 return true;
                             });
    }
    ClientGui::subscribe("TmpSelectActor/OtherActorList/DeleteButton", ClientGui::kMouseClick,
                         [this](const ClientGui::EventArgs&) { return onDeleteOtherActor(); });
    // The creation screen ("CreateActor.layout") and its model viewer come with character creation.
    const std::string lineWindow = provider->loadLayout("TmpSelectLine.layout", true);
    if (!lineWindow.empty())
    {
        ClientGui::setParent(lineWindow, "Root");
        ClientGui::setVisible(lineWindow, false);
    }
    for (int n = 1; n <= 2; ++n)
    {
        const std::string button = slot("TmpSelectLine/Line%d", n);
        if (!ClientGui::exists("TmpSelectLine/Line0"))
            break;
        ClientGui::createWindow("Button", button);
        ClientGui::setParent(button, "TmpSelectLine");
        for (const char* part : {"/Current", "/Selected", "/Hover"})
        {
            ClientGui::createWindow("StaticImage", button + part);
            ClientGui::setVisible(button + part, false);
            ClientGui::setProperty(button + part, "MousePassThroughEnabled", "True");
        }
        ClientGui::createWindow("StaticText", button + "/LineIDImage");
        ClientGui::setProperty(button + "/LineIDImage", "Text", kLineLabels[n]);
        ClientGui::setId(button, n);
        ClientGui::subscribe(button, ClientGui::kMouseClick,
                             [this, n](const ClientGui::EventArgs&)
                             {
                                 selectedLine_ = lineIndexById(static_cast<uint16_t>(n));
                                 for (int other = 1; other <= 2; ++other)
                                     ClientGui::setVisible(slot("TmpSelectLine/Line%d/Selected", other), other == n);
                                 return true;
                             });
        ClientGui::subscribe(button, ClientGui::kMouseDoubleClick,
                             [this, n](const ClientGui::EventArgs&)
                             {
                                 selectedLine_ = lineIndexById(static_cast<uint16_t>(n));
                                 return onLineOK();
                             });
        ClientGui::subscribe(button, ClientGui::kMouseEnter,
                             [button](const ClientGui::EventArgs&)
                             {
                                 ClientGui::setVisible(button + "/Hover", true);
                                 return true;
                             });
        ClientGui::subscribe(button, ClientGui::kMouseLeave,
                             [button](const ClientGui::EventArgs&)
                             {
                                 ClientGui::setVisible(button + "/Hover", false);
                                 return true;
                             });
    }
    for (const char* ok : {"TmpSelectLine/OK", "TmpSelectLine/ChangeLine"})
        ClientGui::subscribe(ok, ClientGui::kMouseClick, [this](const ClientGui::EventArgs&) { return onLineOK(); });
    ClientGui::subscribe("TmpSelectLine/Close", ClientGui::kMouseClick,
                         [](const ClientGui::EventArgs&)
                         {
                             ClientGui::setVisible("TmpSelectLine", false);
                             return true;
                         });
    ClientGui::setVisible("TmpSelectActor/ServerName", false);
    ClientGui::setVisible("TmpSelectActor/serverBg", false);
}

void ActorPage::enter()
{
    // The script "LuaScript/UI/Actor.lua" comes with the client script engine.
    if (reconnectTimerArmed_)
    {
        killTimer(kTimerReconnect);
        reconnectTimerArmed_ = false;
    }
    subscribe(true);
    GlobalProvider* g = global();
    const int stage = g->getLoginFlowStage();
    if (stage == 1 || stage == 2)
    {
        selectedLine_ = defaultLineIndex();
        connectLoginServer();
        CLIENT_LOG(3, "选择分线,连接登陆服!");
        loginState_ = enLoginState_ConnectLoginServer;
        if (stage == 2)
            g->setAutoSelMainPlayer(false);
        return;
    }
    if (g->isAutoSelMainPlayer())
        return;
    if (g->getLineChangeState() == 2)
    {
        loginState_ = enLoginState_SelectLine;
        connectLoginServer();
        CLIENT_LOG(3, "选择分线,连接登陆服!");
        loginState_ = enLoginState_ConnectLoginServer;
        return;
    }
    for (const char* w : {"TmpCreateActor/NameStatic", "TmpCreateActor/NameEdit", "TmpCreateActor/submit"})
        ClientGui::setVisible(w, false);
    ClientGui::setVisible("TmpSelectActor", true);
    refreshSelection();
    selectedLine_ = defaultLineIndex();
    loginState_ = enLoginState_SelectLine;
    createStep_ = 1;
    fullLineRetried_ = false;
    if (autoLineOnEnter_)
    {
        const std::vector<LineInfo>& lines = loginData().lines;
        bool countdown = false;
        if (selectedLine_ < lines.size() && lines[selectedLine_].open != 0 && lines[selectedLine_].isFull())
        {
            for (size_t i = 0; i < lines.size(); ++i)
            {
                if (i != selectedLine_ && lines[i].open != 0 && lines[i].id <= 10)
                {
                    selectedLine_ = i;
                    showMessage("主服务器已满，<font name = 'Font1' color = 'ea0000'>5</font>秒后将自动进入临时服");
                    setTimer(kTimerTempServer, 200, "进入临时服", 40);
                    tempServerCountdown_ = true;
                    countdownStart_ = plat::tickCount();
                    countdown = true;
                    break;
                }
            }
        }
        if (!countdown)
        {
            if (!lines.empty())
                onLineOK();
            ClientGui::setVisible("TmpSelectLine", false);
        }
    }
    autoLineOnEnter_ = true;
}

void ActorPage::leave()
{
    if (reconnectTimerArmed_)
    {
        killTimer(kTimerReconnect);
        reconnectTimerArmed_ = false;
    }
    subscribe(false);
    global()->getGameWorld3d()->unload3DScene();
}

bool ActorPage::ClientClose()
{
    if (loginState_ == 0 || loginState_ >= enLoginState_ConnectLineServer || global()->getLineChangeState() == 2)
        return false;
    loginState_ = enLoginState_Error_WaitClose;
    connectLoginServer();
    CLIENT_LOG(3, "ActorPage::ClientClose 连接登陆服!");
    return true;
}

int ActorPage::onConnectOK(int, const char*, int)
{
    if (reconnectTimerArmed_)
    {
        killTimer(kTimerReconnect);
        reconnectTimerArmed_ = false;
        ClientGui::setVisible("TmpMessageBox", false);
    }
    switch (loginState_)
    {
    case enLoginState_Error_WaitClose:
    {
        Tavik::oStreambufferT<32> out;
        out << static_cast<uint16_t>(0x0701); // [1,7]
        sendPacket(out);
        CLIENT_LOG(2, "ActorPage::onConnectOK enLoginState_Error_WaitClose quit");
        plat::postQuitMessage(0);
        break;
    }
    case enLoginState_ConnectLoginServer:
        sendLineRequest();
        loginState_ = enLoginState_LoginServerConnected;
        CLIENT_LOG(3, "选择分线,连接登陆服成功 !");
        break;
    case enLoginState_ConnectLineServer:
        sendLineServerLogin();
        if (global()->getLoginFlowStage() == 2)
            global()->getPageManager()->switchPage(2);
        loginState_ = enLoginState_LineServerConnected;
        CLIENT_LOG(3, "选择分线,连接分线服成功 !");
        break;
    default:
        break;
    }
    return 0;
}

int ActorPage::onConnectError(int, const char*, int)
{
    CLIENT_LOG(5, "连接服务器失败!");
    if (loginState_ == enLoginState_Error_WaitClose)
    {
        CLIENT_LOG(2, "ActorPage::onConnectError enLoginState_Error_WaitClose quit");
        plat::postQuitMessage(0);
    }
    return 0;
}

int ActorPage::onConnectClose(int, const char*, int)
{
    CLIENT_LOG(5, "连接关闭!");
    return 0;
}

int ActorPage::onPacket(int, const char* data, int length)
{
    PacketParts packet;
    if (!splitPacket(data, length, packet))
        return 0;
    const char* rest = packet.rest;
    const int restLength = packet.restLength;
    const uint8_t mainType = packet.mainType;
    const uint8_t subType = packet.subType;
    if (mainType == 1 && subType == 4)
    {
        onLineSelectResult(rest, restLength);
        return 0;
    }
    if (mainType != 0)
        return 0;
    switch (subType)
    {
    case 1:
        onLoginResult(rest, restLength);
        break;
    case 2:
        onActorList(rest, restLength);
        break;
    case 6:
    case 7:
        showMessage(std::string(rest, strnlen(rest, static_cast<size_t>(restLength))).c_str());
        break;
    case 15:
        onChangeLineResult(rest, restLength);
        break;
    case 25:
    {
        if (restLength < 16)
        {
            CLIENT_LOG(5, "数据长度不正确，长度为%d，至少需要%d字节。\n", restLength, 16);
            break;
        }
        char text[260];
        std::snprintf(text, sizeof text, "该帐号已在别处登录，登录IP为%.*s", static_cast<int>(strnlen(rest, 16)), rest);
        showMessage(text);
        break;
    }
    case 45:
        if (restLength < 1)
        {
            CLIENT_LOG(5, "数据长度不正确，长度为%d，至少需要%d字节。\n", restLength, 1);
            break;
        }
        global()->setEnterGameBlocked(rest[0] != 0);
        break;
    case 46:
        onRedirect(rest, restLength);
        break;
    case 56:
        onPlayTimeNotice(rest, restLength);
        break;
    default:
        break;
    }
    return 0;
}

void ActorPage::onTimer(int timerId)
{
    switch (timerId)
    {
    case kTimerReconnect:
    {
        char record[LineSelectResult::kSize] = {};
        std::memcpy(record, loginData().currentLineName, strnlen(loginData().currentLineName, 63));
        const int32_t granted = 1;
        std::memcpy(record + 64, &granted, 4);
        onLineSelectResult(record, static_cast<int>(LineSelectResult::kSize));
        break;
    }
    case kTimerLoadingUi:
        if (inGameLayoutsLoaded_)
        {
            MainPlayerProvider* provider = global()->getMainPlayerProvider();
            provider->initAllUI();
            provider->getLoadingUI()->UpDate(10.0);
            Tavik::oStreambufferT<32> out;
            out << static_cast<uint16_t>(0x0300) << selectedActor_; // [0,3]
            sendPacket(out);
            killTimer(kTimerLoadingUi);
        }
        break;
    case kTimerReconnectLoading:
        if (inGameLayoutsLoaded_)
        {
            if (global()->isAutoSelMainPlayer())
            {
                MainPlayerProvider* provider = global()->getMainPlayerProvider();
                provider->initAllUI();
                provider->getLoadingUI()->UpDate(10.0);
                char record[LineSelectResult::kSize] = {};
                std::memcpy(record, pendingLineResult_.name, sizeof pendingLineResult_.name);
                std::memcpy(record + 64, &pendingLineResult_.result, 4);
                record[72] = static_cast<char>(pendingLineResult_.loadingPicture);
                killTimer(kTimerReconnectLoading);
                // Handled now, not stored again: the layouts are loaded.
                onLineSelectResult(record, static_cast<int>(LineSelectResult::kSize));
                break;
            }
            killTimer(kTimerReconnectLoading);
        }
        break;
    case kTimerCreateModel:
        killTimer(kTimerCreateModel);
        break;
    case kTimerCareerAction:
        killTimer(kTimerCareerAction);
        break;
    case kTimerResponse:
        showMessage("长时间未响应，断开连接");
        ClientGui::setVisible("TmpSelectLine", false);
        killTimer(kTimerResponse);
        global()->getClientSocket()->close();
        break;
    case kTimerTempServer:
        onTempServerCountdown();
        break;
    default:
        break;
    }
}

void ActorPage::onTempServerCountdown()
{
    const int32_t elapsed = static_cast<int32_t>(plat::tickCount() - countdownStart_);
    const int seconds = elapsed / 1000;
    const int remaining = seconds > 5 ? 0 : 5 - seconds;
    char text[256];
    std::snprintf(text, sizeof text,
                  "主服务器已满，<font name = 'Font1' color = 'ea0000'>%d</font>秒后将自动进入临时服", remaining);
    showMessage(text);
    if (elapsed < 1 || elapsed > 5000)
    {
        closeMessageBox();
        onLineOK();
        killTimer(kTimerTempServer);
        countdownStart_ = 0;
    }
}

void ActorPage::showMessage(const char* text)
{
    MessageBoxMgr* boxes = global()->getMainPlayerProvider()->getMessageBoxMgr();
    MessageBoxParam param;
    param.kind = 1;
    param.buttons = 1;
    param.title = "确认框";
    char composed[2048];
    std::snprintf(composed, sizeof composed, "<font name = '%s' color = '%s'>%s</font>", "Font6", "00ff00",
                  text ? text : "");
    param.text = composed;
    for (bool& f : param.flags)
        f = true;
    if (!messageBox_.empty())
    {
        boxes->closeBoxByName(messageBox_);
        messageBox_.clear();
    }
    MessageBoxUI* box = boxes->showMessageBox(param);
    if (box == nullptr)
        return;
    messageBox_ = box->getName();
    ClientGui::subscribe(box->confirmButton(), ClientGui::kMouseClick,
                         [this](const ClientGui::EventArgs&) { return OnCommonMsgBoxOKClicked(); });
    ClientGui::subscribe(box->closeButton(), ClientGui::kMouseClick,
                         [this](const ClientGui::EventArgs&) { return closeMessageBox(); });
    ClientGui::subscribe(box->getName(), ClientGui::kMouseButtonUp,
                         [this](const ClientGui::EventArgs& args)
                         { return args.button == 1 ? closeMessageBox() : true; });
    ClientGui::subscribe(box->getName(), ClientGui::kHidden,
                         [](const ClientGui::EventArgs&)
                         {
                             ClientGui::setVisible("MainPanelShade", false);
                             return true;
                         });
    ClientGui::subscribe(box->textWindow(), ClientGui::kHrefClicked,
                         [this](const ClientGui::EventArgs& args) { return onHrefClicked(args.href); });
    box->show(true, false);
    ClientGui::setParent(box->getName(), "MainPanelShade");
    ClientGui::setVisible("MainPanelShade", true);
    ClientGui::moveToFront("MainPanelShade");
}

bool ActorPage::onHrefClicked(const std::string& href)
{
    // Only web addresses are opened, by the desktop's opener and never through a shell.
    if (href.rfind("http://", 0) == 0 || href.rfind("https://", 0) == 0)
    {
        plat::shellExecute(global()->getMainWindow(), "open", href.c_str(), nullptr, nullptr, plat::SW_SHOWNORMAL);
        return true;
    }
    CLIENT_LOG(5, "ActorPage::onHrefClicked 忽略非网页链接:%s", href.c_str());
    return true;
}

bool ActorPage::closeMessageBox()
{
    if (!messageBox_.empty())
    {
        global()->getMainPlayerProvider()->getMessageBoxMgr()->closeBoxByName(messageBox_);
        messageBox_.clear();
    }
    ClientGui::setVisible("MainPanelShade", false);
    deleteBoxOpen_ = false;
    return true;
}

bool ActorPage::OnCommonMsgBoxOKClicked()
{
    closeMessageBox();
    if (quitOnMessageOk_)
    {
        CLIENT_LOG(2, "bool ActorPage::OnCommonMsgBoxOKClicked quit 2");
        plat::postQuitMessage(0);
    }
    if (tempServerCountdown_)
    {
        onLineOK();
        killTimer(kTimerTempServer);
        countdownStart_ = 0;
    }
    return true;
}

size_t ActorPage::defaultLineIndex() const
{
    const std::vector<LineInfo>& lines = global()->getPageManager()->getLoginData().lines;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].open != 0 && lines[i].id == 1)
            return i;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].open != 0 && lines[i].id <= 10)
            return i;
    return lines.size();
}

size_t ActorPage::lineIndexById(uint16_t id) const
{
    const std::vector<LineInfo>& lines = global()->getPageManager()->getLoginData().lines;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].id == id)
            return i;
    return lines.size();
}

bool ActorPage::onLineOK()
{
    tempServerCountdown_ = false;
    if (loginState_ != enLoginState_SelectLine && loginState_ != enLoginState_SelectActor)
        return true;
    const std::vector<LineInfo>& lines = loginData().lines;
    if (selectedLine_ >= lines.size())
        selectedLine_ = defaultLineIndex();
    if (selectedLine_ >= lines.size())
        return true;
    const LineInfo& line = lines[selectedLine_];
    if (line.open == 0)
    {
        showMessage("服务器正在维护");
        return true;
    }
    if (line.isFull())
    {
        showMessage("服务器已满，请稍后登陆");
        return true;
    }
    ClientGui::setVisible("TmpSelectLine", false);
    ClientGui::setVisible("TmpSelectActor", true);
    global()->setCurrentLineId(line.id);
    global()->setCurrentLineName(line.name);
    killTimer(kTimerTempServer);
    if (loginState_ == enLoginState_SelectActor)
    {
        Tavik::oStreambufferT<4096> out;
        out << static_cast<uint16_t>(0x0E00); // [0,14]
        out.write(line.name, 64);
        sendPacket(out);
    }
    else
    {
        connectLoginServer();
        CLIENT_LOG(3, "选择分线,连接登陆服!");
        loginState_ = enLoginState_ConnectLoginServer;
    }
    return true;
}

void ActorPage::connectLoginServer()
{
    LauncherLoginRecord& r = global()->getLauncherLoginRecord();
    const char options[112] = {};
    const std::string host(r.address(), strnlen(r.address(), LauncherLoginRecord::kAddressSize));
    global()->getClientSocket()->connect(host.c_str(), r.port(), options);
}

void ActorPage::connectLine(const LineInfo& line)
{
    char address[64] = {};
    if (!Tavik::resolveHostAddress(address, sizeof address, line.host))
        Tavik::resolveHostAddress(address, sizeof address, line.fallback);
    const char options[112] = {};
    global()->getClientSocket()->connect(address, line.port, options);
}

void ActorPage::sendLineRequest()
{
    const std::vector<LineInfo>& lines = loginData().lines;
    if (global()->getLineChangeState() == 2)
    {
        selectedLine_ = defaultLineIndex();
        uint16_t target;
        std::memcpy(&target, global()->getLineChangeTarget(), 2);
        for (size_t i = 0; i < lines.size(); ++i)
        {
            if (lines[i].id == target)
            {
                selectedLine_ = i;
                break;
            }
        }
    }
    else if (selectedLine_ >= lines.size())
    {
        selectedLine_ = defaultLineIndex();
    }
    if (selectedLine_ >= lines.size())
        return;
    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint16_t>(0x0301) << loginData().keyId; // [1,3]
    out.write(loginData().session, sizeof loginData().session);
    out.write(lines[selectedLine_].name, 64);
    sendPacket(out);
}

void ActorPage::sendLineServerLogin()
{
    GlobalProvider* g = global();
    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint16_t>(0x0000) << loginData().keyId; // [0,0]
    out.write(loginData().session, sizeof loginData().session);
    out.write(g->getClientAddress(), 16);
    out.write(g->getMacAddress(), 20);
    out << g->getLoginReplyFlag() << static_cast<int32_t>(g->getClientType());
    sendPacket(out);
}

void ActorPage::onLineSelectResult(const char* data, int length)
{
    if (length != static_cast<int>(LineSelectResult::kSize))
    {
        CLIENT_LOG(5, "数据长度不正确，需求长度=%d，实际长度=%d.\n", static_cast<int>(LineSelectResult::kSize), length);
        return;
    }
    const LineSelectResult result = LineSelectResult::fromBytes(data);
    GlobalProvider* g = global();
    if (g->isAutoSelMainPlayer() && !inGameLayoutsLoaded_)
    {
        pendingLineResult_ = result;
        CLIENT_LOG(3, "掉线重连，自动选择分线,连接登陆服!");
        loginState_ = enLoginState_ConnectLoginServer;
        if (prepareGameEntry(result.loadingPicture))
            setTimer(kTimerReconnectLoading, 1000, "loading UI", kForever);
        return;
    }
    const std::vector<LineInfo>& lines = loginData().lines;
    switch (result.result)
    {
    case 1:
    {
        Tavik::oStreambufferT<32> out;
        out << static_cast<uint16_t>(0x0501); // [1,5]
        sendPacket(out);
        g->getClientSocket()->close();
        actors_.clear();
        for (const LineInfo& line : lines)
        {
            if (std::strcmp(line.name, result.name) == 0)
            {
                std::memset(loginData().currentLineName, 0, sizeof loginData().currentLineName);
                std::memcpy(loginData().currentLineName, line.name, strnlen(line.name, 63));
                connectLine(line);
                CLIENT_LOG(3, "分线[%s]选择OK,连接分线服!", result.name);
                loginState_ = enLoginState_ConnectLineServer;
                break;
            }
        }
        break;
    }
    case 2:
        g->getClientSocket()->close();
        ClientGui::setVisible("TmpSelectLine", false);
        showMessage("当前服务器已满，无法登录");
        loginState_ = enLoginState_SelectLine;
        // One automatic retry; after that the player chooses again.
        if (!fullLineRetried_ && !lines.empty())
        {
            fullLineRetried_ = true;
            onLineOK();
        }
        break;
    case 0:
        g->getClientSocket()->close();
        ClientGui::setVisible("TmpSelectLine", false);
        showMessage("选线失败");
        break;
    default:
        break;
    }
}

void ActorPage::onLoginResult(const char* data, int length)
{
    if (length < 2)
    {
        CLIENT_LOG(5, "数据长度不正确，长度为%d，至少需要%d字节。\n", length, 2);
        return;
    }
    GlobalProvider* g = global();
    const uint8_t result = static_cast<uint8_t>(data[0]);
    const size_t textLength = strnlen(data + 2, static_cast<size_t>(length - 2));
    const std::string text(data + 2, textLength);
    if (result == 1)
    {
        g->setEnterGameBlocked(data[1] != 0);
        g->setEnterGameBlockedText(textLength < 128 ? text.c_str() : "");
        loginState_ = enLoginState_SelectActor;
        killTimer(kTimerResponse);
        if (g->getLoginFlowStage() == 1)
            return;
        if (g->isAutoSelMainPlayer())
        {
            CLIENT_LOG(3, "掉线重连，自动进入游戏页面!");
            g->getPageManager()->switchPage(2);
            return;
        }
        if (g->getLineChangeState() == 2)
        {
            Tavik::oStreambufferT<32> out;
            out << static_cast<uint16_t>(0x0D00); // [0,13]
            out.write(g->getLineChangeTarget(), 10);
            sendPacket(out);
            g->getPageManager()->switchPage(2);
        }
        return;
    }
    if (g->getLineChangeState() == 2)
    {
        g->getPageManager()->switchPage(0);
        return;
    }
    if (result == 0)
    {
        showMessage("数据库错误");
        return;
    }
    if (g->isAutoSelMainPlayer())
    {
        showMessage("断线重连失败");
        g->setAutoSelMainPlayer(false);
        quitOnMessageOk_ = true;
        return;
    }
    showMessage(text.c_str());
}

void ActorPage::onChangeLineResult(const char* data, int length)
{
    if (length <= 64)
    {
        CLIENT_LOG(5, "数据长度不正确，长度为%d，至少需要%d字节。\n", length, 65);
        return;
    }
    char name[64];
    std::memcpy(name, data, 64);
    name[63] = '\0';
    if (data[64] == 1)
    {
        for (const LineInfo& line : loginData().lines)
        {
            if (std::strcmp(line.name, name) == 0)
            {
                global()->getClientSocket()->close();
                actors_.clear();
                refreshSelection();
                std::memset(loginData().currentLineName, 0, sizeof loginData().currentLineName);
                std::memcpy(loginData().currentLineName, line.name, strnlen(line.name, 63));
                connectLine(line);
                CLIENT_LOG(3, "分线[%s]换线OK,连接分线服!", name);
                loginState_ = enLoginState_ConnectLineServer;
                return;
            }
        }
    }
    showMessage("换线失败");
}

void ActorPage::onRedirect(const char* data, int length)
{
    GlobalProvider* g = global();
    if (!applyRedirect(data, length, 3, g->getLauncherLoginRecord(), g->getLoginFlow()))
        return;
    g->setAutoSelMainPlayer(true);
    g->getPageManager()->switchPage(0);
}

void ActorPage::startReconnect(uint32_t delayMs)
{
    if (reconnectTimerArmed_)
        killTimer(kTimerReconnect);
    setTimer(kTimerReconnect, delayMs, "掉线自动重连LS", kForever);
    reconnectTimerArmed_ = true;
}

void ActorPage::onActorList(const char* data, int length)
{
    actors_.clear();
    Tavik::iStreambuffer in(data, static_cast<uint32_t>(length > 0 ? length : 0));
    readCountedRecords(in, actors_);
    GlobalProvider* g = global();
    if (g->getLoginFlowStage() == 1)
    {
        for (size_t i = 0; i < actors_.size(); ++i)
            if (actors_[i].id == g->getLoginFlow().actorId)
                selectedActor_ = static_cast<uint8_t>(i);
        Tavik::oStreambufferT<32> out;
        out << static_cast<uint16_t>(0x0300) << selectedActor_; // [0,3]
        sendPacket(out);
        g->getPageManager()->switchPage(2);
        killTimer(kTimerLoadingUi);
        return;
    }
    ClientGui::setVisible("TmpSelectLine/OK", true);
    ClientGui::setVisible("TmpSelectLine/ChangeLine", false);
    ClientGui::setVisible("TmpSelectLine/Close", false);
    // Events 14 and 16 of character creation come with the creation screen.
    createStep_ = 16;
    if (!actors_.empty())
        showActorList();
    else
        for (int d = 0; d < 4; ++d)
            ClientGui::setVisible(slot("TmpSelectActor/ActorClick%d/add", d), true);
    refreshSelection();
    lastCreatedName_.clear();
    refreshOtherActors();
}

void ActorPage::refreshSelection()
{
    ClientGui::setVisible("CreateActor", false);
    ClientGui::setVisible("TmpSelectActor", true);
    selectHistory_.clear();
    Tavik::IniFile history;
    if (loadConfigIni(history, "ActorSelectHistory.ini"))
    {
        const int number = history.getInt("ActorSelectHistory", "number", 1);
        for (int n = 1; n <= number; ++n)
        {
            const Tavik::String id = history.getString("ActorSelectHistory", historyKey(n).c_str(), "0");
            selectHistory_.push_back(std::strtoll(id.c_str(), nullptr, 10));
        }
    }
    if (!actors_.empty())
        selectedActor_ = 0;
    bool found = false;
    for (int64_t id : selectHistory_)
    {
        for (size_t i = 0; i < actors_.size() && !found; ++i)
        {
            if (actors_[i].id == id)
            {
                selectedActor_ = static_cast<uint8_t>(i);
                found = true;
            }
        }
        if (found)
            break;
    }
    if (!lastCreatedName_.empty())
    {
        for (size_t i = 0; i < actors_.size(); ++i)
        {
            if (actors_[i].narrowName(24) == lastCreatedName_)
            {
                selectedActor_ = static_cast<uint8_t>(i);
                break;
            }
        }
    }
    // The selection effect on the slot models comes with the character models.
    ClientGui::setVisible("TmpSelectActor/SelectActorinfo", false);
}

void ActorPage::showActorList()
{
    if (ClientGui::exists("TmpSelectActor/ServerName"))
    {
        ClientGui::setText("TmpSelectActor/ServerName", global()->getZoneName().c_str());
        ClientGui::setVisible("TmpSelectActor/ServerName", true);
    }
    for (int d = 0; d < 4; ++d)
        ClientGui::setText(slot("TmpSelectActor/ActorClick%d/Name", d), "");
    if (actors_.empty())
        return;
    for (int d = 0; d < 4; ++d)
        ClientGui::setVisible(slot("TmpSelectActor/ActorClick%d/careerBg", d), false);
    for (int d = 0; d < 4 && d < static_cast<int>(actors_.size()); ++d)
    {
        char text[512];
        std::snprintf(text, sizeof text,
                      "<div width = '100%%' align = 'center'><font name=\"Font9\" align=\"center\" "
                      "color=\"#f8fc00\" >%s  %d级</font></div>",
                      actors_[d].narrowName(64).c_str(), actors_[d].level);
        ClientGui::setText(slot("TmpSelectActor/ActorClick%d/Name", d), text);
    }
    // The slot models, their career labels and icons come with the character models.
    for (int d = 0; d < 4; ++d)
    {
        const std::string add = slot("TmpSelectActor/ActorClick%d/add", d);
        if (ClientGui::exists(add) && ClientGui::exists(slot("TmpSelectActor/ActorClick%d/careerBg/careerName", d)))
            ClientGui::setVisible(add, d >= static_cast<int>(actors_.size()));
    }
    refreshOtherActors();
}

void ActorPage::refreshOtherActors()
{
    selectedOtherActor_ = -1;
    deleteBoxOpen_ = false;
    static const char* const kCells[] = {"HB", "ID", "Name", "Level", "career"};
    for (int row = 1; row <= 4; ++row)
        for (const char* cell : kCells)
            ClientGui::setVisible(slot("TmpSelectActor/OtherActorList/ListRankBoard/info%d/", row) + cell, false);
    for (size_t i = 4; i < 8 && i < actors_.size(); ++i)
    {
        const std::string row = slot("TmpSelectActor/OtherActorList/ListRankBoard/info%d/", static_cast<int>(i) - 3);
        ClientGui::setText(row + "ID", std::to_string(actors_[i].id));
        ClientGui::setText(row + "Name", actors_[i].narrowName(64));
        ClientGui::setText(row + "Level", std::to_string(actors_[i].level));
        for (const char* cell : {"ID", "Name", "Level", "career"})
            ClientGui::setVisible(row + cell, true);
    }
    ClientGui::setVisible("TmpSelectActor/OtherActor/Main", actors_.size() >= 5);
}

void ActorPage::selectActor(int d)
{
    if (d >= static_cast<int>(actors_.size()) || d == selectedActor_)
        return;
    selectedActor_ = static_cast<uint8_t>(d);
    ClientGui::setVisible("TmpSelectActor/SelectActorinfo", false);
}

void ActorPage::selectOtherActor(int row)
{
    if (selectedOtherActor_ >= 0 && selectedOtherActor_ <= 3)
        ClientGui::setVisible(slot("TmpSelectActor/OtherActorList/ListRankBoard/info%d/HB", selectedOtherActor_ + 1),
                              false);
    if (row >= 0 && row + 4 < static_cast<int>(actors_.size()))
    {
        selectedOtherActor_ = row;
        ClientGui::setVisible(slot("TmpSelectActor/OtherActorList/ListRankBoard/info%d/HB", row + 1), true);
    }
    else
    {
        selectedOtherActor_ = -1;
    }
}

void ActorPage::openDeleteBox(bool other)
{
    closeMessageBox();
    MessageBoxMgr* boxes = global()->getMainPlayerProvider()->getMessageBoxMgr();
    MessageBoxParam param;
    param.kind = 1;
    param.buttons = 2;
    param.title = "确认框";
    param.caption = "确认+ctrl";
    param.text = "删除角色，需按住Ctrl键并点击确认";
    param.flags[0] = param.flags[1] = param.flags[2] = true;
    MessageBoxUI* box = boxes->showMessageBox(param);
    if (box == nullptr)
        return;
    messageBox_ = box->getName();
    for (const std::string& w : {box->cancelButton(), box->closeButton()})
        ClientGui::subscribe(w, ClientGui::kMouseClick,
                             [this](const ClientGui::EventArgs&) { return closeMessageBox(); });
    ClientGui::subscribe(box->getName(), ClientGui::kMouseButtonUp,
                         [this](const ClientGui::EventArgs& args)
                         { return args.button == 1 ? closeMessageBox() : true; });
    ClientGui::subscribe(box->confirmButton(), ClientGui::kMouseClick,
                         [this, other](const ClientGui::EventArgs&) { return confirmDelete(other); });
    box->show(true, false);
}

bool ActorPage::onDeleteActor()
{
    if (deleteBoxOpen_)
        return true;
    if (actors_.empty())
    {
        showMessage("没有角色");
        return true;
    }
    if (selectedActor_ >= actors_.size())
        return true;
    openDeleteBox(false);
    return true;
}

bool ActorPage::onDeleteOtherActor()
{
    if (selectedOtherActor_ < 0)
        return true;
    if (actors_.empty())
    {
        showMessage("没有角色");
        return true;
    }
    if (selectedOtherActor_ + 4 < static_cast<int>(actors_.size()))
    {
        openDeleteBox(true);
        deleteBoxOpen_ = true;
    }
    return true;
}

bool ActorPage::confirmDelete(bool other)
{
    closeMessageBox();
    if ((plat::getAsyncKeyState(plat::VK_CONTROL) & 0x8000) == 0)
        return true;
    const size_t index = other ? static_cast<size_t>(selectedOtherActor_ + 4) : selectedActor_;
    const int64_t id = index < actors_.size() ? actors_[index].id : 0;
    Tavik::oStreambufferT<32> out;
    out << static_cast<uint16_t>(0x0500) << id; // [0,5]
    sendPacket(out);
    createStep_ = 8;
    return true;
}

bool ActorPage::onEnterGame()
{
    if (loginState_ != enLoginState_SelectActor)
        return true;
    if (actors_.empty())
    {
        showMessage("未选择游戏角色，无法进入游戏");
        return true;
    }
    if (selectedActor_ >= actors_.size())
    {
        showMessage("请选择角色后再进入游戏");
        return true;
    }
    if (global()->isEnterGameBlocked())
    {
        showMessage(global()->getEnterGameBlockedText().c_str());
        return true;
    }
    enterGame();
    ClientGui::setVisible("TmpSelectLine", false);
    Tavik::IniFile history;
    if (history.loadFile("config\\ActorSelectHistory.ini"))
    {
        const int64_t id = actors_[selectedActor_].id;
        auto it = std::find(selectHistory_.begin(), selectHistory_.end(), id);
        if (it != selectHistory_.end())
            selectHistory_.erase(it);
        selectHistory_.insert(selectHistory_.begin(), id);
        history.setInt("ActorSelectHistory", "number", static_cast<int>(selectHistory_.size()));
        for (size_t n = 0; n < selectHistory_.size(); ++n)
            history.setString("ActorSelectHistory", historyKey(static_cast<int>(n) + 1).c_str(),
                              std::to_string(selectHistory_[n]).c_str());
        history.save();
    }
    for (const char* w : {"TmpSelectLine", "TmpCreateActor", "TmpSelectActor", "CreateActor"})
        ClientGui::setVisible(w, false);
    return true;
}

void ActorPage::enterGame()
{
    global()->getPageManager()->switchPage(2);
    setTimer(kTimerLoadingUi, 1000, "loading UI", kForever);
    prepareGameEntry(actors_[selectedActor_].loadingPicture);
}

bool ActorPage::prepareGameEntry(uint8_t loadingPicture)
{
    if (inGameLayoutsLoaded_)
        return false;
    MainPlayerProvider* provider = global()->getMainPlayerProvider();
    provider->getLoadingUI()->show(loadingPicture);
    provider->createAllUI();
    return true;
}

int ActorPage::getSelectedLevel() const
{
    return selectedActor_ < actors_.size() ? actors_[selectedActor_].level : 0;
}

void ActorPage::onPlayTimeNotice(const char* data, int length)
{
    if (length < 1)
    {
        CLIENT_LOG(5, "数据长度不正确，长度为%d，至少需要%d字节。\n", length, 1);
        return;
    }
    showMessage(playTimeNoticeText(static_cast<uint8_t>(data[0])).c_str());
    quitOnMessageOk_ = true;
    global()->getClientSocket()->close();
}
