// Interned names: two 32-bit words standing for a text stored once in the process-wide name table. Lookups fold
// the ASCII letters, and a trailing decimal number is kept apart so "Entity12" and "Entity13" share "Entity".
#pragma once

#include "vela/String.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>

namespace Vela
{

enum NameMode
{
    NAME_FIND = 0,   // look the text up only
    NAME_ADD = 1,    // add the text when absent
    NAME_REPLACE = 2 // add when absent, else overwrite the stored text (same length)
};

// One distinct text of the table; never moved or freed.
class NameEntry
{
public:
    uint32_t getIndex() const { return index; }
    int getNameLength() const { return int(length); }
    const char* getText() const { return reinterpret_cast<const char*>(this + 1); }
    char* getText() { return reinterpret_cast<char*>(this + 1); }

private:
    friend class VelaNameGlobalData;
    friend class TVelaName;
    uint32_t index;
    uint32_t length;
    NameEntry* next;
    // the text and its terminating zero follow
};

class TVelaName
{
public:
    TVelaName() = default;
    TVelaName(const char* text, int mode = NAME_ADD);
    TVelaName(const String& text, int mode = NAME_ADD);
    TVelaName(const char* text, int number, int mode);
    TVelaName(const String& text, int number, int mode);
    // A counted text, added with number -1.
    explicit TVelaName(std::string_view text);

    // The one interning routine; splitting only happens when number is -1.
    void init(const char* text, int length, int number, int mode, bool split);

    // A name from its two words as stored elsewhere (nothing is checked until it is converted to text).
    static TVelaName fromRaw(uint32_t index, int32_t number)
    {
        TVelaName n;
        n.index = index;
        n.number = number;
        return n;
    }

    uint32_t getIndex() const { return index; }
    int32_t getNumber() const { return number; }

    bool operator==(const TVelaName& o) const { return index == o.index && number == o.number; }
    bool operator!=(const TVelaName& o) const { return !(*this == o); }
    bool operator<(const TVelaName& o) const
    {
        if (int32_t(index) != int32_t(o.index))
            return int32_t(index) < int32_t(o.index);
        return number < o.number;
    }

    bool isEmpty() const { return index == 0 && number == -1; }
    // Null when the index is not in the table.
    NameEntry* getEntry() const;
    // The stored text followed by the number; throws ItemIdentityException for an index outside the table.
    String toString() const;
    // Compares with a text split by the same rule as init, ignoring ASCII case.
    bool isEqual(const String& text) const;

    // Splits a trailing decimal number off text[0, length): on success shortens length and sets number.
    static bool splitNumber(const char* text, int& length, int& number);

    // Writes the whole table to "log\\VelaNames.csv".
    static void dumpNames();

private:
    uint32_t index = 0;
    int32_t number = -1;
};

String operator+(const TVelaName& name, const String& text);
String operator+(const TVelaName& name, const char* text);
String operator+(const String& text, const TVelaName& name);
std::ostream& operator<<(std::ostream& os, const TVelaName& name);

// The name table behind TVelaName: 65,536 fixed buckets, a bump-allocated entry pool, an index vector whose
// slots never move, and one lock for interning. Readers by index take no lock.
class VelaNameGlobalData
{
public:
    // The table, created on first use.
    static VelaNameGlobalData& get();
    virtual ~VelaNameGlobalData();

    uint32_t getNameCount() const;
    // Null when the index is not below the count.
    NameEntry* getEntry(uint32_t index) const;
    // The entry holding a text (ASCII case folded), or null.
    NameEntry* findEntry(const char* text, int length);
    // Writes every entry as "index,length,\"text\"" lines after the header; false when the file cannot be opened.
    bool dumpNames(const String& path) const;

    // The name hash (ASCII letters folded); its low 16 bits pick the bucket.
    static uint32_t hashText(const char* text, int length);

    // Interning statistics, never read by the engine itself.
    uint32_t initCalls() const;
    uint32_t toStringCalls() const;
    uint32_t poolBlocks() const;
    int32_t totalEntryBytes() const;

private:
    friend class TVelaName;
    struct Impl;
    VelaNameGlobalData();
    Impl* impl;
};

} // namespace Vela

template <>
struct std::hash<Vela::TVelaName>
{
    size_t operator()(const Vela::TVelaName& n) const noexcept
    {
        return size_t(n.getIndex()) * 0x9E3779B97F4A7C15ull ^ size_t(uint32_t(n.getNumber()));
    }
};
