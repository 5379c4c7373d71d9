#include "tables/onlinecheck/OnlineCheckCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <cstdlib>

using Tavik::String;
using namespace tables;

OnlineCheckCfg& OnlineCheckCfg::instance()
{
    static OnlineCheckCfg table;
    return table;
}

void OnlineCheckCfg::initCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/OnlineCheck.csv", "Common/OnlineCheck/OnlineCheckCfg", 20,
                   "OnlineCheckCfg::initCfg [OnlineCheck.csv]文件打开失败"))
        return;
    if (csv.rowCount() != 1 || csv.getFieldCount() != 5)
        return;
    for (int32_t id : intList(cellText(csv, 0, 0), "#"))
        modelIds_.push_back(id);
    forEachEntry(cellText(csv, 0, 1), ";", "#",
                 [&](const std::vector<String>& parts)
                 {
                     if (parts.size() == 2)
                         idValues_.try_emplace(parts[0].toInt(), parts[1].toFloat());
                 });
    forEachEntry(cellText(csv, 0, 2), ";", "#",
                 [&](const std::vector<String>& parts)
                 {
                     if (parts.size() == 2)
                         namedValues_.try_emplace(parts[0], parts[1].toFloat());
                 });
    namedValues_.try_emplace(String("卖宠"), cellText(csv, 0, 3).toFloat());
    for (const std::array<int32_t, 2>& pair : intEntries<2>(cellText(csv, 0, 4), ";", "#"))
        pairs_.emplace_back(pair[0], pair[1]);
}

void OnlineCheckCfg::pickModelIds(uint32_t n, std::vector<int32_t>& out) const
{
    if (n > modelIds_.size())
        return;
    std::vector<int32_t> working = modelIds_;
    out.clear();
    for (uint32_t i = 0; i < n; ++i)
    {
        const size_t k = static_cast<size_t>(std::rand()) % working.size();
        out.push_back(working[k]);
        working.erase(working.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

int32_t OnlineCheckCfg::getRandomModelId() const
{
    if (modelIds_.empty())
        return 0;
    return modelIds_[static_cast<size_t>(std::rand()) % modelIds_.size()];
}

float OnlineCheckCfg::getValueById(int32_t key) const
{
    const float* value = findIn(idValues_, key);
    return value ? *value : 0.0f;
}

float OnlineCheckCfg::getValueByName(const String& name) const
{
    const float* value = findIn(namedValues_, name);
    return value ? *value : 0.0f;
}

std::pair<int32_t, int32_t> OnlineCheckCfg::getRandomPair() const
{
    if (pairs_.empty())
        return {0, 0};
    return pairs_[static_cast<size_t>(std::rand()) % pairs_.size()];
}
