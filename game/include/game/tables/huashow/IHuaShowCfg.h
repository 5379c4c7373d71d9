// The appearance show: the selectable items of each part by show type and sex
// ("GameConfig/csv/HeadShow/HeadShowRes.csv"), the show types ("HeadShowType.csv") and the gift rows
// ("HandselHeadShow.csv").
#pragma once

#include "tavik/String.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// Sexes of the appearance tables: "男" 0, "女" 1.
inline constexpr int32_t HUASHOW_MALE = 0;
inline constexpr int32_t HUASHOW_FEMALE = 1;

// Part kinds (there is no 9).
enum HuaShowPart : int32_t
{
    HUASHOW_HAIR = 1,       // "头发"
    HUASHOW_EYES = 2,       // "眼睛"
    HUASHOW_NOSE = 3,       // "鼻子"
    HUASHOW_MOUTH = 4,      // "嘴巴"
    HUASHOW_CLOTHES = 5,    // "衣服"
    HUASHOW_HEADWEAR = 6,   // "头饰"
    HUASHOW_FRAME = 7,      // "边框"
    HUASHOW_BACKGROUND = 8, // "背景"
    HUASHOW_WHOLE_SET = 10, // "整套"
};

struct HuaShowResCfgRecord
{
    int32_t typeId = 0;
    int32_t sex = 0;
    int32_t part = 0;
    // Item i is the item numbered i + 1 of the part; the four lists always have the same length.
    std::vector<Tavik::String> mainImages;
    std::vector<Tavik::String> secondImages;
    std::vector<Tavik::String> iconImages;
    std::vector<int32_t> itemColumns;
    // Eight item numbers per set cell in part order (hair first), keyed 0, 1, 2 ... in cell order.
    std::map<int32_t, std::vector<int32_t>> partSets;
};

struct HuaShowInitCfgRecord
{
    int32_t typeId = 0;
    int32_t sex = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    Tavik::String text4;
    Tavik::String imageName;
    std::array<int32_t, 8> partNumbers{};
};

struct HandselHuaShowCfgRecord
{
    int32_t id = 0;
    std::array<int32_t, 10> values{};
};

class IHuaShowResCfg
{
public:
    virtual const HuaShowResCfgRecord* getHuaShowRes(int32_t typeId, int32_t sex, int32_t part) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IHuaShowResCfg() = default;
};

class IHuaShowInitCfg
{
public:
    virtual const HuaShowInitCfgRecord* getHuaShowInit(int32_t typeId, int32_t sex) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IHuaShowInitCfg() = default;
};

class IHandselHuaShowCfg
{
public:
    virtual const HandselHuaShowCfgRecord* getHandselHuaShow(int32_t id) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IHandselHuaShowCfg() = default;
};
