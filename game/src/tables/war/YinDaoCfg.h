#pragma once

#include "game/tables/war/YinDao.h"
#include "war/WarCfgClass.h"

#include <map>

class YinDaoCfg final : public WarCfgBase<YinDaoCfg, 72>
{
public:
    void create() override;
    // The entry of an id; an id the file lacks gets an empty entry, which the table keeps.
    YinDaoRecord& getYinDaoCfg(int32_t id) { return guides_[id]; }

    static std::vector<Tavik::String> parseTextList(const Tavik::String& text);
    static std::vector<int32_t> parseIntList(const Tavik::String& text);

private:
    std::map<int32_t, YinDaoRecord> guides_;
};

WAR_CFG_CLASS(72, YinDaoCfg)
