// The configuration manager: every table a member by value, in member order, so that a getter is one address
// computation. The load sequences are data (config/LoadSequence.cpp); this class only runs them.
#pragma once

#include "config/LoadSequence.h"
#include "config/TableClasses.h"
#include "game/config/IConfigFileMgr.h"

#include <concepts>
#include <type_traits>

// What running one step came to.
enum class StepOutcome : uint8_t
{
    Pending,  // the table is not built yet: nothing ran
    NoResult, // the operation reports no result
    Loaded,   // it returned true
    Failed,   // it returned false
    Unbound,  // the table is built but has no such operation: nothing ran
};

class ConfigFileMgr final : public IConfigFileMgr
{
public:
    ConfigFileMgr() = default;
    ConfigFileMgr(const ConfigFileMgr&) = delete;
    ConfigFileMgr& operator=(const ConfigFileMgr&) = delete;

    bool create() override;
    bool create(std::FILE* errorStream) override;

#define CONFIG_TABLE(Class, Interface, Getter)                                                                         \
    Interface* Getter() override                                                                                       \
    {                                                                                                                  \
        return &m_##Class;                                                                                             \
    }
#include "game/config/ConfigTables.inc"
#undef CONFIG_TABLE

    // Runs one step's operation on its table; stream goes to the operations that take an error stream.
    StepOutcome runStep(const LoadStep& step, std::FILE* stream);
    // What runStep would do, without running it: Pending, NoResult, Loaded (an operation with a result) or
    // Unbound.
    StepOutcome bindingOf(const LoadStep& step);

private:
    // Runs steps [first, last) of a sequence, ANDing the results that count into ok.
    void runSteps(std::span<const LoadStep> steps, size_t first, size_t last, std::FILE* stream, bool& ok);

#define CONFIG_TABLE(Class, Interface, Getter) Class m_##Class;
#include "game/config/ConfigTables.inc"
#undef CONFIG_TABLE
};
