// The third page (id 2), current while the player is in the world: the gate of every in-game packet. It joins
// long messages sent in pieces, unpacks embedded messages, carries out transfers to another server and the
// replay messages, and hands every other packet to the main-type handlers. A lost connection leads back to the
// character-select page, which reconnects by itself.
#pragma once

#include "game/page/IPage.h"

#include "tavik/ObjectHandle.h"
#include "tavik/TimeAxis.h"

#include <cstdint>
#include <vector>

class GamePage : public IPage, public Tavik::ObjectHandleBase<GamePage>, public Tavik::ITimerSink
{
public:
    // A long message holds at most 64,999 bytes.
    static constexpr size_t kLongMessageLimit = 65000;

    GamePage();

    int getId() override { return 2; }
    void enter() override;
    void leave() override;
    void reSelect() override;

    void init();

    int onConnectError(int msgId, const char* data, int length);
    int onConnectOK(int msgId, const char* data, int length);
    int onConnectClose(int msgId, const char* data, int length);
    int onPacket(int msgId, const char* data, int length);
    void onTimer(int timerId) override;

    // Handed over by the global message handler.
    void onReSelectResult(const char* data, int length);
    void onKickedElsewhere(const char* data, int length);
    void onForcedOffline(const char* data, int length);
    void onPlayTimeNotice(const char* data, int length);

    bool isKickedOff() const { return kickedOff_; }
    void setKickedOff(bool on) { kickedOff_ = on; }
    bool isReSelectPending() const { return reSelectPending_; }
    // Shows a notice in a confirmation box whose confirmation quits the client.
    void showConfirm(const char* text);

private:
    void subscribe(bool on);
    void onRedirect(const char* data, int length);
    void onReturnHome(const char* data, int length);
    void leaveWorld();

    bool kickedOff_ = false;
    bool reSelectPending_ = false;
    // The reassembly buffer of long messages.
    std::vector<char> longMessage_;
    uint32_t longLength_ = 0;
};
