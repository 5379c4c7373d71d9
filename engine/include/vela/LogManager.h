// Named log files with one line per message ("E4712 09:05:07: text"), listeners, and the one log manager
// that keeps them and the default log.
#pragma once

#include "vela/String.h"

#include "plat/sync.h"

#include <atomic>
#include <cstdio>
#include <list>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace Vela
{

// Levels 0 to 4 are written as D, I, N, W, E; any other level as U.
enum LogMessageLevel : int
{
    LML_DEBUG = 0,
    LML_INFO = 1,
    LML_NORMAL = 2,
    LML_WARNING = 3,
    LML_ERROR = 4
};

class LogListener
{
public:
    virtual ~LogListener() = default;
    virtual void messageLogged(const String& message, LogMessageLevel level, bool maskDebug, const String& logName) = 0;
};

class Log
{
public:
    // Collects text and writes it to the log as one message when destroyed.
    class Stream
    {
    public:
        explicit Stream(Log* target, LogMessageLevel level = LML_NORMAL, bool maskDebug = false)
            : target(target), level(level), maskDebug(maskDebug)
        {
        }
        Stream(Stream&& other) noexcept
            : target(std::exchange(other.target, nullptr)), level(other.level), maskDebug(other.maskDebug),
              cache(std::move(other.cache))
        {
        }
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        Stream& operator=(Stream&&) = delete;
        ~Stream();

        template <typename T>
        Stream& operator<<(const T& value)
        {
            cache << value;
            return *this;
        }

    private:
        Log* target;
        LogMessageLevel level;
        bool maskDebug;
        std::ostringstream cache;
    };

    // Opens name (or name with 1, 2 ... 100 before the extension when taken by another writer).
    explicit Log(const String& name);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // The path of the file actually opened.
    const String& getName() const { return name; }
    bool isFileSuppressed() const { return suppressFile; }
    bool isDebugOutputEnabled() const { return debuggerOutput; }
    void setDebugOutputEnabled(bool enabled);
    int getThreshold() const { return threshold.load(std::memory_order_relaxed); }

    void logMessage(const String& message, LogMessageLevel level = LML_NORMAL, bool maskDebug = false);
    void addListener(LogListener* listener);
    // Removes the first entry equal to the listener.
    void removeListener(LogListener* listener);
    void setThreshold(int level);
    Stream stream() { return Stream(this, LML_NORMAL, false); }
    // The lines of the file whose level is at least minimumLevel and that match the pattern (when not empty).
    void getLines(std::list<String>& out, int minimumLevel, const String& pattern);

    // The letter of a level and back (-1 for an unknown letter).
    static char levelLetter(int level);
    static int letterLevel(char letter);

private:
    std::FILE* file = nullptr;
    std::atomic<int> threshold{0};
    bool debuggerOutput = true;
    bool suppressFile = false;
    String name;
    std::list<LogListener*> listeners;
    plat::CriticalSection lock{4000};
};

class LogManager
{
public:
    LogManager();
    ~LogManager();
    LogManager(const LogManager&) = delete;
    LogManager& operator=(const LogManager&) = delete;

    static LogManager& getSingleton();
    // Null when no log manager exists.
    static LogManager* getSingletonPtr();

    // Creates a log and makes it the default log.
    Log* createLog(const String& name);
    // Throws InvalidParametersException when there is no log of that name.
    Log* getLog(const String& name);
    Log* getDefaultLog();
    // Answers the previous default.
    Log* setDefaultLog(Log* log);
    void destroyLog(const String& name);
    void destroyLog(Log* log);

    void logMessage(const String& message, LogMessageLevel level = LML_NORMAL, bool maskDebug = false);
    void logMessage(LogMessageLevel level, const String& message, bool maskDebug = false);
    // "[" + tag + "] " + text on the default log.
    void logTagged(const String& tag, LogMessageLevel level, const String& text);
    void setThreshold(int level);
    // A stream on the default log; throws InvalidParametersException when there is none.
    Log::Stream stream(LogMessageLevel level = LML_NORMAL, bool maskDebug = false);

    // Read by the exception reports.
    bool getMiniDumpOnException() const { return miniDumpOnException; }
    void setMiniDumpOnException(bool on) { miniDumpOnException = on; }
    bool getCallStackLogOnException() const { return callStackLogOnException; }
    void setCallStackLogOnException(bool on) { callStackLogOnException = on; }
    const String& getDumpFolder() const { return dumpFolder; }
    void setDumpFolder(const String& folder) { dumpFolder = folder; }
    const String& getDumpFilePrefix() const { return dumpFilePrefix; }
    void setDumpFilePrefix(const String& prefix) { dumpFilePrefix = prefix; }

    // The manager's lock, taken before any log's lock.
    plat::CriticalSection& getLock() { return lock; }

private:
    std::map<String, Log*> logs;
    std::vector<Log*> replaced;
    Log* defaultLog = nullptr;
    bool miniDumpOnException = false;
    String dumpFolder = "log";
    String dumpFilePrefix = "vela_except_";
    bool callStackLogOnException = false;
    plat::CriticalSection lock{4000};
};

} // namespace Vela
