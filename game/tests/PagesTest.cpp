#include "GameTestSupport.h"
#include "support/ClientTestSupport.h"

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/page/ActorPage.h"
#include "game/page/GamePage.h"
#include "game/page/LoginPage.h"
#include "game/ui/ClientGui.h"

#include "plat/desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using scriptserver::Payload;

namespace
{

struct ClientLogCapture : LogCapture
{
    ClientLogCapture() : LogCapture("Client", 0) {}
};

// The pages as start-up leaves them, in a client folder without settings: the login page is current.
PageManager* pages()
{
    static ClientFolder folder; // the working folder for every test of this program
    (void)folder;
    PageManager* p = global()->getPageManager();
    if (p->getCurrentPage() == nullptr)
        p->init();
    return p;
}

void dispatch(IPage* page, const Payload& packet)
{
    const std::string bytes = packet.data();
    if (page == pages()->getLoginPage())
        pages()->getLoginPage()->onPacket(MSG_PACKET, bytes.data(), static_cast<int>(bytes.size()));
    else if (page == pages()->getActorPage())
        pages()->getActorPage()->onPacket(MSG_PACKET, bytes.data(), static_cast<int>(bytes.size()));
    else
        pages()->getGamePage()->onPacket(MSG_PACKET, bytes.data(), static_cast<int>(bytes.size()));
}

Payload line(const std::string& name, uint8_t open, uint16_t id, int32_t players, int32_t max)
{
    return records::lineInfo("127.0.0.1", 9000, name, open, id, players, max);
}

void setLines(std::vector<Payload> lines)
{
    std::vector<LineInfo>& list = pages()->getLoginData().lines;
    list.clear();
    for (const Payload& l : lines)
        list.push_back(LineInfo::fromBytes(l.data().data()));
}

// The text of the character-select page's message box, or empty.
std::string actorMessage()
{
    const std::string& box = pages()->getActorPage()->getMessageBoxName();
    MessageBoxUI* b = global()->getMainPlayerProvider()->getMessageBoxMgr()->findBox(box);
    return b ? std::string(b->getParam().text.c_str()) : std::string();
}

// Records what reaches the main-type handlers of one main type.
class RecordingHandler final : public Tavik::IMsgHandler
{
public:
    explicit RecordingHandler(unsigned char type) : type_(type) {}
    unsigned char getType() override { return type_; }
    int handle(int, int subType, const char* data, int length) override
    {
        seen.push_back(std::to_string(subType) + ":" + std::to_string(length) + ":" +
                       std::string(data, static_cast<size_t>(std::min(length, 4))));
        return 0;
    }
    std::vector<std::string> seen;

private:
    unsigned char type_;
};

} // namespace

TEST(LoginPageTest, TheCheckResultFillsTheLineList)
{
    LoginPage* login = pages()->getLoginPage();
    ASSERT_EQ(pages()->getCurrentPage(), login);
    ClientLogCapture log;
    const Payload three = records::checkResult(7, 0, "", 3, {line("a", 1, 1, 0, 9), line("b", 1, 2, 0, 9)});
    std::string cut = three.data() + std::string(100, '\0'); // and part of a third record
    Payload shortOne = Payload().bytes(three.data().substr(0, 2 + 112));
    dispatch(login, shortOne);
    EXPECT_EQ(log.count(5, "数据长度不正确，长度为112，至少需要113字节。\n"), 1);
    EXPECT_EQ(pages()->getCurrentPage(), login);

    // Main type 0 is not the login page's.
    dispatch(login, Payload::fromHex("00 01 00"));
    EXPECT_EQ(pages()->getCurrentPage(), login);

    Payload accepted = Payload().bytes(cut);
    dispatch(login, accepted);
    EXPECT_EQ(pages()->getCurrentPage()->getId(), 1);
    ASSERT_EQ(pages()->getLoginData().lines.size(), 2u);
    EXPECT_STREQ(pages()->getLoginData().lines[1].name, "b");
    EXPECT_EQ(pages()->getLoginData().keyId, 7);
    EXPECT_FALSE(global()->isAutoSelMainPlayer());

    // An account still in the game on a line: straight on with the automatic choice and that line.
    pages()->switchPage(0);
    dispatch(login, records::checkResult(8, 0, "临时服", 0, {}));
    EXPECT_EQ(pages()->getCurrentPage()->getId(), 1);
    EXPECT_TRUE(pages()->getLoginData().lines.empty());
    EXPECT_TRUE(global()->isAutoSelMainPlayer());
    EXPECT_EQ(global()->getCurrentLineId(), 2);
    EXPECT_EQ(global()->getCurrentLineName(), "临时服");
    global()->setAutoSelMainPlayer(false);
}

TEST(LoginPageTest, AccountInfoAndRefusals)
{
    pages()->switchPage(0);
    LoginPage* login = pages()->getLoginPage();
    std::string name(130, 'n'); // longer than its field: 127 characters are taken
    Payload info =
        Payload::fromHex("01 08").text("10.0.0.9", 16).bytes(std::string(20, '\0')).bytes(name.substr(0, 128)).u8(4);
    dispatch(login, info);
    EXPECT_STREQ(global()->getClientAddress(), "10.0.0.9");
    EXPECT_EQ(global()->getAccountName(), std::string(127, 'n'));
    EXPECT_EQ(global()->getLoginReplyFlag(), 4);
    for (uint8_t result : {1, 2, 3})
    {
        dispatch(login, records::checkResult(1, result, "", 0, {}));
        EXPECT_EQ(pages()->getCurrentPage(), login);
    }
}

TEST(ActorPageTest, LineChoice)
{
    ActorPage* page = pages()->getActorPage();
    struct Case
    {
        const char* name;
        std::vector<Payload> lines;
        size_t expected;
    };
    const Case cases[] = {
        {"main server first", {line("t", 1, 2, 0, 9), line("m", 1, 1, 0, 9)}, 1},
        {"main server closed: first open line up to id 10",
         {line("m", 0, 1, 0, 9), line("x", 1, 11, 0, 9), line("t", 1, 2, 0, 9)},
         2},
        {"no open line", {line("m", 0, 1, 0, 9)}, 1},
        {"empty list", {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        setLines(c.lines);
        EXPECT_EQ(page->defaultLineIndex(), c.expected);
    }
    setLines({line("m", 1, 1, 0, 9), line("t", 1, 2, 0, 9)});
    EXPECT_EQ(page->lineIndexById(2), 1u);
    EXPECT_EQ(page->lineIndexById(7), 2u);
}

TEST(ActorPageTest, AFullLineIsRetriedOnceThenThePlayerChooses)
{
    pages()->switchPage(1);
    ActorPage* page = pages()->getActorPage();
    setLines({line("m", 1, 1, 0, 9)});
    page->setLoginState(ActorPage::enLoginState_SelectLine);
    ASSERT_TRUE(page->onLineOK());
    EXPECT_EQ(page->getLoginState(), ActorPage::enLoginState_ConnectLoginServer);

    const Payload full = records::lineSelectResult("m", 2, 0);
    dispatch(page, full);
    EXPECT_EQ(actorMessage(), "<font name = 'Font6' color = '00ff00'>当前服务器已满，无法登录</font>");
    EXPECT_EQ(page->getLoginState(), ActorPage::enLoginState_ConnectLoginServer) << "retried once";
    dispatch(page, full);
    EXPECT_EQ(page->getLoginState(), ActorPage::enLoginState_SelectLine) << "then it waits";

    // A result of the wrong length is logged and ignored.
    ClientLogCapture log;
    dispatch(page, Payload().bytes(full.data().substr(0, full.size() - 1)));
    EXPECT_EQ(log.count(5, "数据长度不正确，需求长度=73，实际长度=72.\n"), 1);

    // A line the local list shows full is not asked for.
    setLines({line("m", 1, 1, 9, 9)});
    page->onLineOK();
    EXPECT_EQ(actorMessage(), "<font name = 'Font6' color = '00ff00'>服务器已满，请稍后登陆</font>");
    EXPECT_EQ(page->getLoginState(), ActorPage::enLoginState_SelectLine);
}

TEST(ActorPageTest, LinksInMessagesOpenOnlyWebAddresses)
{
    ActorPage* page = pages()->getActorPage();
    plat::takeOpenedLinks();
    page->showMessage("see <a href=\"https://example.com/x\">here</a>");
    MessageBoxUI* box = global()->getMainPlayerProvider()->getMessageBoxMgr()->findBox(page->getMessageBoxName());
    ASSERT_NE(box, nullptr);
    ClientGui::EventArgs web;
    web.href = "https://example.com/x";
    EXPECT_TRUE(ClientGui::fire(box->textWindow(), ClientGui::kHrefClicked, web));
    ClientLogCapture log;
    for (const char* href : {"file:///etc/passwd", "javascript:alert(1)", "calc.exe", "httpx://a"})
    {
        ClientGui::EventArgs other;
        other.href = href;
        ClientGui::fire(box->textWindow(), ClientGui::kHrefClicked, other);
    }
    EXPECT_EQ(plat::takeOpenedLinks(), std::vector<std::string>{"https://example.com/x"});
    EXPECT_EQ(log.countContaining(5, "ActorPage::onHrefClicked"), 4);
    // A second message replaces the first box.
    const std::string first = page->getMessageBoxName();
    page->showMessage("again");
    EXPECT_NE(page->getMessageBoxName(), first);
    EXPECT_EQ(global()->getMainPlayerProvider()->getMessageBoxMgr()->findBox(first), nullptr);
}

TEST(ActorPageTest, TheCharacterListAndEnteringTheGame)
{
    pages()->switchPage(1);
    ActorPage* page = pages()->getActorPage();
    page->setLoginState(ActorPage::enLoginState_SelectActor);
    // Nine characters: four for the slots, four for the further list, one shown nowhere; a count above the
    // records keeps the records that are whole.
    std::vector<Payload> actors;
    for (int i = 0; i < 9; ++i)
        actors.push_back(records::actor(1000 + i, u"角色", 2, static_cast<uint8_t>(10 + i)));
    Payload list = Payload::fromHex("00 02").u8(12);
    for (const Payload& a : actors)
        list.bytes(a.data());
    list.bytes("partial");
    dispatch(page, list);
    ASSERT_EQ(page->getActors().size(), 9u);
    EXPECT_EQ(page->getActors()[3].narrowName(64), "角色");
    EXPECT_EQ(page->getSelectedActor(), 0);
    EXPECT_EQ(page->getSelectedLevel(), 10);

    global()->setEnterGameBlocked(true);
    global()->setEnterGameBlockedText("维护中");
    page->onEnterGame();
    EXPECT_EQ(actorMessage(), "<font name = 'Font6' color = '00ff00'>维护中</font>");
    EXPECT_EQ(pages()->getCurrentPage(), page);
    global()->setEnterGameBlocked(false);

    page->setSelectedActor(200);
    page->onEnterGame();
    EXPECT_EQ(actorMessage(), "<font name = 'Font6' color = '00ff00'>请选择角色后再进入游戏</font>");

    page->setSelectedActor(2);
    page->onEnterGame();
    EXPECT_EQ(pages()->getCurrentPage()->getId(), 2);
    EXPECT_TRUE(page->isInGameLayoutsLoaded());
    EXPECT_EQ(global()->getMainPlayerProvider()->getLoadingUI()->getStepCount(), 193);
}

TEST(GamePageTest, LongMessagesAreJoinedWithinTheirLimit)
{
    pages()->switchPage(2);
    GamePage* page = pages()->getGamePage();
    RecordingHandler handler(77);
    ASSERT_TRUE(global()->getMsgHandlerTable()->registerHandle(&handler));

    // 64,999 bytes in four pieces: one message of main type 77.
    std::string whole = std::string("\x4d\x05", 2) + std::string(64997, 'q');
    const size_t piece = 16000;
    dispatch(page, Payload::fromHex("00 2a").bytes(whole.substr(0, piece)));
    dispatch(page, Payload::fromHex("00 2b").bytes(whole.substr(piece, piece)));
    dispatch(page, Payload::fromHex("00 2b").bytes(whole.substr(2 * piece, piece)));
    dispatch(page, Payload::fromHex("00 2c").bytes(whole.substr(3 * piece)));
    EXPECT_EQ(handler.seen, std::vector<std::string>{"5:64997:qqqq"});

    // One byte more: the last piece is dropped and nothing is dispatched.
    handler.seen.clear();
    whole += "q";
    dispatch(page, Payload::fromHex("00 2a").bytes(whole.substr(0, piece)));
    dispatch(page, Payload::fromHex("00 2b").bytes(whole.substr(piece, piece)));
    dispatch(page, Payload::fromHex("00 2b").bytes(whole.substr(2 * piece, piece)));
    dispatch(page, Payload::fromHex("00 2c").bytes(whole.substr(3 * piece)));
    EXPECT_TRUE(handler.seen.empty());

    // A new first piece starts over; an embedded message is dispatched as itself.
    dispatch(page, Payload::fromHex("00 2a 4d 01 aa"));
    dispatch(page, Payload::fromHex("00 2a 4d 02 bb"));
    dispatch(page, Payload::fromHex("00 2c cc"));
    dispatch(page, Payload::fromHex("00 30 4d 09 11 22"));
    dispatch(page, Payload::fromHex("00 30 4d"));
    dispatch(page, Payload::fromHex("4d 07"));
    dispatch(page, Payload::fromHex("4d"));
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"2:2:\xbb\xcc", "9:2:\x11\x22", "7:0:"}));
    global()->getMsgHandlerTable()->unregisterHandle(&handler);
}

TEST(GamePageTest, TransfersAndNotices)
{
    pages()->switchPage(2);
    GamePage* page = pages()->getGamePage();
    LauncherLoginRecord& record = global()->getLauncherLoginRecord();
    record.setAddress("10.1.1.1");
    record.setPort(8000);

    // A redirect keeps at most 15 characters of its host.
    Payload redirect = Payload::fromHex("00 2e").text("x", 16).u16(9100);
    redirect.bytes(std::string(64, '\0')).i32(55).u32(0x99).u32(0).u8(0);
    std::string bytes = redirect.data();
    std::memcpy(&bytes[2], "12345678901234567890", 16); // no terminator inside the field
    dispatch(page, Payload().bytes(bytes));
    EXPECT_EQ(std::string(record.address()), "123456789012345");
    EXPECT_EQ(record.port(), 9100);
    EXPECT_EQ(global()->getLoginFlow().stage, 1);
    EXPECT_EQ(global()->getLoginFlow().value, 55);
    EXPECT_EQ(global()->getLoginFlow().actorId, 0x99);
    EXPECT_STREQ(global()->getLoginFlow().homeAddress, "10.1.1.1");
    dispatch(page, Payload::fromHex("00 2f").i32(1).u32(2).u32(0));
    EXPECT_STREQ(record.address(), "10.1.1.1");
    EXPECT_EQ(record.port(), 8000);
    EXPECT_EQ(global()->getLoginFlow().stage, 2);
    global()->getLoginFlow() = LoginFlow{};

    ClientLogCapture log;
    page->onKickedElsewhere("1.2.3.4", 15);
    EXPECT_EQ(log.count(5, "数据长度不正确，长度为15，至少需要16字节。\n"), 1);
    EXPECT_FALSE(page->isKickedOff());
    page->onKickedElsewhere("1.2.3.4\0\0\0\0\0\0\0\0\0", 16);
    EXPECT_TRUE(page->isKickedOff());
    page->onReSelectResult("\x01\x01", 2);
    EXPECT_EQ(log.count(5, "数据长度不正确，需求长度=1，实际长度=2.\n"), 1);
    page->reSelect();
    EXPECT_TRUE(page->isReSelectPending());
    page->onReSelectResult("\x00", 1);
    EXPECT_FALSE(page->isReSelectPending());
}
