// The table-driven load tests of the tables built on the configuration manager and of the single tables the
// provider loads after it: one case per file a load reads, taken out of the pack, with the line the load
// writes and what it reports.
#pragma once

#include "GameTestSupport.h"

#include "config/ConfigFileMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The step that loads a table: its start-up step, else its full-load step.
inline const LoadStep* loadStepOf(ConfigTableId table)
{
    for (auto steps : {startupLoadSteps(), fullLoadSteps()})
        for (const LoadStep& step : steps)
            if (step.table == table)
                return &step;
    return nullptr;
}

// A load on fresh objects: a manager's step, or a single table's load (NoResult).
using LoadRun = std::function<StepOutcome()>;

inline LoadRun managerStep(ConfigTableId table)
{
    return [table]
    {
        const LoadStep* step = loadStepOf(table);
        EXPECT_NE(step, nullptr) << configTableName(table);
        if (step == nullptr)
            return StepOutcome::Unbound;
        auto mgr = std::make_unique<ConfigFileMgr>();
        return mgr->runStep(*step, nullptr);
    };
}

template <class Table>
LoadRun singleTable(void (Table::*load)())
{
    return [load]
    {
        auto table = std::make_unique<Table>();
        ((*table).*load)();
        return StepOutcome::NoResult;
    };
}

struct LoadCase
{
    const char* name;
    LoadRun run;
    std::string missing; // the file taken out of the pack
    int level;
    const char* message; // null: the load logs nothing at level 5
    int line;            // the fixed line of the message, 0 when it has none
    StepOutcome outcome; // with the file missing
    int packErrors = 0;  // the level-5 lines the whole pack's deliberate faults give
};

// Each case once without its file, then once on the whole pack, where it must load without an error line
// beyond those of the pack's deliberate faults.
inline void runLoadCases(const std::vector<LoadCase>& cases)
{
    for (const LoadCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + ": " + c.missing);
        {
            PackResources pack;
            ASSERT_TRUE(pack.locator.files.count(c.missing)) << c.missing;
            pack.remove(c.missing);
            GlobalLogCapture log;
            EXPECT_EQ(c.run(), c.outcome);
            if (c.message)
            {
                EXPECT_EQ(log.count(c.level, c.message), 1);
                if (c.line)
                {
                    const std::string where = "|" + std::to_string(c.line) + "|";
                    bool found = false;
                    for (const std::string& record : log.records(c.level))
                        found |= record.find(where) != std::string::npos && record.find(c.message) != std::string::npos;
                    EXPECT_TRUE(found) << "line " << c.line;
                }
            }
            else
                EXPECT_EQ(log.count(5), 0);
        }
        {
            PackResources pack;
            GlobalLogCapture log;
            const StepOutcome whole = c.run();
            EXPECT_TRUE(whole == StepOutcome::Loaded || whole == StepOutcome::NoResult);
            EXPECT_EQ(log.count(5), c.packErrors) << (log.count(5) ? log.messages(5).front() : "");
        }
    }
}
