#pragma once

#include "game/tables/war/ChunJieHongBao.h"
#include "war/WarCfgClass.h"

class ChunJieHongBaoCfg final : public WarCfgBase<ChunJieHongBaoCfg, 39>
{
public:
    virtual ~ChunJieHongBaoCfg() = default;
    void create() override;

    const ChunJieHongBaoSetting& getSetting() const { return setting_; }
    // The first band holding the level; null when none does.
    const ChunJieHongBaoJinBiLevel* getJinBiLevel(int32_t level) const;

    // Neither loader logs anything, not even a missing file.
    void loadSetting();
    void loadJinBiLevel();

private:
    ChunJieHongBaoSetting setting_;
    std::vector<ChunJieHongBaoJinBiLevel> jinBiLevels_;
};

WAR_CFG_CLASS(39, ChunJieHongBaoCfg)
