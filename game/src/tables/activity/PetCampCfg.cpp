#include "tables/activity/PetCampCfg.h"

#include "config/TableLog.h"
#include "game/config/IConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/tables/property/IEntityPropertyCfg.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/WarSystem/PetCamp/PetCampCfg";

// The entity property id of an attribute name, or -1 (also while no configuration manager is there).
int32_t propertyId(const String& name)
{
    if (std::strcmp(name.c_str(), "阵营韧性") == 0)
        return PET_CAMP_TOUGHNESS;
    if (std::strcmp(name.c_str(), "阵营暴击") == 0)
        return PET_CAMP_CRITICAL;
    IConfigFileMgr* mgr = global()->getConfigFileMgr();
    return mgr ? mgr->getEntityPropertyCfg()->getPropertyId(name) : -1;
}

// name#unit#value entries at ";"; an entry of another shape is logged with the whole cell and skipped.
std::vector<PetCampStrengthAttribute> attributesOf(const String& cell)
{
    std::vector<PetCampStrengthAttribute> out;
    for (const String& piece : split(cell, ";"))
    {
        const std::vector<String> p = split(piece, "#");
        if (p.size() != 3)
        {
            TABLE_ERROR(kSourceFile, 90, "PetCampCfg::init 附加属性1[%s]", cell.c_str());
            continue;
        }
        PetCampStrengthAttribute a;
        a.attributeId = static_cast<int16_t>(propertyId(p[0]));
        a.perTenThousand = p[1].compareNoCase("万分比") == 0 ? 1 : 0;
        a.value = p[2].toFloat();
        out.push_back(a);
    }
    return out;
}

// number0#real1#real2#real3#real4#piece5 into a mission or a mission range; false (nothing set) with fewer
// than six pieces.
template <class Record>
bool readSixPieces(const String& cell, Record& r, String& piece5)
{
    const std::vector<String> p = split(cell, "#");
    if (p.size() < 6)
        return false;
    r.number0 = p[0].toInt();
    r.real1 = p[1].toFloat();
    r.real2 = p[2].toFloat();
    r.real3 = p[3].toFloat();
    r.real4 = p[4].toFloat();
    piece5 = p[5];
    return true;
}

// low-high into the two fields; nothing for another count.
void readDashRange(const String& text, int32_t& low, int32_t& high)
{
    const std::vector<int32_t> v = intList(text, "-");
    if (v.size() != 2)
        return;
    low = v[0];
    high = v[1];
}

bool openTable(Tavik::Csv& csv, const char* path, int line)
{
    return openOrLog(csv, path, kSourceFile, line, "PetCampCfg::create [%s]文件打开失败", path);
}

} // namespace

PetCampCfg::PetCampCfg() = default;

bool PetCampCfg::create()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/WarSystem/PetCamp/PetCampCfg.csv", 37))
        return true;
    loadCampFile(csv);
    csv.clear();
    if (!openTable(csv, "GameConfig/csv/WarSystem/PetCamp/PetCampMissionCfg.csv", 212))
        return true;
    loadMissionFile(csv);
    csv.clear();
    if (!openTable(csv, "GameConfig/csv/WarSystem/PetCamp/PetCampFuLing.csv", 346))
        return true;
    loadFuLingFile(csv);
    csv.clear();
    if (!openTable(csv, "GameConfig/csv/WarSystem/PetCamp/PetCampAward.csv", 417))
        return true;
    loadAwardFile(csv);
    return true;
}

// Three tables side by side: every row is offered to each, and each skips the rows its key test rejects.
void PetCampCfg::loadCampFile(const Tavik::Csv& csv)
{
    strengths_.clear();
    strengths_[1];
    strengths_[2];
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PetCampStrengthRecord r;
        r.id = cellInt(csv, row, 0);
        if (r.id == 0)
            continue;
        r.name = cellText(csv, row, 1);
        r.camp = cellInt(csv, row, 2);
        r.icon = cellText(csv, row, 3);
        r.column4 = cellInt(csv, row, 4);
        r.info = cellText(csv, row, 5);
        r.attributes = attributesOf(cellText(csv, row, 6));
        const auto camp = strengths_.find(static_cast<int16_t>(r.camp));
        if (camp != strengths_.end())
            camp->second[r.id] = std::move(r);
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PetCampStrengthCostRecord r;
        r.level = cellInt(csv, row, 8);
        r.silverCost = cellInt(csv, row, 9);
        if (r.silverCost <= 0)
            continue;
        r.renownCost = cellInt(csv, row, 10);
        strengthCosts_[static_cast<int16_t>(r.level)] = r;
    }
    renownLevels_.clear();
    renownLevels_[1];
    renownLevels_[2];
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PetCampRenownLevelRecord r;
        r.level = cellInt(csv, row, 12);
        if (r.level <= 0)
            continue;
        r.camp = cellInt(csv, row, 13);
        r.name = cellText(csv, row, 14);
        r.column15 = cellInt(csv, row, 15);
        r.renownRequired = cellInt(csv, row, 16);
        r.column17 = cellInt(csv, row, 17);
        renownLevels_[static_cast<int16_t>(r.camp)][r.level] = std::move(r);
    }
}

void PetCampCfg::loadMissionFile(const Tavik::Csv& csv)
{
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PetCampMissionRecord r;
        r.id = cellInt(csv, row, 0);
        if (r.id <= 0)
            continue;
        r.icon = cellText(csv, row, 1);
        r.info = cellText(csv, row, 2);
        r.starGrade = cellInt(csv, row, 3);
        r.column4 = cellInt(csv, row, 4);
        r.goalCount = cellInt(csv, row, 5);
        r.awardInfo = cellText(csv, row, 6);
        String piece5;
        if (readSixPieces(cellText(csv, row, 7), r, piece5))
            readDashRange(piece5, r.rangeLow, r.rangeHigh);
        missions_[r.id] = std::move(r);
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PetCampMissionRangeRecord r;
        r.key = cellInt(csv, row, 9);
        r.firstMission = cellInt(csv, row, 10);
        r.lastMission = cellInt(csv, row, 11);
        if (r.firstMission <= 0)
            continue;
        r.icon = cellText(csv, row, 12);
        r.info = cellText(csv, row, 13);
        r.awardInfo = cellText(csv, row, 14);
        String piece5;
        if (readSixPieces(cellText(csv, row, 15), r, piece5))
            r.number5 = piece5.toInt();
        r.kind = static_cast<uint8_t>(cellInt(csv, row, 16));
        missionRanges_[r.key] = std::move(r);
    }
}

void PetCampCfg::loadFuLingFile(const Tavik::Csv& csv)
{
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PetCampFuLingRecord r;
        r.id = cellInt(csv, row, 0);
        if (r.id == 0)
            continue;
        r.column1 = static_cast<uint8_t>(cellInt(csv, row, 1));
        r.column2 = cellText(csv, row, 2);
        for (int32_t k = 0; k < 7; ++k)
            r.columns3[k] = cellInt(csv, row, 3 + k);
        r.column10 = cellText(csv, row, 10);
        fuLings_[r.id] = std::move(r);
    }
}

void PetCampCfg::loadAwardFile(const Tavik::Csv& csv)
{
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PetCampAwardRecord r;
        r.id = cellInt(csv, row, 0);
        r.text = cellText(csv, row, 1);
        r.column2 = cellInt(csv, row, 2);
        readDashRange(cellText(csv, row, 3), r.rangeLow, r.rangeHigh);
        awards_[r.id] = std::move(r);
    }
}

const PetCampStrengthRecord* PetCampCfg::getStrength(int16_t camp, int32_t id) const
{
    const StrengthMap* strengths = getCampStrengths(camp);
    return strengths ? findIn(*strengths, id) : nullptr;
}

const PetCampMissionRecord* PetCampCfg::getMission(int32_t id) const
{
    return findIn(missions_, id);
}

const PetCampMissionRangeRecord* PetCampCfg::getMissionRange(int32_t key) const
{
    return findIn(missionRanges_, key);
}

int32_t PetCampCfg::getRandomMissionId() const
{
    if (missions_.empty())
        return -1;
    auto it = missions_.begin();
    std::advance(it, static_cast<size_t>(std::rand()) % missions_.size());
    return it->first;
}

const IPetCampCfg::StrengthMap* PetCampCfg::getCampStrengths(int16_t camp) const
{
    return findIn(strengths_, camp);
}

const PetCampRenownLevelRecord* PetCampCfg::reachedLevel(const RenownLevels& levels, int32_t renown)
{
    const PetCampRenownLevelRecord* reached = nullptr;
    for (const auto& [level, r] : levels)
    {
        // Thresholds rise with the levels: the walk stops at the first one not reached.
        if (r.renownRequired > renown)
            break;
        reached = &r;
    }
    return reached;
}

const PetCampRenownLevelRecord* PetCampCfg::getRenownLevelByRenown(int16_t camp, int32_t renown) const
{
    const RenownLevels* levels = findIn(renownLevels_, camp);
    const PetCampRenownLevelRecord* reached = levels ? reachedLevel(*levels, renown) : nullptr;
    return reached && reached->level >= 0 ? reached : nullptr;
}

std::vector<int32_t> PetCampCfg::pickMissionRanges(int32_t kind) const
{
    std::vector<int32_t> keys;
    for (const auto& [key, r] : missionRanges_)
        if (r.kind == kind)
            keys.push_back(key);
    for (size_t i = 1; i < keys.size(); ++i)
        std::swap(keys[i], keys[static_cast<size_t>(std::rand()) % (i + 1)]);
    if (keys.size() > 5)
        keys.resize(5);
    return keys;
}

int32_t PetCampCfg::getMissionRangeFirstMission(int32_t key) const
{
    const PetCampMissionRangeRecord* r = getMissionRange(key);
    return r ? r->firstMission : 0;
}

int32_t PetCampCfg::getFixedValue(int32_t key) const
{
    static const int32_t kValues[] = {30, 10000, 1000, 1000, 1000, 2, 1, 50, 5, 2, 1, 1}; // keys 1 to 12
    return key >= 1 && key <= 12 ? kValues[key - 1] : 0;
}

bool PetCampCfg::isMissionCountReached(int32_t, int32_t missionId, int32_t count) const
{
    const PetCampMissionRecord* mission = getMission(missionId);
    return mission != nullptr && count >= mission->goalCount;
}

const PetCampStrengthCostRecord* PetCampCfg::getStrengthCost(int16_t level) const
{
    return findIn(strengthCosts_, level);
}

int32_t PetCampCfg::getRenownLevelValue(int16_t camp, int32_t renown) const
{
    const RenownLevels* levels = findIn(renownLevels_, camp);
    const PetCampRenownLevelRecord* reached = levels ? reachedLevel(*levels, renown) : nullptr;
    return reached ? reached->column17 : 0;
}

int32_t PetCampCfg::getRenownLevelKey(int16_t camp, int32_t renown, bool next) const
{
    const RenownLevels* levels = findIn(renownLevels_, camp);
    if (levels == nullptr)
        return 0;
    const PetCampRenownLevelRecord* reached = reachedLevel(*levels, renown);
    const int32_t number = reached ? reached->level : -1;
    const int32_t top = levels->empty() ? -1 : levels->rbegin()->first;
    return next && number < top ? number + 1 : number;
}

const PetCampRenownLevelRecord* PetCampCfg::getRenownLevel(int16_t camp, int32_t level) const
{
    const RenownLevels* levels = findIn(renownLevels_, camp);
    return levels ? findIn(*levels, level) : nullptr;
}

std::vector<int32_t> PetCampCfg::getAllRenownLevelValues() const
{
    std::vector<int32_t> out;
    for (const auto& [camp, levels] : renownLevels_)
        for (const auto& [level, r] : levels)
            out.push_back(r.column15);
    return out;
}

const PetCampFuLingRecord* PetCampCfg::getFuLing(int32_t id) const
{
    return findIn(fuLings_, id);
}

const PetCampAwardRecord* PetCampCfg::getAward(int32_t id) const
{
    return findIn(awards_, id);
}

bool PetCampCfg::isMissionInRanges(int32_t missionId) const
{
    for (const auto& [key, r] : missionRanges_)
        if (r.firstMission <= missionId && missionId <= r.lastMission)
            return true;
    return false;
}
