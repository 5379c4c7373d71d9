#pragma once

#include "game/tables/war/IXianLingQiYueCfg.h"
#include "war/WarCfgClass.h"

#include <map>

class XianLingQiYueCfg final : public WarCfgBase<XianLingQiYueCfg, 28>, public IXianLingQiYueCfg
{
public:
    void create() override;
    const FuWenInfo* getFuWen(uint8_t id) const override;
    const FuWenCareerInfo* getFuWenCareer(int32_t menPaiId) const override;
    const QiYueInfo* getQiYue(int32_t menPaiId) const override;
    const XianLingInfo* getXianLing(uint8_t id) const override;
    virtual ~XianLingQiYueCfg() = default;

    void loadFuWenCfg();
    void loadFuWenCareerCfg();
    void loadQiYueCfg();
    void loadXianLingCfg();

private:
    std::map<uint8_t, FuWenInfo> runes_;
    std::map<int32_t, FuWenCareerInfo> runeWords_;
    std::map<int32_t, QiYueInfo> contracts_;
    std::map<uint8_t, XianLingInfo> spirits_;
};

WAR_CFG_CLASS(28, XianLingQiYueCfg)
