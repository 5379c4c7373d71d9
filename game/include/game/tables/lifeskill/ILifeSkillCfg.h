// The life skills: what cooking and drug making offer per range of skill levels
// ("GameConfig/csv/LifeSkill/CookSkill.csv", "DrugSkill.csv"), the formulas, and the goods-exchange entries.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

// One group of a compound cell: its first number and the numbers after it.
struct LifeSkillGroupEntry
{
    int32_t key = 0;
    std::vector<int32_t> values;
};

struct CookSkillCfgRecord
{
    int32_t id = 0;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    int32_t param = 0;
    std::vector<LifeSkillGroupEntry> groups;
};

struct DrugSkillCfgRecord
{
    int32_t id = 0;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    int32_t param = 0;
    std::vector<int32_t> list; // what the drug-making window shows
    std::vector<LifeSkillGroupEntry> groups;
};

// A record of the keyed index that no load fills.
struct LifeSkillCfgRecord
{
    int32_t id = 0;
};

class ILifeSkillCfg
{
public:
    // Always null: nothing fills the keyed index.
    virtual const LifeSkillCfgRecord* getLifeSkillCfg(int32_t key) const = 0;
    // The first row, in file order, whose level range holds the level; null when none does.
    virtual const DrugSkillCfgRecord* getDrugSkillCfg(int32_t level) const = 0;
    virtual const CookSkillCfgRecord* getCookSkillCfg(int32_t level) const = 0;

protected:
    ~ILifeSkillCfg() = default;
};

struct FormulaItemEntry
{
    int32_t piece1 = 0;
    int32_t piece2 = 0;
    int32_t piece0 = 0; // the first number of the piece is stored last
};

struct FormulaCfgRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t kind = 0; // life-skill kind: 0 gathering, 2 production
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    std::vector<int32_t> values6;
    Tavik::String originText;
    int32_t value8 = 0;
    int32_t value9 = 0;
    int32_t costPerMake = 0;
    int32_t value11 = 0;
    int32_t value12 = 0;
    std::vector<FormulaItemEntry> items;
};

class IFormulaCfg
{
public:
    virtual const FormulaCfgRecord* getFormulaCfg(int32_t id) const = 0;
    // Copies of every row of the kind, in file order (a repeated id included).
    virtual std::vector<FormulaCfgRecord> getFormulaCfgsByKind(int32_t kind) const = 0;

protected:
    ~IFormulaCfg() = default;
};

struct ExchangeGoodsPair
{
    int32_t first = 0;
    int32_t second = 0;
};

struct ExchangeGoodsCfgRecord
{
    int32_t id = -1;                   // -1 in a record that no row filled
    std::map<int32_t, int32_t> items1; // key -> summed amount
    ExchangeGoodsPair pair2;
    ExchangeGoodsPair pair3;
    std::map<int32_t, int32_t> items4;
    ExchangeGoodsPair pair6;
    ExchangeGoodsPair pair7;
    ExchangeGoodsPair pair5;
};

class IExchangeGoodsCfg
{
public:
    virtual bool create(const char* path) = 0;
    // Copies the record of the id into out; false (out unchanged) when there is none.
    virtual bool getExchangeGoodsCfg(int32_t id, ExchangeGoodsCfgRecord& out) const = 0;

protected:
    ~IExchangeGoodsCfg() = default;
};
