#pragma once

#include "game/tables/guide/IBattleHelpUI.h"

#include <unordered_map>

class BattleHelpCfg final : public IBattleHelpUI
{
public:
    bool load(std::FILE* errorFile) override;
    const BattleHelpTopic* getTopic(int32_t topicId) const override;
    const BattleHelpItem* getItem(int32_t topicId, int32_t itemId) const override;
    const std::vector<BattleHelpTopic>* getTopics() const override { return &topics_; }
    bool checkEntry(int32_t, int32_t) const override { return false; }
    const std::map<int32_t, std::vector<BattleHelpTopic>>* getGroups() const override { return &groups_; }
    const std::vector<BattleHelpTopic>* getGroup(int32_t groupId) const override;
    // The load the manager's sequences run.
    bool create(std::FILE* errorFile) { return load(errorFile); }

private:
    std::vector<BattleHelpTopic> topics_;
    std::unordered_map<int32_t, size_t> topicIndex_; // topic id -> its first place in topics_
    std::map<int32_t, std::vector<BattleHelpTopic>> groups_;
};
