#include "tables/activity/BiaoJvCfg.h"

#include "config/TableLog.h"
#include "game/config/IConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/tables/mission/IRandomTargetCfg.h"
#include "tables/TableCells.h"

#include <cstdlib>

using namespace tables;

namespace
{

// The factor of the largest key at most k; 0 for a negative k.
double factorOf(const BiaoJvMission& m, int32_t k)
{
    if (k < 0)
        return 0.0;
    auto it = m.factors.upper_bound(k);
    if (it == m.factors.begin())
        return 0.0;
    return (--it)->second;
}

} // namespace

bool BiaoJvCfg::initCfg()
{
    constexpr const char* kPath = "GameConfig/csv/BiaoJv/BiaoJvMissonSet.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/BiaoJv/BiaoJvCfg", __LINE__, "BiaoJv::initCfg [%s]文件打开失败", kPath);
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const auto num = [&](int32_t col) { return cellInt(csv, row, col); };
        const auto list = [&](int32_t col) { return intList(cellText(csv, row, col), "#"); };
        BiaoJvMission m;
        m.id = num(0);
        m.lowBound = num(1);
        m.highBound = num(2);
        m.targetKeys = list(3);
        m.weight0 = num(4);
        m.number5 = num(5);
        m.list6 = list(6);
        m.weight1 = num(7);
        m.number8 = num(8);
        m.list9 = list(9);
        m.weight2 = num(10);
        m.number11 = num(11);
        m.list12 = list(12);
        exactPair(cellText(csv, row, 13), "#", m.numberPair13[0], m.numberPair13[1]);
        m.number14 = num(14);
        m.number15 = num(15);
        m.baseValueA = num(16);
        m.factors[0] = 1.0f;
        for (int32_t key = 1; key <= 3; ++key)
            m.factors[key] = cellFloat(csv, row, 16 + key);
        m.baseValueB = num(20);
        m.extraValue = num(21);
        missions_[m.id] = std::move(m);
    }
    return true;
}

const BiaoJvMission* BiaoJvCfg::findMission(int32_t value) const
{
    for (const auto& [id, m] : missions_)
        if (m.lowBound <= value && value <= m.highBound)
            return &m;
    return nullptr;
}

int32_t BiaoJvCfg::getScaledValueA(int32_t value, int32_t factorKey, int32_t kind) const
{
    const BiaoJvMission* m = findMission(value);
    if (m == nullptr)
        return 0;
    const double factor = factorOf(*m, factorKey) * (kind == 1 || kind == 2 ? 4 : 2);
    return truncToInt(m->baseValueA * factor);
}

int32_t BiaoJvCfg::getScaledValueB(int32_t value, int32_t factorKey, int32_t kind) const
{
    const BiaoJvMission* m = findMission(value);
    if (m == nullptr)
        return 0;
    const double factor = factorOf(*m, factorKey) * (kind == 1 ? 2 : 1);
    return truncToInt(m->baseValueB * factor);
}

int32_t BiaoJvCfg::getExtraValue(int32_t value, int32_t kind) const
{
    const BiaoJvMission* m = kind == 1 ? findMission(value) : nullptr;
    return m == nullptr ? 0 : m->extraValue;
}

bool BiaoJvCfg::pickTarget(int32_t value, int32_t, BiaoJvTarget* out) const
{
    const BiaoJvMission* m = findMission(value);
    if (m == nullptr || out == nullptr || m->targetKeys.empty())
        return false;
    out->kind = 117;
    out->targetKey = m->targetKeys[static_cast<size_t>(std::rand()) % m->targetKeys.size()];
    IConfigFileMgr* manager = global()->getConfigFileMgr();
    const WorldPositionRecord* position =
        manager == nullptr ? nullptr : manager->getRandomTargetCfg()->getNpcPosition(out->targetKey);
    if (position == nullptr)
        return false;
    out->positionId = static_cast<int16_t>(position->id);
    out->spare = 0;
    const int32_t total = clampToInt(static_cast<int64_t>(m->weight0) + m->weight1 + m->weight2);
    if (total <= 0)
        return false;
    const int64_t draw = std::rand() % total;
    out->grade = draw < m->weight0 ? 0 : draw < static_cast<int64_t>(m->weight0) + m->weight1 ? 1 : 2;
    return true;
}
