#include "game/core/GlobalProvider.h"

#include "game/buff/IEffectManager.h"
#include "game/config/IConfigFileMgr.h"
#include "game/core/ClientEvents.h"
#include "game/entity/Entity.h"
#include "game/item/ItemManager.h"
#include "game/mapio/CMapManager.h"
#include "game/tables/map/MapCfg.h"
#include "game/war/IWarCfgMgr.h"

#include "config/ConfigFileMgr.h"
#include "game/core/WeatherCfg.h"
#include "tables/dungeon/AIActionCfg.h"
#include "tables/exam/DaTiSelectCfg.h"
#include "tables/exam/KeJuCfg.h"
#include "tables/house/HouseCfg.h"
#include "tables/house/JiaJuMakeCfg.h"
#include "tables/minigame/ZlqjCfg.h"
#include "tables/onlinecheck/OnlineCheckCfg.h"
#include "tables/title/TitleCfg.h"
#include "tables/title/TitleEffectData.h"

#include "tavik/TrackedAlloc.h"

#include "plat/clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

namespace
{

// A module the client once loaded from a library and now makes directly: its name and its create step.
struct ModuleRecord
{
    const char* name;
    bool (*create)(GlobalProvider& provider, IConfigFileMgr*& out);
};

bool createConfigModule(GlobalProvider&, IConfigFileMgr*& out)
{
    out = createConfigFileMgr();
    return out != nullptr;
}

const ModuleRecord kConfigModule = {"ConfigFileMgr.dll", &createConfigModule};

// The single tables loaded after the configuration manager, in their order: the titles resolve property names
// through the manager's entity property table.
// clang-format off
void (*const kSingleTableLoads[])() = {
    [] { DaTiSelectCfg::instance().initCfg(); },
    [] { ZlqjCfg::instance().initCfg(); },
    [] { OnlineCheckCfg::instance().initCfg(); },
    [] { AIActionCfg::instance().initCfg(); },
    [] { TitleCfg::instance().initCfg(); },
    [] { TitleEffectData::instance().createTitleEffectDataCfg(); },
    [] { HouseCfg::instance().createCfg(); },
    [] { JiaJuMakeCfg::instance().createCfg(); },
    [] { KeJuCfg::instance().createCfg(); },
    [] { HouseWorkCfg::instance().createCfg(); },
};
// clang-format on

// The receive buffers carry their size in a word in front of the bytes handed out.
constexpr size_t kBufferHeader = 16;

std::tm localTime(int64_t t)
{
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm out{};
    localtime_r(&tt, &out);
    return out;
}

// The local midnight of the day of a time.
int64_t localMidnight(int64_t t)
{
    std::tm tm = localTime(t);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

// The local Monday 00:00 of the week of a time.
int64_t localMondayMidnight(int64_t t)
{
    std::tm tm = localTime(t);
    const int sinceMonday = (tm.tm_wday + 6) % 7;
    tm.tm_mday -= sinceMonday;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

// Whole days between two local midnights, whatever the daylight-saving shifts between them.
int64_t daysBetween(int64_t laterMidnight, int64_t earlierMidnight)
{
    return (laterMidnight - earlierMidnight + 43200) / 86400;
}

} // namespace

GlobalProvider::GlobalProvider() : mapCfg_(std::make_unique<MapCfg>()), itemManager_(std::make_unique<ItemManager>())
{
    // The pool must outlive the provider, whose end at process exit returns the managers' blocks to it.
    (void)Tavik::getMemPool();
}

GlobalProvider::~GlobalProvider()
{
    stopWorker_.store(true, std::memory_order_release);
    if (worker_.joinable())
        worker_.join();
    // Nothing releases the manager while the client runs; only the end of the process takes it down.
    Tavik::poolDelete<ConfigFileMgr>(static_cast<ConfigFileMgr*>(configFileMgr_), Tavik::getMemPool());
    if (mapManager_ != nullptr)
        mapManager_->release();
    if (warCfgMgr_ != nullptr)
        warCfgMgr_->release();
    if (effectManager_ != nullptr)
        effectManager_->release();
    for (PacketEntry& e : packetQueue_)
        deletePacketBuffer(e.buffer);
    for (char* b : freeBuffers_)
        deletePacketBuffer(b);
}

bool GlobalProvider::initMapCfg()
{
    (void)loadWeatherCfg(); // answers false by design
    return mapCfg_->create("GameConfig/csv/map.csv");
}

bool GlobalProvider::initConfigFileMgr()
{
    if (!kConfigModule.create(*this, configFileMgr_))
        return false;
    return configFileMgr_->create();
}

void GlobalProvider::initSingleTables()
{
    for (auto load : kSingleTableLoads)
        load();
}

bool GlobalProvider::setMainWindow(plat::HWND window)
{
    if (gameWorld_.init(window) != 0)
        return false;
    gameWorld_.getDisplayLayer()->getRenderer()->setFlag(1);
    return true;
}

void GlobalProvider::setMainPlayer(Entity* entity)
{
    mainPlayer_ = entity;
    serverTimeBase_ = plat::timeGetTime();
}

void GlobalProvider::resyncServerTime()
{
    serverTimeBase_ = plat::timeGetTime();
}

int32_t GlobalProvider::getMainPlayerId() const
{
    return mainPlayer_ ? mainPlayer_->getPropInt(0, 0) : 0;
}

int64_t GlobalProvider::getMainPlayerRoleId() const
{
    return mainPlayer_ ? mainPlayer_->getPropInt64(158, 0) : 0;
}

int32_t GlobalProvider::getServerTime() const
{
    if (mainPlayer_ == nullptr)
        return 0;
    const uint32_t elapsed = (plat::timeGetTime() - serverTimeBase_) / 1000u;
    return mainPlayer_->getPropInt(195, 0) + static_cast<int32_t>(elapsed);
}

void GlobalProvider::setSelectedEntity(uint32_t handle)
{
    if (handle == selectedEntity_)
        return;
    const uint32_t previous = selectedEntity_;
    // The selection highlight of the models comes with the entity models.
    selectedEntity_ = getEntityByHandle(handle) != nullptr ? handle : 0;
    uint32_t record[2] = {previous, handle};
    Tavik::EventArgBlock args{record, sizeof record};
    eventServer_.fireEvent(CLIENT_EVENTID_GLOBAL_TARGET_ENTITY_CHANGE, &args);
}

uint32_t GlobalProvider::getSelectedEntity() const
{
    return getEntityByHandle(selectedEntity_) != nullptr ? selectedEntity_ : 0;
}

bool GlobalProvider::popPacket(PacketEntry& out)
{
    if (packetQueue_.empty())
        return false;
    out = packetQueue_.front();
    packetQueue_.pop_front();
    return true;
}

char* GlobalProvider::newPacketBuffer(size_t size)
{
    char* block = new (std::nothrow) char[size + kBufferHeader];
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    return block + kBufferHeader;
}

void GlobalProvider::deletePacketBuffer(char* buffer)
{
    if (buffer != nullptr)
        delete[](buffer - kBufferHeader);
}

char* GlobalProvider::allocPacketBuffer()
{
    if (!bufferPoolMade_)
    {
        bufferPoolMade_ = true;
        for (int i = 0; i < kPacketPoolStart; ++i)
            if (char* b = newPacketBuffer(kPacketBufferSize))
                freeBuffers_.push_back(b);
    }
    if (freeBuffers_.empty())
        return newPacketBuffer(kPacketBufferSize);
    // Front of the list: the pool hands its buffers out in the order it got them.
    char* b = freeBuffers_.front();
    freeBuffers_.pop_front();
    return b;
}

char* GlobalProvider::allocLargePacketBuffer(size_t size)
{
    return newPacketBuffer(size);
}

void GlobalProvider::freePacketBuffer(char* buffer)
{
    if (buffer == nullptr)
        return;
    size_t size;
    std::memcpy(&size, buffer - kBufferHeader, sizeof size);
    if (size == kPacketBufferSize)
        freeBuffers_.push_back(buffer);
    else
        deletePacketBuffer(buffer);
}

void GlobalProvider::requestPath(const PathRequest& request)
{
    Tavik::CGuard guard(pathLock_);
    pathRequests_.clear();
    pathRequests_.push_back(request);
}

bool GlobalProvider::takePathRequest(PathRequest& out)
{
    Tavik::CGuard guard(pathLock_);
    if (pathRequests_.empty())
        return false;
    out = pathRequests_.back();
    pathRequests_.clear();
    return true;
}

void GlobalProvider::setClientAddress(const char* address16)
{
    std::memset(clientAddress_, 0, sizeof clientAddress_);
    if (address16 != nullptr)
        std::memcpy(clientAddress_, address16, sizeof clientAddress_);
    clientAddress_[sizeof clientAddress_ - 1] = '\0';
}

void GlobalProvider::setMacAddress(const char* mac20)
{
    std::memset(macAddress_, 0, sizeof macAddress_);
    if (mac20 != nullptr)
        std::memcpy(macAddress_, mac20, sizeof macAddress_);
    macAddress_[sizeof macAddress_ - 1] = '\0';
}

bool GlobalProvider::isFightMsgOn() const
{
    return mainPlayer_ != nullptr && mainPlayer_->getPropInt(201, 0) != 0 && fightMsg_;
}

bool GlobalProvider::hasForbiddenChar(const char* text, int length)
{
    if (text == nullptr || length <= 0)
        return true;
    for (int i = 0; i < length; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
            continue;
        if (c <= 0x20 || c == '"' || c == '$' || c == '&' || c == '\'' || c == '<' || c == '>' || c == '[' ||
            c == ']' || c == '_' || c == 0x7F)
            return true;
    }
    return false;
}

Tavik::String GlobalProvider::formatChatEmotes(const char* text) const
{
    Tavik::String out;
    if (text == nullptr)
        return out;
    const size_t length = std::strlen(text);
    if (length >= 2048)
        return out;
    Tavik::String pending;
    size_t i = 0;
    while (i < length)
    {
        if (text[i] != '@')
        {
            pending += text[i++];
            continue;
        }
        out += pending;
        pending.clear();
        ++i;
        while (i < length && text[i] >= '0' && text[i] <= '9')
            ++i;
        // The emote table comes with the chat configuration: every emote is unknown until then.
        out += "!";
    }
    out += pending;
    return out;
}

Tavik::String GlobalProvider::getAttributeName(int key)
{
    switch (key)
    {
    case 25:
        return "气血";
    case 32:
        return "魔法";
    case 37:
        return "物攻";
    case 42:
        return "法强";
    case 47:
        return "物理防御";
    case 52:
        return "法术防御";
    case 57:
        return "速度";
    case 77:
        return "物暴";
    case 80:
        return "物理抗暴";
    case 83:
        return "法暴";
    case 86:
        return "法术抗暴";
    case 89:
        return "封印命中";
    case 92:
        return "封抗";
    case 93:
        return "治疗";
    case 106:
        return "物理忽防";
    case 108:
        return "法术忽防";
    default:
        return Tavik::String();
    }
}

uint32_t GlobalProvider::findNpcByProp157(int value) const
{
    for (uint32_t handle : gameScene_.getEntityList())
    {
        Entity* e = getEntityByHandle(handle);
        if (e == nullptr)
            continue;
        const int kind = e->getPropInt(2, 0);
        if ((kind == 2 || kind == 6) && e->getPropInt(157, 0) == value)
            return handle;
    }
    return 0;
}

int GlobalProvider::getDaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)))
        return 29;
    return kDays[month - 1];
}

int GlobalProvider::getWeekDiff(int64_t a, int64_t b)
{
    if (a < 1 || b < 1)
        return -1;
    const int64_t later = a > b ? a : b;
    const int64_t earlier = a > b ? b : a;
    return static_cast<int>(daysBetween(localMondayMidnight(later), localMondayMidnight(earlier)) / 7);
}

int GlobalProvider::getWeekOfMonth(int64_t time)
{
    if (time <= 0)
        return -1;
    const std::tm tm = localTime(time);
    const int d = tm.tm_mday;
    const int w = (tm.tm_wday - (d - 1) % 7 + 7) % 7; // weekday of the month's first day
    const int s = w == 0 ? 2 : 2 - w;
    if (d - s < 0)
        return 0;
    return (d - s + 1 + 6) / 7;
}

int64_t GlobalProvider::makeTime(int year, int month, int day, int hour, int minute, int second)
{
    // year - 1900 and month - 1 kept inside int whatever a caller passes.
    std::tm t{};
    t.tm_year = static_cast<int>(std::max<int64_t>(int64_t{year} - 1900, std::numeric_limits<int>::min()));
    t.tm_mon = static_cast<int>(std::max<int64_t>(int64_t{month} - 1, std::numeric_limits<int>::min()));
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

int GlobalProvider::getDayDiff(int64_t a, int64_t b, bool flag)
{
    if (a <= 0 || b <= 0)
        return -1;
    const int64_t later = a > b ? a : b;
    const int64_t earlier = a > b ? b : a;
    const int days = static_cast<int>(daysBetween(localMidnight(later), localMidnight(earlier)));
    if (flag && a < b && days != 0)
        return -1;
    return days;
}

int GlobalProvider::getGameHour() const
{
    if (mainPlayer_ == nullptr)
        return 12;
    const std::tm tm = localTime(getServerTime());
    return ((tm.tm_min * 60 + tm.tm_sec) / 150) % 12;
}

bool GlobalProvider::isNight() const
{
    const int hour = getGameHour();
    return hour < 3 || hour > 8;
}

int64_t GlobalProvider::getNewServerStartTime() const
{
    return mainPlayer_ ? mainPlayer_->getPropInt(417, 0) : 0;
}

int GlobalProvider::getServerOpenDay() const
{
    const int d = getDayDiff(getServerTime(), getNewServerStartTime(), true);
    return d >= 0 ? d + 1 : d;
}

int64_t GlobalProvider::getServerDayStart(int day) const
{
    const int64_t start = getNewServerStartTime();
    if (start == 0 || day <= 0)
        return 0;
    std::tm tm = localTime(start);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_mday += day - 1;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

GlobalProvider* global()
{
    static GlobalProvider provider;
    return &provider;
}

bool isSceneCellBlocked(int x, int y)
{
    return global()->getGameScene()->getGrid().isBlocked(x, y);
}
