// Packet writers and readers over flat byte buffers. Values go on the wire as their little-endian memory
// image with no tag, length or padding; texts as their bytes and a zero. A value that does not fit is neither
// written nor read: the operation records the failure in the state bits and the caller goes on.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Tavik
{

// State bits; operations OR 1 (end reached), 3 (overflow), 5 (unterminated text) or 6 (bad argument).
inline constexpr uint32_t STREAM_END = 1;
inline constexpr uint32_t STREAM_FAILED = 2;
inline constexpr uint32_t STREAM_BAD = 4;

namespace detail
{

// A record goes on the wire as its memory image, so it must hold no padding bytes: it is declared packed
// (alignment 1, as `#pragma pack(1)` makes it), or its fields leave no gap anyway.
template <typename T>
consteval bool hasNoPadding()
{
    using Element = std::remove_all_extents_t<T>;
    if constexpr (std::is_class_v<Element> || std::is_union_v<Element>)
        return alignof(Element) == 1 || std::has_unique_object_representations_v<Element>;
    else
        return true;
}

// What may cross the wire as one value: plain data without padding, no pointers, and none of the types whose
// width differs from the Windows peers (wchar_t, long double). Records are copied as their memory image, which is
// the little-endian wire image only on a little-endian host.
template <typename T>
inline constexpr bool isWireValue =
    std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::is_member_pointer_v<T> &&
    !std::is_same_v<std::remove_cv_t<T>, wchar_t> && !std::is_same_v<std::remove_cv_t<T>, long double> &&
    hasNoPadding<T>() && (std::endian::native == std::endian::little || std::is_arithmetic_v<T> || std::is_enum_v<T>);

template <typename T>
inline void storeLe(char* out, const T& value)
{
    if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1 &&
                  (std::is_arithmetic_v<T> || std::is_enum_v<T>))
    {
        const char* in = reinterpret_cast<const char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i)
            out[i] = in[sizeof(T) - 1 - i];
    }
    else
    {
        std::memcpy(out, &value, sizeof(T));
    }
}

template <typename T>
inline void loadLe(T& value, const char* in)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        value = *in != 0; // any byte other than 0 reads as true
    }
    else if constexpr (std::is_enum_v<T>)
    {
        std::underlying_type_t<T> raw;
        loadLe(raw, in);
        value = static_cast<T>(raw);
    }
    else if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1 && std::is_arithmetic_v<T>)
    {
        char* out = reinterpret_cast<char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i)
            out[i] = in[sizeof(T) - 1 - i];
    }
    else
    {
        std::memcpy(&value, in, sizeof(T));
    }
}

} // namespace detail

// The common base: buffer (not owned), its size, the position and the state bits.
class Streambuffer
{
public:
    Streambuffer() = default;
    // A null buffer is taken as an empty one.
    Streambuffer(void* buffer, uint32_t size) : buffer_(static_cast<char*>(buffer)), size_(buffer ? size : 0) {}

    void reset()
    {
        buffer_ = nullptr;
        size_ = pos_ = state_ = 0;
    }

    const char* getBuffer() const { return buffer_; }
    uint32_t getSize() const { return size_; }
    uint32_t getPos() const { return pos_; }
    uint32_t getState() const { return state_; }

    // OR a value into the state; only reset (and oStreambuffer::clear) clear bits.
    void setState(uint32_t value) { state_ |= value; }
    void setError(uint32_t value) { state_ |= value; }

    // True while nothing failed (the end bit alone is fine).
    bool isGood() const { return state_ <= STREAM_END; }
    bool isEnd() const { return (state_ & STREAM_END) != 0; }
    bool isFail() const { return (state_ & (STREAM_FAILED | STREAM_BAD)) != 0; }
    bool isBad() const { return (state_ & STREAM_BAD) != 0; }

protected:
    // Moves the position by n (known to fit) and sets the end bit when it reaches the size.
    void advance(uint32_t n)
    {
        pos_ += n;
        state_ |= static_cast<uint32_t>(pos_ == size_);
    }
    uint32_t left() const { return size_ - pos_; }

    char* buffer_ = nullptr;
    uint32_t size_ = 0;
    uint32_t pos_ = 0;
    uint32_t state_ = 0;
};

// The writing side, over a buffer of a fixed capacity.
class oStreambuffer : public Streambuffer
{
public:
    oStreambuffer() = default;
    oStreambuffer(void* buffer, uint32_t size) : Streambuffer(buffer, size) {}

    // Writes the value's little-endian image; one level-5 log line and state 3 when it does not fit.
    template <typename T>
    requires detail::isWireValue<T> oStreambuffer& operator<<(const T& value)
    {
        if (left() < sizeof(T)) [[unlikely]]
        {
            overflow(sizeof(T));
            return *this;
        }
        detail::storeLe(buffer_ + pos_, value);
        advance(sizeof(T));
        return *this;
    }

    // A zero-terminated text: its bytes and the zero. A null text is state 6.
    oStreambuffer& operator<<(const char* text);
    oStreambuffer& operator<<(char* text) { return *this << const_cast<const char*>(text); }

    // Raw bytes: state 6 for a null pointer or zero length, state 3 (no log line) when they do not fit.
    oStreambuffer& write(const void* data, uint32_t length);

    // Bytes written so far: with getBuffer, what goes to the network.
    uint32_t getLength() const { return pos_; }

    // Zeros the whole buffer and starts over with position and state 0.
    void clear();

private:
    [[gnu::cold, gnu::noinline]] void overflow(uint32_t length);
};

// An oStreambuffer with an inline buffer of N bytes (the system uses 32, 64, 256, 512, 1024, 2048, 4096 and
// 8192). Not copyable: a copy would point into the source's array.
template <uint32_t N>
class oStreambufferT : public oStreambuffer
{
public:
    static_assert(N > 0);
    oStreambufferT() : oStreambuffer(data_, N) {}
    oStreambufferT(const oStreambufferT&) = delete;
    oStreambufferT& operator=(const oStreambufferT&) = delete;

private:
    char data_[N];
};

// The reading side, in place over received data that must outlive it.
class iStreambuffer : public Streambuffer
{
public:
    iStreambuffer() = default;
    iStreambuffer(const void* data, uint32_t length) : Streambuffer(const_cast<void*>(data), length) {}

    // Reads a value from its little-endian image; one level-5 log line, state 3 and an untouched value when
    // the data is too short.
    template <typename T>
    requires(detail::isWireValue<T> && !std::is_const_v<T>) iStreambuffer& operator>>(T& value)
    {
        if (left() < sizeof(T)) [[unlikely]]
        {
            overflow(sizeof(T));
            return *this;
        }
        detail::loadLe(value, buffer_ + pos_);
        advance(sizeof(T));
        return *this;
    }

    // A char array is either a fixed field (use read) or a text (read a const char*): say which.
    template <size_t M>
    iStreambuffer& operator>>(char (&)[M]) = delete;

    // Takes a zero-terminated text in place: text points into the data. Null with state 3 when no byte is
    // left, null with state 5 (position kept) when no zero byte comes before the end of the data.
    iStreambuffer& operator>>(const char*& text);

    // Copies raw bytes out: state 6 for a null pointer or zero length, state 3 (no log line) when short.
    iStreambuffer& read(void* destination, uint32_t length);

    // The unread rest starts here; it is getSize() - getPos() bytes long.
    const char* getCurrent() const { return buffer_ + pos_; }

    // Moves the position by count; false and state 3 (no log line) when that passes the end.
    bool skip(uint32_t count);

private:
    [[gnu::cold, gnu::noinline]] void overflow(uint32_t length);
};

} // namespace Tavik
