#include "tavik/Csv.h"

#include "CsvLineSource.h"
#include "TableText.h"

#include "tavik/FileStream.h"
#include "tavik/LogSource.h"
#include "tavik/ResourceStream.h"
#include "tavik/TableFieldType.h"

#include "plat/text.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <span>

namespace Tavik
{

namespace
{

// The place the table messages name, kept stable so that log readers can find them.
constexpr const char* kLogFile = "Tavik/src/cfgReader/csv";
constexpr int kWarning = 4;
constexpr int kError = 5;

#define CSV_LOG(level, ...) TAVIK_LOG_AT(FclLogSource::instance(), level, kLogFile, __LINE__, __VA_ARGS__)

constexpr size_t kLinePiece = 65535;
constexpr size_t kWriteChunk = size_t(1) << 30;

// The sets are a few bytes long: a plain loop beats a library search per character.
bool inSet(char c, std::string_view set)
{
    for (char s : set)
        if (c == s)
            return true;
    return false;
}

std::string_view stripLeft(std::string_view text, std::string_view set)
{
    size_t b = 0;
    while (b < text.size() && inSet(text[b], set))
        ++b;
    return text.substr(b);
}

std::string_view stripRight(std::string_view text, std::string_view set)
{
    size_t e = text.size();
    while (e > 0 && inSet(text[e - 1], set))
        --e;
    return text.substr(0, e);
}

std::string_view strip(std::string_view text, std::string_view set)
{
    return stripRight(stripLeft(text, set), set);
}

// Space, TAB, CR and LF: what records and cells lose at both ends.
bool isLineBlank(char c)
{
    constexpr uint64_t kMask = (1ull << ' ') | (1ull << '\t') | (1ull << '\r') | (1ull << '\n');
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' && ((kMask >> u) & 1);
}

std::string_view stripLineBlanks(std::string_view text)
{
    // Most cells have nothing to strip.
    if (text.empty() || (!isLineBlank(text.front()) && !isLineBlank(text.back())))
        return text;
    size_t b = 0;
    size_t e = text.size();
    while (b < e && isLineBlank(text[b]))
        ++b;
    while (e > b && isLineBlank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

struct TypeKeyword
{
    int32_t code;
    const char* keyword;
};

constexpr TypeKeyword kTypeKeywords[] = {
    {FIELD_TYPE_INT, "int"},     {FIELD_TYPE_FLOAT, "float"}, {FIELD_TYPE_BOOL, "bool"},
    {FIELD_TYPE_MACRO, "macro"}, {FIELD_TYPE_INT64, "int64"}, {FIELD_TYPE_STRING, "string"},
};

bool isNumericType(int32_t type)
{
    return type == FIELD_TYPE_INT || type == FIELD_TYPE_FLOAT || type == FIELD_TYPE_BOOL || type == FIELD_TYPE_INT64;
}

bool startsNumber(char c)
{
    return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

// Most lines hold no quote: one library search finds that out fastest.
size_t countQuotes(std::string_view line)
{
    const auto* first = static_cast<const char*>(std::memchr(line.data(), '"', line.size()));
    if (!first)
        return 0;
    size_t n = 0;
    for (const char* p = first; p < line.data() + line.size(); ++p)
        n += *p == '"';
    return n;
}

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

namespace
{

// A resource stream read in large pieces; a line longer than the buffer grows it.
class ResourceLines final : public detail::CsvLineSource
{
public:
    explicit ResourceLines(IResourceInputStream& stream) : stream_(stream), capacity_(kChunk), buffer_(new char[kChunk])
    {
        const size_t size = stream.size();
        const size_t pos = stream.tell();
        unread_ = pos < size ? size - pos : 0;
    }

    bool next(std::string_view& line) override
    {
        for (;;)
        {
            const char* start = buffer_.get() + pos_;
            const size_t available = filled_ - pos_;
            if (const auto* end = static_cast<const char*>(std::memchr(start, '\n', available)))
            {
                const auto length = static_cast<size_t>(end - start) + 1;
                pos_ += length;
                line = trimLineEnd(std::string_view(start, length));
                return true;
            }
            if (ended_)
            {
                if (available == 0)
                    return false;
                pos_ = filled_;
                line = trimLineEnd(std::string_view(start, available));
                return true;
            }
            refill();
        }
    }

    size_t byteHint() const override { return unread_ + (filled_ - pos_); }

private:
    static constexpr size_t kChunk = 256 * 1024;

    void refill()
    {
        const size_t available = filled_ - pos_;
        std::memmove(buffer_.get(), buffer_.get() + pos_, available);
        pos_ = 0;
        filled_ = available;
        if (filled_ == capacity_)
        {
            std::unique_ptr<char[]> bigger(new char[capacity_ * 2]);
            std::memcpy(bigger.get(), buffer_.get(), filled_);
            buffer_ = std::move(bigger);
            capacity_ *= 2;
        }
        const size_t n = stream_.read(buffer_.get() + filled_, capacity_ - filled_);
        filled_ += n;
        unread_ -= std::min(n, unread_);
        ended_ = n == 0;
    }

    IResourceInputStream& stream_;
    size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    size_t unread_ = 0;
    size_t filled_ = 0;
    size_t pos_ = 0;
    bool ended_ = false;
};

// Line reads of a plain file stream, pieces of one line joined again.
class StreamLines final : public detail::CsvLineSource
{
public:
    explicit StreamLines(CStream& stream) : stream_(stream), buffer_(new char[kLinePiece + 1]) {}

    bool next(std::string_view& line) override
    {
        line_.clear();
        bool any = false;
        for (;;)
        {
            const int32_t n = stream_.readLine(buffer_.get(), static_cast<int32_t>(kLinePiece + 1));
            if (n <= 0)
                break;
            any = true;
            line_.append(buffer_.get(), static_cast<size_t>(n));
            // A piece ends a line at its newline, at the end of the file, or early at a zero byte.
            if (buffer_[n - 1] == '\n' || static_cast<size_t>(n) < kLinePiece || stream_.isEof())
                break;
        }
        line = trimLineEnd(line_);
        return any;
    }

private:
    CStream& stream_;
    std::unique_ptr<char[]> buffer_;
    std::string line_;
};

} // namespace

Csv::Csv(char separator) : separator_(separator) {}

Csv::~Csv()
{
    clear();
}

void Csv::clear()
{
    cells_.clear();
    text_.reset();
    textSize_ = 0;
    textCapacity_ = 0;
    strings_.clear();
    rowStarts_.clear();
    fieldNames_.clear();
    fieldTypes_.clear();
    macros_.clear();
    includes_.clear();
    fileName_.clear();
}

bool Csv::open(const char* path)
{
    return open(path, "Config");
}

bool Csv::open(const char* path, const char* group)
{
    if (!path)
        return false;
    std::unique_ptr<IResourceInputStream> stream = openResourceStream(path, group ? group : "Config");
    if (!stream)
        return false;
    fileName_ = path;
    CSV_LOG(kWarning, "Csv::open(\"%s\")\n", fileName_.c_str());
    ResourceLines lines(*stream);
    const bool ok = parse(lines, Origin::Resource);
    stream->close();
    return ok;
}

bool Csv::openFile(const char* path)
{
    if (!path)
        return false;
    fileName_ = path;
    CFileStream file(path);
    return open(file);
}

bool Csv::open(CStream& stream)
{
    const bool opened = !stream.isOpen();
    if (opened && !stream.open("r"))
        return false;
    fileName_ = stream.getPath();
    StreamLines lines(stream);
    const bool ok = parse(lines, Origin::Plain);
    if (opened)
        stream.close();
    return ok;
}

bool Csv::parse(LineSource& lines, Origin origin)
{
    std::string joined;
    std::string_view line;
    int32_t lineNumber = 0;
    int headerRecords = 0; // non-'#' records of this read so far: 0 and 1 the header lines, 2 the first row
    while (lines.next(line))
    {
        if (line.empty())
            continue;
        const int32_t recordLine = ++lineNumber;
        std::string_view record = line;
        // Quotes are joined before anything else: a record goes on while its quote count is odd. Every line
        // break inside goes in as one LF, an empty line too, so that saved multi-line cells read back equal.
        size_t quotes = countQuotes(line);
        const bool anyQuote = quotes != 0;
        if (quotes & 1)
        {
            joined.assign(line);
            while (quotes & 1)
            {
                if (!lines.next(line))
                {
                    if (origin == Origin::Resource)
                        CSV_LOG(kError, "[Csv::open]%s(%d):行\"不配对!\n", fileName_.c_str(), recordLine);
                    else
                        CSV_LOG(kError, "Csv::open(), csv file format ERROR, quote count is odd!\n");
                    return false;
                }
                joined += '\n';
                if (line.empty())
                    continue;
                ++lineNumber;
                joined.append(line);
                quotes += countQuotes(line);
            }
            record = joined;
        }
        record = stripLineBlanks(record);
        if (record.empty())
            continue;
        if (record[0] == '#')
        {
            if (record.size() > 6 && equalsNoCase(record.substr(1, 6), "define"))
                parseMacro(record.substr(7));
            else if (record.size() > 7 && equalsNoCase(record.substr(1, 7), "include"))
                loadDefinitions(record.substr(8), origin);
            continue;
        }
        if (headerRecords == 0)
        {
            if (!fieldNames_.empty())
            {
                if (origin == Origin::Resource)
                    CSV_LOG(kError, "[Csv::open]%s(%d):字段描述已经存在!\n", fileName_.c_str(), recordLine);
                else
                    CSV_LOG(kError,
                            "Csv::open(), the field description had been parse, maybe '#include' TAVIKERROR!\n");
                return false;
            }
            parseFieldNames(record);
            ++headerRecords;
        }
        else if (headerRecords == 1)
        {
            if (!fieldTypes_.empty())
            {
                if (origin == Origin::Resource)
                    CSV_LOG(kError, "[Csv::open]%s(%d):字段类型定义已经存在!\n", fileName_.c_str(), recordLine);
                else
                    CSV_LOG(kError, "Csv::open(), the field type had been parse, maybe '#include' TAVIKERROR!\n");
                return false;
            }
            if (!parseFieldTypes(record))
                return false;
            ++headerRecords;
        }
        else
        {
            if (headerRecords == 2)
            {
                // Room for the rows to come, guessed from the first one, so that the cells are not moved as
                // the table grows. A guess of more than one cell per four bytes left is not believed.
                ++headerRecords;
                const size_t slots = (lines.byteHint() / (record.size() + 1) + 1) * fieldTypes_.size();
                if (slots <= lines.byteHint() / 4)
                    cells_.reserve(cells_.size() + slots);
                reserveText(textSize_ + lines.byteHint() + record.size() + 1);
            }
            parseRecord(record, anyQuote);
        }
    }
    return true;
}

void Csv::parseFieldNames(std::string_view record)
{
    for (;;)
    {
        const size_t sep = record.find(separator_);
        fieldNames_.emplace_back(record.data(), std::min(sep, record.size()));
        if (sep == std::string_view::npos)
            return;
        record.remove_prefix(sep + 1);
    }
}

bool Csv::parseFieldTypes(std::string_view record)
{
    for (;;)
    {
        const size_t sep = record.find(separator_);
        const std::string_view piece = record.substr(0, sep);
        const auto* match = std::find_if(std::begin(kTypeKeywords), std::end(kTypeKeywords),
                                         [&](const TypeKeyword& k) { return equalsNoCase(piece, k.keyword); });
        if (match == std::end(kTypeKeywords))
        {
            CSV_LOG(kError, "[Csv::parseFieldType]%s:不存在数据类型%s\n", fileName_.c_str(),
                    std::string(piece).c_str());
            return false;
        }
        fieldTypes_.push_back(match->code);
        if (sep == std::string_view::npos)
            return true;
        record.remove_prefix(sep + 1);
    }
}

void Csv::parseMacro(std::string_view text)
{
    const char stripSet[] = {' ', '\t', separator_, 0};
    text = strip(text, stripSet);
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0)
    {
        CSV_LOG(kError, "[Csv::parseMacro]%s:宏定义错误'#define %s'\n", fileName_.c_str(), std::string(text).c_str());
        return;
    }
    const std::string_view name = strip(text.substr(0, eq), " \t");
    const std::string_view value = strip(text.substr(eq + 1), " \t");
    if (macros_.find(name) != macros_.end())
    {
        CSV_LOG(kWarning, "[Csv::parseMacro]%s:宏[%s]重复定义!\n", fileName_.c_str(), std::string(name).c_str());
        return;
    }
    macros_.emplace(name, value);
}

void Csv::loadDefinitions(std::string_view pathText, Origin origin)
{
    const char stripSet[] = {' ', '\t', separator_, 0};
    const std::string path(strip(pathText, stripSet));
    includes_.emplace_back(path.c_str());
    if (origin == Origin::Resource)
    {
        std::unique_ptr<IResourceInputStream> stream = openResourceStream(path.c_str(), "Config");
        if (!stream)
        {
            CSV_LOG(kError, "%s:读取DEF文件错误(%s).\n", fileName_.c_str(), path.c_str());
            return;
        }
        ResourceLines lines(*stream);
        readDefinitions(lines);
        stream->close();
        return;
    }
    CFileStream file(path.c_str());
    if (!file.open("rb"))
        return;
    StreamLines lines(file);
    readDefinitions(lines);
}

void Csv::readDefinitions(LineSource& lines)
{
    std::string_view line;
    while (lines.next(line))
    {
        line = strip(line, "\r\n\t ");
        if (line.substr(0, 7) == "#define")
            parseMacro(line.substr(7));
    }
}

void Csv::parseField(std::string_view text, bool hasQuote, int32_t row, int32_t col, Slot& slot)
{
    text = stripLineBlanks(text);
    if (hasQuote)
        parseQuotedField(text, row, col, slot);
    else if (!text.empty())
        storeField(text, row, col, slot);
}

void Csv::parseQuotedField(std::string_view text, int32_t row, int32_t col, Slot& slot)
{
    if (text.front() == '"')
    {
        if (text.back() != '"')
        {
            CSV_LOG(kError, "Csv::parseField[row:%d][col:%d][\"%s\"]:format error!字段前后的引号不匹配.\n", row, col,
                    std::string(text).c_str());
            return;
        }
        text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();
    }
    if (text.find('"') != std::string_view::npos)
    {
        std::string& unquoted = scratch_;
        unquoted.clear();
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] == '"')
            {
                if (i + 1 >= text.size() || text[i + 1] != '"')
                {
                    CSV_LOG(kError, "Csv::parseField[row:%d][col:%d]: format error!字段中间的引号必需是连续两个.\n",
                            row, col);
                    return;
                }
                ++i;
            }
            unquoted += text[i];
        }
        text = unquoted;
    }
    if (!text.empty())
        storeField(text, row, col, slot);
}

void Csv::storeField(std::string_view text, int32_t row, int32_t col, Slot& slot)
{
    const int32_t type = fieldTypes_[static_cast<size_t>(col)];
    if (type == FIELD_TYPE_MACRO || (isNumericType(type) && !startsNumber(text.front())))
        storeMacro(text, type, row, col, slot);
    else
        storeText(slot, text);
}

void Csv::storeText(Slot& slot, std::string_view text)
{
    const size_t need = textSize_ + text.size() + 1;
    if (need > textCapacity_) [[unlikely]]
        reserveText(std::max(need, textCapacity_ * 2));
    slot.offset = textSize_;
    slot.length = static_cast<uint32_t>(text.size());
    slot.kind = Slot::Read;
    std::memcpy(text_.get() + textSize_, text.data(), text.size());
    text_[need - 1] = 0;
    textSize_ = need;
}

void Csv::reserveText(size_t bytes)
{
    if (bytes <= textCapacity_)
        return;
    std::unique_ptr<char[]> bigger(new char[bytes]);
    if (textSize_)
        std::memcpy(bigger.get(), text_.get(), textSize_);
    text_ = std::move(bigger);
    textCapacity_ = bytes;
}

const char* Csv::slotText(const Slot& slot) const
{
    return slot.kind == Slot::Owned ? strings_[slot.offset].c_str() : text_.get() + slot.offset;
}

std::string_view Csv::slotView(const Slot& slot) const
{
    if (slot.kind == Slot::Owned)
        return strings_[slot.offset];
    return std::string_view(text_.get() + slot.offset, slot.length);
}

void Csv::setOwned(Slot& slot, const char* value)
{
    if (slot.kind == Slot::Owned)
    {
        // Destroyed and made again, as a fresh value would be.
        String& owned = strings_[slot.offset];
        std::destroy_at(&owned);
        std::construct_at(&owned, value);
        return;
    }
    strings_.emplace_back(value);
    slot.offset = strings_.size() - 1;
    slot.length = 0;
    slot.kind = Slot::Owned;
}

void Csv::storeMacro(std::string_view name, int32_t type, int32_t row, int32_t col, Slot& slot)
{
    const auto macro = macros_.find(name);
    if (macro != macros_.end())
    {
        storeText(slot, macro->second);
        return;
    }
    if (type == FIELD_TYPE_MACRO)
        CSV_LOG(kError, "%s: 宏[%s]没有定义，该宏在第%d条记录的%d列被引用.\n", fileName_.c_str(),
                std::string(name).c_str(), row, col);
    else
        CSV_LOG(kError, "%s: 数值字段宏引用[%s]没有定义，该宏在第%d条记录的%d列被引用.\n", fileName_.c_str(),
                std::string(name).c_str(), row, col);
    storeText(slot, name);
}

void Csv::parseRecord(std::string_view record, bool anyQuote)
{
    size_t end = record.size();
    while (end > 0 && (record[end - 1] == ',' || isLineBlank(record[end - 1])))
        --end;
    record = record.substr(0, end);
    if (record.empty())
        return;
    const size_t slots = fieldTypes_.size();
    const auto row = static_cast<int32_t>(rowStarts_.size());
    const size_t first = cells_.size();
    cells_.resize(first + slots);
    rowStarts_.push_back(first);
    const auto cellDone = [&](size_t col, std::string_view text, bool hasQuote)
    {
        if (col < slots && !hasQuote)
        {
            // The common cell: no quotes, so only blanks to strip.
            text = stripLineBlanks(text);
            if (!text.empty())
                storeField(text, row, static_cast<int32_t>(col), cells_[first + col]);
        }
        else if (col < slots)
            parseField(text, hasQuote, row, static_cast<int32_t>(col), cells_[first + col]);
        else
            CSV_LOG(kWarning, "[Csv::parseRecord]%s:格式错误，字段太多。\n", fileName_.c_str());
    };
    const char* p = record.data();
    const size_t n = record.size();
    size_t col = 0;
    size_t start = 0;
    bool hasQuote = false;
    for (;;)
    {
        const auto* sep = static_cast<const char*>(std::memchr(p + start, separator_, n - start));
        size_t end = sep ? static_cast<size_t>(sep - p) : n;
        // A cell starts outside quotes; only one that holds a quote needs the byte-wise walk, which may take
        // separators inside quotes into the cell.
        const auto* quote = anyQuote ? static_cast<const char*>(std::memchr(p + start, '"', end - start)) : nullptr;
        hasQuote = quote != nullptr;
        if (quote)
        {
            bool inQuotes = false;
            for (end = static_cast<size_t>(quote - p); end < n; ++end)
            {
                if (p[end] == '"')
                    inQuotes = !inQuotes;
                else if (p[end] == separator_ && !inQuotes)
                    break;
            }
        }
        if (end >= n)
            break;
        cellDone(col++, record.substr(start, end - start), hasQuote);
        start = end + 1;
        hasQuote = false;
    }
    // The text after the last separator is dropped silently when no slot is left for it.
    if (col < slots)
        cellDone(col, record.substr(start), hasQuote);
}

const Csv::Slot* Csv::slot(int32_t row, int32_t col, const char* operation) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= getFieldCount() ||
        rowStarts_[static_cast<size_t>(row)] + static_cast<size_t>(col) >= rowEnd(static_cast<size_t>(row)))
    {
        CSV_LOG(kError, "[%s]:%s:row[%d]col[%d]: 行或者列值超出范围.\n", fileName_.c_str(), operation, row, col);
        return nullptr;
    }
    return &cells_[rowStarts_[static_cast<size_t>(row)] + static_cast<size_t>(col)];
}

Csv::Slot* Csv::slot(int32_t row, int32_t col, const char* operation)
{
    return const_cast<Slot*>(static_cast<const Csv*>(this)->slot(row, col, operation));
}

bool Csv::getBool(int32_t row, int32_t col, bool defaultValue) const
{
    const Slot* s = slot(row, col, "getBool");
    if (!s || s->kind == Slot::None)
        return defaultValue;
    bool value = false;
    if (detail::parseTableBool(slotText(*s), value))
        return value;
    CSV_LOG(kError, "[%s]:getBool:row[%d]col[%d]:[%s]: 本字段不是一个bool值, 且也不能将它转化为一个bool值.\n",
            fileName_.c_str(), row, col, slotText(*s));
    return defaultValue;
}

int32_t Csv::getInt(int32_t row, int32_t col, int32_t defaultValue) const
{
    const Slot* s = slot(row, col, "getInt");
    if (!s || s->kind == Slot::None)
        return defaultValue;
    int32_t value = 0;
    if (detail::parseTableInt32(slotText(*s), value))
        return value;
    CSV_LOG(kError, "[%s]:getInt:row[%d]col[%d]:[%s]: 本字段不是一个Int值, 且也不能将它转化为一个Int值.\n",
            fileName_.c_str(), row, col, slotText(*s));
    return defaultValue;
}

int64_t Csv::getInt64(int32_t row, int32_t col, int64_t defaultValue) const
{
    const Slot* s = slot(row, col, "getInt64");
    if (!s || s->kind == Slot::None)
        return defaultValue;
    int64_t value = 0;
    if (detail::parseTableInt64(slotText(*s), value))
        return value;
    CSV_LOG(kError, "[%s]:getInt64:row[%d]col[%d]:[%s]: 本字段不是一个Int64值, 且也不能将它转化为一个Int64值.\n",
            fileName_.c_str(), row, col, slotText(*s));
    return defaultValue;
}

float Csv::getFloat(int32_t row, int32_t col, float defaultValue) const
{
    const Slot* s = slot(row, col, "getFloat");
    if (!s || s->kind == Slot::None)
        return defaultValue;
    float value = 0;
    if (detail::parseTableFloat(slotText(*s), value))
        return value;
    CSV_LOG(kError, "[%s]:getFloat:row[%d]col[%d]:[%s]: 本字段不是一个float值, 且也不能将它转化为一个float值.\n",
            fileName_.c_str(), row, col, slotText(*s));
    return defaultValue;
}

const String& Csv::getString(int32_t row, int32_t col, const String& defaultValue) const
{
    const Slot* s = slot(row, col, "getString");
    if (!s || s->kind == Slot::None)
        return defaultValue;
    if (s->kind == Slot::Read)
    {
        // Made on first request and kept, so that the reference stays valid.
        Slot& cell = const_cast<Slot&>(*s);
        strings_.emplace_back(text_.get() + cell.offset, cell.length);
        cell.offset = strings_.size() - 1;
        cell.kind = Slot::Owned;
    }
    return strings_[s->offset];
}

bool Csv::setBool(int32_t row, int32_t col, bool value)
{
    Slot* s = slot(row, col, "setBool");
    if (!s)
        return false;
    setOwned(*s, value ? "true" : "false");
    return true;
}

bool Csv::setInt(int32_t row, int32_t col, int32_t value)
{
    Slot* s = slot(row, col, "setInt");
    if (!s)
        return false;
    char text[16];
    plat::snprintf(text, sizeof text, "%d", value);
    setOwned(*s, text);
    return true;
}

bool Csv::setString(int32_t row, int32_t col, const char* value)
{
    Slot* s = slot(row, col, "setString");
    if (!s)
        return false;
    if (!value || strip(value, "\r\n \t\v").empty())
        *s = Slot();
    else
        setOwned(*s, value);
    return true;
}

const char* Csv::getFieldName(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= fieldNames_.size())
        return nullptr;
    return fieldNames_[static_cast<size_t>(index)].c_str();
}

bool Csv::setFieldName(int32_t index, const char* name)
{
    if (index < 0 || static_cast<size_t>(index) >= fieldNames_.size())
        return false;
    fieldNames_[static_cast<size_t>(index)] = name;
    return true;
}

int32_t Csv::getFieldIndex(const char* name) const
{
    if (!name)
        return -1;
    for (size_t i = 0; i < fieldNames_.size(); ++i)
        if (plat::stricmp(fieldNames_[i].c_str(), name) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t Csv::getFieldType(int32_t index) const
{
    if (index < 0 || index >= getFieldCount())
        return 0;
    return fieldTypes_[static_cast<size_t>(index)];
}

bool Csv::setFieldType(int32_t index, int32_t type)
{
    if (index >= 0 && index < getFieldCount())
        fieldTypes_[static_cast<size_t>(index)] = type;
    return true;
}

const char* Csv::getMacro(const char* name) const
{
    if (!name)
        return nullptr;
    const auto it = macros_.find(std::string_view(name));
    return it == macros_.end() ? nullptr : it->second.c_str();
}

bool Csv::addRow()
{
    rowStarts_.push_back(cells_.size());
    cells_.resize(cells_.size() + fieldTypes_.size());
    return true;
}

bool Csv::removeRow(int32_t index)
{
    if (index < 0 || index >= rowCount())
        return false;
    const size_t first = rowStarts_[static_cast<size_t>(index)];
    const size_t count = rowEnd(static_cast<size_t>(index)) - first;
    cells_.erase(cells_.begin() + static_cast<ptrdiff_t>(first),
                 cells_.begin() + static_cast<ptrdiff_t>(first + count));
    rowStarts_.erase(rowStarts_.begin() + index);
    for (size_t r = static_cast<size_t>(index); r < rowStarts_.size(); ++r)
        rowStarts_[r] -= count;
    return true;
}

String Csv::getInclude(int32_t index) const
{
    if (index < 0 || index >= getIncludeCount())
        return String();
    return includes_[static_cast<size_t>(index)];
}

void Csv::addInclude(const char* path)
{
    includes_.emplace_back(path);
}

bool Csv::save()
{
    std::string out;
    for (const String& include : includes_)
        out.append("#include ").append(include).append("\r\n");
    for (size_t i = 0; i < fieldNames_.size(); ++i)
        out.append(i ? "," : "").append(fieldNames_[i]);
    out.append("\r\n");
    for (size_t i = 0; i < fieldTypes_.size(); ++i)
    {
        out.append(i ? "," : "");
        for (const TypeKeyword& k : kTypeKeywords)
            if (k.code == fieldTypes_[i])
                out.append(k.keyword);
    }
    out.append("\r\n");
    for (size_t r = 0; r < rowStarts_.size(); ++r)
    {
        const std::span<const Slot> row(cells_.data() + rowStarts_[r], rowEnd(r) - rowStarts_[r]);
        const bool allEmpty = std::none_of(row.begin(), row.end(),
                                           [&](const Slot& s) { return s.kind != Slot::None && !slotView(s).empty(); });
        for (size_t col = 0; col < row.size(); ++col)
        {
            if (col)
                out += ',';
            const std::string_view text = row[col].kind == Slot::None ? std::string_view() : slotView(row[col]);
            if (text.empty())
            {
                // A row of empty cells is no empty line, which reading would skip.
                if (col == 0 && allEmpty)
                    out.append("\"\"");
                continue;
            }
            // Quoted so that reading gives the same text back: separators, quotes and line breaks inside,
            // white space at either end (reading strips it), and a '#' that would start a comment.
            const bool quote = text.find_first_of(std::string_view("\",\r\n")) != std::string_view::npos ||
                               text.find(separator_) != std::string_view::npos || isBlank(text.front()) ||
                               isBlank(text.back()) || (col == 0 && text.front() == '#');
            if (!quote)
            {
                out.append(text);
                continue;
            }
            out += '"';
            for (char c : text)
            {
                if (c == '"')
                    out += '"';
                out += c;
            }
            out += '"';
        }
        out.append("\r\n");
    }
    CFileStream file(fileName_.c_str());
    if (!file.open("wb"))
        return false;
    bool written = true;
    for (size_t pos = 0; pos < out.size() && written; pos += kWriteChunk)
        written = file.write(out.data() + pos, static_cast<int32_t>(std::min(kWriteChunk, out.size() - pos)));
    written = file.flush() && written;
    return file.close() && written;
}

} // namespace Tavik
