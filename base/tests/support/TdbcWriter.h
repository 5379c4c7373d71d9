// Test side: builds binary table (TDBC) files byte by byte, so that tests and fuzz seeds can hold valid
// tables and tables with chosen fields broken.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tdbc
{

struct Column
{
    std::string name;
    uint8_t type = 0; // the code as written, dictionary flag included
    uint8_t width = 0;
    uint16_t dictionary = 0;
};

// Where the blocks of a built file start (byte offsets from the file's start).
struct Layout
{
    size_t descriptors = 0;
    size_t records = 0;
    size_t strings = 0;
    size_t dictionaryBlock = 0; // == size when there is none
    size_t pool = 0;
    size_t size = 0;
};

class TdbcWriter
{
public:
    static constexpr size_t kHeaderSize = 32;
    // Header field offsets.
    static constexpr size_t kVersion = 4, kRecordCount = 8, kFieldCount = 12, kRecordSize = 16, kDictionarySize = 20,
                            kKeyField = 24, kStringSize = 28;

    uint32_t version = 1;
    int32_t keyField = -1;
    // 0: the sum of the columns' widths (natural widths for width 0).
    uint32_t recordSize = 0;
    // Written into a version-1 header in place of 0 (a version-1 reader must ignore it).
    std::optional<uint32_t> dictionarySizeField;

    // Returns the column's index.
    size_t addColumn(std::string name, uint8_t type, uint8_t width = 0, uint16_t dictionary = 0);
    // The string block offset of a text (offset 0 is the empty text the block starts with).
    uint32_t text(std::string_view s);
    // A dictionary of raw values (4 or 8 bytes each, as the columns using it read them); returns its number.
    uint16_t addDictionary(const std::vector<uint8_t>& values);

    // A new record; fill it with the put helpers in column order.
    std::vector<uint8_t>& addRecord() { return records_.emplace_back(); }

    std::vector<uint8_t> build() const;
    Layout layout() const;

private:
    uint32_t effectiveRecordSize() const;
    uint32_t dictionaryBlockSize() const;

    std::vector<Column> columns_;
    std::vector<uint32_t> nameOffsets_;
    std::vector<std::vector<uint8_t>> records_;
    std::vector<std::vector<uint8_t>> dictionaries_;
    std::string strings_ = std::string(1, '\0');
};

template <typename T>
void put(std::vector<uint8_t>& out, T value)
{
    const size_t at = out.size();
    out.resize(at + sizeof value);
    std::memcpy(out.data() + at, &value, sizeof value);
}

template <typename T>
std::vector<uint8_t> values(std::initializer_list<T> list)
{
    std::vector<uint8_t> out;
    for (T v : list)
        put(out, v);
    return out;
}

template <typename T>
void patch(std::vector<uint8_t>& file, size_t offset, T value)
{
    std::memcpy(file.data() + offset, &value, sizeof value);
}

} // namespace tdbc
