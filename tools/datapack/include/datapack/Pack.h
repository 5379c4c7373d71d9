// The data pack: a small, valid set of configuration files (GBK text tables with their two header lines and
// binary TDBC tables) for every table the client can load, made by one generator function per table or
// family of tables. Tests serve it from memory; the build writes it to a folder for the client to run on.
//
// Adding the files of a new table: write `void myTables(datapack::Pack&)` in a file of its own under
// src/generators/ and add the line DATAPACK_GENERATOR(myTables) to src/Generators.inc.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace datapack
{

// A text table: a line of field names, a line of field types ("int", "float", "bool", "int64", "string",
// "macro"), then one line per row. Cells are written as given (GBK bytes); a cell that holds the separator,
// a quote or a line break is quoted.
class CsvTable
{
public:
    // Each column as {name, type}.
    CsvTable(std::initializer_list<std::pair<std::string, std::string>> columns);
    // Columns named by their type only, for tables read by position: "c0", "c1" ...
    explicit CsvTable(std::initializer_list<const char*> types);
    // The same from a list made at run time.
    static CsvTable ofTypes(const std::vector<std::string>& types);

    CsvTable& row(std::vector<std::string> cells);
    // A "#define name = value" line ahead of the header.
    CsvTable& define(const std::string& name, const std::string& value);
    size_t columnCount() const { return names_.size(); }
    size_t rowCount() const { return rows_.size(); }
    std::string text() const;

private:
    CsvTable() = default;

    std::vector<std::string> names_;
    std::vector<std::string> types_;
    std::vector<std::string> defines_;
    std::vector<std::vector<std::string>> rows_;
};

// A binary (TDBC) table: columns by type ("int", "float", "bool", "int64", "string"), cells given as texts
// and stored in their column's type; no key field.
class DbcTable
{
public:
    explicit DbcTable(std::vector<std::string> types) : types_(std::move(types)) {}

    DbcTable& row(std::vector<std::string> cells);
    size_t rowCount() const { return rows_.size(); }
    std::vector<uint8_t> bytes() const;

private:
    std::vector<std::string> types_;
    std::vector<std::vector<std::string>> rows_;
};

class Pack
{
public:
    // bulkRows: filler rows each large table adds after its fixed rows (0 for the small pack, thousands for
    // the load benchmark).
    explicit Pack(int bulkRows = 0) : bulkRows_(bulkRows) {}

    int bulkRows() const { return bulkRows_; }
    void add(const std::string& path, std::string bytes);
    void add(const std::string& path, const CsvTable& table) { add(path, table.text()); }
    void add(const std::string& path, const std::vector<uint8_t>& bytes);
    void add(const std::string& path, const DbcTable& table) { add(path, table.bytes()); }
    // Path -> bytes; paths use '/' and are relative to the client's folder ("GameConfig/csv/...").
    const std::map<std::string, std::string>& files() const { return files_; }
    // Writes every file under folder, making the folders it needs; false when a file cannot be written.
    bool writeTo(const std::string& folder) const;

private:
    int bulkRows_;
    std::map<std::string, std::string> files_;
};

// Runs every registered generator.
Pack makePack(int bulkRows = 0);

// The registered generators by name, in registration order.
using Generator = void (*)(Pack&);
const std::vector<std::pair<const char*, Generator>>& generators();

// Numbers as cell texts.
std::string cell(int value);
std::string cell(double value);

} // namespace datapack
