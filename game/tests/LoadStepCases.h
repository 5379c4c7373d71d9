// The table-driven load tests: a load (a manager's step or a single table's load) once with one file of the pack
// taken out, with the line it logs and the result it reports, and once against the whole pack.
#pragma once

#include "GameTestSupport.h"

#include "config/ConfigFileMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The step that loads a table: its start-up step, else its full-load step; null when it has none.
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

// Runs the load with the file taken out of the pack (none when missing is null): it reports outcome and logs
// message once at level, at the given line unless it is 0; a null message: nothing at level 5.
inline void expectWithoutFile(const LoadRun& run, const char* missing, StepOutcome outcome, int level,
                              const char* message, int line = 0)
{
    PackResources pack;
    if (missing)
    {
        ASSERT_TRUE(pack.locator.files.count(missing)) << missing;
        pack.remove(missing);
    }
    GlobalLogCapture log;
    EXPECT_EQ(run(), outcome);
    if (message)
    {
        EXPECT_EQ(log.count(level, message), 1) << message;
        if (line)
        {
            const std::string where = "|" + std::to_string(line) + "|";
            bool found = false;
            for (const std::string& record : log.records(level))
                found |= record.find(where) != std::string::npos && record.find(message) != std::string::npos;
            EXPECT_TRUE(found) << "line " << line;
        }
    }
    else
        EXPECT_EQ(log.count(5), 0);
}

// The load on the whole pack: what it reports and the level-5 lines it writes.
struct PackRun
{
    StepOutcome outcome;
    std::vector<std::string> errors;
};

inline PackRun runOnPack(const LoadRun& run)
{
    PackResources pack;
    GlobalLogCapture log;
    const StepOutcome outcome = run();
    return {outcome, log.messages(5)};
}

// Loaded, or NoResult for a load that reports none.
inline bool loads(StepOutcome outcome)
{
    return outcome == StepOutcome::Loaded || outcome == StepOutcome::NoResult;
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
        expectWithoutFile(c.run, c.missing.c_str(), c.outcome, c.level, c.message, c.line);
        const PackRun whole = runOnPack(c.run);
        EXPECT_TRUE(loads(whole.outcome));
        EXPECT_EQ(static_cast<int>(whole.errors.size()), c.packErrors)
            << (whole.errors.empty() ? "" : whole.errors.front());
    }
}

// A manager's table step with one file taken out (null: the table reads no file, none is taken out).
struct LoadStepCase
{
    ConfigTableId table;
    const char* missing;
    const char* message; // the level-5 line of the missing file; null: nothing at level 5
    StepOutcome outcome;
};

// The step without the file (its line and outcome), then with the whole pack (it loads).
inline void checkLoadStep(const LoadStepCase& c)
{
    SCOPED_TRACE(configTableName(c.table));
    ASSERT_NE(loadStepOf(c.table), nullptr);
    expectWithoutFile(managerStep(c.table), c.missing, c.outcome, 5, c.message);
    EXPECT_TRUE(loads(runOnPack(managerStep(c.table)).outcome));
}

// The same for a table whose step reports Loaded on the whole pack.
inline void expectMissingFile(const LoadStepCase& c)
{
    SCOPED_TRACE(configTableName(c.table));
    ASSERT_NE(loadStepOf(c.table), nullptr);
    ASSERT_NE(c.missing, nullptr);
    expectWithoutFile(managerStep(c.table), c.missing, c.outcome, 5, c.message);
    EXPECT_EQ(runOnPack(managerStep(c.table)).outcome, StepOutcome::Loaded);
}

// A text table whose field names are its types (no table of these tests reads them), with the given data lines.
inline std::string table(const char* types, std::initializer_list<const char*> rows)
{
    std::string text = std::string(types) + "\r\n" + types + "\r\n";
    for (const char* row : rows)
        text += std::string(row) + "\r\n";
    return text;
}
