// Collects every log line, with its level, while it lives; lines may come from any thread. The queries look at
// the lines of one source ("FCL" unless named) and their messages: the text after the header's six '|', the
// closing newline included.
#pragma once

#include "tavik/ILogger.h"
#include "tavik/LogManager.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class LogCapture : public Tavik::ILogger
{
public:
    // level: the lowest level taken (the sources skip the levels below it).
    explicit LogCapture(std::string source = "FCL", int32_t level = 0) : source_("|" + source + "|")
    {
        Tavik::LogManager::instance().addLogger(this, level, false);
    }
    ~LogCapture() { Tavik::LogManager::instance().removeLogger(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(int32_t level, const char* text) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        lines_.push_back({level, text});
    }
    bool accepts(const char*) override { return true; }

    // The messages of the source's lines of this level.
    std::vector<std::string> messages(int32_t level) const
    {
        std::vector<std::string> out;
        for (const Line& line : sourceLines(level))
            out.emplace_back(messageOf(line.text));
        return out;
    }

    // The source's whole lines of this level, header included.
    std::vector<std::string> records(int32_t level) const
    {
        std::vector<std::string> out;
        for (const Line& line : sourceLines(level))
            out.push_back(line.text);
        return out;
    }

    // The source's lines of this level whose message is `message`; its closing newline may be left out.
    int count(int32_t level, std::string_view message) const
    {
        int n = 0;
        for (const Line& line : sourceLines(level))
            n += sameMessage(messageOf(line.text), message) ? 1 : 0;
        return n;
    }
    // The same for the lines whose header names the position "file|line", the file by its base name as the
    // header shows it.
    int countAt(int32_t level, std::string_view position, std::string_view message) const
    {
        const std::string tag = source_ + std::string(position) + "|";
        int n = 0;
        for (const Line& line : sourceLines(level))
            n += line.text.find(tag) != std::string::npos && sameMessage(messageOf(line.text), message) ? 1 : 0;
        return n;
    }
    // The source's lines of this level whose message holds the text.
    int countContaining(int32_t level, std::string_view text) const
    {
        int n = 0;
        for (const std::string& m : messages(level))
            n += m.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // The source's lines of this level.
    int count(int32_t level) const { return static_cast<int>(messages(level).size()); }

    // Every line so far, of any source.
    size_t lineCount() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return lines_.size();
    }
    // The messages of this level so far, then forgets every line.
    std::vector<std::string> take(int32_t level)
    {
        std::vector<std::string> out = messages(level);
        reset();
        return out;
    }
    void reset()
    {
        std::lock_guard<std::mutex> guard(lock_);
        lines_.clear();
    }

private:
    struct Line
    {
        int32_t level;
        std::string text;
    };

    // The source's lines of this level that have a whole header.
    std::vector<Line> sourceLines(int32_t level) const
    {
        std::lock_guard<std::mutex> guard(lock_);
        std::vector<Line> out;
        for (const Line& line : lines_)
            if (line.level == level && line.text.find(source_) != std::string::npos &&
                messageOf(line.text).data() != nullptr)
                out.push_back(line);
        return out;
    }
    // The text after the header's six '|'; a null view when the header is cut short.
    static std::string_view messageOf(std::string_view text)
    {
        size_t pos = 0;
        for (int i = 0; i < 6 && pos != std::string::npos; ++i)
            pos = text.find('|', i == 0 ? 0 : pos + 1);
        return pos == std::string::npos ? std::string_view() : text.substr(pos + 1);
    }
    // A message ends in one newline; the expected text may leave it out.
    static bool sameMessage(std::string_view m, std::string_view message)
    {
        if (message.ends_with('\n'))
            message.remove_suffix(1);
        return m.size() == message.size() + 1 && m.starts_with(message) && m.ends_with('\n');
    }

    std::string source_;
    mutable std::mutex lock_;
    std::vector<Line> lines_;
};
