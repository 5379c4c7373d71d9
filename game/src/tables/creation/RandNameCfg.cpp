#include "tables/creation/RandNameCfg.h"

#include "tables/TableOpen.h"
#include "tables/TableRead.h"

#include <cstdlib>

using Tavik::String;
using namespace tables;

namespace
{

// A random entry of a list; the empty text for an empty list, which then takes no draw.
const String& draw(const RandNameCfg::Names& list)
{
    if (list.empty())
        return emptyText();
    return list[static_cast<size_t>(std::rand()) % list.size()];
}

} // namespace

bool RandNameCfg::init()
{
    const char* const path = "GameConfig/csv/RandNameCfg.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/LoginCfg/RandNameCfg", __LINE__, "LoadingCfgUnit::Init [%s]文件打开失败", path))
        return false;
    // The list of each of the 22 columns.
    Names* const lists[22] = {
        &surnames_[0],       &surnames_[0],         &surnames_[0],         &maleGivenNames_[0],   &maleGivenNames_[0],
        &maleGivenNames_[0], &femaleGivenNames_[0], &femaleGivenNames_[0], &femaleGivenNames_[0], &femaleGivenNames_[0],
        &surnames_[1],       &surnames_[1],         &surnames_[1],         &maleGivenNames_[1],   &maleGivenNames_[1],
        &maleGivenNames_[1], &femaleGivenNames_[1], &femaleGivenNames_[1], &femaleGivenNames_[1], &decorations_,
        &decorations_,       &decorations_,
    };
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        for (int32_t col = 0; col < 22; ++col)
        {
            const String& text = cellText(csv, row, col);
            if (!text.empty())
                lists[col]->push_back(text);
        }
    return true;
}

String RandNameCfg::getRandName(bool male) const
{
    const int set = std::rand() % 100 >= 70 ? 1 : 0;
    const String& surname = draw(surnames_[set]);
    const String& given = draw(male ? maleGivenNames_[set] : femaleGivenNames_[set]);
    // The room for decorations: what the two names leave of 12 bytes, halved (toward zero).
    const int64_t budget = (12 - static_cast<int64_t>(given.size()) - static_cast<int64_t>(surname.size())) / 2;
    String slots[3];
    int64_t placed = 0;
    for (String& slot : slots)
    {
        if (placed >= budget)
            break;
        if (std::rand() % 100 < 20)
        {
            slot = draw(decorations_);
            ++placed;
        }
    }
    String name = slots[0];
    name += surname;
    name += slots[1];
    name += given;
    name += slots[2];
    return name;
}
