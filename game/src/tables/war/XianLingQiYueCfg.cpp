#include "tables/war/XianLingQiYueCfg.h"

#include "game/tables/war/MenPaiName.h"
#include "tables/TableCells.h"

using Tavik::String;
using namespace tables;

namespace
{

std::pair<int32_t, int32_t> pairOf(const String& text)
{
    std::pair<int32_t, int32_t> out{0, 0};
    exactPair(text, "#", out.first, out.second);
    return out;
}

std::vector<uint8_t> runeIdsOf(const String& text)
{
    std::vector<uint8_t> out;
    for (int32_t id : intList(text, "#"))
        out.push_back(static_cast<uint8_t>(id));
    return out;
}

// The school id of the name; 0 for a name outside the list.
int32_t schoolOf(const String& name)
{
    int32_t id = 0;
    getMenPaiIdByName(id, name);
    return id;
}

template <class Map>
const typename Map::mapped_type* find(const Map& map, typename Map::key_type key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

void XianLingQiYueCfg::create()
{
    loadFuWenCfg();
    loadFuWenCareerCfg();
    loadQiYueCfg();
    loadXianLingCfg();
}

void XianLingQiYueCfg::loadFuWenCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/XianLing/FuWen.csv"))
        return;
    runes_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FuWenInfo r;
        r.id = static_cast<uint8_t>(cellInt(csv, row, 0));
        r.typeName = cellText(csv, row, 1);
        r.attrName = cellText(csv, row, 2);
        r.icon1 = cellText(csv, row, 3);
        r.icon2 = cellText(csv, row, 4);
        r.icon3 = cellText(csv, row, 5);
        r.inactiveIcon = cellText(csv, row, 6);
        r.valuePair1 = pairOf(cellText(csv, row, 7));
        r.valuePair2 = pairOf(cellText(csv, row, 8));
        r.valuePair3 = pairOf(cellText(csv, row, 9));
        runes_[r.id] = std::move(r);
    }
}

void XianLingQiYueCfg::loadFuWenCareerCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/XianLing/FuWenCareer.csv"))
        return;
    runeWords_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FuWenCareerInfo r;
        r.menPaiId = schoolOf(cellText(csv, row, 0));
        for (int32_t g = 0; g < 4; ++g)
        {
            FuWenGroupInfo group;
            group.skillId = cellInt(csv, row, 1 + 3 * g);
            group.icon = cellText(csv, row, 2 + 3 * g);
            if (std::vector<uint8_t> runes = runeIdsOf(cellText(csv, row, 3 + 3 * g)); runes.size() == 3)
                group.runeIds = std::move(runes);
            r.groups.push_back(std::move(group));
        }
        runeWords_[r.menPaiId] = std::move(r);
    }
}

void XianLingQiYueCfg::loadQiYueCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/XianLing/QiYue.csv"))
        return;
    contracts_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        QiYueInfo r;
        r.menPaiId = schoolOf(cellText(csv, row, 0));
        r.runeIds = runeIdsOf(cellText(csv, row, 1));
        r.info = cellText(csv, row, 2);
        contracts_[r.menPaiId] = std::move(r);
    }
}

void XianLingQiYueCfg::loadXianLingCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/XianLing/XianLing.csv"))
        return;
    spirits_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        XianLingInfo r;
        r.id = static_cast<uint8_t>(cellInt(csv, row, 0));
        r.text = cellText(csv, row, 1);
        r.value = cellInt(csv, row, 2);
        r.announceText = cellText(csv, row, 3);
        r.skillIcon = cellText(csv, row, 4);
        r.valuePair = pairOf(cellText(csv, row, 5));
        r.modelName = cellText(csv, row, 6);
        r.previewModelName = cellText(csv, row, 7);
        r.skillId = cellInt(csv, row, 8);
        spirits_[r.id] = std::move(r);
    }
}

const FuWenInfo* XianLingQiYueCfg::getFuWen(uint8_t id) const
{
    return find(runes_, id);
}

const FuWenCareerInfo* XianLingQiYueCfg::getFuWenCareer(int32_t menPaiId) const
{
    return find(runeWords_, menPaiId);
}

const QiYueInfo* XianLingQiYueCfg::getQiYue(int32_t menPaiId) const
{
    return find(contracts_, menPaiId);
}

const XianLingInfo* XianLingQiYueCfg::getXianLing(uint8_t id) const
{
    return find(spirits_, id);
}
