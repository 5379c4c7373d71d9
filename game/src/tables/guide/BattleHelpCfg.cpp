#include "tables/guide/BattleHelpCfg.h"

#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using namespace tables;

bool BattleHelpCfg::load(std::FILE* errorFile)
{
    Tavik::Csv csv(',');
    if (!openReported(csv, "GameConfig/csv/BattleHelp.csv", "BattleHelp.csv", "Common/BattleHelpUI/BattleHelpCfg", 46,
                      errorFile))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        BattleHelpItem item;
        item.itemId = cellInt(csv, row, 5);
        item.title = cellText(csv, row, 6);
        item.minLevel = cellInt(csv, row, 7);
        item.content = cellText(csv, row, 8);
        item.flags = cellInt(csv, row, 9);
        const int32_t topicId = cellInt(csv, row, 1);
        const auto found = topicIndex_.find(topicId);
        if (found == topicIndex_.end())
        {
            BattleHelpTopic topic;
            topic.groupId = cellInt(csv, row, 0);
            topic.topicId = topicId;
            topic.name = cellText(csv, row, 2);
            topic.title = cellText(csv, row, 3);
            topic.minLevel = cellInt(csv, row, 4);
            if (!item.title.empty() && item.itemId != 0)
                topic.items.push_back(std::move(item));
            topicIndex_.emplace(topicId, topics_.size());
            topics_.push_back(std::move(topic));
        }
        else
        {
            // Columns 0 to 4 of a later row of the topic are read and ignored.
            (void)cellInt(csv, row, 0);
            (void)cellInt(csv, row, 4);
            if (item.itemId != 0)
                topics_[found->second].items.push_back(std::move(item));
        }
    }
    groups_.clear();
    for (const BattleHelpTopic& topic : topics_)
        groups_[topic.groupId].push_back(topic);
    return true;
}

const BattleHelpTopic* BattleHelpCfg::getTopic(int32_t topicId) const
{
    const auto it = topicIndex_.find(topicId);
    return it == topicIndex_.end() ? nullptr : &topics_[it->second];
}

const BattleHelpItem* BattleHelpCfg::getItem(int32_t topicId, int32_t itemId) const
{
    if (const BattleHelpTopic* topic = getTopic(topicId))
        for (const BattleHelpItem& item : topic->items)
            if (item.itemId == itemId)
                return &item;
    return nullptr;
}

const std::vector<BattleHelpTopic>* BattleHelpCfg::getGroup(int32_t groupId) const
{
    const auto it = groups_.find(groupId);
    return it == groups_.end() ? nullptr : &it->second;
}
