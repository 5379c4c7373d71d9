#include "tavik/Streambuffer.h"

#include "tavik/LogSource.h"
#include "tavik/String.h"

namespace Tavik
{

namespace
{

// The place the overflow lines name, kept stable so that log readers can find them.
constexpr const char* OVERFLOW_FILE = "Tavik/include/stream/StreamBuff";

} // namespace

void oStreambuffer::overflow(uint32_t length)
{
    TAVIK_LOG_AT(FclLogSource::instance(), 5, OVERFLOW_FILE, 187,
                 "oStreambuffer << overflow _bufSize = %d  _pos =%d inPutLen = %d\n", static_cast<int>(size_),
                 static_cast<int>(pos_), static_cast<int>(length));
    setError(3);
}

oStreambuffer& oStreambuffer::operator<<(const char* text)
{
    if (!text)
    {
        setError(6);
        return *this;
    }
    return write(text, static_cast<uint32_t>(std::strlen(text) + 1));
}

oStreambuffer& oStreambuffer::write(const void* data, uint32_t length)
{
    if (!data || length == 0)
    {
        setError(6);
        return *this;
    }
    if (left() < length)
    {
        setError(3);
        return *this;
    }
    std::memcpy(buffer_ + pos_, data, length);
    advance(length);
    return *this;
}

void oStreambuffer::clear()
{
    if (buffer_)
        std::memset(buffer_, 0, size_);
    pos_ = 0;
    state_ = 0;
}

void iStreambuffer::overflow(uint32_t length)
{
    TAVIK_LOG_AT(FclLogSource::instance(), 5, OVERFLOW_FILE, 320,
                 "iStreambuffer >> overflow _bufSize = %d  _pos =%d inPutLen = %d\n", static_cast<int>(size_),
                 static_cast<int>(pos_), static_cast<int>(length));
    setError(3);
}

iStreambuffer& iStreambuffer::operator>>(const char*& text)
{
    text = nullptr;
    if (pos_ >= size_)
    {
        setError(3);
        return *this;
    }
    const char* start = buffer_ + pos_;
    const auto* zero = static_cast<const char*>(std::memchr(start, 0, left()));
    if (!zero)
    {
        setError(5);
        return *this;
    }
    text = start;
    advance(static_cast<uint32_t>(zero - start + 1));
    return *this;
}

iStreambuffer& iStreambuffer::read(void* destination, uint32_t length)
{
    if (!destination || length == 0)
    {
        setError(6);
        return *this;
    }
    if (left() < length)
    {
        setError(3);
        return *this;
    }
    std::memcpy(destination, buffer_ + pos_, length);
    advance(length);
    return *this;
}

bool iStreambuffer::skip(uint32_t count)
{
    if (left() < count)
    {
        setError(3);
        return false;
    }
    advance(count);
    return true;
}

} // namespace Tavik
