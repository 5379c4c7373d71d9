// The load step of a table, and the check of one step against the pack with one file taken out.
#pragma once

#include "GameTestSupport.h"

#include "config/ConfigFileMgr.h"

#include <gtest/gtest.h>

#include <memory>

// The table's start-up step, else its full-load step; null when it has none.
inline const LoadStep* stepOf(ConfigTableId table)
{
    for (auto steps : {startupLoadSteps(), fullLoadSteps()})
        for (const LoadStep& step : steps)
            if (step.table == table)
                return &step;
    return nullptr;
}

struct MissingFileCase
{
    ConfigTableId table;
    const char* missing;
    const char* message; // null: nothing at level 5
    StepOutcome outcome;
};

// Runs the table's step without the file (its line and outcome), then with the whole pack (it loads).
inline void expectMissingFile(const MissingFileCase& c)
{
    const LoadStep* step = stepOf(c.table);
    ASSERT_NE(step, nullptr) << configTableName(c.table);
    {
        PackResources pack;
        ASSERT_EQ(pack.locator.files.count(c.missing), 1u) << c.missing;
        pack.remove(c.missing);
        GlobalLogCapture log;
        auto mgr = std::make_unique<ConfigFileMgr>();
        EXPECT_EQ(mgr->runStep(*step, nullptr), c.outcome) << c.missing;
        if (c.message)
            EXPECT_EQ(log.count(5, c.message), 1) << c.message;
        else
            EXPECT_EQ(log.count(5), 0) << c.missing;
    }
    PackResources pack;
    auto mgr = std::make_unique<ConfigFileMgr>();
    EXPECT_EQ(mgr->runStep(*step, nullptr), StepOutcome::Loaded) << configTableName(c.table);
}
