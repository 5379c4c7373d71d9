#pragma once

#include "game/tables/lifeskill/ILifeSkillCfg.h"

#include <unordered_map>

class LifeSkillCfg : public ILifeSkillCfg
{
public:
    const LifeSkillCfgRecord* getLifeSkillCfg(int32_t key) const override;
    const DrugSkillCfgRecord* getDrugSkillCfg(int32_t level) const override;
    const CookSkillCfgRecord* getCookSkillCfg(int32_t level) const override;
    // Runs create and answers true whatever happened.
    virtual bool init(int32_t ignored);
    // Reads CookSkill.csv, then DrugSkill.csv (not when the first does not open); appends to what is there.
    virtual void create();

private:
    std::unordered_map<int32_t, LifeSkillCfgRecord> index_;
    std::vector<CookSkillCfgRecord> cookSkills_;
    std::vector<DrugSkillCfgRecord> drugSkills_;
};

class FormulaCfg : public IFormulaCfg
{
public:
    const FormulaCfgRecord* getFormulaCfg(int32_t id) const override;
    std::vector<FormulaCfgRecord> getFormulaCfgsByKind(int32_t kind) const override;
    // Nothing in the client calls it; false for a null path or a file that does not open.
    virtual bool create(const char* path);

    // Up to three numbers from a "#" text (see the definition for what each count gives).
    static bool paraseIntValue(const char* text, int32_t* a, int32_t* b, int32_t* c);

private:
    std::unordered_map<int32_t, FormulaCfgRecord> byId_;
    std::vector<FormulaCfgRecord> rows_;
};

class ExchangeGoodsCfg final : public IExchangeGoodsCfg
{
public:
    // Nothing in the client calls it; the first row of an id wins.
    bool create(const char* path) override;
    bool getExchangeGoodsCfg(int32_t id, ExchangeGoodsCfgRecord& out) const override;

private:
    std::map<int32_t, ExchangeGoodsCfgRecord> records_;
};
