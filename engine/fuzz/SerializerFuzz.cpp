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
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Vela;

namespace
{

constexpr int kMaxSteps = 256;
constexpr size_t kMaxWholeChunk = 1 << 16;

// One value of the kind picked by k.
void readValue(StreamSerialiser& s, unsigned k)
{
    switch (k % 22)
    {
    case 0:
    {
        bool b[3];
        s.read(b, 3);
        break;
    }
    case 1:
    {
        Radian a;
        s.read(&a);
        break;
    }
    case 2:
    {
        Ray r;
        s.read(&r);
        break;
    }
    case 3:
    {
        Plane p;
        s.read(&p);
        break;
    }
    case 4:
    {
        Sphere sp;
        s.read(&sp);
        break;
    }
    case 5:
    {
        AxisAlignedBox2D b;
        s.read(&b);
        break;
    }
    case 6:
    {
        AxisAlignedBox b[2];
        s.read(b, 2);
        break;
    }
    case 7:
    {
        WString w;
        s.read(&w);
        break;
    }
    case 8:
    {
        String t;
        s.read(&t);
        break;
    }
    case 9:
    {
        Matrix4 m;
        s.read(&m);
        break;
    }
    case 10:
    {
        Matrix3 m;
        s.read(&m);
        break;
    }
    case 11:
    {
        Quaternion q;
        s.read(&q);
        break;
    }
    case 12:
    {
        Vector4 v;
        s.read(&v);
        break;
    }
    case 13:
    {
        Vector3 v[4];
        s.read(v, 4);
        break;
    }
    case 14:
    {
        Vector2 v;
        s.read(&v);
        break;
    }
    case 15:
    {
        Real r[5];
        s.read(r, 5);
        break;
    }
    case 16:
        (void)s.readName();
        break;
    case 17:
    {
        std::vector<TVelaName> names;
        s.readNames(names);
        break;
    }
    case 18:
    {
        StringVector strings;
        s.readStrings(strings);
        break;
    }
    case 19:
    {
        std::map<String, String> map;
        s.readStringMap(map);
        break;
    }
    case 20:
    {
        uint8_t item[16];
        s.readData(item, 16, 1);
        break;
    }
    default:
        (void)s.readUInt16();
        (void)s.readUInt32();
        (void)s.readBool();
        (void)s.readReal();
        break;
    }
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
