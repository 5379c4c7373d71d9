// Collects every log line, with its level, while it lives; lines may come from any thread.
#pragma once

#include "tavik/ILogger.h"
#include "tavik/LogManager.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class LineLogCapture final : public Tavik::ILogger
{
public:
    LineLogCapture() { Tavik::LogManager::instance().addLogger(this, 0, false); }
    ~LineLogCapture() { Tavik::LogManager::instance().removeLogger(this); }
    LineLogCapture(const LineLogCapture&) = delete;
    LineLogCapture& operator=(const LineLogCapture&) = delete;

    void write(int32_t level, const char* text) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        lines_.push_back({level, text});
    }
    bool accepts(const char*) override { return true; }

    // The messages (text after the header's six '|') of the "FCL" lines of this level.
    std::vector<std::string> messages(int32_t level) const
    {
        std::lock_guard<std::mutex> guard(lock_);
        std::vector<std::string> out;
        for (const Line& line : lines_)
        {
            if (line.level != level || line.text.find("|FCL|") == std::string::npos)
                continue;
            size_t pos = 0;
            for (int i = 0; i < 6 && pos != std::string::npos; ++i)
                pos = line.text.find('|', i == 0 ? 0 : pos + 1);
            if (pos != std::string::npos)
                out.push_back(line.text.substr(pos + 1));
        }
        return out;
    }

    int count(int32_t level, std::string_view message) const
    {
        int n = 0;
        for (const std::string& m : messages(level))
            n += m == message ? 1 : 0;
        return n;
    }

private:
    struct Line
    {
        int32_t level;
        std::string text;
    };
    mutable std::mutex lock_;
    std::vector<Line> lines_;
};
