#pragma once

#include "game/war/IWarCfgMgr.h"

#include <array>

class WarSystemCfgCreator final : public IWarCfgMgr
{
public:
    static constexpr int32_t kIdCount = 105;

    // Empties every place and loads all tables.
    WarSystemCfgCreator();
    ~WarSystemCfgCreator();
    WarSystemCfgCreator(const WarSystemCfgCreator&) = delete;
    WarSystemCfgCreator& operator=(const WarSystemCfgCreator&) = delete;

    bool loadAll() override;
    void release() override;
    IWarCfg* get(int32_t id) const override;

private:
    void releaseTables();

    std::array<IWarCfg*, kIdCount> tables_{};
};
