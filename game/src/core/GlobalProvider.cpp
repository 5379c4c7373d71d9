#include "game/core/GlobalProvider.h"

#include "game/config/IConfigFileMgr.h"
#include "game/item/ItemManager.h"
#include "game/tables/map/MapCfg.h"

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

#include <algorithm>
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

} // namespace

GlobalProvider::GlobalProvider() : mapCfg_(std::make_unique<MapCfg>()), itemManager_(std::make_unique<ItemManager>())
{
    // The pool must outlive the provider, whose end at process exit returns the manager's block to it.
    (void)Tavik::getMemPool();
}

GlobalProvider::~GlobalProvider()
{
    // Nothing releases the manager while the client runs; only the end of the process takes it down.
    Tavik::poolDelete<ConfigFileMgr>(static_cast<ConfigFileMgr*>(configFileMgr_), Tavik::getMemPool());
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

namespace
{

// 00:00 local time of the Monday of a time's week, as a day count that daylight saving does not shift.
int64_t mondayDay(int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr)
        return 0;
    local.tm_mday -= (local.tm_wday + 6) % 7;
    local.tm_hour = 12; // noon: the day count stays whole across a daylight-saving change
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local)) / 86400;
}

} // namespace

int GlobalProvider::getWeekDiff(int64_t a, int64_t b)
{
    if (a < 1 || b < 1)
        return -1;
    return static_cast<int>((mondayDay(std::max(a, b)) - mondayDay(std::min(a, b))) / 7);
}

GlobalProvider* global()
{
    static GlobalProvider provider;
    return &provider;
}
