// Arbitrary bytes as the entry list of a file package: the first two bytes give the list's length, the list
// follows, and the rest is the package's entry data. The list is parsed alone, then wrapped in a package with a
// valid head and digest, loaded, and every entry of modest size is opened and read. Only engine exceptions may
// come out.
#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/FilePackageArchive.h"
#include "vela/MD5.h"
#include "vela/VemrixCodec.h"

#include "CrtAllocator.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

using namespace Vela;

namespace
{

void appendLE(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(uint8_t(value >> (8 * i))));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VemrixCodec codec;
    static const std::string path = "/tmp/vela-fuzz-package-" + std::to_string(::getpid()) + ".pak";
    if (size < 2)
        return 0;
    const size_t listSize = std::min<size_t>(size - 2, size_t(data[0]) << 8 | data[1]);
    const uint8_t* list = data + 2;
    const std::string body(reinterpret_cast<const char*>(list + listSize), size - 2 - listSize);

    PackageFileInfoList parsed;
    FilePackageArchiveBase::parseEntryList(list, listSize, 10 + body.size(), parsed);

    std::string file(reinterpret_cast<const char*>(codec.getPackageMagic()), 2);
    appendLE(file, 10 + body.size(), 8);
    file += body;
    std::string head(reinterpret_cast<const char*>(list), listSize);
    codec.scramble(head.data(), head.size());
    appendLE(file, head.size(), 4);
    uint8_t digest[16];
    MD5::compute(head.data(), head.size(), digest);
    codec.scramble(digest, 16);
    file.append(reinterpret_cast<const char*>(digest), 16);
    file += head;
    if (std::FILE* out = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }

    FilePackageArchive archive(TVelaName(path), TVelaName("FilePackage"));
    try
    {
        archive.load();
    }
    catch (const Exception&)
    {
        return 0;
    }
    FileInfoListPtr entries = archive.listFileInfo();
    // Names that differ only in case are one entry, so sizes are checked over the whole list.
    for (const FileInfo& info : *entries)
        if (info.uncompressedSize > (1u << 20))
            return 0;
    for (const FileInfo& info : *entries)
    {
        try
        {
            if (DataStreamPtr stream = archive.open(info.filename))
            {
                char buffer[4096];
                while (stream->read(buffer, sizeof(buffer)) > 0)
                {
                }
            }
        }
        catch (const Exception&)
        {
        }
    }
    return 0;
}
