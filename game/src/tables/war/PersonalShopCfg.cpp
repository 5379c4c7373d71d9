#include "tables/war/PersonalShopCfg.h"

#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

bool CPersonalShopCfg::LoadPersonalShopCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/PersonalShop/PersonalShop.csv",
                    "..\\..\\..\\Common\\WarSystem\\PersonalShop\\PersonalShopCfg", 123,
                    "CPersonalShopCfg::LoadPersonalShopCfg"))
        return false;
    firstPoolItems_.clear();
    secondPoolItems_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PersonalShopItemCfg r;
        r.id = cellInt(csv, row, 0);
        r.itemId = cellInt(csv, row, 1);
        r.column2Text = cellText(csv, row, 2);
        r.pool = cellInt(csv, row, 3);
        r.buyLimit = cellInt(csv, row, 4);
        r.currencyKind = cellInt(csv, row, 5);
        r.price = cellInt(csv, row, 6);
        r.discount = cellInt(csv, row, 7);
        r.weight = cellInt(csv, row, 8);
        if (row == 0)
        {
            setting_.timesOfDay.clear();
            for (const std::vector<String>& p : groups(cellText(csv, 0, 9), "#", ":"))
            {
                if (p.size() != 2)
                    continue;
                const int32_t hour = p[0].toInt();
                const int32_t minute = p[1].toInt();
                if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60)
                    setting_.timesOfDay.emplace_back(hour, minute);
            }
            setting_.maxStoredFreeRefreshes = cellInt(csv, 0, 10);
            parseTwoInts(cellText(csv, 0, 11), &setting_.maxPaidRefreshesPerDay, &setting_.paidRefreshCost);
            parseTwoInts(cellText(csv, 0, 12), &setting_.column12First, &setting_.column12Second);
            parseTwoInts(cellText(csv, 0, 13), &setting_.column13First, &setting_.column13Second);
        }
        if (r.pool == 1)
            firstPoolItems_[r.id] = std::move(r);
        else if (r.pool == 2)
            secondPoolItems_[r.id] = std::move(r);
    }
    return true;
}

void CPersonalShopCfg::parseTwoInts(String text, int32_t* first, int32_t* second)
{
    *first = 0;
    *second = 0;
    exactPair(text, "#", *first, *second);
}

const PersonalShopItemCfg* CPersonalShopCfg::getShopItem(int32_t id) const
{
    if (const PersonalShopItemCfg* r = findIn(firstPoolItems_, id))
        return r;
    return findIn(secondPoolItems_, id);
}

int32_t CPersonalShopCfg::draw(const std::map<int32_t, PersonalShopItemCfg>& pool, const std::set<int32_t>& excluded)
{
    std::vector<const PersonalShopItemCfg*> left; // a copy of the pool: the table never changes
    int64_t sum = 0;
    for (const auto& [id, r] : pool)
        if (excluded.count(id) == 0)
        {
            left.push_back(&r);
            sum += r.weight;
        }
    const int32_t total = clampToInt(sum); // file weights: held inside int rather than overflowing
    if (left.empty() || total == 0)
        return 0;
    const int32_t draw = std::rand() % total;
    const auto it =
        firstAboveDraw(left.begin(), left.end(), draw, [](const PersonalShopItemCfg* r) { return r->weight; });
    return it == left.end() ? 0 : (*it)->id;
}

int32_t CPersonalShopCfg::drawFirstPoolItem(std::set<int32_t> excluded) const
{
    return draw(firstPoolItems_, excluded);
}

int32_t CPersonalShopCfg::drawSecondPoolItem(std::set<int32_t> excluded) const
{
    return draw(secondPoolItems_, excluded);
}
