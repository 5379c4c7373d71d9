// Test helpers: a scratch folder removed afterwards, a scoped working folder, and a log manager whose default
// log lives in a scratch folder and whose messages are collected by a listener.
#pragma once

#include "vela/LogManager.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

class ScratchDir
{
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vela-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class ScopedCwd
{
public:
    explicit ScopedCwd(const std::string& dir) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~ScopedCwd()
    {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

private:
    std::filesystem::path previous_;
};

struct LoggedMessage
{
    std::string text;
    int level;
    bool maskDebug;
};

class MessageCollector : public Vela::LogListener
{
public:
    void messageLogged(const Vela::String& message, Vela::LogMessageLevel level, bool maskDebug,
                       const Vela::String&) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        messages_.push_back({message, int(level), maskDebug});
    }
    std::vector<LoggedMessage> messages() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return messages_;
    }
    bool contains(const std::string& part) const
    {
        for (const LoggedMessage& m : messages())
            if (m.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    void clear()
    {
        std::lock_guard<std::mutex> guard(lock_);
        messages_.clear();
    }

private:
    mutable std::mutex lock_;
    std::vector<LoggedMessage> messages_;
};

// A log manager with a default log "test.log" in a scratch folder, echo off, and a listener on it.
class CapturedLog
{
public:
    CapturedLog()
    {
        log_ = manager_.createLog(dir_.file("test.log"));
        log_->setDebugOutputEnabled(false);
        log_->addListener(&collector_);
    }
    ~CapturedLog() { log_->removeListener(&collector_); }

    Vela::LogManager& manager() { return manager_; }
    Vela::Log& log() { return *log_; }
    MessageCollector& collector() { return collector_; }
    const ScratchDir& dir() const { return dir_; }

private:
    ScratchDir dir_;
    Vela::LogManager manager_;
    MessageCollector collector_;
    Vela::Log* log_ = nullptr;
};
