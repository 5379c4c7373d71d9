#include "tables/war/FashionSystemCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableCells.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\src\\WarSystem\\FascinationSystem\\FashionSystemCfg";

// a - b of file values, held inside int.
int32_t difference(int32_t a, int32_t b)
{
    return clampToInt(int64_t{a} - b);
}

} // namespace

bool FashionSystemCfg::loadFascinationCfg()
{
    {
        Tavik::Csv csv(',');
        if (!csv.open("GameConfig/csv/Fascination/FascinationPosition.csv"))
        {
            TABLE_ERROR(kSource, 29, "ChatCfg::init GameConfig/csv/Fascination/FascinationPosition.csv打开失败");
            return false;
        }
        for (int32_t row = 0; row < csv.rowCount(); ++row)
            positions_.push_back(
                {cellInt(csv, row, 0), cellInt(csv, row, 1), cellInt(csv, row, 3), cellText(csv, row, 2)});
    }
    {
        Tavik::Csv csv(',');
        if (!csv.open("GameConfig/csv/Fascination/ChatBu.csv"))
        {
            TABLE_ERROR(kSource, 49, "ChatCfg::init GameConfig/csv/Fascination/ChatBu.csv打开失败");
            return false;
        }
        for (int32_t row = 0; row < csv.rowCount(); ++row)
        {
            ChatBuCfg r{cellInt(csv, row, 0), cellInt(csv, row, 1), cellText(csv, row, 2), cellText(csv, row, 3),
                        cellText(csv, row, 4)};
            chatBu_.try_emplace(r.id, std::move(r)); // the first row of an id wins
        }
    }
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/Fascination/FascinationCfgInfo.csv"))
    {
        TABLE_ERROR(kSource, 74, "ChatCfg::init GameConfig/csv/Fascination/FascinationCfgInfo.csv打开失败");
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FascinationSourceCfg r{cellInt(csv, row, 1), cellInt(csv, row, 0), cellText(csv, row, 2)};
        sources_[r.type].push_back(std::move(r));
    }
    return true;
}

size_t FashionSystemCfg::positionsReached(int32_t value) const
{
    size_t i = 0;
    while (i < positions_.size() && positions_[i].minValue <= value)
        ++i;
    return i;
}

String FashionSystemCfg::getPositionProgress(int32_t value, int32_t& progress, int32_t& width) const
{
    if (positions_.empty())
        return String();
    const size_t i = positionsReached(value);
    if (i == 0)
    {
        progress = difference(value, positions_.front().minValue); // negative; the width stays
        return positions_.front().name;
    }
    if (i == positions_.size())
    {
        // The last step; a list of one position has none.
        progress = i >= 2 ? difference(positions_[i - 1].minValue, positions_[i - 2].minValue) : 0;
        width = 0;
        return positions_.back().name;
    }
    progress = difference(value, positions_[i - 1].minValue);
    width = difference(positions_[i].minValue, positions_[i - 1].minValue);
    return positions_[i - 1].name;
}

const FascinationPositionCfg* FashionSystemCfg::findPosition(int32_t value) const
{
    for (auto it = positions_.rbegin(); it != positions_.rend(); ++it)
        if (it->minValue <= value)
            return &*it;
    return nullptr;
}

String FashionSystemCfg::getPositionName(int32_t value) const
{
    if (positions_.empty())
        return "平平无奇";
    const size_t i = positionsReached(value);
    return i == 0 ? positions_.front().name : positions_[i - 1].name;
}

String FashionSystemCfg::getSourceText(int32_t type, int32_t id) const
{
    const std::vector<FascinationSourceCfg>* list = findIn(sources_, type);
    if (list == nullptr)
        return String();
    for (const FascinationSourceCfg& r : *list)
        if (r.id == id)
            return r.sourceText;
    return "来源暂未配置";
}

int32_t FashionSystemCfg::getChatBuValue(int32_t id) const
{
    const ChatBuCfg* r = findIn(chatBu_, id);
    return r ? r->column1 : 0;
}

int32_t FashionSystemCfg::getCategoryCode(int32_t kind)
{
    switch (kind)
    {
    case 1:
        return 8;
    case 2:
        return 10;
    case 3:
        return 15;
    case 4:
        return 4;
    case 5:
        return 5;
    default:
        return 0;
    }
}
