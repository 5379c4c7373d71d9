// Stream serialiser throughput: writing and reading 1,000 chunked records of typical value mixes into and out of
// memory, in native and in swapped byte order.
#include "vela/DataStream.h"
#include "vela/Quaternion.h"
#include "vela/StreamSerialiser.h"
#include "vela/Vector3.h"

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace Vela;

namespace
{

constexpr int kRecords = 1000;
const uint32_t kRecordId = StreamSerialiser::makeIdentifier("RECD");

struct Record
{
    uint32_t id = 0;
    String name;
    Vector3 position;
    Quaternion orientation;
    Vector3 path[8];
    Real weights[4] = {};
};

Record sampleRecord(int i)
{
    Record r;
    r.id = uint32_t(i);
    r.name = "record_name_" + std::to_string(i);
    r.position = Vector3(Real(i), 2, 3);
    r.orientation = Quaternion(1, 0, 0, 0);
    for (int k = 0; k < 8; ++k)
        r.path[k] = Vector3(Real(k), Real(i), 0.5f);
    for (int k = 0; k < 4; ++k)
        r.weights[k] = 0.25f * Real(k);
    return r;
}

void writeRecords(StreamSerialiser& s, const Record& r)
{
    for (int i = 0; i < kRecords; ++i)
    {
        s.writeChunkBegin(kRecordId, 1);
        s.writeUInt32(r.id);
        s.write(&r.name);
        s.write(&r.position);
        s.write(&r.orientation);
        s.write(r.path, 8);
        s.write(r.weights, 4);
        s.writeChunkEnd(kRecordId);
    }
}

StreamSerialiser::Endian modeOf(const benchmark::State& state)
{
    return state.range(0) ? StreamSerialiser::ENDIAN_BIG : StreamSerialiser::ENDIAN_LITTLE;
}

void BM_SerialiserWrite(benchmark::State& state)
{
    const Record r = sampleRecord(7);
    DataStreamPtr stream(new DynamicMemoryDataStream(256 * 1024));
    for (auto _ : state)
    {
        stream->seek(0);
        StreamSerialiser s(stream, modeOf(state), true);
        writeRecords(s, r);
        benchmark::DoNotOptimize(stream->getPtr());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream->size()));
}
BENCHMARK(BM_SerialiserWrite)->Arg(0)->Arg(1);

void BM_SerialiserRead(benchmark::State& state)
{
    DataStreamPtr stream(new DynamicMemoryDataStream(256 * 1024));
    {
        StreamSerialiser s(stream, modeOf(state), true);
        writeRecords(s, sampleRecord(7));
    }
    Record r;
    for (auto _ : state)
    {
        stream->seek(0);
        StreamSerialiser s(stream, StreamSerialiser::ENDIAN_AUTO, true);
        while (s.readChunkBegin(kRecordId, 1))
        {
            r.id = s.readUInt32();
            s.read(&r.name);
            s.read(&r.position);
            s.read(&r.orientation);
            s.read(r.path, 8);
            s.read(r.weights, 4);
            s.readChunkEnd(kRecordId);
            if (s.eof())
                break;
        }
        benchmark::DoNotOptimize(r.id);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream->size()));
}
BENCHMARK(BM_SerialiserRead)->Arg(0)->Arg(1);

} // namespace
