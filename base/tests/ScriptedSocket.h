// A client socket without network for the link's tests and fuzzer: each receive hands out the next scripted
// chunk (cut to what the reader asks for, the rest kept for the next receive); connected until closed.
#pragma once

#include "tavik/ClientSocket.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

class ScriptedSocket final : public Tavik::IClientClientSocket
{
public:
    int32_t connect(const char*, int32_t, const Tavik::ProxySettings*) override { return 1; }
    void close() override
    {
        ++closes;
        connected = false;
    }
    int32_t send(const void*, int32_t) override { return 1; }
    int32_t receive(void* buffer, int32_t* inOutLength) override
    {
        if (chunks.empty())
        {
            *inOutLength = 0;
            return 1;
        }
        std::string& chunk = chunks.front();
        const size_t n = std::min(chunk.size(), size_t(*inOutLength));
        std::memcpy(buffer, chunk.data(), n);
        chunk.erase(0, n);
        if (chunk.empty())
            chunks.pop_front();
        *inOutLength = int32_t(n);
        return 1;
    }
    bool isConnected() override { return connected; }
    int32_t option(int32_t, int32_t, intptr_t*) override { return 0; }
    void setSink(Tavik::IClientClientSocketSink*) override {}
    int32_t getId() override { return 0; }
    void release() override { delete this; }

    std::deque<std::string> chunks;
    bool connected = true;
    int closes = 0;
};
