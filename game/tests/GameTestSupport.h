// Shared by the game's tests: the log capture and the in-memory resources of the base library's tests, the
// data pack served from memory, and the clock and calendar of the tables.
#pragma once

#include "../../base/tests/LogCapture.h"
#include "../../base/tests/MemoryResources.h"

#include "datapack/Pack.h"
#include "plat/clock.h"
#include "tables/TableTime.h"

#include <cstdint>
#include <ctime>
#include <string>

// Lines of the "<GLOBAL>" source, through which the manager and the tables report, from level on.
inline constexpr const char* kGlobalSource = "<GLOBAL>";
struct GlobalLogCapture : LogCapture
{
    explicit GlobalLogCapture(int32_t level = 0) : LogCapture(kGlobalSource, level) {}
};

// Serves the small data pack (or a copy of it that a test changes) while it lives.
class PackResources
{
public:
    PackResources() { locator.files = datapack::makePack().files(); }
    // Replaces or adds one file.
    void set(const std::string& path, std::string bytes) { locator.files[path] = std::move(bytes); }
    void remove(const std::string& path) { locator.files.erase(path); }

    MemoryLocator locator;
};

// Sets the wall clock that the tables read (seconds since 1970) while it lives.
class ScopedWallTime
{
public:
    explicit ScopedWallTime(int64_t time)
    {
        now_ = time;
        previous_ = plat::setWallClock([] { return now_ * 1000000000; });
    }
    ~ScopedWallTime() { plat::setWallClock(previous_); }
    ScopedWallTime(const ScopedWallTime&) = delete;
    ScopedWallTime& operator=(const ScopedWallTime&) = delete;
    void set(int64_t time) { now_ = time; }

private:
    static inline int64_t now_ = 0;
    plat::WallClock previous_;
};

// The calendar fields of a moment (the others 0, tm_isdst 0: standard time).
inline std::tm calendarOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// The time of a local calendar moment taken as standard time, as the tables convert it.
inline int64_t standardLocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t = calendarOf(year, month, day, hour, minute, second);
    return tables::makeLocalTime(t);
}
