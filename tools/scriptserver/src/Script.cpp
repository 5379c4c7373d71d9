#include "scriptserver/Script.h"

#include "Gbk.h"
#include "HexDump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace scriptserver
{

namespace
{

template <typename T>
std::string littleEndian(T value)
{
    std::string out(sizeof value, '\0');
    for (size_t i = 0; i < sizeof value; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string quoted(std::string_view gbk)
{
    if (auto utf8 = gbkToUtf8(gbk))
        return '"' + *utf8 + '"';
    return "<" + hexBytes(gbk) + ">";
}

void checkPieces(const Bytes& bytes, const std::vector<size_t>& pieces)
{
    if (pieces.empty())
        return;
    if (std::find(pieces.begin(), pieces.end(), size_t{0}) != pieces.end())
        throw std::invalid_argument("a piece of 0 bytes");
    const size_t sum = std::accumulate(pieces.begin(), pieces.end(), size_t{0});
    if (sum >= bytes.size())
        throw std::invalid_argument("pieces of " + std::to_string(sum) + " bytes leave nothing of the " +
                                    std::to_string(bytes.size()) + " bytes for the last piece");
}

std::string describeWrite(std::string what, const Step& step)
{
    if (!step.pieces.empty())
    {
        what += " in pieces of";
        for (size_t p : step.pieces)
            what += " " + std::to_string(p);
        what += " and the rest, " + std::to_string(step.pause.count()) + " ms apart";
    }
    return what;
}

} // namespace

Payload& Payload::append(std::string_view bytes, bool wild, std::string what)
{
    if (rest_)
        throw std::invalid_argument("a field after the remainder");
    fields_.push_back({data_.size(), bytes.size(), std::move(what)});
    data_.append(bytes);
    wild_.resize(data_.size(), wild);
    return *this;
}

Payload& Payload::u8(uint8_t value)
{
    return append(littleEndian(value), false, "u8 " + std::to_string(value));
}

Payload& Payload::u16(uint16_t value)
{
    return append(littleEndian(value), false, "u16 " + std::to_string(value));
}

Payload& Payload::u32(uint32_t value)
{
    return append(littleEndian(value), false, "u32 " + std::to_string(value));
}

Payload& Payload::i32(int32_t value)
{
    return append(littleEndian(static_cast<uint32_t>(value)), false, "i32 " + std::to_string(value));
}

Payload& Payload::f32(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char what[48];
    std::snprintf(what, sizeof what, "f32 %g", static_cast<double>(value));
    return append(littleEndian(bits), false, what);
}

Payload& Payload::text(std::string_view gbk)
{
    std::string bytes(gbk);
    bytes += '\0';
    return append(bytes, false, "text " + quoted(gbk));
}

Payload& Payload::text(std::string_view gbk, size_t size)
{
    if (gbk.size() > size)
        throw std::invalid_argument("a text of " + std::to_string(gbk.size()) + " bytes in a field of " +
                                    std::to_string(size));
    std::string bytes(gbk);
    bytes.resize(size, '\0');
    return append(bytes, false, "text " + std::to_string(size) + " " + quoted(gbk));
}

Payload& Payload::bytes(std::string_view raw)
{
    return append(raw, false, "bytes " + hexBytes(raw));
}

Payload& Payload::hex(std::string_view hex)
{
    // Runs of plain bytes and runs of wildcards become one field each.
    std::string run;
    size_t wildRun = 0;
    auto flush = [&]
    {
        if (!run.empty())
            bytes(run);
        if (wildRun > 0)
            any(wildRun);
        run.clear();
        wildRun = 0;
    };
    size_t i = 0;
    while (i < hex.size())
    {
        if (hex[i] == ' ' || hex[i] == '\t')
        {
            ++i;
            continue;
        }
        if (i + 1 >= hex.size())
            throw std::invalid_argument("an odd number of hex digits in \"" + std::string(hex) + "\"");
        if (hex[i] == '?' && hex[i + 1] == '?')
        {
            if (!run.empty())
                flush();
            ++wildRun;
        }
        else
        {
            const int hi = hexDigit(hex[i]);
            const int lo = hexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0)
                throw std::invalid_argument("not a hex byte: \"" + std::string(hex.substr(i, 2)) + "\"");
            if (wildRun > 0)
                flush();
            run += static_cast<char>(hi * 16 + lo);
        }
        i += 2;
    }
    flush();
    return *this;
}

Payload& Payload::any(size_t count)
{
    return append(std::string(count, '\0'), true, "any " + std::to_string(count));
}

Payload& Payload::rest()
{
    rest_ = true;
    return *this;
}

bool Payload::isExact() const
{
    return !rest_ && std::find(wild_.begin(), wild_.end(), true) == wild_.end();
}

std::string Payload::describe() const
{
    std::string out;
    for (const Field& f : fields_)
    {
        if (!out.empty())
            out += ", ";
        if (out.size() > 200)
        {
            out += "...";
            return out;
        }
        out += f.what;
    }
    if (rest_)
        out += out.empty() ? "..." : ", ...";
    return out.empty() ? "empty payload" : out;
}

Bytes frame(const Payload& payload)
{
    if (!payload.isExact())
        throw std::invalid_argument("a payload with wildcards or a remainder cannot be sent");
    if (payload.size() > maxFramePayload)
        throw std::invalid_argument("a payload of " + std::to_string(payload.size()) + " bytes does not fit a frame");
    return littleEndian(static_cast<uint16_t>(payload.size() + 2)) + std::string(2, '\0') + payload.data();
}

Script& Script::send(const Payload& payload, std::vector<size_t> pieces, ms pause)
{
    Step step{Step::Kind::Send, frame(payload), std::move(pieces), pause, {}, {}};
    step.what = describeWrite("send " + payload.describe(), step);
    return add(std::move(step));
}

Script& Script::sendTogether(const std::vector<Payload>& payloads)
{
    Step step{Step::Kind::Send, {}, {}, {}, {}, "send in one write:"};
    for (size_t i = 0; i < payloads.size(); ++i)
    {
        step.bytes += frame(payloads[i]);
        step.what += (i ? "; " : " ") + payloads[i].describe();
    }
    return add(std::move(step));
}

Script& Script::sendRaw(Bytes bytes, std::vector<size_t> pieces, ms pause)
{
    Step step{Step::Kind::Send, std::move(bytes), std::move(pieces), pause, {}, {}};
    step.what = describeWrite("send raw " + hexBytes(step.bytes), step);
    return add(std::move(step));
}

Script& Script::expect(Payload expected)
{
    std::string what = "expect " + expected.describe();
    return add({Step::Kind::Expect, {}, {}, {}, std::move(expected), std::move(what)});
}

Script& Script::expectClose()
{
    return add({Step::Kind::ExpectClose, {}, {}, {}, {}, "expect the client to close"});
}

Script& Script::wait(ms duration)
{
    return add({Step::Kind::Wait, {}, {}, duration, {}, "wait " + std::to_string(duration.count()) + " ms"});
}

Script& Script::stopReading()
{
    return add({Step::Kind::StopReading, {}, {}, {}, {}, "stop reading"});
}

Script& Script::close()
{
    return add({Step::Kind::Close, {}, {}, {}, {}, "close"});
}

Script& Script::reset()
{
    return add({Step::Kind::Reset, {}, {}, {}, {}, "reset"});
}

Script& Script::add(Step step)
{
    if (step.pause.count() < 0)
        throw std::invalid_argument("a negative pause");
    if (step.kind == Step::Kind::Send)
    {
        if (step.bytes.empty())
            throw std::invalid_argument("nothing to send");
        checkPieces(step.bytes, step.pieces);
    }
    else if (!step.pieces.empty())
    {
        throw std::invalid_argument("pieces on a step that sends nothing");
    }
    steps_.push_back(std::move(step));
    return *this;
}

} // namespace scriptserver
