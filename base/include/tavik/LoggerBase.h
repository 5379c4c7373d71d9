// The logger template behind the system's two loggers: the trace logger and the log-file logger.
#pragma once

#include "tavik/ILogger.h"
#include "tavik/LogManager.h"

namespace Tavik
{

// Takes the lines of every source.
struct LogPolicyAll
{
    static bool accepts(const char*) { return true; }
};

// Registers the logger with the log manager as a global logger of level 1 for its lifetime.
struct RegisterLoggerToTraceManager
{
    static void onCreate(ILogger* logger) { LogManager::instance().addLogger(logger, 1, false); }
    static void onDestroy(ILogger* logger) { LogManager::instance().removeLogger(logger); }
};

template <class Policy, class Writer, class Registration>
class LoggerBaseT final : public ILogger
{
public:
    LoggerBaseT() { Registration::onCreate(this); }
    // Unregisters before the writer goes, so no line reaches a dying writer.
    ~LoggerBaseT() { Registration::onDestroy(this); }
    LoggerBaseT(const LoggerBaseT&) = delete;
    LoggerBaseT& operator=(const LoggerBaseT&) = delete;

    void write(int32_t level, const char* text) override
    {
        if constexpr (requires { writer_.write(text, level); })
            writer_.write(text, level);
        else
            writer_.write(text);
    }
    bool accepts(const char* sourceName) override { return Policy::accepts(sourceName); }

    Writer& writer() { return writer_; }

private:
    Writer writer_;
};

} // namespace Tavik
