#include "vela/VelaName.h"

#include "vela/Exception.h"
#include "vela/FMalloc.h"
#include "vela/LogManager.h"
#include "vela/StringUtil.h"

#include "plat/file.h"
#include "plat/sync.h"
#include "plat/text.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <mutex>
#include <new>
#include <ostream>

namespace Vela
{
namespace
{

constexpr uint32_t kBucketCount = 65536;
constexpr size_t kPoolBlockSize = 65536;
constexpr uint32_t kFirstSegment = 65536;
constexpr int kSegmentCount = 15;
constexpr uint32_t kMaxNames = 0x3FFFFFFF;

const char* const kPredefinedNames[] = {"None",
                                        "Entity",
                                        "ParticleSystem",
                                        "SimpleRenderable",
                                        "Default",
                                        "Unnamed_",
                                        "ComputeNode",
                                        "BaseWhite",
                                        "DeviceRestored",
                                        "DeviceLost",
                                        "DDBACKBUFFER",
                                        "D3DDEVICE",
                                        "WINDOW",
                                        "GBUFFER",
                                        "isTexture",
                                        "D3DZBUFFER",
                                        "DDFRONTBUFFER",
                                        "HWND",
                                        "BUFFER",
                                        "Internal",
                                        "_unique_",
                                        "_AutoDecal_",
                                        "col",
                                        "shader_pipe_line",
                                        "fixed_pipe_line",
                                        "shadow_shader",
                                        "NotAssigned",
                                        "dds",
                                        "Prefab_Plane",
                                        "Prefab_Cube",
                                        "Prefab_Sphere",
                                        "spot_shadow_fade_png",
                                        "arbvp1",
                                        "SHADOWS",
                                        "LocalBoneMatrices",
                                        "Body_camera",
                                        "upper",
                                        "bottom",
                                        "Display",
                                        "Death_Ground",
                                        "MoveSpeed",
                                        "_Auto_AniTrack_"};
static_assert(sizeof(kPredefinedNames) / sizeof(kPredefinedNames[0]) == 42);

// CRC-32 polynomial table built most-significant-bit first; the update below shifts right, as the stored
// buckets of the name table expect. The table is linear, so four bytes can be taken at once through the derived
// tables (t[1..3]) with the same result as four single steps.
struct HashTables
{
    uint32_t t[4][256] = {};
    unsigned char fold[256] = {};
    constexpr HashTables()
    {
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t crc = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
            t[0][i] = crc;
            fold[i] = static_cast<unsigned char>(i >= 'a' && i <= 'z' ? i - 'a' + 'A' : i);
        }
        for (int k = 1; k < 4; ++k)
            for (uint32_t i = 0; i < 256; ++i)
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
};

constexpr HashTables kHashTables;

inline unsigned char foldUpper(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

} // namespace

// The ASCII letters fold; both bytes of a GBK character stay as they are.
uint32_t VelaNameGlobalData::hashText(const char* text, int length)
{
    const HashTables& h = kHashTables;
    const uint32_t* t0 = h.t[0];
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    uint32_t hash = 0;
    int i = 0;
    while (i < length)
    {
        if (i + 4 <= length && ((s[i] | s[i + 1] | s[i + 2] | s[i + 3]) & 0x80) == 0)
        {
            hash ^= uint32_t(h.fold[s[i]]) | uint32_t(h.fold[s[i + 1]]) << 8 | uint32_t(h.fold[s[i + 2]]) << 16 |
                    uint32_t(h.fold[s[i + 3]]) << 24;
            hash = h.t[3][hash & 0xFF] ^ h.t[2][(hash >> 8) & 0xFF] ^ h.t[1][(hash >> 16) & 0xFF] ^ t0[hash >> 24];
            i += 4;
            continue;
        }
        unsigned char c = s[i];
        if (plat::isGbkLeadByte(c) && i + 1 < length)
        {
            hash = t0[(c ^ hash) & 0xFF] ^ (hash >> 8);
            c = s[++i];
        }
        else
            c = h.fold[c];
        hash = t0[(c ^ hash) & 0xFF] ^ (hash >> 8);
        ++i;
    }
    return hash;
}

namespace
{

bool sameText(const char* stored, const char* text, int length)
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(stored);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < length; ++i)
    {
        if (plat::isGbkLeadByte(b[i]) && i + 1 < length)
        {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
            ++i;
        }
        else if (foldUpper(a[i]) != foldUpper(b[i]))
            return false;
    }
    return true;
}

// Assertions of the name table end up as error lines of the default log (or on standard error before it exists).
void reportAssertion(const char* condition)
{
    String text = String("Assertion failed: ") + condition;
    if (LogManager* manager = LogManager::getSingletonPtr())
        manager->logMessage(text, LML_ERROR);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

// The statistics may lose a count between threads; they are not worth a locked increment on every name.
inline void bump(std::atomic<uint32_t>& counter)
{
    counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

std::atomic<VelaNameGlobalData*> gNameTable{nullptr};
std::once_flag gNameTableOnce;

inline uint32_t segmentOf(uint32_t index)
{
    return index < kFirstSegment ? 0 : uint32_t(std::bit_width(index >> 16));
}

inline uint32_t segmentBase(uint32_t segment)
{
    return segment == 0 ? 0 : kFirstSegment << (segment - 1);
}

inline uint32_t segmentSize(uint32_t segment)
{
    return segment == 0 ? kFirstSegment : kFirstSegment << (segment - 1);
}

} // namespace

struct VelaNameGlobalData::Impl
{
    std::atomic<uint32_t> initCalls{0};
    std::atomic<uint32_t> toStringCalls{0};
    std::atomic<uint32_t> poolBlocks{0};
    // Chains only ever gain entries at their head, each fully built before it is linked, so lookups walk them
    // without the lock; the lock serialises insertion.
    std::atomic<NameEntry*> buckets[kBucketCount] = {};
    plat::CriticalSection lock{4000};
    int32_t totalEntryBytes = 0;
    int32_t nameCount = 0;
    char* currentPoolStart = nullptr;
    char* currentPoolEnd = nullptr;
    // The index vector: segments never move, so a reader holding a published index needs no lock.
    std::atomic<NameEntry**> segments[kSegmentCount] = {};
    std::atomic<uint32_t> size{0};

    NameEntry* entryAt(uint32_t index) const
    {
        uint32_t segment = segmentOf(index);
        return segments[segment].load(std::memory_order_acquire)[index - segmentBase(segment)];
    }

    // Appends a slot (under the lock) and answers its index, or kMaxNames when the vector is full.
    uint32_t appendSlot()
    {
        uint32_t index = size.load(std::memory_order_relaxed);
        if (index >= kMaxNames)
            return kMaxNames;
        uint32_t segment = segmentOf(index);
        if (!segments[segment].load(std::memory_order_relaxed))
        {
            size_t bytes = sizeof(NameEntry*) * segmentSize(segment);
            auto* storage = static_cast<NameEntry**>(getMalloc()->malloc(bytes));
            if (!storage)
                throw std::bad_alloc();
            std::memset(storage, 0, bytes);
            segments[segment].store(storage, std::memory_order_release);
        }
        return index;
    }

    void publish(uint32_t index, NameEntry* entry)
    {
        uint32_t segment = segmentOf(index);
        segments[segment].load(std::memory_order_relaxed)[index - segmentBase(segment)] = entry;
        size.store(index + 1, std::memory_order_release);
    }

    // Under the lock: the index slot is published before the entry becomes reachable from its bucket, so
    // whoever finds it can also convert its index.
    NameEntry* addEntry(uint32_t bucket, uint32_t index, const char* text, int length)
    {
        size_t bytes = (sizeof(NameEntry) + size_t(length) + 1 + 7) & ~size_t(7);
        auto* entry = static_cast<NameEntry*>(takeFromPool(bytes));
        entry->index = index;
        entry->length = uint32_t(length);
        entry->next = buckets[bucket].load(std::memory_order_relaxed);
        std::memcpy(entry->getText(), text, size_t(length));
        entry->getText()[length] = 0;
        totalEntryBytes += int32_t(bytes);
        ++nameCount;
        publish(index, entry);
        buckets[bucket].store(entry, std::memory_order_release);
        return entry;
    }

    void* takeFromPool(size_t bytes)
    {
        if (size_t(currentPoolEnd - currentPoolStart) < bytes)
        {
            if (bytes > kPoolBlockSize)
            {
                // Too long for any block: such a name gets a block of its own rather than an overrun.
                void* own = getMalloc()->malloc(bytes);
                if (!own)
                    throw std::bad_alloc();
                poolBlocks.fetch_add(1, std::memory_order_relaxed);
                return own;
            }
            currentPoolStart = static_cast<char*>(getMalloc()->malloc(kPoolBlockSize));
            if (!currentPoolStart)
                throw std::bad_alloc();
            currentPoolEnd = currentPoolStart + kPoolBlockSize;
            poolBlocks.fetch_add(1, std::memory_order_relaxed);
        }
        void* p = currentPoolStart;
        currentPoolStart += bytes;
        return p;
    }

    NameEntry* find(uint32_t bucket, const char* text, int length) const
    {
        for (NameEntry* e = buckets[bucket].load(std::memory_order_acquire); e; e = e->next)
            if (e->getNameLength() == length &&
                (std::memcmp(e->getText(), text, size_t(length)) == 0 || sameText(e->getText(), text, length)))
                return e;
        return nullptr;
    }
};

VelaNameGlobalData::VelaNameGlobalData()
{
    void* memory = getMalloc()->malloc(sizeof(Impl));
    if (!memory)
        throw std::bad_alloc();
    impl = new (memory) Impl();
    impl->appendSlot(); // reserves the first 65,536 slots
    for (const char* text : kPredefinedNames)
    {
        int length = int(std::strlen(text));
        uint32_t bucket = VelaNameGlobalData::hashText(text, length) & 0xFFFF;
        uint32_t index = impl->appendSlot();
        if (impl->entryAt(index))
        {
            if (LogManager* manager = LogManager::getSingletonPtr())
                manager->logMessage("内部名字" + std::to_string(index) + "已经存在！", LML_ERROR);
        }
        impl->addEntry(bucket, index, text, length);
    }
}

VelaNameGlobalData::~VelaNameGlobalData()
{
    // Pool blocks are not returned; the index vector and the lock are.
    for (auto& segment : impl->segments)
        getMalloc()->free(segment.load());
    impl->~Impl();
    getMalloc()->free(impl);
}

VelaNameGlobalData& VelaNameGlobalData::get()
{
    VelaNameGlobalData* table = gNameTable.load(std::memory_order_acquire);
    if (table)
        return *table;
    std::call_once(gNameTableOnce,
                   []
                   {
                       void* memory = getMalloc()->malloc(sizeof(VelaNameGlobalData));
                       if (!memory)
                           throw std::bad_alloc();
                       gNameTable.store(new (memory) VelaNameGlobalData(), std::memory_order_release);
                   });
    return *gNameTable.load(std::memory_order_acquire);
}

uint32_t VelaNameGlobalData::getNameCount() const
{
    return impl->size.load(std::memory_order_acquire);
}

NameEntry* VelaNameGlobalData::getEntry(uint32_t index) const
{
    return index < getNameCount() ? impl->entryAt(index) : nullptr;
}

NameEntry* VelaNameGlobalData::findEntry(const char* text, int length)
{
    if (!text || length <= 0)
        return nullptr;
    return impl->find(VelaNameGlobalData::hashText(text, length) & 0xFFFF, text, length);
}

bool VelaNameGlobalData::dumpNames(const String& path) const
{
    std::FILE* file = plat::fopen(path.c_str(), "w+");
    if (!file)
        return false;
    std::fputs("index,length,name\n", file);
    uint32_t count = getNameCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        const NameEntry* e = impl->entryAt(i);
        std::fprintf(file, "%d,%d,\"%s\"\n", int(e->getIndex()), e->getNameLength(), e->getText());
    }
    std::fclose(file);
    return true;
}

uint32_t VelaNameGlobalData::initCalls() const
{
    return impl->initCalls.load(std::memory_order_relaxed);
}

uint32_t VelaNameGlobalData::toStringCalls() const
{
    return impl->toStringCalls.load(std::memory_order_relaxed);
}

uint32_t VelaNameGlobalData::poolBlocks() const
{
    return impl->poolBlocks.load(std::memory_order_relaxed);
}

int32_t VelaNameGlobalData::totalEntryBytes() const
{
    plat::CriticalSectionGuard guard(impl->lock);
    return impl->totalEntryBytes;
}

TVelaName::TVelaName(const char* text, int mode)
{
    init(text, text ? int(std::strlen(text)) : 0, -1, mode, true);
}

TVelaName::TVelaName(const String& text, int mode)
{
    init(text.data(), int(text.size()), -1, mode, true);
}

TVelaName::TVelaName(const char* text, int number, int mode)
{
    init(text, text ? int(std::strlen(text)) : 0, number, mode, true);
}

TVelaName::TVelaName(const String& text, int number, int mode)
{
    init(text.data(), int(text.size()), number, mode, true);
}

TVelaName::TVelaName(std::string_view text)
{
    init(text.data(), int(text.size()), -1, NAME_ADD, true);
}

bool TVelaName::splitNumber(const char* text, int& length, int& number)
{
    if (!text || length <= 0)
        return false;
    int first = length;
    while (first > 0 && unsigned(text[first - 1] - '0') <= 9)
        --first;
    int digits = length - first;
    // No digits, all digits, a single character before them, a leading zero of several digits, or a run too long
    // for 32 bits: no split.
    if (digits == 0 || first <= 1 || (text[first] == '0' && digits > 1) || digits > 10)
        return false;
    int64_t value = 0;
    for (int i = first; i < length; ++i)
        value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX)
        return false;
    number = int(value);
    length = first;
    return true;
}

void TVelaName::init(const char* text, int length, int number, int mode, bool split)
{
    VelaNameGlobalData& table = VelaNameGlobalData::get();
    VelaNameGlobalData::Impl& impl = *table.impl;
    bump(impl.initCalls);
    if (!text && length != 0)
    {
        reportAssertion("mString");
        length = 0;
    }
    if (length < 0)
        length = 0;
    if (number == -1 && split)
        splitNumber(text, length, number);
    if (length == 0)
    {
        index = 0;
        this->number = -1;
        return;
    }
    this->number = number;
    uint32_t bucket = VelaNameGlobalData::hashText(text, length) & 0xFFFF;
    NameEntry* found = impl.find(bucket, text, length);
    if (!found && mode != NAME_FIND)
    {
        // Reported before the lock is taken: the log may call back into code that makes names.
        if (sizeof(NameEntry) + size_t(length) + 1 > kPoolBlockSize)
            reportAssertion("CurrentPoolEnd - CurrentPoolStart >= Size");
        plat::CriticalSectionGuard guard(impl.lock);
        // Another thread may have added the text since the first look.
        found = impl.find(bucket, text, length);
        if (!found)
        {
            uint32_t newIndex = impl.appendSlot();
            if (newIndex == kMaxNames)
            {
                reportAssertion("size < max_size");
                index = 0;
                this->number = -1;
                return;
            }
            index = impl.addEntry(bucket, newIndex, text, length)->index;
            return;
        }
    }
    if (!found)
    {
        index = 0;
        this->number = -1;
        return;
    }
    index = found->index;
    if (mode == NAME_REPLACE)
    {
        plat::CriticalSectionGuard guard(impl.lock);
        std::memcpy(found->getText(), text, size_t(length));
    }
}

NameEntry* TVelaName::getEntry() const
{
    return VelaNameGlobalData::get().getEntry(index);
}

namespace
{

[[noreturn]] void throwOutOfRange(const TVelaName& name, const char* source)
{
    VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                "VelaName的索引越界，请检查这个VelaName是否是野数据：Number:" + std::to_string(name.getNumber()) +
                    "Index:" + std::to_string(name.getIndex()) +
                    " AllCount:" + std::to_string(VelaNameGlobalData::get().getNameCount()),
                source);
}

} // namespace

String TVelaName::toString() const
{
    VelaNameGlobalData& table = VelaNameGlobalData::get();
    bump(table.impl->toStringCalls);
    NameEntry* entry = table.getEntry(index);
    if (!entry)
        throwOutOfRange(*this, "TVelaName::toString");
    String text = index == 0 ? String() : String(entry->getText(), size_t(entry->getNameLength()));
    if (number != -1)
        text += std::to_string(number);
    return text;
}

bool TVelaName::isEqual(const String& text) const
{
    if (text.empty())
        return isEmpty();
    NameEntry* entry = getEntry();
    if (!entry)
        throwOutOfRange(*this, "TVelaName::isEqual");
    int length = int(text.size());
    int textNumber = -1;
    splitNumber(text.data(), length, textNumber);
    return textNumber == number && entry->getNameLength() == length && sameText(entry->getText(), text.data(), length);
}

void TVelaName::dumpNames()
{
    VelaNameGlobalData::get().dumpNames(StringUtil::normalizePath("log\\VelaNames.csv"));
}

String operator+(const TVelaName& name, const String& text)
{
    return name.toString() + text;
}

String operator+(const TVelaName& name, const char* text)
{
    return name.toString() + (text ? text : "");
}

String operator+(const String& text, const TVelaName& name)
{
    return text + name.toString();
}

std::ostream& operator<<(std::ostream& os, const TVelaName& name)
{
    return os << name.toString();
}

} // namespace Vela
