#include "tables/creation/UIEffectCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"
#include "tables/creation/HeaderColumns.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kPath = "GameConfig/csv/Land/AutoEffect.csv";

enum Field
{
    kOrderId,
    kActivateOps,
    kActivateParam,
    kShowOnActivate,
    kReplaceOnActivate,
    kHideOps,
    kHideParam,
    kInvisibleOnHide,
    kRemoveEffectOnHide,
    kMountWindow,
    kEffectName,
    kEffectParam,
    kActivateCount,
};

// In field order.
const std::vector<String> kHeaders = {"顺序ID",         "激活需要的操作",       "激活操作的参数",
                                      "激活后是否显示", "激活后是否替换特效",   "隐藏需要的操作",
                                      "隐藏操作的参数", "隐藏时是否设置不可见", "隐藏时是否去掉特效",
                                      "挂载特效的UI",   "挂载特效名称",         "特效参数",
                                      "激活次数"};

} // namespace

std::vector<UIOperationKind> UIEffectCfg::parseOperations(const String& cell, bool withComboBox)
{
    static const char* const kWords[] = {"左键点击", "ComBox选中", "全局事件"};
    std::vector<UIOperationKind> out;
    for (const String& piece : split(cell, "#"))
    {
        const int32_t i = wordIndex(piece, kWords, Match::NoCase);
        if (i >= 0 && (withComboBox || i != 1))
            out.push_back(static_cast<UIOperationKind>(i + 1));
    }
    return out;
}

const UIEffectCfgRecord* UIEffectCfg::getEffect(int32_t orderId) const
{
    return findIn(records_, orderId);
}

bool UIEffectCfg::init()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, kPath, "Common/RaceCfg/UIEffectCfg", __LINE__, "UIEffectCfg::init %s open failed", kPath))
        return false;
    records_.clear();
    const std::vector<int32_t> columns = matchHeaders(csv, kHeaders);
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        UIEffectCfgRecord r;
        for (int32_t col = 0; col < static_cast<int32_t>(columns.size()); ++col)
        {
            const auto flag = [&] { return cellInt(csv, row, col) != 0; };
            switch (columns[static_cast<size_t>(col)])
            {
            case kOrderId:
                r.orderId = cellInt(csv, row, col);
                break;
            case kActivateOps:
                r.activateOps = parseOperations(cellText(csv, row, col), true);
                break;
            case kActivateParam:
                r.activateParam = cellText(csv, row, col);
                break;
            case kShowOnActivate:
                r.showOnActivate = flag();
                break;
            case kReplaceOnActivate:
                r.replaceOnActivate = flag();
                break;
            case kHideOps:
                r.hideOps = parseOperations(cellText(csv, row, col), true);
                break;
            case kHideParam:
                r.hideParam = cellText(csv, row, col);
                break;
            case kInvisibleOnHide:
                r.invisibleOnHide = flag();
                break;
            case kRemoveEffectOnHide:
                r.removeEffectOnHide = flag();
                break;
            case kMountWindow:
                r.mountWindow = cellText(csv, row, col);
                break;
            case kEffectName:
                r.effectName = cellText(csv, row, col);
                break;
            case kEffectParam:
                r.effectParam = cellText(csv, row, col);
                break;
            case kActivateCount:
                r.activateCount = cellInt(csv, row, col);
                break;
            default:
                break;
            }
        }
        records_.try_emplace(r.orderId, std::move(r));
    }
    return true;
}
