#include "tables/lifeskill/LifeSkillCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

// A min#max level cell; false (logged with the file's text) when it does not give two pieces.
bool readLevels(const Tavik::Csv& csv, int32_t row, const char* file, int32_t& minLevel, int32_t& maxLevel)
{
    const std::vector<int32_t> v = intList(cellText(csv, row, 1), "#");
    if (v.size() != 2)
    {
        TABLE_ERROR("Common/LifeSkillSystem/LifeSkillCfg", __LINE__, "LifeSkillCfg::create %s 等级配置错误", file);
        return false;
    }
    minLevel = v[0];
    maxLevel = v[1];
    return true;
}

void addAmounts(const String& cell, std::map<int32_t, int32_t>& items)
{
    for (const std::vector<int32_t>& e : entryLists(cell))
        if (e.size() == 2)
        {
            const auto [it, added] = items.try_emplace(e[0], e[1]);
            if (!added)
                it->second = saturatingAdd(it->second, e[1]);
        }
}

} // namespace

const LifeSkillCfgRecord* LifeSkillCfg::getLifeSkillCfg(int32_t key) const
{
    return findIn(index_, key);
}

const DrugSkillCfgRecord* LifeSkillCfg::getDrugSkillCfg(int32_t level) const
{
    return findLevelBand(drugSkills_, level);
}

const CookSkillCfgRecord* LifeSkillCfg::getCookSkillCfg(int32_t level) const
{
    return findLevelBand(cookSkills_, level);
}

bool LifeSkillCfg::init(int32_t)
{
    create();
    return true;
}

void LifeSkillCfg::create()
{
    constexpr const char* source = "Common/LifeSkillSystem/LifeSkillCfg";
    constexpr const char* cookFile = "GameConfig/csv/LifeSkill/CookSkill.csv";
    constexpr const char* drugFile = "GameConfig/csv/LifeSkill/DrugSkill.csv";
    {
        Tavik::Csv csv(',');
        if (!openOrLog(csv, cookFile, source, __LINE__, "LifeSkillCfg::create %s 文件打开失败", cookFile))
            return;
        for (int32_t row = 0; row < csv.rowCount(); ++row)
        {
            CookSkillCfgRecord r;
            r.id = cellInt(csv, row, 0);
            if (!readLevels(csv, row, cookFile, r.minLevel, r.maxLevel))
                continue;
            r.param = cellInt(csv, row, 2);
            r.groups = keyedEntries<LifeSkillGroupEntry>(cellText(csv, row, 3));
            cookSkills_.push_back(std::move(r));
        }
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, drugFile, source, __LINE__, "LifeSkillCfg::create %s 文件打开失败", drugFile))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        DrugSkillCfgRecord r;
        r.id = cellInt(csv, row, 0);
        if (!readLevels(csv, row, drugFile, r.minLevel, r.maxLevel))
            continue;
        r.param = cellInt(csv, row, 2);
        r.list = intList(cellText(csv, row, 3), "#");
        r.groups = keyedEntries<LifeSkillGroupEntry>(cellText(csv, row, 4));
        drugSkills_.push_back(std::move(r));
    }
}

const FormulaCfgRecord* FormulaCfg::getFormulaCfg(int32_t id) const
{
    return findIn(byId_, id);
}

std::vector<FormulaCfgRecord> FormulaCfg::getFormulaCfgsByKind(int32_t kind) const
{
    std::vector<FormulaCfgRecord> out;
    for (const FormulaCfgRecord& r : rows_)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

bool FormulaCfg::create(const char* path)
{
    constexpr const char* source = "Common/LifeSkillSystem/FormulaCfg";
    if (path == nullptr)
    {
        TABLE_ERROR(source, __LINE__, "FormulaCfg::create fileName NULL");
        return false;
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, source, __LINE__, "FormulaCfg::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FormulaCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.kind = cellInt(csv, row, 2);
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        r.value5 = cellInt(csv, row, 5);
        r.values6 = intList(cellText(csv, row, 6), "#");
        r.originText = cellText(csv, row, 7);
        r.value8 = cellInt(csv, row, 8);
        r.value9 = cellInt(csv, row, 9);
        r.costPerMake = cellInt(csv, row, 10);
        r.value11 = cellInt(csv, row, 11);
        r.value12 = cellInt(csv, row, 12);
        for (const std::vector<int32_t>& e : entryLists(cellText(csv, row, 15)))
            if (e.size() == 3)
                r.items.push_back({e[1], e[2], e[0]});
        byId_[r.id] = r;
        rows_.push_back(std::move(r));
    }
    return true;
}

bool FormulaCfg::paraseIntValue(const char* text, int32_t* a, int32_t* b, int32_t* c)
{
    if (text == nullptr)
    {
        *a = *b = *c = 0;
        return false;
    }
    const std::vector<int32_t> v = intList(String(text), "#");
    switch (v.size())
    {
    case 3:
        *c = v[2];
        [[fallthrough]];
    case 2:
        *a = v[0];
        *b = v[1];
        return true;
    case 0:
        *a = *b = *c = 0;
        return true;
    default:
        TABLE_ERROR("Common/LifeSkillSystem/FormulaCfg", __LINE__, "FormulaCfg::paraseIntValue :[%s],", text);
        return false;
    }
}

bool ExchangeGoodsCfg::create(const char* path)
{
    constexpr const char* source = "Common/ExchangeGoodsCfg/ExchangeGoodsCfg";
    if (path == nullptr)
    {
        TABLE_ERROR(source, __LINE__, "ExchangeGoodsCfg::create fileName NULL");
        return false;
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, source, __LINE__, "ExchangeGoodsCfg::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ExchangeGoodsCfgRecord r;
        r.id = cellInt(csv, row, 0);
        addAmounts(cellText(csv, row, 1), r.items1);
        exactPair(cellText(csv, row, 2), "#", r.pair2.first, r.pair2.second);
        exactPair(cellText(csv, row, 3), "#", r.pair3.first, r.pair3.second);
        addAmounts(cellText(csv, row, 4), r.items4);
        exactPair(cellText(csv, row, 5), "#", r.pair5.first, r.pair5.second);
        exactPair(cellText(csv, row, 6), "#", r.pair6.first, r.pair6.second);
        exactPair(cellText(csv, row, 7), "#", r.pair7.first, r.pair7.second);
        records_.emplace(r.id, std::move(r));
    }
    return true;
}

bool ExchangeGoodsCfg::getExchangeGoodsCfg(int32_t id, ExchangeGoodsCfgRecord& out) const
{
    const auto it = records_.find(id);
    if (it == records_.end())
        return false;
    out = it->second;
    return true;
}
