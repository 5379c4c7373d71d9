#include "game/tables/war/MenPaiName.h"

#include <iterator>

bool getMenPaiIdByName(int32_t& id, Tavik::String name)
{
    struct School
    {
        const char* name;
        int32_t id;
    };
    static const School kSchools[] = {
        {"天策府", 2}, {"兽王宗", 6}, {"天宫", 1},   {"凌霄殿", 1}, {"云影阁", 4},  {"龙宫", 3},    {"水晶宫", 3},
        {"火云洞", 8}, {"幽冥殿", 9}, {"天音寺", 7}, {"灵台山", 5}, {"天荒城", 10}, {"平顶山", 11},
    };
    id = 0;
    for (const School& school : kSchools)
        if (name == school.name)
        {
            id = school.id;
            return true;
        }
    return false;
}
