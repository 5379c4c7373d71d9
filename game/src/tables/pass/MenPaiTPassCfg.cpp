#include "tables/pass/MenPaiTPassCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using Tavik::String;
using namespace tables;

namespace
{

// The time is all zero unless the cell gives three pieces.
void readZeroedClock(const String& text, std::tm& out)
{
    out = {};
    readClock(text, out);
}

void readFloats(const String& text, float* out, size_t count)
{
    const std::vector<float> v = floatList(text, "#");
    if (v.size() == count)
        std::copy(v.begin(), v.end(), out);
}

} // namespace

bool MenPaiTPassCfg::initCfg()
{
    constexpr const char* kPath = "GameConfig/csv/MenPaiTPass/MenPaiTPass.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/MenPaiTPassCfg/MenPaiTPassCfg", __LINE__, "MenPaiTPassCfg::initCfg [%s]文件打开失败",
                    kPath);
        return true;
    }
    MenPaiTPassConfig& c = config_;
    const auto text = [&](int32_t col) -> const String& { return cellText(csv, 0, col); };
    c.firstNumber = cellInt(csv, 0, 0);
    c.secondNumber = cellInt(csv, 0, 1);
    readZeroedClock(text(2), c.timeA);
    readZeroedClock(text(3), c.timeB);
    readZeroedClock(text(4), c.timeC);
    for (const std::vector<String>& p : groups(text(5), ";", "#"))
        if (p.size() == 5)
            c.places.push_back({p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt(), p[4], 1});
    for (const std::vector<String>& p : groups(text(6), ";", "#"))
        if (p.size() == 6)
        {
            c.places.push_back({p[1].toInt(), p[2].toInt(), p[3].toInt(), p[4].toInt(), p[5], 2});
            c.sectByPlaceId[p[1].toInt()] = p[0].toInt();
        }
    for (const std::vector<String>& p : groups(text(7), ";", "#"))
        if (p.size() == 12)
        {
            std::vector<int32_t>& list = c.listsById[p[0].toInt()];
            list.clear();
            for (size_t i = 1; i < 12; ++i)
                list.push_back(p[i].toInt());
        }
    readFloats(text(8), c.pairA, 2);
    readFloats(text(9), c.pairB, 2);
    readNumberMap(text(10), c.numberMap);
    c.triple = intList(text(11), "#");
    if (c.triple.size() != 3)
        c.triple.assign(3, 0);
    readFloats(text(12), c.pairC, 2);
    readFloats(text(13), c.pairD, 2);
    readFloats(text(14), c.pairE, 2);
    readFloats(text(15), c.floatTriple, 3);
    for (int32_t index = 1; index <= 3; ++index)
        readNumberMap(text(15 + index), c.numberMaps[index]);
    return true;
}
