// Binary tables (TDBC, files *.dbc): read-only tables of typed cells, loaded in one block and addressed by
// arithmetic. Every failure is a line on the "FCL" log source; nothing throws. A file is checked when it is
// opened, so no later read can leave it.
//
//     Tavik::TDBCFile table;
//     if (table.openFile("GameConfig/csv/Skill.dbc"))
//         for (int32_t r = 0; r < table.getRecordCount(); ++r)
//             use(table.getInt32(r, 0, 0), table.getString(r, 1, ""));
#pragma once

#include "tavik/String.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Tavik
{

class ITDBCFile
{
public:
    virtual void release() = 0;
    virtual bool open(const char* fileName, const char* group) = 0;
    // Opens through the resource group "Config".
    virtual bool openFile(const char* fileName) = 0;
    virtual const char* getFileName() const = 0;
    virtual String getString(int32_t row, int32_t col, const char* defaultValue) const = 0;
    virtual bool getBoolean(int32_t row, int32_t col, bool defaultValue) const = 0;
    virtual float getFloat(int32_t row, int32_t col, float defaultValue) const = 0;
    virtual int32_t getInt32(int32_t row, int32_t col, int32_t defaultValue) const = 0;
    virtual int64_t getInt64(int32_t row, int32_t col, int64_t defaultValue) const = 0;
    // Null when col is out of range.
    virtual const char* getFieldName(int32_t col) const = 0;
    // The type code without the dictionary flag; 0 when col is out of range.
    virtual int32_t getFieldType(int32_t col) const = 0;
    // Binary searches over the records sorted by the key field; the record index or -1.
    virtual int32_t findRecord(float key) const = 0;
    virtual int32_t findRecord(const char* key) const = 0;
    virtual int32_t findRecord(int32_t key) const = 0;
    virtual int32_t findRecord(int64_t key) const = 0;
    // -1 when the table has no key.
    virtual int32_t getKeyField() const = 0;
    virtual const char* getColumnName(int32_t col) const = 0;
    virtual int32_t getRecordCount() const = 0;
    virtual int32_t getFieldCount() const = 0;

protected:
    ~ITDBCFile() = default;
};

class TDBCFile : public ITDBCFile
{
public:
    // The magic "TDBC" read as a little-endian word.
    static constexpr uint32_t MAGIC = 0x43424454;
    // Set in a descriptor's type code for a dictionary-coded column.
    static constexpr uint8_t DICTIONARY_FLAG = 0x40;

    TDBCFile();
    TDBCFile(const TDBCFile&) = delete;
    TDBCFile& operator=(const TDBCFile&) = delete;

    // For objects made by createTDBCFile only.
    void release() override;
    // A null or empty group reads the file from disk; any other asks the resource index first.
    bool open(const char* fileName, const char* group) override;
    bool openFile(const char* fileName) override;
    const char* getFileName() const override { return fileName_.c_str(); }
    String getString(int32_t row, int32_t col, const char* defaultValue) const override;
    bool getBoolean(int32_t row, int32_t col, bool defaultValue) const override;
    float getFloat(int32_t row, int32_t col, float defaultValue) const override;
    int32_t getInt32(int32_t row, int32_t col, int32_t defaultValue) const override;
    int64_t getInt64(int32_t row, int32_t col, int64_t defaultValue) const override;
    const char* getFieldName(int32_t col) const override;
    int32_t getFieldType(int32_t col) const override;
    int32_t findRecord(float key) const override;
    int32_t findRecord(const char* key) const override;
    int32_t findRecord(int32_t key) const override;
    int32_t findRecord(int64_t key) const override;
    int32_t getKeyField() const override { return header_.keyField; }
    const char* getColumnName(int32_t col) const override { return getFieldName(col); }
    int32_t getRecordCount() const override { return static_cast<int32_t>(header_.recordCount); }
    int32_t getFieldCount() const override { return static_cast<int32_t>(header_.fieldCount); }
    virtual ~TDBCFile();

    // Frees the table and makes it empty.
    void clear();
    // True for an empty cell, and for a row or column out of range or an unknown type.
    bool isEmpty(int32_t row, int32_t col) const;

private:
    // The file's header, little-endian, 32 bytes.
    struct Header
    {
        uint32_t magic;
        uint32_t version;
        uint32_t recordCount;
        uint32_t fieldCount;
        uint32_t recordSize;
        uint32_t dictionarySize;
        int32_t keyField;
        uint32_t stringSize;
    };
    static_assert(sizeof(Header) == 32);

    struct Descriptor
    {
        uint32_t nameOffset;
        uint8_t type;
        uint8_t width;
        uint16_t dictionary;
    };
    static_assert(sizeof(Descriptor) == 8);

    // A cell's value as stored, before any conversion.
    struct Raw
    {
        int32_t type = 0; // type code without the flag
        bool empty = true;
        int64_t i = 0; // int32, int64, bool
        float f = 0;
        const char* s = nullptr; // string, null when empty
    };
    class Reader;

    bool load(Reader& reader, const char* fileName);
    void setViews();
    bool validate() const;
    // A cell that points outside its block reads as empty; the first of a table is logged.
    void badCell(int32_t row, int32_t col) const;
    Descriptor descriptor(uint32_t col) const;
    bool inRange(int32_t row, int32_t col) const;
    // Logs the range error when the cell does not exist.
    bool checkRange(int32_t row, int32_t col) const;
    const uint8_t* cellAt(int32_t row, int32_t col) const;
    // False for an unknown type.
    bool readRaw(int32_t row, int32_t col, Raw& raw) const;
    // The prologue of the typed getters: false, after logging a range or type error under the getter's name,
    // unless the cell holds a value.
    bool readValue(int32_t row, int32_t col, const char* getter, Raw& raw) const;
    // The text at an offset of the string block; empty outside it.
    const char* stringAt(uint64_t offset) const;
    template <typename Less, typename Equal>
    int32_t search(uint32_t readSize, Less less, Equal equal) const;

    Header header_;
    std::unique_ptr<uint8_t[]> body_;
    const uint8_t* descriptors_ = nullptr;
    const uint8_t* records_ = nullptr;
    const char* strings_ = nullptr;
    uint32_t dictionaryCount_ = 0;
    const uint8_t* dictionaries_ = nullptr;
    const uint8_t* pool_ = nullptr;
    uint64_t poolSize_ = 0;
    String fileName_;
    std::vector<uint32_t> columnOffsets_;
    // Readers on several threads may meet bad cells at once; one of them logs.
    mutable std::atomic<bool> badCellLogged_{false};
};

// A table from the base library's memory pool, destroyed with release(); null when the pool fails.
TDBCFile* createTDBCFile();

} // namespace Tavik
