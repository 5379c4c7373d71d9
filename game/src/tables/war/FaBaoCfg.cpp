#include "tables/war/FaBaoCfg.h"

#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

void CFaBaoCfg::create()
{
    loadFaBaoCfg();
    loadFaBaoExpCfg();
}

void CFaBaoCfg::loadFaBaoCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/FaBao/FaBao.csv"))
        return;
    EffectCfgParse* parser = EffectCfgParse::getSingleton();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FaBaoItem t;
        t.id = static_cast<uint8_t>(cellInt(csv, row, 0));
        t.name = cellText(csv, row, 1);
        t.passive = static_cast<uint8_t>(cellInt(csv, row, 2));
        t.icon = cellText(csv, row, 3);
        t.effectText = cellText(csv, row, 4);
        t.levelTexts = split(cellText(csv, row, 5), "#");
        std::vector<EffectCfgItem>* const effects[] = {&t.effects1, &t.effects2, &t.effects3, &t.effects4};
        for (int32_t i = 0; i < 4; ++i)
            for (String piece : split(cellText(csv, row, 6 + i), ";"))
            {
                EffectCfgItem item;
                parser->parseEffectCfg(piece, item);
                if (item.kind != 0)
                    effects[i]->push_back(std::move(item));
            }
        t.skillId = cellInt(csv, row, 10);
        t.spiritCost = cellInt(csv, row, 11);
        if (const std::vector<int32_t> v = intList(cellText(csv, row, 12), ";"); v.size() == 5)
            std::copy(v.begin(), v.end(), t.values12);
        for (int32_t star = 0; star < 3; ++star)
            if (const std::vector<String> grades = split(cellText(csv, row, 13 + star), "#"); grades.size() == 5)
                std::copy(grades.begin(), grades.end(), t.starTexts[star]);
        for (int32_t i = 0; i < 3; ++i)
            t.starLightTexts[i] = cellText(csv, row, 16 + i);
        treasures_[t.id] = std::move(t);
    }
}

void CFaBaoCfg::loadFaBaoExpCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/FaBao/FaBaoExp.csv"))
        return;
    experience_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        experience_.push_back(cellInt(csv, row, 1));
}

bool CFaBaoCfg::getFaBao(uint8_t id, FaBaoItem* out) const
{
    const auto it = treasures_.find(id);
    if (it == treasures_.end() || out == nullptr)
        return false;
    *out = it->second;
    return true;
}

int32_t CFaBaoCfg::getFaBaoExp(uint8_t level) const
{
    if (level < 1 || level > 10 || experience_.size() < level)
        return 0;
    return experience_[level - 1u];
}
