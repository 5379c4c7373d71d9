#include "tables/logicobj/LogicObjCfg.h"

#include "config/TableLog.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

#include <algorithm>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/LogicObjSystem/LogicObjCfg";
constexpr const char* kPath = "GameConfig/csv/LogicObj/LogicObj.csv";

// A malformed compound cell: the text (made in 256 bytes at most) goes out under the loader's name.
void logMalformed(const char* format, int32_t row, int32_t col, const String& cell)
{
    auto& log = Tavik::GlobalLogSource::instance();
    if (!log.isEnabled(5))
        return;
    String text(Tavik::FormatString(format, row, col, cell.c_str()));
    if (text.size() > 255)
        text.resize(255);
    log.write(5, kSourceFile, __LINE__, Tavik::FormatString("LogicObjCfg::loadLogicObjCfg %s", text.c_str()).c_str());
}

// 0 sets a yes/no flag, 1 clears it, any other value leaves it.
void readYesNo(int32_t value, bool& flag)
{
    if (value == 0)
        flag = true;
    else if (value == 1)
        flag = false;
}

int32_t facingOf(const String& word)
{
    const char* const words[] = {"左", "左下", "下", "右下", "右", "右上", "上", "左上"};
    for (int32_t i = 0; i < 8; ++i)
        if (word == words[i])
            return i;
    return -1;
}

bool is(const String& header, const char* name)
{
    return header.compareNoCase(name) == 0;
}

} // namespace

const LogicObjCfgRecord* LogicObjCfg::getLogicObj(int32_t id) const
{
    const auto it = objects_.find(id);
    if (it != objects_.end())
        return &it->second;
    TABLE_ERROR(kSourceFile, __LINE__, "LogicObjCfg::getLogicObj: No such logicobj[id=%d]", id);
    return nullptr;
}

const LogicObjRangeEntry* LogicObjCfg::findRangeEntry(int32_t value) const
{
    for (const LogicObjRangeEntry& e : ranges_)
        if (e.low <= value && value <= e.high)
            return &e;
    return nullptr;
}

bool LogicObjCfg::loadAll()
{
    loadLogicObjCfg();
    return true;
}

void LogicObjCfg::loadLogicObjCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, kPath, kSourceFile, __LINE__,
                   "LogicObjCfg::loadLogicObjCfg GameConfig/csv/LogicObj/LogicObj.csv打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        LogicObjCfgRecord r;
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        {
            const String header(csv.getFieldName(col));
            const auto number = [&] { return cellInt(csv, row, col); };
            const auto text = [&]() -> const String& { return cellText(csv, row, col); };
            if (is(header, "ID"))
                r.id = number();
            else if (is(header, "名称"))
                r.name = text();
            else if (is(header, "模型ID"))
                r.modelId = number();
            else if (is(header, "模型比例"))
                r.modelScale = cellFloat(csv, row, col);
            else if (is(header, "阻挡范围"))
            {
                if (text().empty())
                    continue;
                const std::vector<int32_t> v = intList(text(), "#");
                if (v.size() == 4)
                    std::copy(v.begin(), v.end(), r.blockRange);
                else
                    logMalformed("%d行:%d列|逻辑物件阻挡范围【%s】配置错误，格式应该为x#x#x#x", row, col, text());
            }
            else if (is(header, "响应操作"))
                r.responseOperation = number();
            else if (is(header, "物件描述"))
                r.description = text();
            else if (is(header, "提示光效"))
                r.hintEffect = text();
            else if (is(header, "逻辑物件特效"))
            {
                const std::vector<String> p = split(text(), "#");
                if (p.size() == 4)
                {
                    r.objectEffect = p[0];
                    r.objectEffectValue = p[1].toInt();
                    r.objectEffectHideDelay = p[2].toInt();
                    r.hideModelAfterEffect = p[3].toInt() == 1;
                }
            }
            else if (is(header, "播放逻辑物特效时长"))
                r.effectPlayTime = number();
            else if (is(header, "人物特效"))
                r.characterEffect = text();
            else if (is(header, "进度条时长"))
                r.progressBarTime = number();
            else if (is(header, "冷却时间"))
            {
                r.cooldown = number();
                if (r.cooldown > 0)
                    r.hasConditions = true;
            }
            else if (is(header, "存在时间"))
                r.lifetime = number();
            else if (is(header, "可否操作"))
                readYesNo(number(), r.operable);
            else if (is(header, "是否显示名字"))
                readYesNo(number(), r.showName);
            else if (is(header, "是否在寻路中判断"))
                readYesNo(number(), r.inPathFinding);
            else if (is(header, "是否显示阴影"))
                readYesNo(number(), r.showShadow);
            else if (is(header, "是否高亮"))
                readYesNo(number(), r.highlight);
            else if (is(header, "背包空间"))
                r.bagSpace = number();
            else if (is(header, "操作距离限制"))
                r.operateDistance = number();
            else if (is(header, "操作方式"))
            {
                const int32_t mode = number();
                if (mode == 0 || mode == 1)
                    r.operateMode = mode;
            }
            else if (is(header, "删除方式"))
            {
                const int32_t mode = number();
                if (mode >= 0 && mode <= 2)
                    r.deleteMode = mode;
            }
            else if (is(header, "等级限制"))
            {
                r.levelLimit = number();
                if (r.levelLimit > 0)
                    r.hasConditions = true;
            }
            else if (is(header, "显示等级"))
            {
                const std::vector<int32_t> v = intList(text(), "#");
                const int32_t low = v.size() == 2 ? std::min(v[0], v[1]) : 0;
                const int32_t high = v.size() == 2 ? std::max(v[0], v[1]) : 999;
                r.displayLevelMin = static_cast<int16_t>(low);
                r.displayLevelMax = static_cast<int16_t>(high);
            }
            else if (is(header, "任务ID及任务状态限制"))
            {
                for (const String& group : split(text(), ";"))
                {
                    const std::vector<int32_t> v = intList(group, "#");
                    if (v.size() != 3)
                    {
                        logMalformed("%d行:%d列|任务限制【%s】配置错误，格式应该为x#x#x;x#x#x", row, col, text());
                        continue;
                    }
                    r.missionConditions.push_back({v[0], v[1], v[2] >= 0 && v[2] <= 3 ? v[2] : 0});
                }
                if (!r.missionConditions.empty())
                    r.hasConditions = true;
            }
            else if (is(header, "创建特效"))
                r.createEffect = text();
            else if (is(header, "传送角色模型"))
            {
                if (text().empty())
                    continue;
                const std::vector<String> p = split(text(), "#");
                if (p.size() != 4)
                {
                    logMalformed("%d行:%d列|传送角色模型【%s】配置错误，格式应该为x#x#x#x", row, col, text());
                    continue;
                }
                for (int i = 0; i < 3; ++i)
                    r.teleportValues[i] = p[i].toInt();
                const int32_t facing = facingOf(p[3]);
                if (facing >= 0)
                    r.teleportFacing = facing;
            }
            else if (is(header, "逻辑物件作用效果1") || is(header, "逻辑物件作用效果2") || is(header, "执行条件效果") ||
                     is(header, "可操作条件效果"))
            {
                EffectCfgItem& item = is(header, "逻辑物件作用效果1")   ? r.operateEffect1
                                      : is(header, "逻辑物件作用效果2") ? r.operateEffect2
                                      : is(header, "执行条件效果")      ? r.executeConditionEffect
                                                                        : r.operableConditionEffect;
                String effect(text());
                EffectCfgParse::getSingleton()->parseEffectCfg(effect, item);
            }
            else if (is(header, "进度条提示文字"))
                r.progressBarText = text();
            else if (is(header, "鼠标特效"))
                r.mouseEffect = text();
        }
        objects_[r.id] = std::move(r);
    }
}
