// The two load sequences of the configuration manager as data: one row per step, in the fixed order of the
// load, naming the table, its load operation, the path it is given and whether its result counts. A row of a
// table that is not built yet stays in place and runs nothing until the table is built.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

// The manager's tables by member, in member order.
enum class ConfigTableId : uint8_t
{
#define CONFIG_TABLE(Class, Interface, Getter) Class,
#include "game/config/ConfigTables.inc"
#undef CONFIG_TABLE
};

inline constexpr int kConfigTableCount = 0
#define CONFIG_TABLE(Class, Interface, Getter) +1
#include "game/config/ConfigTables.inc"
#undef CONFIG_TABLE
    ;

// The table's load operation a step calls, by its name and arguments.
enum class LoadOp : uint8_t
{
    Create,       // create()
    CreatePath,   // create(path)
    CreateStream, // create(errorStream)
    CreateCfg,    // createCfg()
    CreateClient, // createClient()
    Init,         // init()
    InitUpper,    // Init()
    InitCfg,      // initCfg()
    LoadCfg,      // LoadCfg()
};

struct LoadStep
{
    ConfigTableId table;
    LoadOp op;
    const char* path; // CreatePath only
    // False for an operation that reports no result and for a result the load ignores.
    bool counts;
};

// The start-up load, create(): 95 steps.
std::span<const LoadStep> startupLoadSteps();
// The full load, create(errorStream): 117 steps.
std::span<const LoadStep> fullLoadSteps();

const char* configTableName(ConfigTableId table);
