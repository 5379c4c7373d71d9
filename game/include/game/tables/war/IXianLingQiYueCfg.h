// The spirit contracts (activity 28), under "GameConfig/csv/WarSystem/XianLing/": runes ("FuWen.csv"), rune
// words by school ("FuWenCareer.csv"), contracts by school ("QiYue.csv") and spirits ("XianLing.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <utility>
#include <vector>

struct FuWenInfo
{
    uint8_t id = 0;
    Tavik::String typeName;
    Tavik::String attrName;
    Tavik::String icon1; // quality grade 1 and any grade but 2 and 3
    Tavik::String icon2;
    Tavik::String icon3;
    Tavik::String inactiveIcon;
    std::pair<int32_t, int32_t> valuePair1{0, 0};
    std::pair<int32_t, int32_t> valuePair2{0, 0};
    std::pair<int32_t, int32_t> valuePair3{0, 0};
};

struct FuWenGroupInfo
{
    int32_t skillId = 0;
    Tavik::String icon;
    std::vector<uint8_t> runeIds; // the three runes of the rune word, or none
};

struct FuWenCareerInfo
{
    int32_t menPaiId = 0;
    std::vector<FuWenGroupInfo> groups; // always four
};

struct QiYueInfo
{
    int32_t menPaiId = 0;
    std::vector<uint8_t> runeIds;
    Tavik::String info;
};

struct XianLingInfo
{
    uint8_t id = 0;
    Tavik::String text;
    int32_t value = 0;
    Tavik::String announceText;
    Tavik::String skillIcon;
    std::pair<int32_t, int32_t> valuePair{0, 0};
    Tavik::String modelName;
    Tavik::String previewModelName;
    int32_t skillId = 0;
};

class IXianLingQiYueCfg
{
public:
    virtual const FuWenInfo* getFuWen(uint8_t id) const = 0;
    virtual const FuWenCareerInfo* getFuWenCareer(int32_t menPaiId) const = 0;
    virtual const QiYueInfo* getQiYue(int32_t menPaiId) const = 0;
    virtual const XianLingInfo* getXianLing(uint8_t id) const = 0;

protected:
    ~IXianLingQiYueCfg() = default;
};
