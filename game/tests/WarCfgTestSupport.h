// What the tests of the activity tables by id share: the factory over the served pack, the table-driven check
// of a missing file's line, a fixed time zone for the calendar conversions and the first value of a seeded
// C generator.
#pragma once

#include "GameTestSupport.h"

#include "game/war/IWarCfgMgr.h"
#include "plat/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The factory, made while the pack is served (every table loaded), released at the end of the scope.
struct WarFactory
{
    WarFactory() : mgr(createWarCfgMgr()) {}
    ~WarFactory() { mgr->release(); }
    WarFactory(const WarFactory&) = delete;
    WarFactory& operator=(const WarFactory&) = delete;

    template <class Table>
    Table* get(int32_t id) const
    {
        return dynamic_cast<Table*>(mgr->get(id));
    }

    IWarCfgMgr* mgr;
};

// The level-5 lines a factory writes on the whole pack: the magic-treasure table's deliberately unknown effect
// word.
inline constexpr int kWarPackFaults = 1;

// One file of a table taken out of the pack: the one level-5 line the whole factory then writes (null: none),
// and where the table fixes it, the base name of its source file and its line.
struct MissingWarFile
{
    int32_t id;
    const char* path;
    const char* message;
    const char* at = nullptr; // "SourceBaseName|line"
};

inline void expectMissingWarFile(const MissingWarFile& c)
{
    SCOPED_TRACE(c.path);
    PackResources pack;
    ASSERT_EQ(pack.locator.files.count(c.path), 1u);
    pack.remove(c.path);
    GlobalLogCapture log;
    WarFactory factory;
    ASSERT_NE(factory.mgr->get(c.id), nullptr); // an empty table stands in the id's place
    EXPECT_EQ(factory.mgr->get(c.id)->getId(), c.id);
    EXPECT_EQ(log.count(5), kWarPackFaults + (c.message ? 1 : 0));
    if (c.message)
    {
        EXPECT_EQ(log.count(5, c.message), 1);
    }
    if (c.at)
    {
        EXPECT_EQ(log.countAt(5, c.at, c.message), 1);
    }
}

// Sets the process's time zone while it lives (mktime and localtime read it).
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
        {
            previous_ = old;
            hadZone_ = true;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (hadZone_)
            ::setenv("TZ", previous_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string previous_;
    bool hadZone_ = false;
};

// The first rand() after srand(seed), then the generator seeded again, so that the code under test draws the
// same value.
inline int firstDraw(unsigned seed)
{
    std::srand(seed);
    const int value = std::rand();
    std::srand(seed);
    return value;
}

// The local time of a calendar moment, as the tables convert it.
inline int64_t localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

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

// A text table of n text columns with the given rows, as the loaders by position read it.
inline std::string rows(size_t n, std::initializer_list<std::vector<std::string>> lines)
{
    datapack::CsvTable table = datapack::CsvTable::ofTypes(std::vector<std::string>(n, "string"));
    for (const auto& line : lines)
        table.row(line);
    return table.text();
}

// A table whose columns are named, every one a text (no cell holds a separator).
inline std::string named(std::initializer_list<const char*> names,
                         std::initializer_list<std::vector<std::string>> lines)
{
    std::string header, types;
    for (const char* name : names)
    {
        header += (header.empty() ? "" : ",") + std::string(name);
        types += types.empty() ? "string" : ",string";
    }
    std::string text = header + "\r\n" + types + "\r\n";
    for (const auto& line : lines)
    {
        for (size_t i = 0; i < line.size(); ++i)
            text += (i ? "," : "") + line[i];
        text += "\r\n";
    }
    return text;
}

// One table of the class loaded on the pack with its file replaced by the given text.
template <class Table>
std::unique_ptr<Table> loadWith(PackResources& pack, const std::string& path, const std::string& text)
{
    pack.set(path, text);
    auto table = std::make_unique<Table>();
    table->create();
    return table;
}

inline const std::string kWar = "GameConfig/csv/WarSystem/";

// One table made by id and what its lookups answer on the pack.
struct WarIdCase
{
    int32_t id;
    std::function<void(IWarCfg*)> check;
};

// Makes the factory on the whole pack and runs every case on its table of the id; the pack's faults aside, the
// load writes no level-5 line.
template <size_t N>
void checkWarTables(const WarIdCase (&cases)[N])
{
    PackResources pack;
    GlobalLogCapture log;
    WarFactory factory;
    std::set<int32_t> seen;
    for (const WarIdCase& c : cases)
    {
        SCOPED_TRACE(c.id);
        IWarCfg* table = factory.mgr->get(c.id);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getId(), c.id);
        c.check(table);
        seen.insert(c.id);
    }
    EXPECT_EQ(seen.size(), N); // one case per table
    EXPECT_EQ(log.count(5), kWarPackFaults);
}
