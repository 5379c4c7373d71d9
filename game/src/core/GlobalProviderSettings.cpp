#include "game/core/GlobalProvider.h"

#include "game/core/ClientLog.h"

#include "tavik/ByteUtil.h"
#include "tavik/IniFile.h"
#include "tavik/SplitString.h"

#include "plat/file.h"
#include "plat/mapping.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

// The launcher's mapping stays open until the process ends, as the launcher expects.
std::unique_ptr<plat::SharedMapping>& launcherMapping()
{
    static std::unique_ptr<plat::SharedMapping> mapping;
    return mapping;
}

// Writes the record for a later start; the file is readable by the current user alone. Failures are ignored.
void writeRecordCopy(const LauncherLoginRecord& record)
{
    const std::string path = plat::nativePath("new.data");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::fchmod(fd, 0600); // an earlier copy may have been made with wider rights
    size_t done = 0;
    while (done < LauncherLoginRecord::kSize)
    {
        const ssize_t n = ::write(fd, record.bytes + done, LauncherLoginRecord::kSize - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

} // namespace

bool GlobalProvider::loadServerConfig()
{
    Tavik::IniFile game;
    if (!game.loadFile("config/Game.ini"))
    {
        CLIENT_LOG(5, "没有配置文件game.ini");
        return false;
    }
    zoneName_ = "内部测试";
    identityVerifyUrl_ = game.getString("Links", "IdentityVerify", "");
    if (game.getInt("userLancher", "value", 1) != 1)
    {
        const Tavik::String ip = game.getString("华东电信一区", "ip", "127.0.0.1");
        char resolved[256] = {};
        if (Tavik::resolveHostAddress(resolved, sizeof resolved, ip.c_str()))
            launcherRecord_.setAddress(resolved);
        else
            launcherRecord_.setAddress(ip.c_str());
        launcherRecord_.setPort(game.getInt("华东电信一区", "port", 8666));
        return true;
    }

    Tavik::IniFile clientType;
    if (clientType.loadFile("config/GameClientType.ini"))
        clientType_ = clientType.getInt("clientType", "value", 0);

    if (!commandLine_.empty())
    {
        // A record file named on the command line; a missing or short one is refused, not taken as empty.
        std::FILE* file = plat::fopen(commandLine_.c_str(), "rb");
        if (file == nullptr)
        {
            CLIENT_LOG(5, "GlobalProvider::loadServerConfig 登录记录文件[%s]打开失败", commandLine_.c_str());
            return false;
        }
        LauncherLoginRecord record;
        const size_t got = std::fread(record.bytes, 1, LauncherLoginRecord::kSize, file);
        std::fclose(file);
        if (got != LauncherLoginRecord::kSize)
        {
            CLIENT_LOG(5, "GlobalProvider::loadServerConfig 登录记录文件[%s]长度不足:%d", commandLine_.c_str(),
                       static_cast<int>(got));
            return false;
        }
        launcherRecord_ = record;
        return true;
    }

    std::unique_ptr<plat::SharedMapping> mapping = plat::SharedMapping::open("Vemrix");
    if (!mapping || mapping->size() < LauncherLoginRecord::kSize)
        return false;
    std::memset(launcherRecord_.bytes, 0, LauncherLoginRecord::kSize);
    std::memcpy(launcherRecord_.bytes, mapping->data(), LauncherLoginRecord::kSize);
    mapping->data()[0] = 0xFF;
    mapping->data()[1] = 0xFF;
    zoneName_ =
        Tavik::String(launcherRecord_.zoneName(), strnlen(launcherRecord_.zoneName(), LauncherLoginRecord::kZoneSize));
    launcherMapping() = std::move(mapping);

    Tavik::IniFile servers;
    if (!servers.loadFile("../config/ServerCfgNew.ini"))
        return false;
    for (int i = 1; i <= 4; ++i)
    {
        char key[16];
        std::snprintf(key, sizeof key, "url%d", i);
        const Tavik::String url = servers.getString(zoneName_.c_str(), key, "");
        if (url.empty())
            continue;
        std::vector<Tavik::String> pieces;
        Tavik::splitString(url, ":", pieces);
        char resolved[256] = {};
        if (!pieces.empty() && Tavik::resolveHostAddress(resolved, sizeof resolved, pieces[0].c_str()))
        {
            launcherRecord_.setAddress(resolved);
            break;
        }
    }
    writeRecordCopy(launcherRecord_);
    return true;
}
