// The shared login data: written by the login page from the login server's reply, read by the character-select
// page until the next login. Wire records of the line selection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// One server line, a 205-byte wire record.
struct LineInfo
{
    static constexpr size_t kSize = 205;

    char host[64] = {};     // dotted address or host name
    char fallback[64] = {}; // used when the primary host cannot be resolved
    uint16_t port = 0;
    char name[64] = {}; // lines are matched by exact comparison of this text
    uint8_t open = 0;   // 0: under maintenance
    uint16_t id = 0;    // 1 the main server, 2 the temporary server
    int32_t players = 0;
    int32_t maxPlayers = 0;

    bool isFull() const { return maxPlayers <= players; }

    // Reads one record from exactly kSize bytes; every text ends inside its field.
    static LineInfo fromBytes(const char* bytes)
    {
        LineInfo l;
        std::memcpy(l.host, bytes, 64);
        std::memcpy(l.fallback, bytes + 64, 64);
        std::memcpy(&l.port, bytes + 128, 2);
        std::memcpy(l.name, bytes + 130, 64);
        l.open = static_cast<uint8_t>(bytes[194]);
        std::memcpy(&l.id, bytes + 195, 2);
        std::memcpy(&l.players, bytes + 197, 4);
        std::memcpy(&l.maxPlayers, bytes + 201, 4);
        l.host[63] = l.fallback[63] = l.name[63] = '\0';
        return l;
    }
};

// The login server's answer to a line request, exactly 73 bytes.
struct LineSelectResult
{
    static constexpr size_t kSize = 73;

    char name[64] = {};
    int32_t result = 0; // 0 failed, 1 granted, 2 line full
    int32_t unused = 0;
    uint8_t loadingPicture = 0;

    static LineSelectResult fromBytes(const char* bytes)
    {
        LineSelectResult r;
        std::memcpy(r.name, bytes, 64);
        r.name[63] = '\0';
        std::memcpy(&r.result, bytes + 64, 4);
        std::memcpy(&r.unused, bytes + 68, 4);
        r.loadingPicture = static_cast<uint8_t>(bytes[72]);
        return r;
    }
};

struct LoginData
{
    int64_t keyId = 0;
    unsigned char session[40] = {};
    std::vector<LineInfo> lines;
    char currentLineName[64] = {};
};
