#include "game/core/ClientLogSources.h"

Client::Client() : TraceLogSource("<Client>") {}

Client* Client::instance()
{
    static Client source;
    return &source;
}

MissionSystemLog::MissionSystemLog() : TraceLogSource("<MissionSystemLog>") {}

MissionSystemLog* MissionSystemLog::instance()
{
    static MissionSystemLog source;
    return &source;
}

AchievementSystemLog::AchievementSystemLog() : TraceLogSource("<AchievementSystemLog>") {}

AchievementSystemLog* AchievementSystemLog::instance()
{
    static AchievementSystemLog source;
    return &source;
}
