#include "tables/biology/BiologyTableCfg.h"

#include "game/core/GlobalProvider.h"
#include "game/tables/map/MapCfg.h"
#include "tables/Lookup.h"
#include "tables/TableRead.h"
#include "tables/biology/BiologyLog.h"

#include "tavik/TDBCFile.h"

#include <cstdlib>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kMonsterPath = "GameConfig/csv/Biology/Monster.dbc";
constexpr const char* kBiologyFolder = "GameConfig/csv/Biology/";

template <class Record>
const Record* findInFirstGroup(const BiologyGroupList<Record>& groups, int32_t key, int32_t id)
{
    for (const BiologyGroup<Record>& group : groups)
        if (group.key == key)
            return findIn(group.records, id);
    return nullptr;
}

// The file of a map's folder; false when the path would not fit the 255 characters the client allows.
bool mapFilePath(const String& folder, const char* file, String& path)
{
    path = String(kBiologyFolder) + folder + "/" + file;
    return path.size() <= 255;
}

} // namespace

bool BiologyTableCfg::create(std::FILE* report)
{
    loadMonster(report);
    loadBiologyTemplates(report);
    loadBiologyCreator(report);
    loadAI(report);
    loadBiologyPaths(report);
    loadMonsterMutual(report);
    loadAISpeek(report);
    loadTalking(report);
    loadContext(report);
    loadPetTalking(report);
    return true;
}

const BiologyPathRecord* BiologyTableCfg::getBiologyPath(int32_t mapId, int32_t pathId) const
{
    return findInFirstGroup(paths_, mapId, pathId);
}

const BiologyTemplateRecord* BiologyTableCfg::getBiologyTemplate(int32_t mapId, int32_t templateId) const
{
    return findInFirstGroup(templates_, mapId, templateId);
}

const BiologyTemplateRecord* BiologyTableCfg::findBiologyTemplate(int32_t mapId, int32_t biologyId) const
{
    for (const auto& group : templates_)
    {
        if (group.key != mapId)
            continue;
        for (const auto& [id, record] : group.records)
            for (const BiologyWeightedEntry& entry : record.biologies)
                if (entry.id == biologyId)
                    return &record;
    }
    return nullptr;
}

const BiologyMonsterRecord* BiologyTableCfg::getMonster(int32_t monsterId) const
{
    return findIn(monsters_, monsterId);
}

const BiologyCreatorRecord* BiologyTableCfg::getBiologyCreator(int32_t mapId, int32_t creatorId) const
{
    const auto map = creators_.find(mapId);
    return map == creators_.end() ? nullptr : findIn(map->second, creatorId);
}

const BiologySpareRecord* BiologyTableCfg::getSpareEntryA(int32_t key, int32_t id) const
{
    return findInFirstGroup(spareA_, key, id);
}

const BiologySpareRecord* BiologyTableCfg::getSpareEntryB(int32_t key, int32_t id) const
{
    return findInFirstGroup(spareB_, key, id);
}

const BiologySpareRecord* BiologyTableCfg::getSpareEntryC(int32_t key, int32_t id) const
{
    return findInFirstGroup(spareC_, key, id);
}

const BiologySpareRecord* BiologyTableCfg::getSpareEntryD(int32_t key, int32_t id) const
{
    return findInFirstGroup(spareD_, key, id);
}

const BiologySpareRecord* BiologyTableCfg::getSpareEntryE(int32_t key, int32_t id) const
{
    return findInFirstGroup(spareE_, key, id);
}

const MonsterAIRecord* BiologyTableCfg::getMonsterAI(int32_t aiId) const
{
    return findIn(ais_, aiId);
}

const AISpeekRecord* BiologyTableCfg::getAISpeek(int32_t id) const
{
    return findIn(speeks_, id);
}

const MonsterMutualRecord* BiologyTableCfg::getMonsterMutual(int32_t interactionId) const
{
    return findIn(mutuals_, interactionId);
}

int32_t BiologyTableCfg::drawPetId(int32_t monsterId) const
{
    const BiologyMonsterRecord* monster = getMonster(monsterId);
    if (monster == nullptr)
        return 0;
    const int32_t r = std::rand() % 10000 + 1;
    int64_t sum = 0;
    for (const BiologyWeightedEntry& entry : monster->catchPets)
    {
        sum += entry.weight;
        if (sum >= r)
            return entry.id;
    }
    return 0;
}

String BiologyTableCfg::getContextText(int32_t id) const
{
    const String* text = findIn(contexts_, id);
    return text ? String(*text) : String();
}

String BiologyTableCfg::getPetTalkingText(int32_t id) const
{
    const String* text = findIn(petTalkings_, id);
    return text ? String(*text) : String();
}

bool BiologyTableCfg::loadMonster(std::FILE* report)
{
    Tavik::TDBCFile table;
    if (!table.openFile(kMonsterPath))
    {
        BIOLOGY_INFO(__LINE__, "%s 打开失败!", kMonsterPath);
        biology::report(report, "error:[Monster.csv]打开失败:%s\n", kMonsterPath);
        return false;
    }
    for (int32_t row = 0; row < table.getRecordCount(); ++row)
    {
        const auto number = [&](int32_t col) { return table.getInt32(row, col, 0); };
        const auto text = [&](int32_t col) { return table.getString(row, col, ""); };
        BiologyMonsterRecord r;
        r.monsterId = number(0);
        r.name = text(1);
        r.title = text(2);
        r.thirdText = text(3);
        r.interactionId = number(4);
        for (const String& entry : split(text(5), ";"))
        {
            const std::vector<String> p = split(entry, "#");
            if (p.size() == 2 || p.size() == 3)
                r.models.push_back({p[0].toInt(), p[1].toFloat(), p.size() == 3 ? p[2].toInt() : 0});
        }
        r.numberA = number(6);
        {
            const String cell = text(7);
            r.leadNumber = cell.toInt();
            r.numberList = intList(cell, "#");
        }
        const int32_t nameKind = number(8);
        if (nameKind >= 0 && nameKind <= 2)
            r.nameKind = nameKind;
        r.factor = table.getFloat(row, 9, 0.0f);
        for (const String& entry : split(text(10), "&"))
        {
            const std::vector<String> p = split(entry, "#");
            if (p.size() == 2)
                r.catchPets.push_back({p[0].toInt(), p[1].toInt()});
            else if (p.size() == 1)
                r.catchPets.push_back({p[0].toInt(), 10000});
        }
        r.deathRemoval = number(11) != 0 ? 1 : 0;
        const int32_t mode = number(12);
        if (mode >= 0 && mode <= 2)
            r.mode = mode;
        r.numberB = number(13);
        for (const String& entry : split(text(14), ";"))
        {
            const std::vector<String> p = split(entry, "#");
            if (p.size() == 2)
                r.pairs.push_back({p[0].toInt(), p[1].toInt()});
        }
        for (const String& entry : split(text(15), ";"))
        {
            // An entry without a value names no key and gives no group.
            const std::vector<int32_t> p = intList(entry, "#");
            if (p.size() >= 2)
                r.groups.push_back({p[0], std::vector<int32_t>(p.begin() + 1, p.end())});
        }
        r.idList = intList(text(16), "#");
        r.numberC = number(17);
        for (const String& entry : split(text(18), ";"))
        {
            const std::vector<String> p = split(entry, "#");
            if (p.size() == 3)
                r.triples.push_back({p[0].toInt(), p[1].toInt(), p[2].toInt()});
        }
        r.numberD = number(19);
        r.fourthText = text(20);
        r.flagE = number(21) > 0;
        r.flagF = text(22) != "否";
        split(text(23), ";").swap(r.textList);
        r.zoneRule = text(24);
        if (monsters_.count(r.monsterId) != 0)
            biology::report(report, "error:[%s][ID=%d]已经重复了!\n", kMonsterPath, r.monsterId);
        monsters_.emplace(r.monsterId, std::move(r));
    }
    return true;
}

bool BiologyTableCfg::loadBiologyCreator(std::FILE*)
{
    const String path = String(kBiologyFolder) + "BiologyCreator.csv";
    Tavik::Csv csv(',');
    if (!csv.open(path.c_str()))
    {
        BIOLOGY_INFO(__LINE__, "%s 打开失败", path.c_str());
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        BiologyCreatorRecord r;
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        {
            const String name(csv.getFieldName(col));
            if (name.compareNoCase("创建Id") == 0)
                r.creatorId = cellInt(csv, row, col);
            else if (name.compareNoCase("生物id") == 0)
                r.biologyId = cellInt(csv, row, col);
            else if (name.compareNoCase("坐标mapid#x#y") == 0)
            {
                const std::vector<int32_t> p = intList(cellText(csv, row, col), "#");
                if (p.size() == 3)
                {
                    r.mapId = p[0];
                    r.x = p[1];
                    r.y = p[2];
                }
            }
            else if (name.compareNoCase("面向") == 0)
                r.facing = cellText(csv, row, col);
        }
        creators_[r.mapId][r.creatorId] = std::move(r);
    }
    return true;
}

bool BiologyTableCfg::loadBiologyTemplates(std::FILE* report)
{
    const MapCfg* maps = global()->getMapCfg();
    for (const auto& [mapId, map] : maps->getMaps())
    {
        String path;
        Tavik::Csv csv(',');
        if (!mapFilePath(map.serverFolder, "Template.csv", path) || !csv.open(path.c_str()))
        {
            BIOLOGY_INFO(__LINE__, "%s 打开失败", path.c_str());
            biology::report(report, "error:[%s]打开失败!\n", path.c_str());
            continue;
        }
        for (int32_t row = 0; row < csv.rowCount(); ++row)
        {
            BiologyTemplateRecord r;
            for (int32_t col = 0; col < csv.getFieldCount(); ++col)
            {
                const String name(csv.getFieldName(col));
                if (name.compareNoCase("模板ID") == 0)
                    r.templateId = cellInt(csv, row, col);
                else if (name.compareNoCase("生物ID") == 0)
                {
                    for (const String& piece : split(cellText(csv, row, col), ";"))
                    {
                        const std::vector<String> p = split(piece, "#");
                        if (p.size() == 2)
                            r.biologies.push_back({p[0].toInt(), p[1].toInt()});
                        else
                            r.biologies.push_back({piece.toInt(), 100});
                    }
                }
                else if (name.compareNoCase("刷新时间1") == 0)
                    r.refreshTime1 = cellInt(csv, row, col);
                else if (name.compareNoCase("刷新时间2") == 0)
                    r.refreshTime2 = cellInt(csv, row, col);
            }
            r.mapId = mapId;
            BiologyGroup<BiologyTemplateRecord>* group = nullptr;
            for (auto& g : templates_)
                if (g.key == mapId)
                {
                    group = &g;
                    break;
                }
            if (group == nullptr)
            {
                group = &templates_.emplace_back();
                group->key = mapId;
            }
            group->records[r.templateId] = std::move(r);
        }
    }
    return true;
}

bool BiologyTableCfg::loadBiologyPaths(std::FILE* report)
{
    const MapCfg* maps = global()->getMapCfg();
    for (const auto& [mapId, map] : maps->getMaps())
    {
        String path;
        Tavik::Csv csv(',');
        if (!mapFilePath(map.serverFolder, "path.csv", path) || !csv.open(path.c_str()))
        {
            BIOLOGY_INFO(__LINE__, "%s 打开失败!", path.c_str());
            biology::report(report, "error:[%s]打开失败!\n", path.c_str());
            continue;
        }
        const int32_t rows = csv.rowCount();
        for (int32_t r = 0; r < rows;)
        {
            BiologyPathRecord p;
            p.pathId = cellInt(csv, r, 0);
            p.numberA = cellInt(csv, r, 1);
            p.numberB = cellInt(csv, r, 2);
            const int32_t count = cellInt(csv, r, 4);
            ++r;
            // A count larger than the rows left ends the file: the rows it names do not exist.
            for (int32_t i = 0; i < count && r < rows; ++i, ++r)
            {
                const std::vector<String> pieces = split(cellText(csv, r, 5), " ");
                if (pieces.size() == 3)
                    p.points.push_back(
                        {static_cast<int16_t>(pieces[0].toInt()), static_cast<int16_t>(pieces[2].toInt())});
            }
            p.mapId = mapId;
            bool stored = false;
            for (auto& g : paths_)
                if (g.key == mapId)
                {
                    g.records[p.pathId] = p;
                    stored = true;
                }
            if (!stored)
            {
                auto& group = paths_.emplace_back();
                group.key = mapId;
                group.records[p.pathId] = std::move(p);
            }
        }
    }
    return true;
}
