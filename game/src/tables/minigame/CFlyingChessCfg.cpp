#include "tables/minigame/CFlyingChessCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TablePieces.h"

#include <algorithm>
#include <cstdlib>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/FlyingChess/FlyingChessCfg";
constexpr int kLaps = 4;
constexpr int kMaxChain = 5;

const char* const kCellKinds[] = {"奖励格", "移动格", "旋涡格", "战斗格", "终点格",
                                  "暗礁格", "触须格", "风帆格", "问号格", "鱼网格"};

} // namespace

int32_t CFlyingChessCfg::parseCellKind(const String& text)
{
    return wordIndex(text, kCellKinds, Match::Bytes) + 1; // none: 0
}

const FlyingChessCell* CFlyingChessCfg::getCell(int32_t cellIndex, int32_t lap) const
{
    const FlyingChessLap* cells = getLap(lap);
    return cells ? findIn(*cells, cellIndex) : nullptr;
}

const FlyingChessLap* CFlyingChessCfg::getLap(int32_t lap) const
{
    return findIn(board_, lap);
}

int32_t CFlyingChessCfg::getEndCellIndex() const
{
    if (board_.empty() || board_.begin()->second.empty())
        return 0;
    const FlyingChessCell& last = board_.begin()->second.rbegin()->second;
    return last.kind == FLYINGCHESS_END ? last.cellIndex : 0;
}

int32_t CFlyingChessCfg::resolveLanding(int32_t cellIndex, int32_t) const
{
    return resolveChain(cellIndex, 1);
}

int32_t CFlyingChessCfg::resolveChain(int32_t cellIndex, int depth) const
{
    const FlyingChessCell* cell = getCell(cellIndex, 1);
    const int32_t end = getEndCellIndex();
    if (cell == nullptr || end == 0 || depth > kMaxChain)
        return cellIndex;
    int64_t target;
    if (cell->kind == FLYINGCHESS_MOVE)
        target = int64_t{cellIndex} + cell->value4;
    else if (cell->kind == FLYINGCHESS_WHIRLPOOL)
    {
        // Nine offsets of equal chance: -3..-1 and 1..6, never 0.
        const int r = std::rand() % 9;
        target = int64_t{cellIndex} + (r < 3 ? r - 3 : r - 2);
    }
    else
        return cellIndex;
    // Raised to 1 first, then lowered to the end (an end cell of a negative index wins over the 1).
    target = std::min<int64_t>(std::max<int64_t>(target, 1), end);
    return resolveChain(static_cast<int32_t>(target), depth + 1);
}

bool CFlyingChessCfg::create()
{
    return loadBoard() && loadCommon();
}

bool CFlyingChessCfg::loadBoard()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/FlyingChess/FlyingChess.csv"))
        return false;
    FlyingChessCell cell;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        cell.list6.clear();
        cell.list7.clear();
        cell.list8.clear();
        cell.lap = csv.getInt(row, 0, -1);
        if (cell.lap == -1)
            return false;
        cell.cellIndex = static_cast<int16_t>(csv.getInt(row, 1, -1));
        if (cell.cellIndex == -1)
            return false;
        cell.kind = parseCellKind(cellText(csv, row, 2));
        cell.image = cellText(csv, row, 3);
        cell.value4 = cellInt(csv, row, 4);
        cell.param5 = cellInt(csv, row, 5);
        cell.list6 = intList(cellText(csv, row, 6), "#");
        cell.list7 = intList(cellText(csv, row, 7), "#");
        cell.list8 = intList(cellText(csv, row, 8), "#");
        cell.text9 = cellText(csv, row, 9);
        cell.param10 = cellInt(csv, row, 10);
        board_[cell.lap][cell.cellIndex] = cell;
    }
    if (cell.kind != FLYINGCHESS_END)
    {
        TABLE_ERROR(kSourceFile, 267, "FlyingChess.csv中飞行棋终点格配置错误！！！");
        return false;
    }
    if (board_.size() != kLaps)
    {
        TABLE_ERROR(kSourceFile, 273, "FlyingChess.csv中飞行棋圈数配置错误！！！");
        return false;
    }
    const size_t cells = board_.begin()->second.size();
    for (const auto& [lap, lapCells] : board_)
        if (lapCells.size() != cells)
        {
            TABLE_ERROR(kSourceFile, 284, "FlyingChess.csv中飞行棋格子数配置错误！！！");
            return false;
        }
    return true;
}

bool CFlyingChessCfg::loadCommon()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/FlyingChess/FlyingChessCommon.csv"))
        return false;
    const String& settings = cellText(csv, 0, 0);
    const std::vector<String> pieces = split(settings, "#");
    if (pieces.size() < 6)
    {
        TABLE_ERROR(kSourceFile, 306, "FlyingChessCommon.csv时间配置错误 %s ！！！", settings.c_str());
        return false;
    }
    readInts(pieces, 6, common_.timeSettings.data(), Count::AtLeast);
    // A reload starts the rule lines afresh rather than repeating them.
    common_.tipLines.clear();
    for (int32_t col = 1; col <= 10; ++col)
    {
        const String& line = cellText(csv, 0, col);
        if (line.empty())
            break;
        common_.tipLines.push_back(line);
    }
    return true;
}
