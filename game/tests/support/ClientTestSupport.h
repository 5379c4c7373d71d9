// Shared by the client core's tests: a working folder laid out as the client's, the server's records built
// field by field, and stepping the main loop until something happened.
#pragma once

#include "game/core/LauncherLoginRecord.h"

#include "scriptserver/Script.h"

#include "plat/clock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDriverFrame;

// A fresh folder "run" (the working folder while the object lives) under a temporary root that also holds
// "config/version.ini" (the launcher's "../config"). Files are written as given (GBK bytes).
class ClientFolder
{
public:
    ClientFolder();
    ~ClientFolder();
    ClientFolder(const ClientFolder&) = delete;
    ClientFolder& operator=(const ClientFolder&) = delete;

    // path relative to the working folder; "../config/x" writes beside it.
    void write(const std::string& path, const std::string& bytes);
    std::string read(const std::string& path) const;
    bool exists(const std::string& path) const;
    const std::string& path() const { return run_; }
    // The settings of an ordinary launcher start: Game.ini with the launcher switch on, GameCfg.ini, version.ini.
    void writeLauncherSettings();

private:
    std::string previous_;
    std::string root_;
    std::string run_;
};

// Server records, as the wire has them.
namespace records
{

using scriptserver::Payload;

// A launcher login record with the login server's address and port and recognisable login blocks.
LauncherLoginRecord launcher(const std::string& host, int32_t port);
std::string launcherBytes(const LauncherLoginRecord& record);

Payload lineInfo(const std::string& host, uint16_t port, const std::string& name, uint8_t open, uint16_t id,
                 int32_t players, int32_t maxPlayers);
// [1,1]: key id, session, result, line server name, the line count and the records (count may differ).
Payload checkResult(int64_t keyId, uint8_t result, const std::string& lineServer, uint8_t count,
                    const std::vector<Payload>& lines);
// [1,8]: the client's address, the account name and the client flag.
Payload accountInfo(const std::string& address, const std::string& account, uint8_t flag);
// [1,4]
Payload lineSelectResult(const std::string& name, int32_t result, uint8_t picture);
// [0,1]
Payload loginResult(uint8_t result, uint8_t blocked, const std::string& text);
// One 105-byte character record.
Payload actor(int64_t id, const std::u16string& name, uint8_t career, uint8_t level);
// [0,2]
Payload actorList(const std::vector<Payload>& actors);
// The main player's creation record (204 bytes) with subsystem blocks after it.
Payload mainPlayerRecord(uint32_t handle, const std::string& name, int32_t scene, float x, float y,
                         const std::vector<Payload>& blocks = {});
// An NPC's creation record (146 bytes) with subsystem blocks after it.
Payload npcRecord(uint32_t handle, const std::string& name, float x, float y, const std::vector<Payload>& blocks = {});
// A subsystem block: type id, length, bytes.
Payload block(uint16_t type, const std::string& bytes);
// [2,21]: one int property of an entity.
Payload intProperty(uint32_t handle, uint32_t key, int32_t value);
// A message framed with its two-byte code.
Payload message(uint8_t mainType, uint8_t subType, const Payload& body);

} // namespace records

// Runs main-loop passes, advancing the clock by stepMs each, until done() holds; false after the real-time
// limit (only a broken client makes a test wait that long).
bool stepUntil(CDriverFrame& frame, plat::ManualClock& clock, const std::function<bool()>& done, uint64_t stepMs = 5,
               std::chrono::milliseconds limit = std::chrono::seconds(20));
