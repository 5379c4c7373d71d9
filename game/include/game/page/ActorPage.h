// The second page (id 1), between the login page and the game page: it picks the server line, asks the login
// server for it, logs in to the line server, shows the account's characters, deletes and chooses one, and hands
// over to the game page once the in-game windows are loaded. After a dropped connection in the game it
// reconnects to the line and re-enters the game without asking the player.
#pragma once

#include "game/page/IPage.h"
#include "game/page/LoginData.h"

#include "vela/DisplayLayer.h"

#include "tavik/ObjectHandle.h"
#include "tavik/String.h"
#include "tavik/TimeAxis.h"

#include <cstdint>
#include <string>
#include <vector>

// One character of the account, a 105-byte wire record.
struct ActorInfo
{
    static constexpr size_t kSize = 105;

    int64_t id = 0;
    char16_t name[16] = {};
    uint8_t race = 0;
    uint8_t career = 0;
    uint8_t level = 0;
    int32_t modelId = 0;
    uint8_t loadingPicture = 0;
    unsigned char bytes[kSize] = {};

    static ActorInfo fromBytes(const char* record);
    // The name in GBK, at most 16 units, converted into a buffer of `size` bytes and always terminated.
    std::string narrowName(size_t size) const;
};

class ActorPage : public IPage,
                  public Tavik::ObjectHandleBase<ActorPage>,
                  public Tavik::ITimerSink,
                  public Vela::IProgress
{
public:
    enum LoginState : uint8_t
    {
        enLoginState_SelectLine = 1,
        enLoginState_ConnectLoginServer = 2,
        enLoginState_LoginServerConnected = 3,
        enLoginState_ConnectLineServer = 4,
        enLoginState_LineServerConnected = 5,
        enLoginState_SelectActor = 6,
        enLoginState_Error_WaitClose = 7,
    };

    ActorPage() = default;

    int getId() override { return 1; }
    void enter() override;
    void leave() override;
    bool ClientClose() override;

    void init();
    int onConnectOK(int msgId, const char* data, int length);
    int onConnectError(int msgId, const char* data, int length);
    int onConnectClose(int msgId, const char* data, int length);
    int onPacket(int msgId, const char* data, int length);
    void onTimer(int timerId) override;

    // The page's message box: one at a time, a second replaces the first.
    void showMessage(const char* text);
    bool OnCommonMsgBoxOKClicked();
    bool closeMessageBox();
    // A link clicked in the box: opened only when it is an http or https address.
    bool onHrefClicked(const std::string& href);

    // Lines.
    size_t defaultLineIndex() const;
    size_t lineIndexById(uint16_t id) const;
    bool onLineOK();
    void sendLineRequest();
    void sendLineServerLogin();
    void onLineSelectResult(const char* data, int length);
    void onLoginResult(const char* data, int length);
    void onChangeLineResult(const char* data, int length);
    void onRedirect(const char* data, int length);
    // Arms timer 0, which reconnects to the current line every delay until a connection succeeds.
    void startReconnect(uint32_t delayMs);
    void selectLine(size_t index) { selectedLine_ = index; }
    size_t getSelectedLine() const { return selectedLine_; }

    // Characters.
    void onActorList(const char* data, int length);
    void refreshSelection();
    void showActorList();
    void refreshOtherActors();
    void selectActor(int slot);
    void selectOtherActor(int row);
    bool onDeleteActor();
    bool onDeleteOtherActor();
    bool confirmDelete(bool other);
    bool onEnterGame();
    void enterGame();
    bool prepareGameEntry(uint8_t loadingPicture);
    int getSelectedLevel() const;

    LoginState getLoginState() const { return static_cast<LoginState>(loginState_); }
    void setLoginState(LoginState state) { loginState_ = state; }
    const std::vector<ActorInfo>& getActors() const { return actors_; }
    uint8_t getSelectedActor() const { return selectedActor_; }
    void setSelectedActor(uint8_t index) { selectedActor_ = index; }
    bool isInGameLayoutsLoaded() const { return inGameLayoutsLoaded_; }
    void setInGameLayoutsLoaded(bool on) { inGameLayoutsLoaded_ = on; }
    void setAutoLineOnEnter(bool on) { autoLineOnEnter_ = on; }
    bool isReconnectTimerArmed() const { return reconnectTimerArmed_; }
    bool isQuitOnMessageOk() const { return quitOnMessageOk_; }
    // The name of the page's open message box, empty when none.
    const std::string& getMessageBoxName() const { return messageBox_; }
    const std::vector<int64_t>& getSelectHistory() const { return selectHistory_; }

private:
    void subscribe(bool on);
    void connectLoginServer();
    void connectLine(const LineInfo& line);
    void setTimer(int id, uint32_t intervalMs, const char* name, int repeat);
    void killTimer(int id);
    void onTempServerCountdown();
    void openDeleteBox(bool other);
    void onPlayTimeNotice(const char* data, int length);
    LoginData& loginData();

    uint8_t loginState_ = 0;
    std::vector<ActorInfo> actors_;
    uint8_t selectedActor_ = 255;
    int selectedOtherActor_ = -1;
    size_t selectedLine_ = 0;
    bool autoLineOnEnter_ = true;
    bool inGameLayoutsLoaded_ = false;
    bool reconnectTimerArmed_ = false;
    bool tempServerCountdown_ = false;
    uint32_t countdownStart_ = 0;
    bool quitOnMessageOk_ = false;
    bool deleteBoxOpen_ = false;
    std::string messageBox_;
    int createStep_ = 0;
    std::string lastCreatedName_;
    std::vector<int64_t> selectHistory_;
    LineSelectResult pendingLineResult_;
    // A full line is retried once on its own; then the page waits for the player.
    bool fullLineRetried_ = false;
};
