#include "vela/FilePackageArchive.h"

#include "vela/Exception.h"
#include "vela/MD5.h"
#include "vela/StringUtil.h"
#include "vela/VemrixCodec.h"

#include "base/DefaultLog.h"
#include "plat/file.h"

#include <snappy.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace Vela
{

const char kFilePackageArchiveType[] = "FilePackage";

VELA_IMPLEMENT_CLASS(FilePackageArchiveBase, "FilePackageArchiveBase", Archive);
VELA_IMPLEMENT_CLASS(FilePackageArchive, "FilePackageArchive", FilePackageArchiveBase);

namespace
{

// Name length, offset, sizes, kind and digest: the smallest record.
constexpr size_t kMinRecord = 4 + 8 + 4 + 4 + 1 + 16;
constexpr size_t kShortName = 254;

[[noreturn]] void crash(const String& description, const char* source)
{
    VELA_EXCEPT(Exception::ERR_CRASH_ARCHIVE, description, source);
}

VemrixCodec& codec()
{
    VemrixCodec* instance = VemrixCodec::getSingletonPtr();
    if (!instance)
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "no archive codec", "FilePackageArchive");
    return *instance;
}

String errorText()
{
    return std::strerror(errno);
}

template <class T>
T readLE(const uint8_t* p)
{
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= T(p[i]) << (8 * i);
    return value;
}

bool readExactly(std::FILE* file, void* buf, size_t count)
{
    return std::fread(buf, 1, count, file) == count;
}

struct EngineBytes
{
    explicit EngineBytes(size_t size) : data(static_cast<uint8_t*>(getMalloc()->malloc(size ? size : 1))) {}
    ~EngineBytes() { getMalloc()->free(data); }
    EngineBytes(const EngineBytes&) = delete;
    EngineBytes& operator=(const EngineBytes&) = delete;
    uint8_t* data;
};

// Whether a compressed stream announces the content size of its entry: LZMA in its header (or as unknown, the
// end marker then ends it), snappy in its leading length. Other kinds never do.
bool declaresContentSize(uint8_t kind, const uint8_t* data, size_t size, uint32_t contentSize)
{
    if (kind == PackageFileInfo::LZMA)
    {
        if (size < 13)
            return false;
        const uint64_t declared = readLE<uint64_t>(data + 5);
        return declared == contentSize || declared == ~uint64_t(0);
    }
    size_t declared = 0;
    return kind == PackageFileInfo::SNAPPY &&
           snappy::GetUncompressedLength(reinterpret_cast<const char*>(data), size, &declared) &&
           declared == contentSize;
}

bool digestDiffers(const uint8_t* bytes, size_t count, const uint8_t expected[16])
{
    uint8_t actual[16];
    MD5::compute(bytes, count, actual);
    return std::memcmp(actual, expected, 16) != 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------

FilePackageArchiveBase::~FilePackageArchiveBase() = default;

DataStreamPtr FilePackageArchiveBase::create(const TVelaName& filename)
{
    VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED,
                "Modification of zipped archives is not supported " + filename.toString(),
                "FilePackageArchiveBase::create");
}

bool FilePackageArchiveBase::parseEntryList(const uint8_t* data, size_t size, uint64_t fileSize,
                                            PackageFileInfoList& out)
{
    out.clear();
    if (size < 4)
        return false;
    const uint32_t count = readLE<uint32_t>(data);
    size_t pos = 4;
    if (count > (size - pos) / kMinRecord)
        return false;
    out.resize(count);
    for (PackageFileInfo& entry : out)
    {
        if (size - pos < kMinRecord)
            return false;
        const uint32_t nameLength = readLE<uint32_t>(data + pos);
        pos += 4;
        if (nameLength > size - pos - (kMinRecord - 4))
            return false;
        const char* name = reinterpret_cast<const char*>(data + pos);
        // Short names end at their first zero byte, as the fixed read buffer had it.
        size_t length = nameLength;
        if (nameLength <= kShortName)
            length = std::find(name, name + nameLength, '\0') - name;
        entry.name = TVelaName(String(name, length));
        pos += nameLength;
        entry.offset = readLE<uint64_t>(data + pos);
        entry.storedSize = readLE<uint32_t>(data + pos + 8);
        entry.contentSize = readLE<uint32_t>(data + pos + 12);
        entry.kind = data[pos + 16];
        std::memcpy(entry.digest, data + pos + 17, 16);
        pos += kMinRecord - 4;
        // Downloaded data: every entry must lie inside the package.
        const uint64_t extent =
            entry.kind == PackageFileInfo::STORED ? std::max(entry.storedSize, entry.contentSize) : entry.storedSize;
        if (entry.offset > fileSize || extent > fileSize - entry.offset)
            return false;
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const PackageFileInfo& a, const PackageFileInfo& b) { return a.name < b.name; });
    return true;
}

PackageFileInfo* FilePackageArchiveBase::findEntry(const TVelaName& filename)
{
    auto it = std::lower_bound(entries.begin(), entries.end(), filename,
                               [](const PackageFileInfo& entry, const TVelaName& key) { return entry.name < key; });
    return it != entries.end() && it->name == filename ? &*it : nullptr;
}

FileInfo FilePackageArchiveBase::detailsOf(const PackageFileInfo& entry)
{
    FileInfo info;
    info.archive = this;
    info.filename = entry.name;
    info.basename = entry.name;
    info.compressedSize = entry.storedSize;
    info.uncompressedSize = entry.contentSize;
    info.kind = entry.kind;
    return info;
}

bool FilePackageArchiveBase::exists(const TVelaName& filename)
{
    plat::CriticalSectionGuard guard(lock);
    return findEntry(filename) != nullptr;
}

VelaNameVectorPtr FilePackageArchiveBase::list(bool, bool)
{
    return find("*");
}

FileInfoListPtr FilePackageArchiveBase::listFileInfo(bool, bool)
{
    return findFileInfo("*");
}

void FilePackageArchiveBase::visit(Visitor* visitor)
{
    for (const PackageFileInfo& entry : entries)
        if (!visitor->visit(detailsOf(entry)))
            break;
}

VelaNameVectorPtr FilePackageArchiveBase::find(const String& pattern, bool, bool)
{
    VelaNameVectorPtr names(new VelaNameVector);
    plat::CriticalSectionGuard guard(lock);
    for (const PackageFileInfo& entry : entries)
        if (pattern == "*" || StringUtil::match(entry.name.toString(), pattern))
            names->push_back(entry.name);
    return names;
}

FileInfoListPtr FilePackageArchiveBase::findFileInfo(const String& pattern, bool, bool)
{
    FileInfoListPtr details(new FileInfoList);
    plat::CriticalSectionGuard guard(lock);
    for (const PackageFileInfo& entry : entries)
        if (pattern == "*" || StringUtil::match(entry.name.toString(), pattern))
            details->push_back(detailsOf(entry));
    return details;
}

// ---------------------------------------------------------------------------------------------------------------

FilePackageArchive::~FilePackageArchive()
{
    FilePackageArchive::unload();
}

void FilePackageArchive::load()
{
    plat::CriticalSectionGuard guard(lock);
    if (package)
        return;
    const String path = StringUtil::normalizePath(getName().toString());
    std::FILE* file = plat::fopen(path.c_str(), "rb");
    if (!file)
        crash("打开PK包失败 :[" + path + "]" + "，错误码：" + errorText(), "FilePackageArchiveBase::load");
    try
    {
        readPackage(file, path);
    }
    catch (...)
    {
        std::fclose(file);
        entries.clear();
        throw;
    }
    package = file;
    packagePath = path;
}

void FilePackageArchive::readPackage(std::FILE* file, const String& path)
{
    const char* source = "FilePackageArchiveBase::load";
    const String failed = "解析打包文件失败 :" + path;
    const int64_t length = plat::getFileSize(file);
    packageSize = length > 0 ? uint64_t(length) : 0;

    uint8_t magic[2] = {0, 0};
    // Bytes missing at the end of a short file count as zero.
    (void)std::fread(magic, 1, 2, file);
    if (!codec().isPackageMagic(magic))
        crash("不是FilePackage文件格式 :[" + path + "]", source);

    uint8_t word[8];
    if (!readExactly(file, word, 8))
        crash(failed + " error in headerOffset", source);
    const uint64_t headOffset = readLE<uint64_t>(word);
    if (headOffset > packageSize || fseeko(file, off_t(headOffset), SEEK_SET) != 0)
        crash(failed + " error in headerOffset", source);
    if (!readExactly(file, word, 4))
        crash(failed + " error in headUncompressedSize", source);
    const uint32_t headSize = readLE<uint32_t>(word);
    uint8_t digest[16];
    if (!readExactly(file, digest, 16))
        crash(failed + " error in headCompressedSize", source);
    codec().scramble(digest, 16);
    // The head must fit in what is left of the file before it is allocated.
    if (headSize > packageSize - std::min<uint64_t>(packageSize, headOffset + 20))
        crash(failed + " error in reading head data", source);
    EngineBytes head(headSize);
    if (!head.data)
        throw std::bad_alloc();
    if (!readExactly(file, head.data, headSize))
        crash(failed + " error in reading head data", source);
    if (digestDiffers(head.data, headSize, digest))
        crash(failed + " error in 文件列表数据MD5校验失败", source);
    codec().scramble(head.data, headSize);
    if (!parseEntryList(head.data, headSize, packageSize, entries))
        crash(failed + " error in reading head data", source);
}

void FilePackageArchive::unload()
{
    plat::CriticalSectionGuard guard(lock);
    if (package)
    {
        std::fclose(package);
        package = nullptr;
    }
    entries.clear();
}

DataStreamPtr FilePackageArchive::open(const TVelaName& filename, bool)
{
    plat::CriticalSectionGuard guard(lock);
    PackageFileInfo* entry = findEntry(filename);
    if (!entry)
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                    "在FilePackage中找不到文件 :[" + filename.toString() + "] package:" + getName().toString() +
                        " error",
                    "FilePackageArchiveBase::open");
    if (entry->kind == PackageFileInfo::STORED)
        return openStored(*entry);
    return openCompressed(*entry);
}

bool FilePackageArchive::verify(PackageFileInfo& entry)
{
    if (entry.check == PackageFileInfo::UNCHECKED)
    {
        MD5 digest;
        EngineBytes piece(16384);
        if (!piece.data || fseeko(package, off_t(entry.offset), SEEK_SET) != 0)
            return false;
        uint32_t left = entry.storedSize;
        while (left > 0)
        {
            const size_t got = std::fread(piece.data, 1, std::min<uint32_t>(left, 16384), package);
            if (got == 0)
                break;
            digest.update(piece.data, got);
            left -= uint32_t(got);
        }
        digest.finalize();
        const bool matches = left == 0 && std::memcmp(digest.digest(), entry.digest, 16) == 0;
        entry.check = matches ? PackageFileInfo::DIGEST_OK : PackageFileInfo::DIGEST_BAD;
    }
    if (entry.check == PackageFileInfo::DIGEST_BAD)
    {
        logDefault("tryOpenFile时校验文件的MD5码不通过:" + entry.name.toString());
        return false;
    }
    return true;
}

DataStreamPtr FilePackageArchive::openStored(PackageFileInfo& entry)
{
    if (!verify(entry))
        return DataStreamPtr();
    const char* source = "BigFilePackageArchive::open";
    const String name = entry.name.toString();
    std::FILE* handle = plat::fopen(packagePath.c_str(), "rb");
    if (!handle)
        crash("打开文件失败:[" + name + "] in " + getName().toString() + "，错误码：" + errorText(), source);
    if (fseeko(handle, off_t(entry.offset), SEEK_SET) != 0)
    {
        std::fclose(handle);
        crash("读取打包文件失败 :[" + name + "] zip:" + getName().toString() + " error in fseek", source);
    }
    return DataStreamPtr(new BigFileHandleDataStream(entry.name, handle, entry.offset, entry.contentSize));
}

DataStreamPtr FilePackageArchive::openCompressed(PackageFileInfo& entry)
{
    const String name = entry.name.toString();
    const String where = "[" + name + "] zip:" + getName().toString();
    const bool lzma = entry.kind == PackageFileInfo::LZMA;
    auto decodeFailed = [&]
    {
        crash("读取打包文件时解压失败 :" + where + " error in fread",
              lzma ? "lzmaUncompressDataStream" : "snappyUncompressDataStream");
    };
    if (fseeko(package, off_t(entry.offset), SEEK_SET) != 0)
        crash("读取打包文件失败 :" + where + " error in fseek", "ZipDataStream");
    DataStreamPtr stored(new MemoryDataStream(entry.storedSize));
    const size_t got = std::fread(stored->getPtr(), 1, entry.storedSize, package);

    if (entry.check == PackageFileInfo::UNCHECKED)
        entry.check = got == entry.storedSize && !digestDiffers(stored->getPtr(), got, entry.digest)
                          ? PackageFileInfo::DIGEST_OK
                          : PackageFileInfo::DIGEST_BAD;
    if (entry.check == PackageFileInfo::DIGEST_BAD)
    {
        logDefault("tryOpenFile时校验文件的MD5码不通过:" + name);
        return DataStreamPtr();
    }
    codec().scramble(stored->getPtr(), got);
    // The stream's own size must be the entry's before the content is given room.
    if (!declaresContentSize(entry.kind, stored->getPtr(), got, entry.contentSize))
        decodeFailed();

    DataStreamPtr output;
    try
    {
        output.bind(new MemoryDataStream(entry.name, entry.contentSize));
    }
    catch (const std::bad_alloc&)
    {
        crash("fail to new data in file :" + where, "ZipDataStream");
    }
    DataStreamPtr decoded = lzma ? codec().decompressLZMA(stored, output) : codec().decompressSnappy(stored, output);
    // LZMA must also have filled the whole content; snappy declared exactly that much.
    if (!decoded || (lzma && output->tell() != entry.contentSize))
        decodeFailed();
    output->seek(0);
    return output;
}

} // namespace Vela
