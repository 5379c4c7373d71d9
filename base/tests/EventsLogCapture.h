// Collects every log line while it lives, for the event and message server tests.
#pragma once

#include "tavik/ILogger.h"
#include "tavik/LogManager.h"

#include <string>
#include <string_view>
#include <vector>

class EventsLogCapture : public Tavik::ILogger
{
public:
    EventsLogCapture() { Tavik::LogManager::instance().addLogger(this, 0, false); }
    ~EventsLogCapture() { Tavik::LogManager::instance().removeLogger(this); }

    void write(int32_t, const char* text) override { lines.emplace_back(text); }
    bool accepts(const char*) override { return true; }

    // Lines of level E from "FCL" whose message is `message` (the newline every line ends with aside).
    int count(std::string_view message) const
    {
        if (message.ends_with('\n'))
            message.remove_suffix(1);
        const std::string tail = "|" + std::string(message) + "\n";
        int n = 0;
        for (const std::string& line : lines)
            if (line.starts_with("E|") && line.find("|FCL|") != std::string::npos && line.ends_with(tail))
                ++n;
        return n;
    }

    std::vector<std::string> lines;
};
