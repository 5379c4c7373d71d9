#include "tables/activity/ImperialGameCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

const ImperialGameShowRecord* ImperialGameCfg::getShowCfg(int32_t kind) const
{
    return findIn(shows_, kind);
}

bool ImperialGameCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/TheImperialGame/TheImperialGameCfg", __LINE__,
                   "ImperialGameCfg::create [%s]文件打开失败", path ? path : ""))
        return false;
    int32_t kind = 0;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        std::vector<String> texts;
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        {
            const String& cell = cellText(csv, row, col);
            if (cell == "快速识图")
                kind = IMPERIAL_GAME_QUICK_PICTURE;
            else if (cell == "拼图")
                kind = IMPERIAL_GAME_JIGSAW;
            else if (cell == "翻图")
                kind = IMPERIAL_GAME_FLIP;
            else if (!cell.empty())
                texts.push_back(cell);
        }
        ImperialGameShowRecord& show = shows_[kind];
        show.kind = kind;
        show.texts = std::move(texts);
    }
    return true;
}
