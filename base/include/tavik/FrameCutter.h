// Cuts the game server's byte stream into frames: a 16-bit little-endian length L, a 16-bit word that is not
// read, and L - 2 payload bytes. Frames are cut in one fixed buffer and handed out in place; bytes move only
// when an incomplete frame would run past the buffer's end, or when a lone byte of a length is left over.
#pragma once

#include "tavik/NetErrorLog.h"

#include <cstdint>
#include <cstring>

namespace Tavik
{

class FrameCutter
{
public:
    static constexpr int32_t BUFFER_SIZE = 0x4200;
    // Received frames carry 3 <= L <= 16894, so a payload of 1 to 16892 bytes and a whole frame fits the buffer.
    static constexpr int32_t MIN_LENGTH = 3;
    static constexpr int32_t MAX_LENGTH = BUFFER_SIZE - 2;

    // The next complete frame: its payload length (payload points into the buffer, valid until the next call or
    // clear), 0 when the reader has no more bytes now, -1 for a length outside the limits (the buffered bytes
    // are dropped). read(destination, &length) reads at most length bytes and answers false when nothing can be
    // read any more; true with the count in length otherwise (0 when nothing is waiting).
    template <class Reader>
    int32_t next(Reader&& read, uint8_t** payload);

    void clear() { read_ = write_ = 0; }
    int32_t buffered() const { return write_ - read_; }

private:
    template <class Reader>
    bool fill(Reader& read);

    int32_t read_ = 0;
    int32_t write_ = 0;
    uint8_t buffer_[BUFFER_SIZE];
};

template <class Reader>
bool FrameCutter::fill(Reader& read)
{
    int32_t length = BUFFER_SIZE - write_;
    if (!read(buffer_ + write_, &length) || length <= 0)
        return false;
    write_ += length > BUFFER_SIZE - write_ ? BUFFER_SIZE - write_ : length;
    return true;
}

template <class Reader>
int32_t FrameCutter::next(Reader&& read, uint8_t** payload)
{
    // Both bytes of the length must be here before it is read.
    while (write_ - read_ < 2)
    {
        if (write_ - read_ == 1)
        {
            buffer_[0] = buffer_[read_];
            read_ = 0;
            write_ = 1;
        }
        else
        {
            read_ = write_ = 0;
        }
        if (!fill(read))
            return 0;
    }
    for (;;)
    {
        const int32_t length = int32_t(buffer_[read_]) | (int32_t(buffer_[read_ + 1]) << 8);
        if (length < MIN_LENGTH || length > MAX_LENGTH)
        {
            writeNetErrorLog("单个包不允许过大或等于0");
            clear();
            return -1;
        }
        if (length + 2 <= write_ - read_)
        {
            *payload = buffer_ + read_ + 4;
            if (write_ - read_ > length + 2)
                read_ += length + 2;
            else
                clear();
            return length - 2;
        }
        if (read_ + length + 2 > BUFFER_SIZE)
        {
            std::memmove(buffer_, buffer_ + read_, size_t(write_ - read_));
            write_ -= read_;
            read_ = 0;
        }
        if (!fill(read))
            return 0;
    }
}

} // namespace Tavik
