// The first page (id 0): connects to the login server, sends the two login packets made from the launcher's
// login record, and handles the login server's replies of main type 1 until the account is accepted, when it
// hands over to the character-select page. It is entered again for every transfer between login servers and
// then connects at once, showing nothing. Without the launcher it shows a small test form in which an account
// number is typed.
#pragma once

#include "game/page/IPage.h"

#include "tavik/ObjectHandle.h"
#include "tavik/String.h"

class LoginPage : public IPage, public Tavik::ObjectHandleBase<LoginPage>
{
public:
    int getId() override { return 0; }
    void enter() override;
    void leave() override;

    void initUI();
    void subscribeUIEvents();

    int onConnectError(int msgId, const char* data, int length);
    int onConnectOK(int msgId, const char* data, int length);
    int onConnectClose(int msgId, const char* data, int length);
    int onPacket(int msgId, const char* data, int length);

    bool onSubmitClicked();
    bool onMessageBoxBtnClicked();
    void showMessageBox(const char* text);

    void connectLoginServer();
    void sendLogin();
    void showLoginWindow(bool show);
    void setMessageBoxVisible(bool visible);

    bool isLauncherStarted() const { return launcher_; }

private:
    void onLoginServerCheckSessionKeyResult(const char* data, int length);
    void onAccountInfo(const char* data, int length);
    void subscribe(bool on);

    bool launcher_ = true;
    Tavik::String typedName_;
};
