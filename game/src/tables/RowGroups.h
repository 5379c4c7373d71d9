// Rows gathered into groups by key, the groups in the order in which each key first occurs. The index from key to
// group keeps a load linear however many groups there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tables
{

// The group of key; when the key first occurs, make() gives the group, appended after the others.
template <class Group, class Index, class Make>
Group& groupOf(std::vector<Group>& groups, Index& index, const typename Index::key_type& key, Make make)
{
    const auto [it, added] = index.try_emplace(key, groups.size());
    if (added)
        groups.push_back(make());
    return groups[it->second];
}

// Groups by id, each knowing the largest level of its rows: Group needs id, maxLevel and levels (a vector of
// Record); Record needs id and level.
template <class Group, class Record>
void addToGroup(std::vector<Group>& groups, std::unordered_map<int32_t, size_t>& index, const Record& record)
{
    Group& group = groupOf(groups, index, record.id,
                           [&]
                           {
                               Group made;
                               made.id = record.id;
                               made.maxLevel = record.level;
                               return made;
                           });
    group.levels.push_back(record);
    if (group.maxLevel < record.level)
        group.maxLevel = record.level;
}

} // namespace tables
