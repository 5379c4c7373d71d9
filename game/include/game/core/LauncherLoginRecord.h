// Records the global provider keeps for the start-up and the pages: the launcher's login record, the login
// flow record of transfers between servers, and the path request of the movement code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The 4809-byte login record the launcher hands over, kept as its wire bytes (little-endian integers).
struct LauncherLoginRecord
{
    static constexpr size_t kSize = 4809;
    static constexpr size_t kAddressOffset = 0;
    static constexpr size_t kAddressSize = 64;
    static constexpr size_t kPortOffset = 64;
    static constexpr size_t kZoneOffset = 389;
    static constexpr size_t kZoneSize = 64;
    static constexpr size_t kBlockAOffset = 453;
    static constexpr size_t kBlockBOffset = 2501;
    static constexpr size_t kBlockSize = 2048;

    unsigned char bytes[kSize] = {};

    // The server address field (64 bytes); its text is read only up to the field's end.
    char* address() { return reinterpret_cast<char*>(bytes + kAddressOffset); }
    const char* address() const { return reinterpret_cast<const char*>(bytes + kAddressOffset); }
    // Clears the field and stores at most maxChars characters of text and a NUL.
    void setAddress(const char* text, size_t maxChars = kAddressSize - 1)
    {
        std::memset(bytes + kAddressOffset, 0, kAddressSize);
        const size_t n = text ? strnlen(text, maxChars) : 0;
        std::memcpy(bytes + kAddressOffset, text, n);
    }
    int32_t port() const
    {
        int32_t v;
        std::memcpy(&v, bytes + kPortOffset, sizeof v);
        return v;
    }
    void setPort(int32_t v) { std::memcpy(bytes + kPortOffset, &v, sizeof v); }
    const char* zoneName() const { return reinterpret_cast<const char*>(bytes + kZoneOffset); }
    const unsigned char* blockA() const { return bytes + kBlockAOffset; }
    const unsigned char* blockB() const { return bytes + kBlockBOffset; }
};

// The login flow record: where a transfer between login servers stands. The pages fill it.
struct LoginFlow
{
    int32_t value = 0;   // the redirect's 32-bit value, sent back in the second login packet
    int64_t actorId = 0; // the character to enter with after the transfer
    int32_t stage = 0;   // 0 none, 1 going out from the game page, 2 coming back, 3 going out from the
                         // character-select page, 4 arrived
    char homeAddress[64] = {};
    int32_t homePort = 0;
};

// A server's redirect to another login server (95 bytes): host text (16 bytes, at most 15 characters), port
// (16-bit at 16), 64 bytes not read, a 32-bit value (82), the character id to enter with (64-bit, 86), 1 byte not
// read. Keeps the record's server as the way home, points the record at the redirect's server and notes the
// transfer's stage, value and character in the flow. False, nothing changed, for a shorter record.
//
// The port is read unsigned: read signed, a port above 32767 would turn negative and could never be reached.
inline bool applyRedirect(const char* data, int length, int32_t stage, LauncherLoginRecord& record, LoginFlow& flow)
{
    if (data == nullptr || length < 95)
        return false;
    std::memset(flow.homeAddress, 0, sizeof flow.homeAddress);
    std::memcpy(flow.homeAddress, record.address(), strnlen(record.address(), 15));
    flow.homePort = record.port();
    record.setAddress(data, 15);
    uint16_t port;
    std::memcpy(&port, data + 16, 2);
    record.setPort(port);
    flow.stage = stage;
    std::memcpy(&flow.value, data + 82, 4);
    std::memcpy(&flow.actorId, data + 86, 8);
    return true;
}

// A request of the movement code for a walking path, planned by the path worker.
struct PathRequest
{
    int32_t sceneId = 0; // the requesting entity's property 3
    int32_t fromX = 0;
    int32_t fromY = 0;
    int32_t toX = 0;
    int32_t toY = 0;
    int32_t mode = 0; // only the low byte is used
    int32_t startIndex = 0;
};
