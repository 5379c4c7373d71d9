// The homework activity (activity 47): "GameConfig\csv\WarSystem\Homework\homework.csv" (written with
// backslashes), columns found by header name; the tasks and the one time window of the activity.
#pragma once

#include "game/war/IWarCfg.h"

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct HomeworkRecord
{
    int32_t category = 0;
    int32_t id = 0;
    int32_t type = -1;            // the code of the first part of "达成类别"; -1 for another name or an empty cell
    std::vector<int32_t> targets; // the further parts (for type 0, missions)
    Tavik::String description;
    int32_t count = 0;
    int32_t score = 0;
    int32_t silverA = 0; // a and b of the silver reward ax+b
    int32_t silverB = 0;
    int32_t expA = 0; // a and b of the experience reward ax+b
    int32_t expB = 0;
    int32_t dropId = 0;
    int32_t titleId = 0;
};

struct HomeworkTargetEntry
{
    HomeworkRecord record;
    int32_t position = 0; // the target id's index within record.targets
};

class IHomeworkCfg : public IWarCfg
{
public:
    // The first task of the category in file order with that id; null when none.
    virtual const HomeworkRecord* getHomework(int32_t category, int32_t id) const = 0;
    virtual int32_t getCategory12Count() const = 0;
    // Seconds since 1970; 0 until the file sets them.
    virtual void getActivityTime(int32_t& openTime, int32_t& closeTime) const = 0;
    virtual int32_t getCategory1Count() const = 0;
    // The tasks of a type in file order; null when none has it. The first argument is not used.
    virtual const std::vector<HomeworkRecord>* getHomeworksByType(int32_t unused, int32_t type) const = 0;
    virtual const std::map<int32_t, std::vector<HomeworkRecord>>* getCategoryMap() const = 0;
    virtual const HomeworkTargetEntry* getHomeworkByTarget(int32_t targetId) const = 0;

protected:
    ~IHomeworkCfg() = default;
};
