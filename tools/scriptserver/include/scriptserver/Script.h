#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scriptserver
{

// Raw bytes, as they go on the wire.
using Bytes = std::string;

// The largest payload a frame's 16-bit length can announce (the length counts the second word too).
inline constexpr size_t maxFramePayload = 0xFFFF - 2;

// A frame payload built from little-endian typed fields. As an expectation it may also hold wildcard bytes and
// allow any remainder after its last field. Mistakes in the arguments throw std::invalid_argument.
class Payload
{
public:
    struct Field
    {
        size_t offset;
        size_t size;
        std::string what; // for reports, UTF-8
    };

    static Payload fromHex(std::string_view hex) { return Payload().hex(hex); }

    Payload& u8(uint8_t value);
    Payload& u16(uint16_t value);
    Payload& u32(uint32_t value);
    Payload& i32(int32_t value);
    Payload& f32(float value);
    // GBK bytes and a terminating zero.
    Payload& text(std::string_view gbk);
    // GBK bytes padded with zeros to exactly size bytes; a text of exactly size bytes gets no terminator.
    Payload& text(std::string_view gbk, size_t size);
    Payload& bytes(std::string_view raw);
    // Hex digit pairs, spaces allowed between pairs; "??" is a wildcard byte.
    Payload& hex(std::string_view hex);
    Payload& any(size_t count);
    // Anything may follow the fields so far.
    Payload& rest();

    const Bytes& data() const { return data_; }
    size_t size() const { return data_.size(); }
    bool isWildcard(size_t offset) const { return wild_[offset]; }
    bool allowsRest() const { return rest_; }
    // No wildcard and no remainder: the payload can be sent.
    bool isExact() const;
    const std::vector<Field>& fields() const { return fields_; }
    // The fields in order, for reports.
    std::string describe() const;

private:
    Payload& append(std::string_view bytes, bool wild, std::string what);

    Bytes data_;
    std::vector<bool> wild_;
    std::vector<Field> fields_;
    bool rest_ = false;
};

// The wire form of a payload: 16-bit length L = payload size + 2, a zero word, the payload.
Bytes frame(const Payload& payload);

struct Step
{
    enum class Kind
    {
        Send,        // bytes, in pieces when pieces is not empty
        Expect,      // a frame from the client that matches expected
        ExpectClose, // the client closes or resets the connection before sending anything
        Wait,        // pause
        StopReading, // after the script, hold the connection without reading
        Close,       // graceful: no more sending, the client's close is still read
        Reset,       // abortive close (RST)
    };

    Kind kind;
    Bytes bytes;
    std::vector<size_t> pieces; // sizes of the leading pieces; the last piece is what remains
    std::chrono::milliseconds pause{};
    Payload expected;
    std::string what; // names the step in reports
};

// A script in builder form: each call appends one step. Invalid arguments throw std::invalid_argument.
class Script
{
public:
    using ms = std::chrono::milliseconds;

    Script& send(const Payload& payload, std::vector<size_t> pieces = {}, ms pause = {});
    // The frames go out in one write.
    Script& sendTogether(const std::vector<Payload>& payloads);
    // Bytes as they are, for malformed frames.
    Script& sendRaw(Bytes bytes, std::vector<size_t> pieces = {}, ms pause = {});
    Script& expect(Payload expected);
    Script& expectClose();
    Script& wait(ms duration);
    Script& stopReading();
    Script& close();
    Script& reset();
    // Appends a step made elsewhere (the script file parser); checks it like the calls above.
    Script& add(Step step);

    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

} // namespace scriptserver
