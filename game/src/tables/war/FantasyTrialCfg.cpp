#include "tables/war/FantasyTrialCfg.h"

#include "tables/CellLists.h"
#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

void FantasyTrialCfg::parseTrigger(String text, FantasyTrialTrigger* trigger)
{
    static const char* const kKinds[] = {"开场学习技能",     "超过回合战斗失败",       "每n回合执行效果",
                                         "设置敌方阵法等级", "根据玩家倒地状况加buff", "两两分摊"};
    static const char* const kTargets[] = {"敌方全体", "我方全体", "随机敌人", "敌方非主将",
                                           "我方玩家", "敌我全体", "随机我方"};
    const std::vector<String> p = split(text, "#");
    if (p.empty())
        return;
    if (const int32_t kind = wordIndex(p[0], kKinds, Match::NoCase); kind >= 0)
        trigger->kind = kind + 1;
    for (size_t n = 1; n <= 6; ++n)
        if (p.size() > n)
            trigger->params[n - 1] = p[n].toInt();
    const int32_t k = trigger->kind;
    if ((k == 1 || k == 3 || k == 5 || k == 6) && p.size() >= 2)
        if (const int32_t target = wordIndex(p[1], kTargets, Match::NoCase); target >= 0)
            trigger->params[0] = target + 1;
}

bool FantasyTrialCfg::loadDebuffCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/FantasyTrial/FantasyTrialDebuff.csv"))
        return false;
    debuffsById_.clear();
    debuffsByCategory_.clear();
    EffectCfgParse* parser = EffectCfgParse::getSingleton();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FantasyTrialDebuffCfg r;
        r.id = low8(cellInt(csv, row, 0));
        r.name = cellText(csv, row, 1);
        r.category = cellInt(csv, row, 2);
        parseTrigger(cellText(csv, row, 3), &r.trigger);
        String effect = cellText(csv, row, 4);
        parser->parseEffectCfg(effect, r.effect); // the record keeps what the parser left, whatever it answers
        r.description = cellText(csv, row, 5);
        r.icon = cellText(csv, row, 6);
        const std::vector<int32_t> points = intList(cellText(csv, row, 7), "#");
        for (size_t level = 1; level <= 3 && level <= points.size(); ++level)
            r.pointsByLevel[static_cast<int32_t>(level)] = points[level - 1];
        r.column8Values = intList(cellText(csv, row, 8), "#");
        r.column9Values = intList(cellText(csv, row, 9), "#");
        debuffsById_[r.id] = r;
        debuffsByCategory_[r.category].push_back(std::move(r));
    }
    return true;
}

bool FantasyTrialCfg::loadTrialCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/FantasyTrial/FantasyTrial.csv"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        setting_.entries.clear();
        for (const std::array<int32_t, 3>& e : intEntries<3>(cellText(csv, row, 0), ";", "#"))
            setting_.entries[e[0]] = {e[0], e[1], e[2]};
        int32_t* const values[] = {&setting_.column1Value, &setting_.column2Value, &setting_.column3Value,
                                   &setting_.column4Value, &setting_.column5Value};
        for (int32_t col = 1; col <= 5; ++col)
            *values[col - 1] = cellInt(csv, row, col);
        for (const std::vector<int32_t>& e : entryLists(cellText(csv, row, 6), ";", "#"))
            if (e.size() >= 2)
            {
                std::vector<int32_t>& list = setting_.listsByKey[e[0]];
                list.insert(list.end(), e.begin() + 1, e.end());
            }
        setting_.pointsByLevel.clear();
        const std::vector<int32_t> points = intList(cellText(csv, row, 7), "#");
        for (size_t m = 0; m < points.size(); ++m)
            setting_.pointsByLevel[static_cast<int32_t>(m + 1)] = points[m];
    }
    return true;
}

std::vector<FantasyTrialDebuffCfg> FantasyTrialCfg::getDebuffsOfCategory(uint8_t category) const
{
    const std::vector<FantasyTrialDebuffCfg>* list = findIn(debuffsByCategory_, int32_t{category});
    return list ? *list : std::vector<FantasyTrialDebuffCfg>();
}

const FantasyTrialDebuffCfg* FantasyTrialCfg::getDebuffCfg(uint8_t id) const
{
    return findIn(debuffsById_, id);
}

int32_t FantasyTrialCfg::drawEntryKey() const
{
    return setting_.entries.empty() ? 0 : pickAtRandom(setting_.entries)->first;
}

void FantasyTrialCfg::getEntryValues(int32_t key, int32_t* first, int32_t* second) const
{
    *first = 0;
    *second = 0;
    if (const FantasyTrialEntry* e = findIn(setting_.entries, key))
    {
        *first = e->first;
        *second = e->second;
    }
}

int32_t FantasyTrialCfg::drawListValue(int32_t key) const
{
    const std::vector<int32_t>* list = findIn(setting_.listsByKey, key);
    return list == nullptr || list->empty() ? 0 : *pickAtRandom(*list);
}
