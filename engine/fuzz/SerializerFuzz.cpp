// Reads arbitrary bytes as a chunked record stream. The first byte picks the byte order and whether a header
// chunk is expected, the second seeds the order of operations; the rest is the stream. Every chunk operation
// and every value reader runs on whatever the bytes hold; only the engine's exceptions may come out.
#include "CrtAllocator.h"

#include "vela/AxisAlignedBox.h"
#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/FMalloc.h"
#include "vela/Matrix3.h"
#include "vela/Matrix4.h"
#include "vela/Plane.h"
#include "vela/Quaternion.h"
#include "vela/Ray.h"
#include "vela/Sphere.h"
#include "vela/StreamSerialiser.h"
#include "vela/Vector2.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Vela;

namespace
{

constexpr int kMaxSteps = 256;
constexpr size_t kMaxWholeChunk = 1 << 16;

// N values of one kind, read into what a fresh variable holds.
template <class T, size_t N = 1>
void readValues(StreamSerialiser& s)
{
    T values[N];
    if constexpr (N == 1)
        s.read(values);
    else
        s.read(values, N);
}

using ValueReader = void (*)(StreamSerialiser&);

const ValueReader kValueReaders[] = {
    readValues<bool, 3>,
    readValues<Radian>,
    readValues<Ray>,
    readValues<Plane>,
    readValues<Sphere>,
    readValues<AxisAlignedBox2D>,
    readValues<AxisAlignedBox, 2>,
    readValues<WString>,
    readValues<String>,
    readValues<Matrix4>,
    readValues<Matrix3>,
    readValues<Quaternion>,
    readValues<Vector4>,
    readValues<Vector3, 4>,
    readValues<Vector2>,
    readValues<Real, 5>,
    [](StreamSerialiser& s) { (void)s.readName(); },
    [](StreamSerialiser& s)
    {
        std::vector<TVelaName> names;
        s.readNames(names);
    },
    [](StreamSerialiser& s)
    {
        StringVector strings;
        s.readStrings(strings);
    },
    [](StreamSerialiser& s)
    {
        std::map<String, String> map;
        s.readStringMap(map);
    },
    [](StreamSerialiser& s)
    {
        uint8_t item[16];
        s.readData(item, 16, 1);
    },
    [](StreamSerialiser& s)
    {
        (void)s.readUInt16();
        (void)s.readUInt32();
        (void)s.readBool();
        (void)s.readReal();
    },
};

// One value of the kind picked by k.
void readValue(StreamSerialiser& s, unsigned k)
{
    kValueReaders[k % std::size(kValueReaders)](s);
}

void run(StreamSerialiser& s, uint32_t seed)
{
    std::vector<uint32_t> open;
    for (int step = 0; step < kMaxSteps && !s.eof(); ++step)
    {
        seed = seed * 1103515245u + 12345u;
        const unsigned op = (seed >> 16) % 8;
        if (op == 0)
        {
            const uint32_t id = s.peekNextChunkID();
            const size_t whole = s.peekNextChunkSize();
            if (whole <= kMaxWholeChunk)
            {
                std::vector<char> buf(whole);
                s.readNextWholeChunk(buf.data(), uint32_t(whole), id);
            }
        }
        else if (op <= 2)
        {
            const uint32_t id = s.peekNextChunkID();
            if (const StreamSerialiser::Chunk* c = s.readChunkBegin(id, uint16_t(seed >> 8), "fuzz"))
                open.push_back(c->id);
        }
        else if (op == 3 && !open.empty())
        {
            s.readChunkEnd(open.back());
            open.pop_back();
        }
        else if (op == 4 && !open.empty() && (seed & 0x100))
        {
            s.undoReadChunk(open.back());
            open.pop_back();
        }
        else
        {
            (void)s.isEndOfChunk(s.getCurrentChunkID());
            (void)s.getOffsetFromChunkStart();
            readValue(s, seed >> 20);
        }
    }
    while (!open.empty())
    {
        s.readChunkEnd(open.back());
        open.pop_back();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const StreamSerialiser::Endian modes[] = {StreamSerialiser::ENDIAN_AUTO, StreamSerialiser::ENDIAN_BIG,
                                                     StreamSerialiser::ENDIAN_LITTLE};
    const StreamSerialiser::Endian mode = modes[data[0] % 3];
    const bool header = (data[0] & 0x80) != 0 || mode == StreamSerialiser::ENDIAN_AUTO;
    const uint32_t seed = data[1];

    auto* memory = new MemoryDataStream(TVelaName("fuzz"), size - 2);
    if (size > 2)
        std::memcpy(memory->getPtr(), data + 2, size - 2);
    DataStreamPtr stream(memory);
    try
    {
        StreamSerialiser s(stream, mode, header);
        run(s, seed);
    }
    catch (const Exception&)
    {
        // Damaged records are reported this way.
    }
    return 0;
}
