// Collects the messages of the "FCL" log lines written while it lives, for the property set and handle
// table tests.
#pragma once

#include "tavik/ILogger.h"
#include "tavik/LogManager.h"

#include <string>
#include <vector>

class FclLogCapture final : public Tavik::ILogger
{
public:
    FclLogCapture() { Tavik::LogManager::instance().addLogger(this, 1, false); }
    ~FclLogCapture() { Tavik::LogManager::instance().removeLogger(this); }
    FclLogCapture(const FclLogCapture&) = delete;
    FclLogCapture& operator=(const FclLogCapture&) = delete;

    // Keeps the message of each level-5 "FCL" line: the text after the header's six '|'.
    void write(int32_t level, const char* text) override
    {
        const std::string line = text;
        if (level != 5 || line.find("|FCL|") == std::string::npos)
            return;
        size_t pos = 0;
        for (int i = 0; i < 6 && pos != std::string::npos; ++i)
            pos = line.find('|', pos == 0 ? 0 : pos + 1);
        if (pos != std::string::npos)
            messages.push_back(line.substr(pos + 1));
    }
    bool accepts(const char*) override { return true; }

    // The messages so far, then forgets them.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(messages);
        return out;
    }

    std::vector<std::string> messages;
};
