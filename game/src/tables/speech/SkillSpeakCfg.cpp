#include "tables/speech/SkillSpeakCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/Skill/cfg/SkillSpeakCfg";

// Compared in this order with the kind cell; their values follow.
const char* const kSpeakerWords[] = {"怪物", "玩家", "宠物", "所有"};
const int32_t kSpeakerValues[] = {SPEAKER_MONSTER, SPEAKER_PLAYER, SPEAKER_PET, SPEAKER_ALL};
const char* const kLifeStates[] = {"生存状态", "死亡状态", "生存死亡状态"};

int32_t speakerKind(const String& text)
{
    const int32_t i = wordIndex(text, kSpeakerWords, Match::NoCase);
    return i < 0 ? SPEAKER_NONE : kSpeakerValues[i];
}

int32_t lifeState(const String& text)
{
    return wordIndex(text, kLifeStates, Match::NoCase); // none: -1
}

// The load the five tables share: a null path and a file that does not open are logged (with the table's
// name) and fail; each row is handed to read, which stores what it makes of it.
template <class Read>
bool loadRows(const char* path, const char* name, Read&& read)
{
    if (path == nullptr)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "%s::create fileName NULL", name);
        return false;
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "%s::create [%s]文件打开失败", name, path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        read(csv, row);
    return true;
}

} // namespace

const SkillSpeakCfgRecord* SkillSpeakCfg::getSkillSpeak(int32_t id) const
{
    return findIn(records_, id);
}

bool SkillSpeakCfg::create(const char* path)
{
    return loadRows(path, "SkillSpeakCfg",
                    [&](const Tavik::Csv& csv, int32_t row)
                    {
                        SkillSpeakCfgRecord r;
                        r.id = cellInt(csv, row, 0);
                        if (r.id == 0)
                            return;
                        r.speakerKind = speakerKind(cellText(csv, row, 1));
                        r.value2 = cellInt(csv, row, 2);
                        r.value3 = static_cast<float>(cellInt(csv, row, 3));
                        r.lifeState = lifeState(cellText(csv, row, 4));
                        r.value5 = cellInt(csv, row, 5);
                        r.value6 = cellInt(csv, row, 6);
                        records_[r.id] = r;
                    });
}

const MonsterSpeakCfgRecord* MonsterSpeakCfg::getMonsterSpeak(int32_t id) const
{
    return findIn(records_, id);
}

bool MonsterSpeakCfg::create(const char* path)
{
    return loadRows(path, "MonsterSpeakCfg",
                    [&](const Tavik::Csv& csv, int32_t row)
                    {
                        MonsterSpeakCfgRecord r;
                        r.id = cellInt(csv, row, 0);
                        r.value1 = static_cast<float>(cellInt(csv, row, 1));
                        r.lifeState = lifeState(cellText(csv, row, 2));
                        r.value3 = cellInt(csv, row, 3);
                        records_[r.id] = r;
                    });
}

const PetSpeakIndexCfgRecord* PetSpeakIndexCfg::getPetSpeakIndex(int32_t id) const
{
    return findIn(records_, id);
}

bool PetSpeakIndexCfg::create(const char* path)
{
    return loadRows(path, "PetSpeakIndexCfg",
                    [&](const Tavik::Csv& csv, int32_t row)
                    {
                        PetSpeakIndexCfgRecord r;
                        r.id = cellInt(csv, row, 0);
                        (void)cellText(csv, row, 1); // read and not kept
                        r.speakIndex1 = cellInt(csv, row, 2);
                        r.speakIndex2 = cellInt(csv, row, 3);
                        r.speakIndex3 = cellInt(csv, row, 4);
                        r.speakIndex4 = cellInt(csv, row, 5);
                        records_[r.id] = r;
                    });
}

const MonsterDivideHpCfgRecord* MonsterDivideHpCfg::getMonsterDivideHp(int32_t id) const
{
    return findIn(records_, id);
}

bool MonsterDivideHpCfg::create(const char* path)
{
    return loadRows(path, "MonsterDivideHp",
                    [&](const Tavik::Csv& csv, int32_t row)
                    {
                        MonsterDivideHpCfgRecord r;
                        r.id = cellInt(csv, row, 0);
                        r.divideHp = cellText(csv, row, 1).compareNoCase("是") == 0; // "否" and others: false
                        r.values = intList(cellText(csv, row, 2), "#");
                        records_[r.id] = std::move(r);
                    });
}

const MonsterChangeModelsCfgRecord* MonsterChangeModelsCfg::getMonsterChangeModels(int32_t id) const
{
    return findIn(records_, id);
}

bool MonsterChangeModelsCfg::create(const char* path)
{
    return loadRows(path, "MonsterChangeModels",
                    [&](const Tavik::Csv& csv, int32_t row)
                    {
                        MonsterChangeModelsCfgRecord r;
                        r.id = cellInt(csv, row, 0);
                        // 2 and more are models; the last 1 or 0 decides the flag; negatives are ignored.
                        for (int32_t v : intList(cellText(csv, row, 1), "#"))
                        {
                            if (v >= 2)
                                r.modelIds.push_back(v);
                            else if (v == 1 || v == 0)
                                r.changeFlag = v == 1;
                        }
                        records_[r.id] = std::move(r);
                    });
}
