// The sale centre's price files: equipment appraisal, pet prices, Nuwa-stone patterns and high-price limits.
#include "tables/salecenter/SaleCenterItemCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

#include <iterator>

using Tavik::String;
using namespace tables;

namespace
{

struct Code
{
    const char* text;
    int32_t value;
};

constexpr Code kSlots[] = {{"武器", 0}, {"头盔", 1}, {"衣服", 2}, {"鞋子", 3},
                           {"项链", 4}, {"戒指", 5}, {"玉佩", 6}, {"腰带", 7}};
constexpr Code kFixedAttributes[] = {{"气血", 25},     {"魔法", 32},     {"物理攻击", 37}, {"法术强度", 42},
                                     {"物理防御", 47}, {"法术防御", 52}, {"速度", 57},     {"封印命中", 89},
                                     {"封印抵抗", 92}, {"治疗效果", 93}};
constexpr Code kBaseAttributes[] = {{"体质", 111}, {"力量", 115}, {"耐力", 119}, {"魔力", 123}, {"敏捷", 127}};

template <size_t N>
int32_t codeOf(const Code (&codes)[N], const String& text, int32_t none)
{
    for (const Code& code : codes)
        if (text == code.text)
            return code.value;
    return none;
}

// The rate of the last step, in file order, whose threshold is at most the ratio before the first that is
// not.
float stepRate(const std::vector<SaleCenterRatePoint>& steps, float ratio)
{
    float rate = 0.0f;
    for (const SaleCenterRatePoint& step : steps)
    {
        if (!(step.threshold <= ratio))
            break;
        rate = step.rate;
    }
    return rate;
}

// Level -> value rows of two int columns.
void loadLevelValues(const char* path, std::map<int32_t, int32_t>& out)
{
    Tavik::Csv csv(',');
    if (!csv.open(path))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        out[cellInt(csv, row, 0)] = cellInt(csv, row, 1);
}

template <class Map>
typename Map::mapped_type valueOr(const Map& map, typename Map::key_type key, typename Map::mapped_type none)
{
    const auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

} // namespace

void CSaleCenterItemCfg::loadEquipMinPriceCfg()
{
    loadLevelValues("GameConfig/csv/SaleCenter/SaleCenterEquipMinPrice.csv", minPrices_);
}

void CSaleCenterItemCfg::loadJiPinEquipCfg()
{
    loadLevelValues("GameConfig/csv/SaleCenter/SaleCenterJiPinEquip.csv", jiPinValues_);
}

void CSaleCenterItemCfg::loadItemPriceRuleCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/SaleCenter/SaleCenterItemPriceRule.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const String& kind = cellText(csv, row, 0);
        const int32_t id = cellInt(csv, row, 1);
        if (kind == "随机属性")
            randomAttrRates_.push_back({cellFloat(csv, row, 3), cellFloat(csv, row, 4)});
        else if (kind == "特技" || kind == "特效")
            (kind == "特技" ? teJiRules_ : teXiaoRules_)[id] = {cellFloat(csv, row, 5), cellFloat(csv, row, 6),
                                                                cellFloat(csv, row, 7)};
    }
}

void CSaleCenterItemCfg::loadGuDingPropCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/SaleCenter/SaleCenterGuDingProp.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SaleCenterGuDingProp p;
        p.slot = codeOf(kSlots, cellText(csv, row, 0), -1);
        p.attrId = codeOf(kFixedAttributes, cellText(csv, row, 1), -1);
        if (p.slot < 0 || p.attrId < 0)
            continue;
        for (const std::vector<String>& step : groups(cellText(csv, row, 2), ";", "#"))
            if (step.size() == 2)
                p.steps.push_back({step[0].toFloat(), step[1].toFloat()});
        guDingProps_.push_back(std::move(p));
    }
}

void CSaleCenterItemCfg::loadRandomPropCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/SaleCenter/SaleCenterRandomProp.csv"))
        return;
    static const int32_t kTeJi[] = {1736, 1737, 1740, 1741, 1742, 1743, 1748};
    static const int32_t kTeXiao[] = {20, 21, 26, 27};
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SaleCenterRandomProp p;
        for (int32_t i = 0; i < 3; ++i)
            p.attrIds[i] = codeOf(kBaseAttributes, cellText(csv, row, i), 0);
        p.price = cellFloat(csv, row, 3);
        for (int32_t slot = 0; slot < 8; ++slot)
            p.slotRates[slot] = cellFloat(csv, row, 4 + slot);
        for (size_t i = 0; i < std::size(kTeJi); ++i)
            p.teJiRates[kTeJi[i]] = cellFloat(csv, row, 12 + static_cast<int32_t>(i));
        for (size_t i = 0; i < std::size(kTeXiao); ++i)
            p.teXiaoRates[kTeXiao[i]] = cellFloat(csv, row, 19 + static_cast<int32_t>(i));
        randomProps_.push_back(std::move(p));
    }
}

void CSaleCenterItemCfg::loadPetPriceCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/SaleCenter/SaleCenterPetPrice.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SaleCenterPetPrice p;
        p.petId = cellInt(csv, row, 0);
        p.name = cellText(csv, row, 1);
        p.petValue2 = cellInt(csv, row, 2);
        p.petValue3 = cellInt(csv, row, 3);
        for (int32_t i = 0; i < 5; ++i)
            p.weights[i] = cellFloat(csv, row, 4 + i);
        readNumberMap(cellText(csv, row, 9), p.pairs9);
        readNumberMap(cellText(csv, row, 10), p.pairs10);
        petPrices_[p.petId] = std::move(p);
        if (row == 0)
            petTableValue_ = cellInt(csv, row, 11);
    }
}

void CSaleCenterItemCfg::loadNvWaShiCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/SaleCenter/SaleCenternvwashi.csv"))
    {
        TABLE_ERROR("Common/SaleCenter/SaleCenterItemCfg", __LINE__,
                    "CSaleCenterItemCfg::loadNvWaShiCfg [SaleCenternvwashi.csv]文件打开失败");
        return;
    }
    static const char* const kLetters[][2] = {
        {"", "X"},         {"物理攻击", "A"}, {"法强攻击", "B"}, {"物理抗暴", "C"}, {"法术抗暴", "D"},
        {"物理防御", "E"}, {"法术防御", "F"}, {"物理暴击", "G"}, {"法术暴击", "H"}, {"物理忽防", "I"},
        {"法术忽防", "J"}, {"气血", "K"},     {"速度", "L"},
    };
    for (const auto& entry : kLetters)
        letters_[entry[0]] = entry[1];
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        String pattern;
        for (int32_t col = 0; col < 5; ++col)
        {
            const auto letter = letters_.find(cellText(csv, row, col));
            pattern.append(letter == letters_.end() ? "#" : letter->second.c_str());
        }
        SaleCenterNvWaShiPrice price;
        price.basePrice = cellInt(csv, row, 5);
        for (int32_t i = 0; i < 5; ++i)
            price.weights[i] = cellInt(csv, row, 6 + i);
        nvWaShi_[pattern] = price;
    }
}

void CSaleCenterItemCfg::loadHighPriceSaleLimitCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/SaleCenter/SaleCenterHighPriceSaleLimit.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SaleCenterHighPriceLimit limit;
        limit.limitKey = cellInt(csv, row, 0);
        limit.limit1 = static_cast<uint8_t>(cellInt(csv, row, 1));
        limit.limit2 = static_cast<uint8_t>(cellInt(csv, row, 2));
        limit.limit3 = cellInt(csv, row, 3);
        limit.limit4 = static_cast<uint8_t>(cellInt(csv, row, 4));
        highPriceLimits_[limit.limitKey] = limit;
    }
}

int32_t CSaleCenterItemCfg::getEquipMinPrice(int32_t level) const
{
    return valueOr(minPrices_, level, 0);
}

int32_t CSaleCenterItemCfg::getJiPinEquipValue(int32_t level) const
{
    return valueOr(jiPinValues_, level, 0);
}

float CSaleCenterItemCfg::getRandomAttrRate(float ratio) const
{
    return stepRate(randomAttrRates_, ratio);
}

const SaleCenterPriceRule* CSaleCenterItemCfg::getTeJiPriceRule(int32_t id) const
{
    const auto it = teJiRules_.find(id);
    return it == teJiRules_.end() ? nullptr : &it->second;
}

const SaleCenterPriceRule* CSaleCenterItemCfg::getTeXiaoPriceRule(int32_t id) const
{
    const auto it = teXiaoRules_.find(id);
    return it == teXiaoRules_.end() ? nullptr : &it->second;
}

float CSaleCenterItemCfg::getGuDingPropRate(int8_t slot, int32_t attrId, float ratio) const
{
    for (const SaleCenterGuDingProp& p : guDingProps_)
        if (p.slot == slot && p.attrId == attrId)
            return stepRate(p.steps, ratio);
    return 0.0f;
}

const SaleCenterRandomProp* CSaleCenterItemCfg::getRandomPropCfg(int32_t a, int32_t b, int32_t c) const
{
    for (const SaleCenterRandomProp& p : randomProps_)
        if (p.attrIds[0] == a && p.attrIds[1] == b && p.attrIds[2] == c)
            return &p;
    return nullptr;
}

float CSaleCenterItemCfg::getRandomPropPrice(int32_t a, int32_t b, int32_t c) const
{
    const SaleCenterRandomProp* p = getRandomPropCfg(a, b, c);
    return p == nullptr ? 0.0f : p->price;
}

float CSaleCenterItemCfg::getPetQuality(int32_t petId, float x0, float x1, float x2, float x3, float x4) const
{
    const auto it = petPrices_.find(petId);
    if (it == petPrices_.end())
        return 0.0f;
    const float ratios[] = {x0, x1, x2, x3, x4};
    const double low = 0.5f, high = 0.7f, span = 0.3f, scale = 0.8f, flat = 0.2f, least = 0.1f;
    double sum = 0.0, weights = 0.0;
    for (int32_t k = 0; k < 5; ++k)
    {
        const double x = ratios[k];
        const double w = it->second.weights[k];
        weights += w;
        if (x >= low && x <= high)
            sum += flat;
        else if (x > high)
            sum += ((x - high) / span * scale + flat) * w;
    }
    return weights > least ? static_cast<float>(sum / weights) : 0.0f;
}
