#include "tables/creation/CameraPosInfoCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"
#include "tables/creation/HeaderColumns.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/RaceCfg/CameraPosInfoCfg";
constexpr const char* kPath = "GameConfig/csv/Land/CameraInfoWhenLand.csv";

using Record = CameraPosInfoCfgRecord;

// One header and the field it fills: a float triple or a single float (the id is the first header).
struct Field
{
    String header;
    FloatTriple* (*triple)(Record&);
    float* (*single)(Record&);
};

template <FloatTriple Record::*Member>
FloatTriple* tripleOf(Record& r)
{
    return &(r.*Member);
}
template <float Record::*Member>
float* floatOf(Record& r)
{
    return &(r.*Member);
}
template <int Slot, FloatTriple SelectSlotPlacement::*Member>
FloatTriple* slotOf(Record& r)
{
    return &(r.selectSlots[Slot].*Member);
}

// The slot headers: the slot's digit, then the field's text.
template <int Slot>
void addSlot(std::vector<Field>& fields)
{
    const String digit(1, static_cast<char>('1' + Slot));
    fields.push_back({digit + "角色选择时玩家位置", &slotOf<Slot, &SelectSlotPlacement::pos>, nullptr});
    fields.push_back({digit + "角色选择时玩家大小", &slotOf<Slot, &SelectSlotPlacement::scale>, nullptr});
    fields.push_back({digit + "角色选择时玩家方向", &slotOf<Slot, &SelectSlotPlacement::dir>, nullptr});
}

const std::vector<Field>& fields()
{
    static const std::vector<Field> list = []
    {
        std::vector<Field> f = {
            {"ID", nullptr, nullptr},
            {"角色创建相机位置", &tripleOf<&Record::createCameraPos>, nullptr},
            {"角色创建相机方向", &tripleOf<&Record::createCameraDir>, nullptr},
            {"角色创建视锥", nullptr, &floatOf<&Record::createFov>},
            {"角色创建近裁剪面", nullptr, &floatOf<&Record::createNear>},
            {"角色创建远裁剪面", nullptr, &floatOf<&Record::createFar>},
            {"角色创建平行投影视窗宽", nullptr, &floatOf<&Record::createOrthoWidth>},
            {"角色创建平行投影视窗高", nullptr, &floatOf<&Record::createOrthoHeight>},
            {"角色创建时玩家位置", &tripleOf<&Record::createPlayerPos>, nullptr},
            {"角色创建时玩家大小", &tripleOf<&Record::createPlayerScale>, nullptr},
            {"角色创建时玩家方向", &tripleOf<&Record::createPlayerDir>, nullptr},
            {"角色选择时相机位置", &tripleOf<&Record::selectCameraPos>, nullptr},
            {"角色选择时相机方向", &tripleOf<&Record::selectCameraDir>, nullptr},
        };
        addSlot<0>(f);
        addSlot<1>(f);
        addSlot<2>(f);
        addSlot<3>(f);
        f.push_back({"角色选择视锥", nullptr, &floatOf<&Record::selectFov>});
        f.push_back({"角色选择近裁剪面", nullptr, &floatOf<&Record::selectNear>});
        f.push_back({"角色选择远裁剪面", nullptr, &floatOf<&Record::selectFar>});
        f.push_back({"角色选择平行投影视窗宽", nullptr, &floatOf<&Record::selectOrthoWidth>});
        f.push_back({"角色选择平行投影视窗高", nullptr, &floatOf<&Record::selectOrthoHeight>});
        return f;
    }();
    return list;
}

std::vector<String> headers()
{
    std::vector<String> out;
    for (const Field& f : fields())
        out.push_back(f.header);
    return out;
}

} // namespace

const CameraPosInfoCfgRecord* CameraPosInfoCfg::getCameraPosInfo(int32_t id) const
{
    return findIn(records_, id);
}

bool CameraPosInfoCfg::init()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, kPath, kSourceFile, __LINE__, "CameraPosInfoCfg::init %s open failed", kPath))
        return false;
    records_.clear();
    static const std::vector<String> names = headers();
    const std::vector<int32_t> columns = matchHeaders(csv, names);
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        Record r;
        for (int32_t col = 0; col < static_cast<int32_t>(columns.size()); ++col)
        {
            const int32_t field = columns[static_cast<size_t>(col)];
            if (field < 0)
                continue;
            const Field& f = fields()[static_cast<size_t>(field)];
            if (f.triple)
            {
                FloatTriple& triple = *f.triple(r);
                triple = {0, 0, 0};
                readFloats(cellText(csv, row, col), "#", 3, triple.data());
            }
            else if (f.single)
                *f.single(r) = cellFloat(csv, row, col);
            else
                r.id = cellInt(csv, row, col);
        }
        records_.try_emplace(r.id, r);
    }
    return true;
}
