#include "tavik/TDBCFile.h"

#include "TableText.h"

#include "tavik/FileStream.h"
#include "tavik/LogSource.h"
#include "tavik/ResourceStream.h"
#include "tavik/TableFieldType.h"
#include "tavik/TrackedAlloc.h"

#include "plat/clock.h"
#include "plat/text.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cstring>
#include <new>

namespace Tavik
{

namespace
{

#define TDBC_LOG(level, ...) TAVIK_LOG(FclLogSource::instance(), level, __VA_ARGS__)

constexpr int kInfo = 2;
constexpr int kWarning = 4;
constexpr int kError = 5;

constexpr uint32_t kEmptyInt8 = 0x7F;
constexpr uint32_t kEmptyInt16 = 0x7FFF;
constexpr int32_t kEmptyInt32 = 0x7FFFFFFF;
constexpr int64_t kEmptyInt64 = 0x7FFFFFFFFFFFFFFF;
constexpr uint8_t kEmptyBool = 255;
constexpr uint32_t kEmptyDictString = 0x7FFFFFFF;

// The file is little-endian, and so are the machines the client runs on.
static_assert(std::endian::native == std::endian::little);

template <typename T>
T loadLE(const uint8_t* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Bytes a column advances the record by: its width, or the natural width of the raw type code.
uint32_t advanceOf(uint8_t type, uint8_t width)
{
    if (width != 0)
        return width;
    switch (type)
    {
    case FIELD_TYPE_INT:
    case FIELD_TYPE_FLOAT:
    case FIELD_TYPE_STRING:
        return 4;
    case FIELD_TYPE_BOOL:
        return 1;
    case FIELD_TYPE_INT64:
        return 8;
    default:
        return 0;
    }
}

bool dictionaryCoded(uint8_t type)
{
    const int32_t code = type & 0xBF;
    return (type & TDBCFile::DICTIONARY_FLAG) && code != FIELD_TYPE_BOOL &&
           (code == FIELD_TYPE_INT || code == FIELD_TYPE_FLOAT || code == FIELD_TYPE_INT64 ||
            code == FIELD_TYPE_STRING);
}

// Bytes an index of a dictionary-coded cell takes: 1, 2, or none (index 0).
uint32_t indexBytes(uint8_t width)
{
    return width == 1 || width == 2 ? width : 0;
}

uint32_t dictionaryIndex(uint8_t width, const uint8_t* cell)
{
    if (width == 1)
        return cell[0];
    if (width == 2)
        return loadLE<uint16_t>(cell);
    return 0;
}

// Bytes a plain int32 cell of this width is read from; 0 for a width that always reads as empty.
uint32_t int32Bytes(uint8_t width)
{
    switch (width)
    {
    case 1:
        return 1;
    case 2:
        return 2;
    case 0:
    case 4:
        return 4;
    default:
        return 0;
    }
}

// Bytes the typed read of a column touches inside the record.
uint32_t readBytesOf(uint8_t type, uint8_t width)
{
    if (dictionaryCoded(type))
        return indexBytes(width);
    switch (type & 0xBF)
    {
    case FIELD_TYPE_INT:
        return int32Bytes(width);
    case FIELD_TYPE_FLOAT:
    case FIELD_TYPE_STRING:
        return 4;
    case FIELD_TYPE_BOOL:
        return 1;
    case FIELD_TYPE_INT64:
        return 8;
    default:
        return 0;
    }
}

uint32_t valueSizeOf(uint8_t type)
{
    return (type & 0xBF) == FIELD_TYPE_INT64 ? 8 : 4;
}

} // namespace

// The source of the header and the body: a file on disk or a resource stream.
class TDBCFile::Reader
{
public:
    explicit Reader(CFileStream* file) : file_(file) {}
    explicit Reader(IResourceInputStream* stream) : stream_(stream) {}

    // Bytes left after the current position.
    uint64_t available()
    {
        if (file_)
        {
            const int64_t size = file_->getSize();
            const int64_t pos = file_->tell();
            return pos < 0 || pos > size ? 0 : static_cast<uint64_t>(size - pos);
        }
        const size_t size = stream_->size();
        const size_t pos = stream_->tell();
        return pos > size ? 0 : size - pos;
    }

    // False when fewer bytes arrive.
    bool readExact(void* buffer, uint64_t count)
    {
        if (count > available())
            return false;
        if (count == 0)
            return true;
        if (file_)
            return file_->read(buffer, static_cast<int32_t>(count));
        return stream_->read(buffer, static_cast<size_t>(count)) == count;
    }

private:
    CFileStream* file_ = nullptr;
    IResourceInputStream* stream_ = nullptr;
};

TDBCFile::TDBCFile()
{
    clear();
}

TDBCFile::~TDBCFile() = default;

void TDBCFile::release()
{
    poolDelete<TDBCFile>(this, getBaseMemPool());
}

void TDBCFile::clear()
{
    header_ = Header{0, 0, 0, 0, 0, 0, -1, 0};
    body_.reset();
    descriptors_ = nullptr;
    records_ = nullptr;
    strings_ = nullptr;
    dictionaryCount_ = 0;
    dictionaries_ = nullptr;
    pool_ = nullptr;
    poolSize_ = 0;
    fileName_.clear();
    columnOffsets_.clear();
    badCellLogged_.store(false, std::memory_order_relaxed);
}

bool TDBCFile::openFile(const char* fileName)
{
    TDBC_LOG(kWarning, "TDBCFile::openFile(\"%s\")\n", fileName ? fileName : "");
    return open(fileName, "Config");
}

bool TDBCFile::open(const char* fileName, const char* group)
{
    plat::LARGE_INTEGER start{};
    plat::queryPerformanceCounter(&start);
    clear();
    if (!fileName)
        return false;

    bool loaded = false;
    if (!group || !*group)
    {
        CFileStream file(fileName);
        if (!file.open("rb"))
            return false;
        Reader reader(&file);
        loaded = load(reader, fileName);
    }
    else
    {
        std::unique_ptr<IResourceInputStream> stream = openResourceStream(fileName, group);
        if (!stream)
        {
            TDBC_LOG(kWarning, "打开资源（%s:%s）失败", group, fileName);
            return false;
        }
        Reader reader(stream.get());
        loaded = load(reader, fileName);
        stream->close();
    }
    if (!loaded)
    {
        clear();
        return false;
    }
    fileName_ = fileName;

    plat::LARGE_INTEGER end{}, frequency{};
    plat::queryPerformanceCounter(&end);
    plat::queryPerformanceFrequency(&frequency);
    const double seconds =
        frequency.QuadPart > 0 ? static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart : 0.0;
    TDBC_LOG(kInfo, "TDBCFile::open(\"%s\"), time: %.4f second.\n", fileName, static_cast<float>(seconds));
    return true;
}

bool TDBCFile::load(Reader& reader, const char* fileName)
{
    const auto formatError = [&]
    {
        TDBC_LOG(kError, "%s:文件格式错误。", fileName);
        return false;
    };
    if (!reader.readExact(&header_, sizeof header_) || header_.magic != MAGIC)
        return formatError();
    // Row and column indices are signed 32-bit.
    if (header_.recordCount > INT32_MAX || header_.fieldCount > INT32_MAX)
        return formatError();
    const bool hasDictionaries = header_.version >= 2;
    const uint64_t recordBytes = uint64_t(header_.recordCount) * header_.recordSize;
    const uint64_t bodySize = uint64_t(header_.fieldCount) * sizeof(Descriptor) + recordBytes + header_.stringSize +
                              (hasDictionaries ? header_.dictionarySize : 0);
    // A body longer than the file is a short body: refuse it before allocating anything.
    if (bodySize > reader.available() || bodySize > SIZE_MAX - 1)
        return formatError();
    body_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(bodySize) + 1]);
    if (!body_)
    {
        TDBC_LOG(kError, "%s:内存不足.", fileName);
        return false;
    }
    if (!reader.readExact(body_.get(), bodySize))
        return formatError();
    setViews();
    if (!validate())
        return formatError();
    return true;
}

void TDBCFile::setViews()
{
    descriptors_ = body_.get();
    records_ = descriptors_ + uint64_t(header_.fieldCount) * sizeof(Descriptor);
    const uint64_t recordBytes = uint64_t(header_.recordCount) * header_.recordSize;
    strings_ = reinterpret_cast<const char*>(records_ + recordBytes);
    dictionaryCount_ = 0;
    dictionaries_ = nullptr;
    pool_ = nullptr;
    poolSize_ = 0;
    if (header_.version >= 2)
    {
        const uint8_t* block = reinterpret_cast<const uint8_t*>(strings_) + header_.stringSize;
        // A block too small for its count word holds no dictionaries.
        if (header_.dictionarySize >= 4)
        {
            dictionaryCount_ = loadLE<uint32_t>(block);
            dictionaries_ = block + 4;
            const uint64_t tableBytes = uint64_t(dictionaryCount_) * 8;
            if (4 + tableBytes <= header_.dictionarySize)
            {
                pool_ = dictionaries_ + tableBytes;
                poolSize_ = header_.dictionarySize - 4 - tableBytes;
            }
        }
    }
    columnOffsets_.resize(header_.fieldCount);
    uint64_t offset = 0;
    for (uint32_t col = 0; col < header_.fieldCount; ++col)
    {
        const Descriptor d = descriptor(col);
        // An offset past the record makes the file invalid (validate); keep the value in range meanwhile.
        columnOffsets_[col] = static_cast<uint32_t>(offset > UINT32_MAX ? UINT32_MAX : offset);
        offset += advanceOf(d.type, d.width);
    }
}

// The header, the counts, the blocks and the column layout are checked at once; the cells that point elsewhere
// (string offsets, dictionary indices) are checked when they are read, so that one bad cell does not refuse a
// table the original reads.
bool TDBCFile::validate() const
{
    if (header_.keyField < -1 || (header_.keyField >= 0 && uint32_t(header_.keyField) >= header_.fieldCount))
        return false;
    // Every text ends inside the block when the block itself ends with a terminator.
    if (header_.stringSize > 0 && strings_[header_.stringSize - 1] != 0)
        return false;
    if (dictionaryCount_ > 0)
    {
        if (!pool_)
            return false;
        for (uint32_t i = 0; i < dictionaryCount_; ++i)
            if (loadLE<uint32_t>(dictionaries_ + uint64_t(i) * 8 + 4) > poolSize_)
                return false;
    }
    uint64_t offset = 0;
    for (uint32_t col = 0; col < header_.fieldCount; ++col)
    {
        const Descriptor d = descriptor(col);
        if (d.nameOffset >= header_.stringSize)
            return false;
        if (dictionaryCoded(d.type) && d.dictionary >= dictionaryCount_)
            return false;
        const uint64_t advance = advanceOf(d.type, d.width);
        const uint64_t touched = std::max<uint64_t>(advance, readBytesOf(d.type, d.width));
        if (offset + touched > header_.recordSize)
            return false;
        offset += advance;
    }
    return true;
}

void TDBCFile::badCell(int32_t row, int32_t col) const
{
    if (!badCellLogged_.exchange(true, std::memory_order_relaxed))
        TDBC_LOG(kError, "TDBCFile(%d,%d):单元格数据无效,按空值读取!表格:%s\n", row, col, getFileName());
}

TDBCFile::Descriptor TDBCFile::descriptor(uint32_t col) const
{
    Descriptor d;
    std::memcpy(&d, descriptors_ + uint64_t(col) * sizeof(Descriptor), sizeof d);
    return d;
}

bool TDBCFile::inRange(int32_t row, int32_t col) const
{
    return row >= 0 && uint32_t(row) < header_.recordCount && col >= 0 && uint32_t(col) < header_.fieldCount;
}

bool TDBCFile::checkRange(int32_t row, int32_t col) const
{
    if (inRange(row, col))
        return true;
    TDBC_LOG(kError, "记录【%d:%d】超过表大小，记录数：%d，字段数：%d", row, col, getRecordCount(), getFieldCount());
    return false;
}

const uint8_t* TDBCFile::cellAt(int32_t row, int32_t col) const
{
    return records_ + uint64_t(row) * header_.recordSize + columnOffsets_[col];
}

const char* TDBCFile::stringAt(uint64_t offset) const
{
    return offset < header_.stringSize ? strings_ + offset : "";
}

bool TDBCFile::readRaw(int32_t row, int32_t col, Raw& raw) const
{
    const Descriptor d = descriptor(uint32_t(col));
    const uint8_t* p = cellAt(row, col);
    raw.type = d.type & 0xBF;
    raw.empty = true;
    if (dictionaryCoded(d.type))
    {
        const uint64_t size = valueSizeOf(d.type);
        const uint64_t at =
            loadLE<uint32_t>(dictionaries_ + uint64_t(d.dictionary) * 8 + 4) + dictionaryIndex(d.width, p) * size;
        if (at + size > poolSize_)
        {
            badCell(row, col);
            return true;
        }
        p = pool_ + at;
    }
    switch (raw.type)
    {
    case FIELD_TYPE_INT:
        if (dictionaryCoded(d.type) || d.width == 0 || d.width == 4)
        {
            raw.i = loadLE<int32_t>(p);
            raw.empty = raw.i == kEmptyInt32;
        }
        else if (d.width == 1)
        {
            raw.i = loadLE<int8_t>(p);
            raw.empty = loadLE<uint8_t>(p) == kEmptyInt8;
        }
        else if (d.width == 2)
        {
            raw.i = loadLE<int16_t>(p);
            raw.empty = loadLE<uint16_t>(p) == kEmptyInt16;
        }
        return true;
    case FIELD_TYPE_FLOAT:
        raw.f = loadLE<float>(p);
        raw.empty = raw.f == FLT_MAX;
        return true;
    case FIELD_TYPE_BOOL:
        raw.i = p[0];
        raw.empty = p[0] == kEmptyBool;
        return true;
    case FIELD_TYPE_INT64:
        raw.i = loadLE<int64_t>(p);
        raw.empty = raw.i == kEmptyInt64;
        return true;
    case FIELD_TYPE_STRING:
    {
        const uint32_t offset = loadLE<uint32_t>(p);
        raw.empty = offset == 0 || (dictionaryCoded(d.type) && offset == kEmptyDictString);
        if (!raw.empty && offset >= header_.stringSize)
        {
            badCell(row, col);
            raw.empty = true;
        }
        raw.s = raw.empty ? nullptr : strings_ + offset;
        return true;
    }
    default:
        return false;
    }
}

bool TDBCFile::readValue(int32_t row, int32_t col, const char* getter, Raw& raw) const
{
    if (!checkRange(row, col))
        return false;
    if (!readRaw(row, col, raw))
    {
        TDBC_LOG(kError, "TDBCFile::%s: 未知的类型!表格:%s (%d,%d)\n", getter, getFileName(), row, col);
        return false;
    }
    return !raw.empty;
}

bool TDBCFile::isEmpty(int32_t row, int32_t col) const
{
    Raw raw;
    if (!checkRange(row, col) || !readRaw(row, col, raw))
        return true;
    return raw.empty || (raw.type == FIELD_TYPE_STRING && *raw.s == 0);
}

namespace
{

// A conversion between stored and asked types that may lose precision.
void warnLossy(const TDBCFile& table, const char* getter, int32_t row, int32_t col, const char* from, const char* to)
{
    TDBC_LOG(kWarning, "TDBCFile::%s(%d,%d):从%s转换到%s,可能丢失精度!表格:%s\n", getter, row, col, from, to,
             table.getFileName());
}

// A string cell read as another type: empty text is the type's zero, text that does not parse is logged and
// gives the default. The target's text carries its own "!" (the int64 getter's line has a space after it).
template <typename T>
T parseCell(const TDBCFile& table, const char* getter, const char* target, int32_t row, int32_t col, const char* text,
            bool (*parse)(const char*, T&), T defaultValue)
{
    T value = 0;
    if (*text == 0 || parse(text, value))
        return value;
    TDBC_LOG(kError, "TDBCFile::%s(%d,%d):不能从string(\"%s\")转换到%s表格:%s\n", getter, row, col, text, target,
             table.getFileName());
    return defaultValue;
}

} // namespace

String TDBCFile::getString(int32_t row, int32_t col, const char* defaultValue) const
{
    Raw raw;
    if (!readValue(row, col, "getString", raw))
        return String(defaultValue);
    // Numbers are formatted through a buffer, as they always have been, with a warning that says so.
    const auto format = [&](const char* from, const char* pattern, auto value)
    {
        TDBC_LOG(kWarning, "TDBCFile::getString(%d,%d):从%s转换到string,使用内部缓冲区,函数不可重入, 小心!表格:%s\n",
                 row, col, from, getFileName());
        char text[64];
        plat::snprintf(text, sizeof text, pattern, value);
        return String(text);
    };
    switch (raw.type)
    {
    case FIELD_TYPE_INT:
        return format("int", "%d", static_cast<int32_t>(raw.i));
    case FIELD_TYPE_FLOAT:
        return format("float", "%f", static_cast<double>(raw.f));
    case FIELD_TYPE_BOOL:
        return String(raw.i ? "true" : "false");
    case FIELD_TYPE_INT64:
        return format("int64", "%I64d", static_cast<long long>(raw.i));
    default:
        return String(raw.s);
    }
}

bool TDBCFile::getBoolean(int32_t row, int32_t col, bool defaultValue) const
{
    Raw raw;
    if (!readValue(row, col, "getBoolean", raw))
        return defaultValue;
    switch (raw.type)
    {
    case FIELD_TYPE_INT:
        warnLossy(*this, "getBoolean", row, col, "int", "bool");
        return raw.i != 0;
    case FIELD_TYPE_FLOAT:
        warnLossy(*this, "getBoolean", row, col, "float", "bool");
        return raw.f != 0;
    case FIELD_TYPE_BOOL:
        return raw.i != 0;
    case FIELD_TYPE_INT64:
        warnLossy(*this, "getBoolean", row, col, "int64", "bool");
        return raw.i != 0;
    default:
        return parseCell(*this, "getBoolean", "bool!", row, col, raw.s, detail::parseTableBool, defaultValue);
    }
}

float TDBCFile::getFloat(int32_t row, int32_t col, float defaultValue) const
{
    Raw raw;
    if (!readValue(row, col, "getFloat", raw))
        return defaultValue;
    switch (raw.type)
    {
    case FIELD_TYPE_INT:
        warnLossy(*this, "getFloat", row, col, "int", "float");
        return static_cast<float>(raw.i);
    case FIELD_TYPE_FLOAT:
        return raw.f;
    case FIELD_TYPE_BOOL:
        return raw.i ? 1.0f : 0.0f;
    case FIELD_TYPE_INT64:
        warnLossy(*this, "getFloat", row, col, "int64", "float");
        return static_cast<float>(raw.i);
    default:
        return parseCell(*this, "getFloat", "float!", row, col, raw.s, detail::parseTableFloat, defaultValue);
    }
}

int32_t TDBCFile::getInt32(int32_t row, int32_t col, int32_t defaultValue) const
{
    Raw raw;
    if (!readValue(row, col, "getInt32", raw))
        return defaultValue;
    switch (raw.type)
    {
    case FIELD_TYPE_INT:
    case FIELD_TYPE_BOOL:
        return static_cast<int32_t>(raw.i);
    case FIELD_TYPE_FLOAT:
        warnLossy(*this, "getInt32", row, col, "float", "int");
        return detail::truncateToInt32(raw.f);
    case FIELD_TYPE_INT64:
        warnLossy(*this, "getInt32", row, col, "int64", "int");
        return static_cast<int32_t>(static_cast<uint32_t>(raw.i));
    default:
        return parseCell(*this, "getInt32", "int!", row, col, raw.s, detail::parseTableInt32, defaultValue);
    }
}

int64_t TDBCFile::getInt64(int32_t row, int32_t col, int64_t defaultValue) const
{
    Raw raw;
    if (!readValue(row, col, "getInt64", raw))
        return defaultValue;
    switch (raw.type)
    {
    case FIELD_TYPE_INT:
    case FIELD_TYPE_BOOL:
    case FIELD_TYPE_INT64:
        return raw.i;
    case FIELD_TYPE_FLOAT:
        warnLossy(*this, "getInt64", row, col, "float", "int64");
        return detail::truncateToInt64(raw.f);
    default:
        return parseCell(*this, "getInt64", "int64! ", row, col, raw.s, detail::parseTableInt64, defaultValue);
    }
}

const char* TDBCFile::getFieldName(int32_t col) const
{
    if (col < 0 || uint32_t(col) >= header_.fieldCount)
        return nullptr;
    return stringAt(descriptor(uint32_t(col)).nameOffset);
}

int32_t TDBCFile::getFieldType(int32_t col) const
{
    if (col < 0 || uint32_t(col) >= header_.fieldCount)
        return 0;
    return descriptor(uint32_t(col)).type & 0xBF;
}

template <typename Less, typename Equal>
int32_t TDBCFile::search(uint32_t readSize, Less less, Equal equal) const
{
    if (header_.keyField < 0)
        return -1;
    const uint32_t keyOffset = columnOffsets_[uint32_t(header_.keyField)];
    // A key read wider than the record's rest (another key type than the column's) finds nothing.
    if (uint64_t(keyOffset) + readSize > header_.recordSize)
        return -1;
    // Lower bound without data-dependent branches: the halving takes the same steps for every key.
    const uint8_t* keys = records_ + keyOffset;
    const uint64_t stride = header_.recordSize;
    uint32_t base = 0;
    for (uint32_t n = header_.recordCount; n > 1;)
    {
        const uint32_t half = n / 2;
        base = less(keys + uint64_t(base + half) * stride) ? base + half : base;
        n -= half;
    }
    const uint32_t low = header_.recordCount == 0 ? 0 : base + (less(keys + uint64_t(base) * stride) ? 1 : 0);
    if (low >= header_.recordCount)
        return -1;
    Raw raw;
    if (!readRaw(int32_t(low), header_.keyField, raw) || raw.empty)
        return -1;
    return equal(raw) ? int32_t(low) : -1;
}

int32_t TDBCFile::findRecord(int32_t key) const
{
    if (header_.keyField < 0)
        return -1;
    const auto equal = [&](const Raw& raw)
    { return (raw.type == FIELD_TYPE_INT || raw.type == FIELD_TYPE_INT64) && raw.i == key; };
    // The stored key is read by the column's width; another width never compares less.
    switch (int32Bytes(descriptor(uint32_t(header_.keyField)).width))
    {
    case 1:
        return search(
            1, [&](const uint8_t* p) { return loadLE<int8_t>(p) < key; }, equal);
    case 2:
        return search(
            2, [&](const uint8_t* p) { return loadLE<int16_t>(p) < key; }, equal);
    case 4:
        return search(
            4, [&](const uint8_t* p) { return loadLE<int32_t>(p) < key; }, equal);
    default:
        return search(
            0, [](const uint8_t*) { return false; }, equal);
    }
}

int32_t TDBCFile::findRecord(int64_t key) const
{
    return search(
        8, [&](const uint8_t* p) { return loadLE<int64_t>(p) < key; },
        [&](const Raw& raw) { return (raw.type == FIELD_TYPE_INT || raw.type == FIELD_TYPE_INT64) && raw.i == key; });
}

int32_t TDBCFile::findRecord(float key) const
{
    return search(
        4, [&](const uint8_t* p) { return loadLE<float>(p) < key; },
        [&](const Raw& raw) { return raw.type == FIELD_TYPE_FLOAT && raw.f == key; });
}

int32_t TDBCFile::findRecord(const char* key) const
{
    if (!key)
        return -1;
    return search(
        4, [&](const uint8_t* p) { return std::strcmp(stringAt(loadLE<uint32_t>(p)), key) < 0; },
        [&](const Raw& raw) { return raw.type == FIELD_TYPE_STRING && std::strcmp(raw.s, key) == 0; });
}

TDBCFile* createTDBCFile()
{
    return poolNew<TDBCFile>(getBaseMemPool(), "TDBCFile", __FILE__, __LINE__);
}

} // namespace Tavik
