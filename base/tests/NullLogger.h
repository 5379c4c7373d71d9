// For the fuzzers: a logger that takes every line and keeps none, so that every message is formatted.
#pragma once

#include "tavik/ILogger.h"
#include "tavik/LogManager.h"

class NullLogger final : public Tavik::ILogger
{
public:
    void write(int32_t, const char*) override {}
    bool accepts(const char*) override { return true; }

    // Registers the one null logger with the log manager, on the first call only.
    static void install()
    {
        static NullLogger logger;
        static const bool installed = (Tavik::LogManager::instance().addLogger(&logger, 0, false), true);
        (void)installed;
    }
};
