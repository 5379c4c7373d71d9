#include "tables/war/SceneAnimationCfg.h"

#include "tables/TableCells.h"

using Tavik::String;
using namespace tables;

namespace
{

void readUnits(const String& text, std::vector<SceneAnimationUnit>& out)
{
    for (const std::vector<String>& p : groups(text, ";", "#"))
        if (p.size() == 3)
            out.push_back({p[0].toInt(), p[1].toInt(), p[2].toInt(), 0});
}

} // namespace

void SceneAnimationCfg::loadAnimationControlCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/Mission/SceneAnimationControl.csv"))
        return;
    int32_t current = 0;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const auto text = [&](int32_t col) -> const String& { return cellText(csv, row, col); };
        SceneAnimationStep s;
        if (const int32_t group = cellInt(csv, row, 0); group > 0)
            current = group;
        s.groupId = current;
        s.stepId = cellInt(csv, row, 1);
        if (const std::vector<String> p = split(text(2), "#"); p.size() == 3)
        {
            s.worldMap = p[0];
            s.worldEntry.push_back({p[1].toInt(), p[2].toInt()});
        }
        if (const std::vector<int32_t> v = intList(text(3), "#"); v.size() == 2)
            s.cameraPos.push_back({v[0], v[1]});
        readUnits(text(4), s.units);
        for (const std::vector<String>& p : groups(text(5), ";", "#"))
        {
            if (p.size() == 2)
                s.unitChanges.push_back({p[0].toInt(), 0, 0, p[1].toInt()});
            else if (p.size() == 4)
                s.unitChanges.push_back({p[0].toInt(), p[2].toInt(), p[3].toInt(), p[1].toInt()});
        }
        s.uiMode = cellInt(csv, row, 6);
        s.uiText = text(7);
        s.actorId = cellInt(csv, row, 8);
        s.actorPlacement = text(9);
        s.actorSpeech = text(10);
        for (const String& entry : split(text(11), ";"))
        {
            if (const std::vector<int32_t> v = intList(entry, "#"); v.size() == 2)
                s.actorPath.push_back({v[0], v[1]});
            else
                s.actorSpeed = entry.toInt();
        }
        s.skillAction = text(12);
        if (const std::vector<String> p = split(text(12), "#"); p.size() == 2)
        {
            s.actorAnimation = p[0];
            s.skillAction = p[1];
        }
        if (const std::vector<int32_t> v = intList(text(13), "#"); v.size() == 2)
            s.targetPoint = {v[0], v[1]};
        readUnits(text(14), s.targets);
        s.targetEffect = text(15);
        if (const std::vector<String> p = split(text(15), "#"); p.size() == 3)
        {
            s.targetEffect = p[0];
            s.targetFollowEffect = p[1];
            s.targetEffectParam = p[2].toInt();
        }
        if (const std::vector<String> p = split(text(16), "#"); p.size() == 4)
        {
            s.uiEffect = p[0];
            s.uiEffectDelay = p[1].toInt();
            s.uiEffectTime = p[2].toInt();
            s.uiEffectSlot = p[3].toInt();
        }
        s.startDelay = cellInt(csv, row, 17);
        groups_[s.groupId][s.stepId] = std::move(s);
    }
}

bool SceneAnimationCfg::getAnimationStep(int32_t groupId, int32_t stepId, SceneAnimationStep& out) const
{
    const auto group = groups_.find(groupId);
    if (group == groups_.end())
        return false;
    const auto step = group->second.find(stepId);
    if (step == group->second.end())
        return false;
    out = step->second;
    return true;
}

std::vector<int32_t> SceneAnimationCfg::getAnimationStepIds(int32_t groupId) const
{
    std::vector<int32_t> ids;
    if (const auto group = groups_.find(groupId); group != groups_.end())
        for (const auto& entry : group->second)
            ids.push_back(entry.first);
    return ids;
}
