// Frames per second through the client link's framing to its sink. The socket is a stand-in that copies from
// a prepared stream, so the figure is the link's own work (cutting, handing out), not the kernel's.
#include "tavik/ClientLink.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{

// Hands out a prepared byte stream as a connected socket would, then reports nothing waiting.
class MemorySocket final : public Tavik::IClientClientSocket
{
public:
    explicit MemorySocket(std::vector<uint8_t> stream) : stream_(std::move(stream)) {}

    void rewind() { position_ = 0; }

    int32_t connect(const char*, int32_t, const Tavik::ProxySettings*) override { return 0; }
    void close() override {}
    int32_t send(const void*, int32_t) override { return 1; }
    int32_t receive(void* buffer, int32_t* inOutLength) override
    {
        size_t n = stream_.size() - position_;
        if (n > size_t(*inOutLength))
            n = size_t(*inOutLength);
        std::memcpy(buffer, stream_.data() + position_, n);
        position_ += n;
        *inOutLength = int32_t(n);
        return 1;
    }
    bool isConnected() override { return true; }
    int32_t option(int32_t, int32_t, intptr_t*) override { return 0; }
    void setSink(Tavik::IClientClientSocketSink*) override {}
    int32_t getId() override { return 0; }
    void release() override {}

private:
    std::vector<uint8_t> stream_;
    size_t position_ = 0;
};

class CountingSink final : public Tavik::IClientLinkSink
{
public:
    void onConnectError(int32_t, const char*, int32_t) override {}
    void onConnected(int32_t) override {}
    void onReceive(int32_t, const uint8_t* payload, int32_t length) override
    {
        ++frames;
        bytes += payload[length - 1];
    }
    void onClose(int32_t, const char*, int32_t) override {}
    void release() override {}

    uint64_t frames = 0;
    uint64_t bytes = 0;
};

// Enough frames to pass through the 16896-byte buffer several times per round.
std::vector<uint8_t> makeStream(size_t payloadSize, size_t frames)
{
    std::vector<uint8_t> stream;
    for (size_t i = 0; i < frames; ++i)
    {
        const size_t length = payloadSize + 2;
        stream.push_back(uint8_t(length & 0xFF));
        stream.push_back(uint8_t(length >> 8));
        stream.push_back(0);
        stream.push_back(0);
        for (size_t b = 0; b < payloadSize; ++b)
            stream.push_back(uint8_t(i + b));
    }
    return stream;
}

void BM_LinkFraming(benchmark::State& state)
{
    const auto payloadSize = size_t(state.range(0));
    const size_t frames = (256 * 1024) / (payloadSize + 4);
    MemorySocket socket(makeStream(payloadSize, frames));
    CountingSink sink;
    Tavik::CClientLink* link = Tavik::CClientLink::create();
    link->setSocket(&socket);
    link->setSink(&sink);
    for (auto _ : state)
    {
        socket.rewind();
        link->onReadable(0);
    }
    if (sink.frames != frames * state.iterations())
        state.SkipWithError("frames were lost");
    benchmark::DoNotOptimize(sink.bytes);
    state.SetItemsProcessed(int64_t(sink.frames));
    state.SetBytesProcessed(int64_t(sink.frames * (payloadSize + 4)));
    link->release();
}
BENCHMARK(BM_LinkFraming)->Arg(16)->Arg(1024);

} // namespace
