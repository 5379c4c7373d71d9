// Builds file packages for tests and benchmarks (the system itself only reads them): entries stored plainly,
// LZMA- or snappy-compressed, scrambled with the codec's key, behind a scrambled head with its MD5 digest.
#pragma once

#include "vela/DataStream.h"
#include "vela/MD5.h"
#include "vela/VemrixCodec.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct PackageEntry
{
    std::string name;
    std::string content;
    uint8_t kind = 0; // 0 stored, 1 LZMA, 2 snappy
};

inline void appendLE(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(uint8_t(value >> (8 * i))));
}

// The entry's bytes as they lie in a package: compressed for kinds 1 and 2, then scrambled.
inline std::string storedBytes(Vela::VemrixCodec& codec, const PackageEntry& entry)
{
    std::string stored = entry.content;
    if (entry.kind != 0)
    {
        Vela::DataStreamPtr in(
            new Vela::MemoryDataStream(const_cast<char*>(entry.content.data()), entry.content.size()));
        Vela::DataStreamPtr out(new Vela::DynamicMemoryDataStream(entry.content.size() + 64));
        if (entry.kind == 1)
            codec.compressLZMA(in, out);
        else
            codec.compressSnappy(in, out);
        stored.assign(reinterpret_cast<const char*>(out->getPtr()), out->tell());
    }
    codec.scramble(stored.data(), stored.size());
    return stored;
}

// The descrambled entry list for entries whose stored bytes start at the given offsets.
inline std::string entryList(const std::vector<PackageEntry>& entries, const std::vector<std::string>& stored,
                             const std::vector<uint64_t>& offsets)
{
    std::string head;
    appendLE(head, entries.size(), 4);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        appendLE(head, entries[i].name.size(), 4);
        head += entries[i].name;
        appendLE(head, offsets[i], 8);
        appendLE(head, stored[i].size(), 4);
        appendLE(head, entries[i].content.size(), 4);
        head.push_back(char(entries[i].kind));
        uint8_t digest[16];
        Vela::MD5::compute(stored[i].data(), stored[i].size(), digest);
        head.append(reinterpret_cast<const char*>(digest), 16);
    }
    return head;
}

// listed, when given, replaces the entries in the head (for heads that lie about their entries).
inline std::string packageBytes(Vela::VemrixCodec& codec, const std::vector<PackageEntry>& entries,
                                const std::vector<PackageEntry>* listed = nullptr)
{
    std::string file(reinterpret_cast<const char*>(codec.getPackageMagic()), 2);
    appendLE(file, 0, 8); // head offset, filled below
    std::vector<std::string> stored;
    std::vector<uint64_t> offsets;
    for (const PackageEntry& entry : entries)
    {
        stored.push_back(storedBytes(codec, entry));
        offsets.push_back(file.size());
        file += stored.back();
    }
    std::string head = entryList(listed ? *listed : entries, stored, offsets);
    codec.scramble(head.data(), head.size());
    const uint64_t headOffset = file.size();
    for (int i = 0; i < 8; ++i)
        file[2 + i] = char(uint8_t(headOffset >> (8 * i)));
    appendLE(file, head.size(), 4);
    uint8_t digest[16];
    Vela::MD5::compute(head.data(), head.size(), digest);
    codec.scramble(digest, 16);
    file.append(reinterpret_cast<const char*>(digest), 16);
    file += head;
    return file;
}

inline bool writeFile(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
