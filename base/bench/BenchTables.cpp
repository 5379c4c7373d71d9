// Text table parse throughput (bytes per second of table text) and binary table lookups by key. Both tables
// are served from memory through the resource-locator hook, so no disk time is measured.
#include "tavik/Csv.h"
#include "tavik/TDBCFile.h"

#include "../tests/MemoryResources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{

// A configuration table of the usual shape: ids, names, numbers, flags, a few quoted texts.
std::string makeCsv(int rows)
{
    std::string text = "#define MAXLEVEL = 120\n"
                       "Id,Name,Speed,Exp,Enabled,Level,Desc,Icon\n"
                       "int,string,float,int64,bool,int,string,string\n";
    for (int i = 0; i < rows; ++i)
    {
        text += std::to_string(100000 + i) + ",Monster" + std::to_string(i) + "," + std::to_string(i % 97) + ".25," +
                std::to_string(int64_t(i) * 1000003) + "," + (i % 3 ? "1" : "0") + "," +
                (i % 10 ? std::to_string(i % 120) : "MAXLEVEL") + ",";
        text += i % 5 ? "A plain description of this entry" : "\"Quoted, with a comma and \"\"quotes\"\"\"";
        text += ",icons/monster_" + std::to_string(i % 50) + ".png\r\n";
    }
    return text;
}

template <typename T>
void put(std::string& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A binary table sorted by an int32 key column (keys 0, 3, 6, ...) with an int32 value column.
std::string makeTdbc(uint32_t records)
{
    std::string out = "TDBC";
    put<uint32_t>(out, 1);
    put<uint32_t>(out, records);
    put<uint32_t>(out, 2);
    put<uint32_t>(out, 8);
    put<uint32_t>(out, 0);
    put<int32_t>(out, 0);
    const char names[] = "\0Key\0Value";
    put<uint32_t>(out, sizeof names);
    for (uint32_t nameOffset : {1u, 5u})
    {
        put<uint32_t>(out, nameOffset);
        put<uint8_t>(out, 1);
        put<uint8_t>(out, 0);
        put<uint16_t>(out, 0);
    }
    for (uint32_t i = 0; i < records; ++i)
    {
        put<int32_t>(out, int32_t(i * 3));
        put<int32_t>(out, int32_t(i));
    }
    out.append(names, sizeof names);
    return out;
}

void BM_CsvParse(benchmark::State& state)
{
    MemoryLocator resources;
    const std::string& text = resources.files["bench.csv"] = makeCsv(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        Tavik::Csv csv(',');
        if (!csv.open("bench.csv"))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(csv.rowCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_CsvParse)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_TdbcFindRecord(benchmark::State& state)
{
    MemoryLocator resources;
    const auto records = static_cast<uint32_t>(state.range(0));
    resources.files["bench.dbc"] = makeTdbc(records);
    Tavik::TDBCFile table;
    if (!table.open("bench.dbc", "Config"))
    {
        state.SkipWithError("open failed");
        return;
    }
    uint32_t x = 12345;
    for (auto _ : state)
    {
        x = x * 1664525u + 1013904223u; // half of the keys exist
        benchmark::DoNotOptimize(table.findRecord(int32_t((x >> 8) % (records * 3 / 2) * 2)));
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_TdbcFindRecord)->Arg(1000)->Arg(100000);

} // namespace
