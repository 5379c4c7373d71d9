// The four AI speech tables under "GameConfig/csv/AI/".
#include "tables/TableRead.h"
#include "tables/biology/BiologyLog.h"
#include "tables/biology/BiologyTableCfg.h"

using Tavik::String;
using namespace tables;

namespace
{

// Opens an AI table; a file that does not open is logged at level I and reported.
bool openAITable(Tavik::Csv& csv, const char* path, std::FILE* report)
{
    if (csv.open(path))
        return true;
    BIOLOGY_INFO(__LINE__, "%s 打开失败", path);
    biology::report(report, "error:[%s]打开失败!\n", path);
    return false;
}

// low#high, each below 1 read as 0; anything but two pieces leaves {0, 0}.
void readRange(const String& cell, int32_t (&range)[2])
{
    const std::vector<int32_t> v = intList(cell, "#");
    if (v.size() != 2)
        return;
    range[0] = v[0] < 1 ? 0 : v[0];
    range[1] = v[1] < 1 ? 0 : v[1];
}

} // namespace

bool BiologyTableCfg::loadAISpeek(std::FILE* report)
{
    Tavik::Csv csv(',');
    if (!openAITable(csv, "GameConfig/csv/AI/AISpeek.csv", report))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AISpeekRecord r;
        r.creatureId = cellInt(csv, row, 0);
        for (int32_t i = 0; i < 4; ++i)
        {
            r.texts[i] = cellText(csv, row, 2 * i + 1);
            r.chances[i] = cellInt(csv, row, 2 * i + 2);
        }
        speeks_[r.creatureId] = std::move(r);
    }
    return true;
}

bool BiologyTableCfg::loadTalking(std::FILE* report)
{
    Tavik::Csv csv(',');
    if (!openAITable(csv, "GameConfig/csv/AI/Talking.csv", report))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        TalkingRecord r;
        r.firstNumber = cellInt(csv, row, 1);
        r.firstIds = intList(cellText(csv, row, 2), "#");
        readRange(cellText(csv, row, 3), r.firstRange);
        r.secondNumber = cellInt(csv, row, 4);
        r.thirdNumber = cellInt(csv, row, 5);
        r.secondIds = intList(cellText(csv, row, 6), "#");
        readRange(cellText(csv, row, 7), r.secondRange);
        r.fourthNumber = cellInt(csv, row, 8);
        r.fifthNumber = cellInt(csv, row, 9);
        r.sixthNumber = cellInt(csv, row, 10);
        talkings_[cellInt(csv, row, 0)] = std::move(r);
    }
    return true;
}

bool BiologyTableCfg::loadTextMap(const char* path, std::map<int32_t, String>& store, std::FILE* report)
{
    Tavik::Csv csv(',');
    if (!openAITable(csv, path, report))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        store[cellInt(csv, row, 0)] = cellText(csv, row, 1);
    return true;
}

bool BiologyTableCfg::loadContext(std::FILE* report)
{
    return loadTextMap("GameConfig/csv/AI/Context.csv", contexts_, report);
}

bool BiologyTableCfg::loadPetTalking(std::FILE* report)
{
    return loadTextMap("GameConfig/csv/AI/petTalking.csv", petTalkings_, report);
}
