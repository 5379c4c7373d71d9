// The client's named trace log sources: "<Client>" for the client's general code, "<MissionSystemLog>" for the
// mission system and "<AchievementSystemLog>" for the achievement system. Each is one process-wide object,
// made and attached to the log manager on the first call of its accessor and detached at exit. Users ask
// isEnabled first and write their line with their source file and line.
#pragma once

#include "tavik/LogSource.h"

class Client final : public Tavik::TraceLogSource
{
public:
    static Client* instance();

private:
    Client();
};

class MissionSystemLog final : public Tavik::TraceLogSource
{
public:
    static MissionSystemLog* instance();

private:
    MissionSystemLog();
};

class AchievementSystemLog final : public Tavik::TraceLogSource
{
public:
    static AchievementSystemLog* instance();

private:
    AchievementSystemLog();
};
