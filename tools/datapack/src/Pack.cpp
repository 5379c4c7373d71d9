#include "datapack/Pack.h"

#include "TdbcWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace datapack
{

#define DATAPACK_GENERATOR(name) void name(Pack& pack);
#include "Generators.inc"
#undef DATAPACK_GENERATOR

namespace
{

bool needsQuotes(const std::string& text)
{
    return text.find_first_of(",\"\r\n") != std::string::npos;
}

void appendCell(std::string& out, const std::string& text)
{
    if (!needsQuotes(text))
    {
        out += text;
        return;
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

void appendLine(std::string& out, const std::vector<std::string>& cells)
{
    for (size_t i = 0; i < cells.size(); ++i)
    {
        if (i)
            out += ',';
        appendCell(out, cells[i]);
    }
    out += "\r\n";
}

} // namespace

CsvTable::CsvTable(std::initializer_list<std::pair<std::string, std::string>> columns)
{
    for (const auto& [name, type] : columns)
    {
        names_.push_back(name);
        types_.push_back(type);
    }
}

CsvTable::CsvTable(std::initializer_list<const char*> types) : CsvTable(ofTypes({types.begin(), types.end()})) {}

CsvTable CsvTable::ofTypes(const std::vector<std::string>& types)
{
    CsvTable table;
    for (const std::string& type : types)
    {
        table.names_.push_back("c" + std::to_string(table.names_.size()));
        table.types_.push_back(type);
    }
    return table;
}

CsvTable& CsvTable::row(std::vector<std::string> cells)
{
    cells.resize(names_.size());
    rows_.push_back(std::move(cells));
    return *this;
}

CsvTable& CsvTable::define(const std::string& name, const std::string& value)
{
    defines_.push_back("#define " + name + " = " + value);
    return *this;
}

std::string CsvTable::text() const
{
    std::string out;
    for (const std::string& d : defines_)
        out += d + "\r\n";
    appendLine(out, names_);
    appendLine(out, types_);
    for (const auto& r : rows_)
        appendLine(out, r);
    return out;
}

DbcTable& DbcTable::row(std::vector<std::string> cells)
{
    cells.resize(types_.size());
    rows_.push_back(std::move(cells));
    return *this;
}

std::vector<uint8_t> DbcTable::bytes() const
{
    tdbc::TdbcWriter writer;
    std::vector<uint8_t> codes;
    for (size_t i = 0; i < types_.size(); ++i)
    {
        const std::string& t = types_[i];
        const uint8_t code = t == "int" ? 1 : t == "float" ? 3 : t == "bool" ? 4 : t == "int64" ? 132 : 133;
        writer.addColumn("c" + std::to_string(i), code);
        codes.push_back(code);
    }
    for (const auto& cells : rows_)
    {
        std::vector<uint8_t>& record = writer.addRecord();
        for (size_t i = 0; i < cells.size(); ++i)
        {
            const char* text = cells[i].c_str();
            switch (codes[i])
            {
            case 1:
                tdbc::put<int32_t>(record, static_cast<int32_t>(std::strtol(text, nullptr, 10)));
                break;
            case 3:
                tdbc::put<float>(record, std::strtof(text, nullptr));
                break;
            case 4:
                tdbc::put<uint8_t>(record, std::strtol(text, nullptr, 10) != 0);
                break;
            case 132:
                tdbc::put<int64_t>(record, std::strtoll(text, nullptr, 10));
                break;
            default:
                tdbc::put<uint32_t>(record, writer.text(cells[i]));
            }
        }
    }
    return writer.build();
}

void Pack::add(const std::string& path, std::string bytes)
{
    files_[path] = std::move(bytes);
}

void Pack::add(const std::string& path, const std::vector<uint8_t>& bytes)
{
    add(path, std::string(bytes.begin(), bytes.end()));
}

bool Pack::writeTo(const std::string& folder) const
{
    namespace fs = std::filesystem;
    for (const auto& [path, bytes] : files_)
    {
        // A path the client writes with backslashes is still a folder path on disk.
        std::string relative = path;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        const fs::path target = fs::path(folder) / relative;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return false;
    }
    return true;
}

const std::vector<std::pair<const char*, Generator>>& generators()
{
    static const std::vector<std::pair<const char*, Generator>> list = {
#define DATAPACK_GENERATOR(name) {#name, &name},
#include "Generators.inc"
#undef DATAPACK_GENERATOR
    };
    return list;
}

Pack makePack(int bulkRows)
{
    Pack pack(bulkRows);
    for (const auto& [name, generate] : generators())
        generate(pack);
    return pack;
}

std::string cell(int value)
{
    return std::to_string(value);
}

std::string cell(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace datapack
