// Rows gathered into groups by id, the groups in the order in which each id first occurs, each knowing the
// largest level of its rows. The index by id keeps a load linear however many groups there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tables
{

// Group needs id, maxLevel and levels (a vector of Record); Record needs id and level.
template <class Group, class Record>
void addToGroup(std::vector<Group>& groups, std::unordered_map<int32_t, size_t>& index, const Record& record)
{
    const auto [it, added] = index.try_emplace(record.id, groups.size());
    if (added)
    {
        Group group;
        group.id = record.id;
        group.maxLevel = record.level;
        group.levels.push_back(record);
        groups.push_back(std::move(group));
        return;
    }
    Group& group = groups[it->second];
    group.levels.push_back(record);
    if (group.maxLevel < record.level)
        group.maxLevel = record.level;
}

} // namespace tables
