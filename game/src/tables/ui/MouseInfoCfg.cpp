#include "tables/ui/MouseInfoCfg.h"

#include "config/TableLog.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/MouseInfo/MouseInfoCfg";

} // namespace

const MouseInfoItem* MouseInfoCfg::getItem(int32_t stateType) const
{
    if (stateType < 0 || static_cast<size_t>(stateType) >= m_vItems.size())
        return nullptr;
    return &m_vItems[static_cast<size_t>(stateType)];
}

bool MouseInfoCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, 21, "MouseInfoCfg::create [%s]文件打开失败", path ? path : ""))
        return false;
    // A reload starts from unset entries, so that rows and lookups address the same 36.
    m_vItems.assign(kStates, MouseInfoItem{});
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t state = cellInt(csv, row, 0);
        if (static_cast<uint32_t>(state) >= static_cast<uint32_t>(kStates))
        {
            TABLE_ERROR(kSourceFile, 42, "MouseInfoCfg::create m_nStateType[%d] error", state);
            return false;
        }
        MouseInfoItem& item = m_vItems[static_cast<size_t>(state)];
        item.m_nStateType = state;
        item.text1 = cellText(csv, row, 1);
        item.text2 = cellText(csv, row, 2);
        item.text3 = cellText(csv, row, 3);
        item.value1 = cellInt(csv, row, 4);
        item.value2 = cellInt(csv, row, 5);
    }
    const auto copyOf = [&](int32_t target, int32_t source)
    {
        m_vItems[target] = m_vItems[source];
        m_vItems[target].m_nStateType = target;
    };
    for (int32_t state = 28; state <= 32; ++state)
        copyOf(state, 0);
    copyOf(34, 10);
    copyOf(35, 11);
    copyOf(33, 0);
    for (const MouseInfoItem& item : m_vItems)
        if (item.m_nStateType == -1)
        {
            TABLE_ERROR(kSourceFile, 83, "MouseInfoCfg::create m_vItems[i].m_nStateType[%d] not set",
                        item.m_nStateType);
            return false;
        }
    return true;
}
