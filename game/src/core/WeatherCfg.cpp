#include "game/core/WeatherCfg.h"

#include <map>

namespace
{

// Both tables of the weather kinds, in one object for the whole run.
struct WeatherTables
{
    std::map<Tavik::String, int32_t> types;     // name -> code
    std::map<int32_t, Tavik::String> resources; // code -> effect template
};

WeatherTables g_weather;

const char* const kWeatherNames[] = {"小雨", "大雨", "冰雹", "小雪", "大雪", "风沙"};

} // namespace

bool loadWeatherCfg()
{
    g_weather.types.clear();
    for (int32_t code = 1; code <= 6; ++code)
        g_weather.types.emplace(kWeatherNames[code - 1], code);
    g_weather.resources.clear();
    return false;
}

int32_t getWeatherTypeByName(Tavik::String name)
{
    const auto it = g_weather.types.find(name);
    return it == g_weather.types.end() ? 0 : it->second;
}

const Tavik::String* getWeatherResource(int32_t type)
{
    const auto it = g_weather.resources.find(type);
    return it == g_weather.resources.end() ? nullptr : &it->second;
}
