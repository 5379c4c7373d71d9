// A table's load step as the manager runs it, once with one file of the pack taken out (the line the table
// logs and the result it reports) and once against the whole pack.
#pragma once

#include "GameTestSupport.h"

#include "config/ConfigFileMgr.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

struct LoadStepCase
{
    ConfigTableId table;
    const char* missing; // null: the table reads no file
    const char* message; // the level-5 line of the missing file; null: nothing at level 5
    StepOutcome outcome;
};

// The step that loads a table: its start-up step, else its full-load step.
inline const LoadStep* loadStepOf(ConfigTableId table)
{
    for (auto steps : {startupLoadSteps(), fullLoadSteps()})
        for (const LoadStep& step : steps)
            if (step.table == table)
                return &step;
    return nullptr;
}

inline void checkLoadStep(const LoadStepCase& c)
{
    const LoadStep* step = loadStepOf(c.table);
    ASSERT_NE(step, nullptr) << configTableName(c.table);
    {
        PackResources pack;
        if (c.missing)
        {
            ASSERT_TRUE(pack.locator.files.count(c.missing)) << c.missing;
            pack.remove(c.missing);
        }
        GlobalLogCapture log;
        auto mgr = std::make_unique<ConfigFileMgr>();
        EXPECT_EQ(mgr->runStep(*step, nullptr), c.outcome) << configTableName(c.table);
        if (c.message)
            EXPECT_EQ(log.count(5, c.message), 1) << configTableName(c.table) << ": " << c.message;
        else
            EXPECT_EQ(log.count(5), 0) << configTableName(c.table);
    }
    PackResources pack;
    auto mgr = std::make_unique<ConfigFileMgr>();
    const StepOutcome whole = mgr->runStep(*step, nullptr);
    EXPECT_TRUE(whole == StepOutcome::Loaded || whole == StepOutcome::NoResult) << configTableName(c.table);
}

// A text table whose field names are its types (no table of these tests reads them), with the given data lines.
inline std::string table(const char* types, std::initializer_list<const char*> rows)
{
    std::string text = std::string(types) + "\r\n" + types + "\r\n";
    for (const char* row : rows)
        text += std::string(row) + "\r\n";
    return text;
}
