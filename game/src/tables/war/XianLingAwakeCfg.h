#pragma once

#include "game/tables/war/XianLingAwake.h"
#include "war/WarCfgClass.h"

#include <map>

class CXianLingAwakeCfg final : public WarCfgBase<CXianLingAwakeCfg, 91>
{
public:
    void create() override
    {
        loadBaseCfg();
        loadXianLingSoulCfg();
        loadXianLingSoulLevelCfg();
        loadXianLingAwakeSkillCfg();
    }

    const XianLingAwakeBaseCfg* getBaseCfg() const { return &base_; }
    const XianLingSoulCfg* getXianLingSoulCfg(int32_t soulId) const;
    const XianLingSoulLevelCfg* getXianLingSoulLevelCfg(int32_t level) const;
    const XianLingAwakeSkillCfg* getXianLingAwakeSkillCfg(int32_t skillId) const;
    // The largest level above 0; 0 when there is none.
    int32_t getMaxSoulLevel() const;
    // The first soul in id order of that kind; 0 when none.
    int32_t findSoulIdByKind(int32_t kind) const;

    void loadBaseCfg();
    void loadXianLingSoulCfg();
    void loadXianLingSoulLevelCfg();
    void loadXianLingAwakeSkillCfg();
    // The first two (five) numbers of a cell of at least that many pieces; all 0 otherwise.
    static void parseTwoInts(const Tavik::String& text, const char* delimiter, int32_t& first, int32_t& second);
    static void parseFiveInts(const Tavik::String& text, const char* delimiter, int32_t (&out)[5]);

private:
    XianLingAwakeBaseCfg base_;
    std::map<int32_t, XianLingSoulCfg> souls_;
    std::map<int32_t, XianLingSoulLevelCfg> soulLevels_;
    std::map<int32_t, XianLingAwakeSkillCfg> skills_;
};

WAR_CFG_CLASS(91, CXianLingAwakeCfg)
