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

GlobalProvider* global()
{
    static GlobalProvider provider;
    return &provider;
}
