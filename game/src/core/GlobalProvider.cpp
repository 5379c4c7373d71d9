#include "game/core/GlobalProvider.h"

#include "game/config/IConfigFileMgr.h"
#include "game/tables/map/MapCfg.h"

#include "config/ConfigFileMgr.h"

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

} // namespace

GlobalProvider::GlobalProvider() : mapCfg_(std::make_unique<MapCfg>())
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
