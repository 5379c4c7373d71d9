// Text tables (GameConfig/csv): a line of field names, a line of field types, then data rows; '#define'
// macros name numbers and texts, '#include' loads macro definitions from shared files, other '#' lines are
// comments. Cells are kept as texts and converted when a getter is called; a failed conversion is logged
// with the table's file, row and column and gives the caller's default. Used by one thread at a time.
//
//     Tavik::Csv csv(',');
//     if (csv.open("GameConfig/csv/Global.csv"))
//         for (int32_t r = 0; r < csv.rowCount(); ++r)
//             use(csv.getInt(r, 0, 0), csv.getString(r, 2, ""));
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavik
{

class CStream;

namespace detail
{
class CsvLineSource;
} // namespace detail

class Csv
{
public:
    explicit Csv(char separator);
    virtual ~Csv();
    Csv(const Csv&) = delete;
    Csv& operator=(const Csv&) = delete;

    // Writes the table to the file it was read from; false only when the file cannot be created.
    virtual bool save();

    // Through the resource group "Config": the engine's resource index, else the file on disk.
    bool open(const char* path);
    // A null group means "Config".
    bool open(const char* path, const char* group);
    // A plain file on disk.
    bool openFile(const char* path);
    // A plain file through a stream; a closed stream is opened for reading and closed again.
    bool open(CStream& stream);
    // Empties the table; the separator stays.
    void clear();

    bool getBool(int32_t row, int32_t col, bool defaultValue) const;
    int32_t getInt(int32_t row, int32_t col, int32_t defaultValue) const;
    int64_t getInt64(int32_t row, int32_t col, int64_t defaultValue) const;
    float getFloat(int32_t row, int32_t col, float defaultValue) const;
    // The stored text, or defaultValue for an empty cell or a bad index.
    const String& getString(int32_t row, int32_t col, const String& defaultValue) const;
    bool setBool(int32_t row, int32_t col, bool value);
    bool setInt(int32_t row, int32_t col, int32_t value);
    // A value that is only white space empties the cell; any other is stored unchanged.
    bool setString(int32_t row, int32_t col, const char* value);

    int32_t rowCount() const { return static_cast<int32_t>(rowStarts_.size()); }
    // The number of field types.
    int32_t getFieldCount() const { return static_cast<int32_t>(fieldTypes_.size()); }
    const char* getFieldName(int32_t index) const;
    bool setFieldName(int32_t index, const char* name);
    // The first field whose name equals name ignoring case, or -1.
    int32_t getFieldIndex(const char* name) const;
    // 0 when out of range.
    int32_t getFieldType(int32_t index) const;
    bool setFieldType(int32_t index, int32_t type);
    // Null when there is no such macro.
    const char* getMacro(const char* name) const;
    bool addRow();
    bool removeRow(int32_t index);
    int32_t getIncludeCount() const { return static_cast<int32_t>(includes_.size()); }
    String getInclude(int32_t index) const;
    void addInclude(const char* path);
    void clearIncludes() { includes_.clear(); }

private:
    using LineSource = detail::CsvLineSource;
    // Where the lines come from: the resource path's messages name the file and line, the plain ones not.
    enum class Origin
    {
        Resource,
        Plain
    };

    bool parse(LineSource& lines, Origin origin);
    void parseMacro(std::string_view text);
    void loadDefinitions(std::string_view path, Origin origin);
    void readDefinitions(LineSource& lines);
    void parseFieldNames(std::string_view record);
    bool parseFieldTypes(std::string_view record);
    // anyQuote: whether the record holds a quote at all (most do not).
    void parseRecord(std::string_view record, bool anyQuote);
    // A slot holds a text (possibly empty, from an empty macro) or nothing. Read texts stay in one block
    // (each ended by a zero); a String is made only for a cell that is set or asked for by reference.
    struct Slot
    {
        enum Kind : uint8_t
        {
            None,
            Read,  // text_ at offset
            Owned, // strings_[offset]
        };
        size_t offset = 0;
        uint32_t length = 0;
        Kind kind = None;
    };

    void parseField(std::string_view text, bool hasQuote, int32_t row, int32_t col, Slot& slot);
    void parseQuotedField(std::string_view text, int32_t row, int32_t col, Slot& slot);
    // Replaces a macro name by its value as the column's type asks, then stores the text.
    void storeField(std::string_view text, int32_t row, int32_t col, Slot& slot);
    void storeMacro(std::string_view name, int32_t type, int32_t row, int32_t col, Slot& slot);
    // The slot, or null (after the range message of the named operation) when it does not exist.
    const Slot* slot(int32_t row, int32_t col, const char* operation) const;
    Slot* slot(int32_t row, int32_t col, const char* operation);
    size_t rowEnd(size_t row) const { return row + 1 < rowStarts_.size() ? rowStarts_[row + 1] : cells_.size(); }
    void storeText(Slot& slot, std::string_view text);
    void reserveText(size_t bytes);
    // The slot's zero-ended text; the slot must hold one.
    const char* slotText(const Slot& slot) const;
    std::string_view slotView(const Slot& slot) const;
    // Makes the slot hold value as its own String, reusing the one it already has.
    void setOwned(Slot& slot, const char* value);

    // The rows' slots one after the other; a row has as many as there were field types when it was added.
    mutable std::vector<Slot> cells_;
    // The read texts, grown by hand: a cell is one copy, with no fill or bookkeeping per append.
    std::unique_ptr<char[]> text_;
    size_t textSize_ = 0;
    size_t textCapacity_ = 0;
    // Room for unquoting a cell, kept to save an allocation per quoted cell.
    std::string scratch_;
    // Node-stable, so that the references getString hands out stay valid as more are made.
    mutable std::deque<String> strings_;
    std::vector<size_t> rowStarts_;
    std::vector<String> fieldNames_;
    std::vector<int32_t> fieldTypes_;
    char separator_;
    std::map<std::string, std::string, std::less<>> macros_;
    std::vector<String> includes_;
    String fileName_;
};

} // namespace Tavik
