#include "game/core/GlobalProvider.h"

#include "game/config/IConfigFileMgr.h"
#include "game/tables/map/MapCfg.h"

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

} // namespace

GlobalProvider::GlobalProvider() : mapCfg_(std::make_unique<MapCfg>()) {}

GlobalProvider::~GlobalProvider() = default;

bool GlobalProvider::initMapCfg()
{
    return mapCfg_->create("GameConfig/csv/map.csv");
}

bool GlobalProvider::initConfigFileMgr()
{
    if (!kConfigModule.create(*this, configFileMgr_))
        return false;
    return configFileMgr_->create();
}

GlobalProvider* global()
{
    static GlobalProvider provider;
    return &provider;
}
