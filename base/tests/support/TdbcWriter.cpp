#include "TdbcWriter.h"

namespace tdbc
{

namespace
{

uint32_t naturalWidth(uint8_t type)
{
    switch (type)
    {
    case 1:
    case 3:
    case 133:
        return 4;
    case 4:
        return 1;
    case 132:
        return 8;
    default:
        return 0;
    }
}

} // namespace

size_t TdbcWriter::addColumn(std::string name, uint8_t type, uint8_t width, uint16_t dictionary)
{
    nameOffsets_.push_back(static_cast<uint32_t>(strings_.size()));
    strings_.append(name).push_back('\0');
    columns_.push_back(Column{std::move(name), type, width, dictionary});
    return columns_.size() - 1;
}

uint32_t TdbcWriter::text(std::string_view s)
{
    if (s.empty())
        return 0;
    const auto offset = static_cast<uint32_t>(strings_.size());
    strings_.append(s);
    strings_.push_back('\0');
    return offset;
}

uint16_t TdbcWriter::addDictionary(const std::vector<uint8_t>& values)
{
    dictionaries_.push_back(values);
    return static_cast<uint16_t>(dictionaries_.size() - 1);
}

uint32_t TdbcWriter::effectiveRecordSize() const
{
    if (recordSize != 0)
        return recordSize;
    uint32_t size = 0;
    for (const Column& c : columns_)
        size += c.width ? c.width : naturalWidth(c.type);
    return size;
}

uint32_t TdbcWriter::dictionaryBlockSize() const
{
    if (version < 2)
        return 0;
    size_t size = 4 + 8 * dictionaries_.size();
    for (const auto& d : dictionaries_)
        size += d.size();
    return static_cast<uint32_t>(size);
}

Layout TdbcWriter::layout() const
{
    Layout l;
    l.descriptors = kHeaderSize;
    l.records = l.descriptors + 8 * columns_.size();
    l.strings = l.records + size_t(effectiveRecordSize()) * records_.size();
    l.dictionaryBlock = l.strings + strings_.size();
    l.pool = l.dictionaryBlock + (version >= 2 ? 4 + 8 * dictionaries_.size() : 0);
    l.size = l.dictionaryBlock + dictionaryBlockSize();
    return l;
}

std::vector<uint8_t> TdbcWriter::build() const
{
    std::vector<uint8_t> out{'T', 'D', 'B', 'C'};
    put<uint32_t>(out, version);
    put<uint32_t>(out, static_cast<uint32_t>(records_.size()));
    put<uint32_t>(out, static_cast<uint32_t>(columns_.size()));
    put<uint32_t>(out, effectiveRecordSize());
    put<uint32_t>(out, version >= 2 ? dictionaryBlockSize() : dictionarySizeField.value_or(0));
    put<int32_t>(out, keyField);
    put<uint32_t>(out, static_cast<uint32_t>(strings_.size()));
    for (size_t i = 0; i < columns_.size(); ++i)
    {
        put<uint32_t>(out, nameOffsets_[i]);
        put<uint8_t>(out, columns_[i].type);
        put<uint8_t>(out, columns_[i].width);
        put<uint16_t>(out, columns_[i].dictionary);
    }
    const uint32_t size = effectiveRecordSize();
    for (std::vector<uint8_t> r : records_)
    {
        r.resize(size, 0);
        out.insert(out.end(), r.begin(), r.end());
    }
    out.insert(out.end(), strings_.begin(), strings_.end());
    if (version >= 2)
    {
        put<uint32_t>(out, static_cast<uint32_t>(dictionaries_.size()));
        uint32_t offset = 0;
        for (const auto& d : dictionaries_)
        {
            put<uint32_t>(out, 0xA5A5A5A5u); // the word the reader does not use
            put<uint32_t>(out, offset);
            offset += static_cast<uint32_t>(d.size());
        }
        for (const auto& d : dictionaries_)
            out.insert(out.end(), d.begin(), d.end());
    }
    return out;
}

} // namespace tdbc
