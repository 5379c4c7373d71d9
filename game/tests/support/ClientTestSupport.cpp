#include "support/ClientTestSupport.h"

#include "game/client/DriverFrame.h"

#include "plat/file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <thread>

ClientFolder::ClientFolder()
{
    char previous[4096];
    plat::getCurrentDirectory(sizeof previous, previous);
    previous_ = previous;
    std::string pattern = (std::filesystem::temp_directory_path() / "client-run-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    run_ = root_ + "/run";
    std::filesystem::create_directories(run_ + "/config");
    std::filesystem::create_directories(root_ + "/config");
    plat::setCurrentDirectory(run_.c_str());
    plat::flushPathCache();
}

ClientFolder::~ClientFolder()
{
    plat::setCurrentDirectory(previous_.c_str());
    plat::flushPathCache();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void ClientFolder::write(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path p = std::filesystem::path(run_) / path;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
    plat::flushPathCache();
}

std::string ClientFolder::read(const std::string& path) const
{
    std::ifstream in(std::filesystem::path(run_) / path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ClientFolder::exists(const std::string& path) const
{
    return std::filesystem::exists(std::filesystem::path(run_) / path);
}

void ClientFolder::writeLauncherSettings()
{
    write("config/Game.ini", "[userLancher]\nvalue=1\n");
    write("GameCfg.ini", "[Log]\nhasLogWindow=0\nhasLogFile=0\n");
    write("../config/version.ini", "[VERSION]\nversion=1.2.3\n");
}

namespace records
{

LauncherLoginRecord launcher(const std::string& host, int32_t port)
{
    LauncherLoginRecord r;
    r.setAddress(host.c_str());
    r.setPort(port);
    for (size_t i = 0; i < LauncherLoginRecord::kBlockSize; ++i)
    {
        r.bytes[LauncherLoginRecord::kBlockAOffset + i] = static_cast<unsigned char>('A' + i % 26);
        r.bytes[LauncherLoginRecord::kBlockBOffset + i] = static_cast<unsigned char>('a' + i % 26);
    }
    return r;
}

std::string launcherBytes(const LauncherLoginRecord& record)
{
    return std::string(reinterpret_cast<const char*>(record.bytes), LauncherLoginRecord::kSize);
}

Payload lineInfo(const std::string& host, uint16_t port, const std::string& name, uint8_t open, uint16_t id,
                 int32_t players, int32_t maxPlayers)
{
    return Payload().text(host, 64).text("", 64).u16(port).text(name, 64).u8(open).u16(id).i32(players).i32(maxPlayers);
}

Payload checkResult(int64_t keyId, uint8_t result, const std::string& lineServer, uint8_t count,
                    const std::vector<Payload>& lines)
{
    Payload p = Payload::fromHex("01 01");
    p.u32(static_cast<uint32_t>(keyId)).u32(static_cast<uint32_t>(keyId >> 32));
    for (int i = 0; i < 40; ++i)
        p.u8(static_cast<uint8_t>(0x40 + i));
    p.u8(result).text(lineServer, 64).u8(count);
    for (const Payload& l : lines)
        p.bytes(l.data());
    return p;
}

Payload accountInfo(const std::string& address, const std::string& account, uint8_t flag)
{
    return Payload::fromHex("01 08").text(address, 16).bytes(std::string(20, '\0')).text(account, 128).u8(flag);
}

Payload lineSelectResult(const std::string& name, int32_t result, uint8_t picture)
{
    return Payload::fromHex("01 04").text(name, 64).i32(result).i32(0).u8(picture);
}

Payload loginResult(uint8_t result, uint8_t blocked, const std::string& text)
{
    return Payload::fromHex("00 01").u8(result).u8(blocked).text(text);
}

Payload actor(int64_t id, const std::u16string& name, uint8_t career, uint8_t level)
{
    Payload p;
    p.u32(static_cast<uint32_t>(id)).u32(static_cast<uint32_t>(id >> 32));
    for (size_t i = 0; i < 16; ++i)
        p.u16(i < name.size() ? name[i] : 0);
    p.u8(1).u8(0).u8(career).u8(0).u8(level).i32(1001);
    p.bytes(std::string(105 - 49, '\0'));
    return p;
}

Payload actorList(const std::vector<Payload>& actors)
{
    Payload p = Payload::fromHex("00 02").u8(static_cast<uint8_t>(actors.size()));
    for (const Payload& a : actors)
        p.bytes(a.data());
    return p;
}

namespace
{

void appendBlocks(Payload& p, const std::vector<Payload>& blocks)
{
    for (const Payload& b : blocks)
        p.bytes(b.data());
}

} // namespace

Payload mainPlayerRecord(uint32_t handle, const std::string& name, int32_t scene, float x, float y,
                         const std::vector<Payload>& blocks)
{
    Payload p;
    p.u8(1).u32(handle).text(name, 20).u8(0).i32(scene).u16(1).f32(x).f32(y);
    p.bytes(std::string(204 - 40, '\0'));
    appendBlocks(p, blocks);
    return p;
}

Payload npcRecord(uint32_t handle, const std::string& name, float x, float y, const std::vector<Payload>& blocks)
{
    Payload p;
    p.u8(2).u32(handle).text(name, 20).u8(0).i32(1).u16(1).f32(x).f32(y);
    p.bytes(std::string(146 - 40, '\0'));
    appendBlocks(p, blocks);
    return p;
}

Payload block(uint16_t type, const std::string& bytes)
{
    return Payload().u16(type).u16(static_cast<uint16_t>(bytes.size())).bytes(bytes);
}

Payload intProperty(uint32_t handle, uint32_t key, int32_t value)
{
    return Payload::fromHex("02 15").u32(handle).u32(key).u32(1).i32(value);
}

Payload message(uint8_t mainType, uint8_t subType, const Payload& body)
{
    return Payload().u8(mainType).u8(subType).bytes(body.data());
}

} // namespace records

bool stepUntil(CDriverFrame& frame, plat::ManualClock& clock, const std::function<bool()>& done, uint64_t stepMs,
               std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (!frame.loopPass())
            return done();
        clock.advanceMilliseconds(stepMs);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}
