#include "tables/guide/NewGuildCfg.h"

#include "tables/TableRead.h"

#include <iterator>

using Tavik::String;
using namespace tables;

namespace
{

// The parts before the last "#" and the text after it (the whole text when there is no "#").
void cutTail(const String& text, std::vector<String>& leading, String& tail)
{
    const size_t last = text.rfind('#');
    if (last == String::npos)
    {
        tail = text;
        return;
    }
    leading = split(String(text.substr(0, last)), "#");
    tail = String(text.substr(last + 1));
}

NewGuildEvent eventOf(const String& text)
{
    NewGuildEvent event;
    std::vector<String> leading;
    String tail;
    cutTail(text, leading, tail);
    if (!leading.empty())
    {
        const String& word = leading[0];
        event.source = word == "weft" ? 1 : word == "global" ? 2 : word == "entity" ? 3 : 0;
    }
    if (leading.size() >= 2)
        event.target = leading[1];
    event.name = tail;
    return event;
}

enum Column
{
    kNodeId,
    kEventId,
    kActivateEvent,
    kEndEvent,
    kEndTime,
    kActivateScript,
    kEndScript,
    kPosition,
    kNeedOpenGuide,
    kCompletesGuide,
    kNone,
};

Column columnOf(const char* name)
{
    static const char* const kNames[] = {"节点id",          "事件id",   "激活事件",
                                         "结束事件",        "结束时间", "激活运行脚本",
                                         "结束运行脚本",    "节点坐标", "是否需要开启新手引导",
                                         "是否完成新手引导"};
    const String text(name);
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (text.compareNoCase(kNames[i]) == 0)
            return static_cast<Column>(i);
    return kNone;
}

} // namespace

bool CNewGuildCfg::load()
{
    loadFile("ClientGameConfig/csv/NewGuildClient.csv");
    clientLoaded_ = true;
    return true;
}

void CNewGuildCfg::loadFile(const char* path)
{
    if (path == nullptr)
        return;
    nodes_.clear();
    Tavik::Csv csv(',');
    if (!csv.open(path))
        return;
    std::vector<Column> columns;
    for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        columns.push_back(columnOf(csv.getFieldName(col)));
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        NewGuildNode node;
        for (int32_t col = 0; col < static_cast<int32_t>(columns.size()); ++col)
            switch (columns[static_cast<size_t>(col)])
            {
            case kNodeId:
                node.nodeId = cellInt(csv, row, col);
                break;
            case kEventId:
                node.eventId = cellInt(csv, row, col);
                break;
            case kEndTime:
                node.endTime = cellInt(csv, row, col);
                break;
            case kActivateEvent:
                node.activateEvent = eventOf(cellText(csv, row, col));
                break;
            case kEndEvent:
                node.endEvent = eventOf(cellText(csv, row, col));
                break;
            case kActivateScript:
                node.activateScript = cellText(csv, row, col);
                break;
            case kEndScript:
                node.endScript = cellText(csv, row, col);
                break;
            case kPosition:
                if (node.eventId == 0)
                {
                    const String& cell = cellText(csv, row, col);
                    if (cell.empty())
                        break;
                    std::vector<String> leading;
                    String tail;
                    cutTail(cell, leading, tail);
                    int32_t* const fields[] = {&node.posX, &node.posY, &node.posThird};
                    for (size_t i = 0; i < leading.size() && i < 3; ++i)
                        *fields[i] = leading[i].toInt();
                    node.posTail = tail.toInt();
                }
                break;
            case kNeedOpenGuide:
                node.needOpenGuide = cellInt(csv, row, col) != 0 ? 1 : 0;
                break;
            case kCompletesGuide:
                node.completesGuide = cellInt(csv, row, col) == 1 ? 1 : 0;
                break;
            case kNone:
                break;
            }
        nodes_.push_back(std::move(node));
    }
}

NewGuildNode* CNewGuildCfg::getNodeByEvent(int32_t eventId)
{
    if (!clientLoaded_)
        return nullptr;
    for (NewGuildNode& node : nodes_)
        if (node.eventId == eventId)
            return &node;
    return nullptr;
}

NewGuildNode* CNewGuildCfg::getNode(int32_t nodeId, int32_t eventId)
{
    if (clientLoaded_)
        return nullptr;
    for (NewGuildNode& node : nodes_)
        if (node.nodeId == nodeId && node.eventId == eventId)
            return &node;
    return nullptr;
}

bool CNewGuildCfg::getNodePos(int32_t nodeId, int32_t& x, int32_t& y)
{
    for (const NewGuildNode& node : nodes_)
        if (node.nodeId == nodeId && node.eventId == 0)
        {
            x = node.posX;
            y = node.posY;
            return true;
        }
    return false;
}
