#include "tables/creation/CreateeActorMovementCfg.h"

#include "config/TableLog.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"
#include "tables/creation/HeaderColumns.h"
#include "tables/creation/UIEffectCfg.h"

#include <cstring>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/RaceCfg/CreateeActorMovementCfg";
constexpr const char* kPath = "GameConfig/csv/Land/CreateActorMovement.csv";

enum Field
{
    kOrderId,
    kActivateParam,
    kActivateOps,
    kResponseCount,
    kWindowName,
    kHideWhileWatching,
    kShowWhilePlaying,
    kHideWhenDone,
    kKeyFrame, // a header holding "关键帧"
};

// In the order they are tested.
const std::vector<String> kHeaders = {"顺序ID",     "激活操作的参数",     "激活需要的操作",     "响应事件次数",
                                      "移动UI名称", "监控事件的时候隐藏", "播放动画的时候显示", "播放完是否隐藏"};

// A scale#offset piece.
bool readScaleOffset(const String& piece, float& scale, int32_t& offset)
{
    const std::vector<String> parts = split(piece, "#");
    if (parts.size() != 2)
        return false;
    scale = parts[0].toFloat();
    offset = parts[1].toInt();
    return true;
}

} // namespace

bool CreateeActorMovementCfg::parseKeyFrame(const String& cell, MovementKeyFrame& out)
{
    const std::vector<String> pieces = split(cell, ";");
    MovementKeyFrame frame;
    const bool ok = pieces.size() == 4 && readScaleOffset(pieces[1], frame.xScale, frame.xOffset) &&
                    readScaleOffset(pieces[2], frame.yScale, frame.yOffset);
    if (!ok)
    {
        TABLE_LOG(1, kSourceFile, __LINE__, "CreateeActorMovementCfg::LoadCfg 【%s】", cell.c_str());
        return false;
    }
    frame.frame = pieces[0].toInt();
    frame.alpha = static_cast<float>(pieces[3].toInt());
    out = frame;
    return true;
}

bool CreateeActorMovementCfg::LoadCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, kPath, kSourceFile, __LINE__, "CreateeActorMovementCfg::init %s open failed", kPath))
        return false;
    records_.clear();
    std::vector<int32_t> columns = matchHeaders(csv, kHeaders);
    for (int32_t col = 0; col < static_cast<int32_t>(columns.size()); ++col)
        if (columns[static_cast<size_t>(col)] < 0 && std::strstr(headerOf(csv, col).c_str(), "关键帧"))
            columns[static_cast<size_t>(col)] = kKeyFrame;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        CreateeActorMovementCfgRecord r;
        for (int32_t col = 0; col < static_cast<int32_t>(columns.size()); ++col)
        {
            switch (columns[static_cast<size_t>(col)])
            {
            case kOrderId:
                r.orderId = cellInt(csv, row, col);
                break;
            case kActivateParam:
                r.activateParam = cellText(csv, row, col);
                for (const String& window : split(r.activateParam, "#"))
                    r.activateWindows.push_back(window);
                break;
            case kActivateOps:
                r.activateOps = UIEffectCfg::parseOperations(cellText(csv, row, col), false);
                break;
            case kResponseCount:
                r.responseCount = cellInt(csv, row, col);
                break;
            case kWindowName:
                r.windowName = cellText(csv, row, col);
                break;
            case kHideWhileWatching:
                r.hideWhileWatching = cellInt(csv, row, col) != 0;
                break;
            case kShowWhilePlaying:
                r.showWhilePlaying = cellInt(csv, row, col) != 0;
                break;
            case kHideWhenDone:
                r.hideWhenDone = cellInt(csv, row, col) != 0;
                break;
            case kKeyFrame:
            {
                MovementKeyFrame frame;
                if (parseKeyFrame(cellText(csv, row, col), frame))
                    r.keyFrames.push_back(frame);
                break;
            }
            default:
                break;
            }
        }
        records_.push_back(std::move(r));
    }
    return true;
}
