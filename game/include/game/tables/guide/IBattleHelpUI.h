// The battle help texts ("GameConfig/csv/BattleHelp.csv"): groups of topics, each topic a list of items.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

struct BattleHelpItem
{
    int32_t itemId = 0;
    int32_t minLevel = 0;
    Tavik::String title;
    Tavik::String content; // Html
    int32_t flags = 0;     // bit 0: kept out of lists and searches
};

struct BattleHelpTopic
{
    int32_t groupId = 0;
    int32_t topicId = 0;
    Tavik::String title;
    Tavik::String name;
    int32_t minLevel = 0;
    std::vector<BattleHelpItem> items;
};

class IBattleHelpUI
{
public:
    virtual bool load(std::FILE* errorFile) = 0;
    virtual const BattleHelpTopic* getTopic(int32_t topicId) const = 0;
    virtual const BattleHelpItem* getItem(int32_t topicId, int32_t itemId) const = 0;
    // Topics in the order their ids first occur.
    virtual const std::vector<BattleHelpTopic>* getTopics() const = 0;
    virtual bool checkEntry(int32_t a, int32_t b) const = 0;
    // Topics by ascending group id, each group in topic order.
    virtual const std::map<int32_t, std::vector<BattleHelpTopic>>* getGroups() const = 0;
    virtual const std::vector<BattleHelpTopic>* getGroup(int32_t groupId) const = 0;

protected:
    ~IBattleHelpUI() = default;
};
