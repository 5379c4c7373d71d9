#include "config/ConfigFileMgr.h"

#include "tavik/LogSource.h"
#include "tavik/TrackedAlloc.h"

#include <utility>

namespace
{

// The source file the manager's own lines and its allocation name.
constexpr const char* kSourceFile = "Common/ConfigFileMgr/ConfigFileMgr";

// Progress lines go out at level 2 (I) with the line of the writing statement.
#define CONFIG_PROGRESS(text)                                                                                          \
    do                                                                                                                 \
    {                                                                                                                  \
        auto& log_ = ::Tavik::GlobalLogSource::instance();                                                             \
        if (log_.isEnabled(2))                                                                                         \
            log_.write(2, kSourceFile, __LINE__, text);                                                                \
    } while (0)

template <class T>
concept PendingTable = requires
{
    typename T::PendingTable;
};

// Calls the operation, or tells what calling it would give when run is false.
template <class Call>
StepOutcome callStep(Call&& call, bool run)
{
    using Result = decltype(call());
    static_assert(std::is_void_v<Result> || std::is_same_v<Result, bool>, "a load operation returns bool or nothing");
    if constexpr (std::is_void_v<Result>)
    {
        if (run)
            call();
        return StepOutcome::NoResult;
    }
    else
        return !run || call() ? StepOutcome::Loaded : StepOutcome::Failed;
}

template <class Table>
StepOutcome dispatchStep(Table& table, const LoadStep& step, std::FILE* stream, bool run)
{
    if constexpr (PendingTable<Table>)
        return StepOutcome::Pending;
    else
    {
        switch (step.op)
        {
        case LoadOp::Create:
            if constexpr (requires { table.create(); })
                return callStep([&] { return table.create(); }, run);
            break;
        case LoadOp::CreatePath:
            if constexpr (requires { table.create(step.path); })
                return callStep([&] { return table.create(step.path); }, run);
            break;
        case LoadOp::CreateStream:
            if constexpr (requires { table.create(stream); })
                return callStep([&] { return table.create(stream); }, run);
            break;
        case LoadOp::CreateCfg:
            if constexpr (requires { table.createCfg(); })
                return callStep([&] { return table.createCfg(); }, run);
            break;
        case LoadOp::CreateClient:
            if constexpr (requires { table.createClient(); })
                return callStep([&] { return table.createClient(); }, run);
            break;
        case LoadOp::Init:
            if constexpr (requires { table.init(); })
                return callStep([&] { return table.init(); }, run);
            break;
        case LoadOp::InitUpper:
            if constexpr (requires { table.Init(); })
                return callStep([&] { return table.Init(); }, run);
            break;
        case LoadOp::InitCfg:
            if constexpr (requires { table.initCfg(); })
                return callStep([&] { return table.initCfg(); }, run);
            break;
        case LoadOp::LoadCfg:
            if constexpr (requires { table.LoadCfg(); })
                return callStep([&] { return table.LoadCfg(); }, run);
            break;
        }
        return StepOutcome::Unbound;
    }
}

} // namespace

IConfigFileMgr* createConfigFileMgr()
{
    return Tavik::poolNew<ConfigFileMgr>(Tavik::getMemPool(), "ConfigFileMgr", kSourceFile, __LINE__);
}

StepOutcome ConfigFileMgr::runStep(const LoadStep& step, std::FILE* stream)
{
    switch (step.table)
    {
#define CONFIG_TABLE(Class, Interface, Getter)                                                                         \
    case ConfigTableId::Class:                                                                                         \
        return dispatchStep(m_##Class, step, stream, true);
#include "game/config/ConfigTables.inc"
#undef CONFIG_TABLE
    }
    return StepOutcome::Unbound;
}

StepOutcome ConfigFileMgr::bindingOf(const LoadStep& step)
{
    switch (step.table)
    {
#define CONFIG_TABLE(Class, Interface, Getter)                                                                         \
    case ConfigTableId::Class:                                                                                         \
        return dispatchStep(m_##Class, step, nullptr, false);
#include "game/config/ConfigTables.inc"
#undef CONFIG_TABLE
    }
    return StepOutcome::Unbound;
}

void ConfigFileMgr::runSteps(std::span<const LoadStep> steps, size_t first, size_t last, std::FILE* stream, bool& ok)
{
    for (size_t i = first; i < last && i < steps.size(); ++i)
    {
        const StepOutcome outcome = runStep(steps[i], stream);
        if (steps[i].counts && outcome == StepOutcome::Failed)
            ok = false;
    }
}

bool ConfigFileMgr::create()
{
    const std::span<const LoadStep> steps = startupLoadSteps();
    bool ok = true;
    CONFIG_PROGRESS("ConfigFileMgr::create 加载配置文件configmgr开始");
    CONFIG_PROGRESS("ConfigFileMgr::create 开始加载配置文件 Skill.csv");
    runSteps(steps, 0, 1, nullptr, ok);
    CONFIG_PROGRESS("ConfigFileMgr::create 加载配置文件 Skill.csv 结束");
    runSteps(steps, 1, 8, nullptr, ok);
    CONFIG_PROGRESS("ConfigFileMgr::create 开始加载配置文件Monster.csv");
    runSteps(steps, 8, 9, nullptr, ok);
    CONFIG_PROGRESS("ConfigFileMgr::create 加载配置文件Monster.csv结束");
    runSteps(steps, 9, steps.size(), nullptr, ok);
    CONFIG_PROGRESS("ConfigFileMgr::create 加载配置文件configmgr结束");
    return ok;
}

bool ConfigFileMgr::create(std::FILE* errorStream)
{
    const std::span<const LoadStep> steps = fullLoadSteps();
    bool ok = true;
    CONFIG_PROGRESS("ConfigFileMgr::create 开始加载配置文件 Skill.csv");
    runSteps(steps, 0, 1, errorStream, ok);
    CONFIG_PROGRESS("ConfigFileMgr::create 加载配置文件 Skill.csv 结束");
    runSteps(steps, 1, steps.size(), errorStream, ok);
    return ok;
}
