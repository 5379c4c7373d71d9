#include "tables/biology/BiologyWords.h"

#include <iterator>

namespace
{

struct Word
{
    const char* word;
    int32_t value;
};

const Word kConditionKinds[] = {
    {"物品", 0},        {"任务", 1},      {"buff", 3},      {"技能", 4},      {"等级", 5},
    {"职业", 6},        {"种族", 7},      {"多倍经验", 8},  {"随机任务", 10}, {"婚礼新人", 11},
    {"服务器等级", 12}, {"节日礼物", 14}, {"节日说明", 15},
};

const Word kCareers[] = {
    {"天策府", 2}, {"兽王宗", 6}, {"天宫", 1},   {"凌霄殿", 1}, {"云影阁", 4},  {"龙宫", 3},    {"水晶宫", 3},
    {"火云洞", 8}, {"幽冥殿", 9}, {"天音寺", 7}, {"灵台山", 5}, {"天荒城", 10}, {"平顶山", 11},
};

} // namespace

int32_t parseConditionKind(Tavik::String word)
{
    for (const Word& w : kConditionKinds)
        if (word == w.word)
            return w.value;
    return 100;
}

bool parseCareerName(Tavik::String name, int32_t& careerId)
{
    careerId = 0;
    for (const Word& w : kCareers)
        if (name == w.word)
        {
            careerId = w.value;
            return true;
        }
    return false;
}
