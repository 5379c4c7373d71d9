#include "vela/VelaName.h"
#include "base/EngineInternal.h"

#include "vela/Exception.h"
#include "vela/FMalloc.h"
#include "vela/LogManager.h"
#include "vela/StringUtil.h"

#include "plat/file.h"
#include "plat/sync.h"
#include "plat/text.h"

#include <atomic>
#include <bit>
#include <cstddef>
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
// buckets of the name table expect. The table is linear, so eight bytes can be taken at once through seven
// derived tables with the same result as eight single steps. All eight lie in one flat array: table k starts at
// 256 * k, and the tail of a hash walks from one table into the next.
struct HashTables
{
    uint32_t t[8 * 256] = {};
    constexpr HashTables()
    {
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t crc = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
            t[i] = crc;
        }
        for (int k = 1; k < 8; ++k)
            for (uint32_t i = 0; i < 256; ++i)
                t[256 * k + i] = (t[256 * (k - 1) + i] >> 8) ^ t[t[256 * (k - 1) + i] & 0xFF];
    }
};

constexpr HashTables kHashTables;

static_assert(std::endian::native == std::endian::little, "the word-wise hash and compare read bytes low first");

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

inline unsigned char foldUpper(unsigned char c)
{
    return unsigned(c - 'a') < 26u ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

inline uint64_t load64(const unsigned char* p)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// Upper-cases the ASCII letters of eight bytes that are all below 0x80 (no byte can carry into the next).
inline uint64_t foldUpper64(uint64_t w)
{
    uint64_t fromA = w + (0x80 - 'a') * kOnes;
    uint64_t pastZ = w + (0x80 - 'z' - 1) * kOnes;
    return w ^ ((fromA & ~pastZ & kHighBits) >> 2);
}

// The n bytes (1 to 8) at p, low byte first, the rest zero; reads nothing beyond them.
inline uint64_t loadUpTo8(const unsigned char* p, size_t n)
{
    if (n >= 4)
    {
        uint32_t lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + n - 4, 4);
        return lo | uint64_t(hi) << (8 * (n - 4));
    }
    return uint64_t(p[0]) | uint64_t(p[n / 2]) << (8 * (n / 2)) | uint64_t(p[n - 1]) << (8 * (n - 1));
}

// The ASCII letters fold; both bytes of a GBK character stay as they are. Runs of ASCII go through the sliced
// tables a word at a time: k bytes x take hash >> 8k XOR t[k-1-j][byte j of (x XOR hash)] for j below k.
// The ASCII letters fold; both bytes of a GBK character stay as they are. Runs of ASCII go through the sliced
// tables a word at a time: k bytes x take hash >> 8k XOR table[k-1-j][byte j of (x XOR hash)] for j below k.
[[gnu::always_inline]] inline uint32_t hashBytes(const unsigned char* s, size_t length)
{
    const uint32_t* t = kHashTables.t;
    uint32_t hash = 0;
    size_t i = 0;
    while (i < length)
    {
        size_t rest = length - i;
        if (rest >= 8)
        {
            uint64_t w = load64(s + i);
            if ((w & kHighBits) == 0)
            {
                w = foldUpper64(w) ^ hash;
                hash = t[7 * 256 + (w & 0xFF)] ^ t[6 * 256 + ((w >> 8) & 0xFF)] ^ t[5 * 256 + ((w >> 16) & 0xFF)] ^
                       t[4 * 256 + ((w >> 24) & 0xFF)] ^ t[3 * 256 + ((w >> 32) & 0xFF)] ^
                       t[2 * 256 + ((w >> 40) & 0xFF)] ^ t[1 * 256 + ((w >> 48) & 0xFF)] ^ t[w >> 56];
                i += 8;
                continue;
            }
        }
        else
        {
            uint64_t w = loadUpTo8(s + i, rest);
            if ((w & kHighBits) == 0)
            {
                w = foldUpper64(w) ^ hash;
                // Byte j goes through table rest - 1 - j; case k takes byte k - 1.
                uint32_t h = uint32_t(uint64_t(hash) >> (8 * rest));
                switch (rest)
                {
                case 7:
                    h ^= t[256 * (rest - 7) + (w >> 48 & 0xFF)];
                    [[fallthrough]];
                case 6:
                    h ^= t[256 * (rest - 6) + (w >> 40 & 0xFF)];
                    [[fallthrough]];
                case 5:
                    h ^= t[256 * (rest - 5) + (w >> 32 & 0xFF)];
                    [[fallthrough]];
                case 4:
                    h ^= t[256 * (rest - 4) + (w >> 24 & 0xFF)];
                    [[fallthrough]];
                case 3:
                    h ^= t[256 * (rest - 3) + (w >> 16 & 0xFF)];
                    [[fallthrough]];
                case 2:
                    h ^= t[256 * (rest - 2) + (w >> 8 & 0xFF)];
                    [[fallthrough]];
                default:
                    h ^= t[256 * (rest - 1) + (w & 0xFF)];
                }
                return h;
            }
        }
        unsigned char c = s[i];
        if (plat::isGbkLeadByte(c) && i + 1 < length)
        {
            hash = t[(c ^ hash) & 0xFF] ^ (hash >> 8);
            c = s[++i];
        }
        else
            c = foldUpper(c);
        hash = t[(c ^ hash) & 0xFF] ^ (hash >> 8);
        ++i;
    }
    return hash;
}

} // namespace

uint32_t VelaNameGlobalData::hashText(const char* text, int length)
{
    return length > 0 ? hashBytes(reinterpret_cast<const unsigned char*>(text), size_t(length)) : 0;
}

namespace
{

// Exact bytes first: almost every lookup passes the text as it was stored.
inline bool sameBytes(const unsigned char* a, const unsigned char* b, size_t length)
{
    if (length > 8)
    {
        for (size_t i = 0; i + 8 < length; i += 8)
            if (load64(a + i) != load64(b + i))
                return false;
        return load64(a + length - 8) == load64(b + length - 8);
    }
    return length == 0 || loadUpTo8(a, length) == loadUpTo8(b, length);
}

// The stored text holds at least length bytes. Eight ASCII bytes of the given text hold no GBK character, so they
// compare folded at once; a stored byte of 0x80 or more never equals a folded ASCII byte.
bool sameText(const char* stored, const char* text, int length)
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(stored);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < length; ++i)
    {
        if (i + 8 <= length)
        {
            uint64_t wb = load64(b + i);
            if ((wb & kHighBits) == 0)
            {
                uint64_t wa = load64(a + i);
                if ((wa & kHighBits) != 0 || foldUpper64(wa) != foldUpper64(wb))
                    return false;
                i += 7; // the loop steps over the eighth
                continue;
            }
        }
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

// Every name construction and conversion is counted, on every thread: the counts gather per thread and go to the
// shared counters every kCountBatch calls, so the shared line is written rarely. A reader sees the calls of its
// own thread at once and those of other threads up to kCountBatch - 1 each later (and loses at most that many
// of a thread that ends); the counts are statistics that the engine itself never reads.
constexpr uint32_t kCountBatch = 256;

struct PendingCounts
{
    uint32_t initCalls = 0;
    uint32_t toStringCalls = 0;
};
thread_local PendingCounts t_pending;

inline void count(uint32_t& pending, std::atomic<uint32_t>& shared)
{
    if (++pending == kCountBatch)
    {
        shared.fetch_add(kCountBatch, std::memory_order_relaxed);
        pending = 0;
    }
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
    // Chains only ever gain entries at their head, each fully built before it is linked, so lookups walk them
    // without the lock; the lock serialises insertion.
    std::atomic<NameEntry*> buckets[kBucketCount] = {};
    plat::CriticalSection lock{4000};
    int32_t totalEntryBytes = 0;
    int32_t nameCount = 0;
    char* currentPoolStart = nullptr;
    char* currentPoolEnd = nullptr;
    // The index vector: segments never move, so a reader holding a published index needs no lock. A slot changes
    // only when its text is replaced: it then points to a new entry, and the old one stays valid.
    std::atomic<std::atomic<NameEntry*>*> segments[kSegmentCount] = {};
    std::atomic<uint32_t> size{0};
    std::atomic<uint32_t> poolBlocks{0};
    // The shared statistics, a cache line away from what every lookup reads.
    char statisticsApart[64] = {};
    std::atomic<uint32_t> initCalls{0};
    std::atomic<uint32_t> toStringCalls{0};

    std::atomic<NameEntry*>& slot(uint32_t index) const
    {
        uint32_t segment = segmentOf(index);
        return segments[segment].load(std::memory_order_acquire)[index - segmentBase(segment)];
    }
    NameEntry* entryAt(uint32_t index) const { return slot(index).load(std::memory_order_acquire); }

    // Appends a slot (under the lock) and answers its index, or kMaxNames when the vector is full.
    uint32_t appendSlot()
    {
        uint32_t index = size.load(std::memory_order_relaxed);
        if (index >= kMaxNames)
            return kMaxNames;
        uint32_t segment = segmentOf(index);
        if (!segments[segment].load(std::memory_order_relaxed))
        {
            size_t bytes = sizeof(std::atomic<NameEntry*>) * segmentSize(segment);
            void* memory = getMalloc()->malloc(bytes);
            if (!memory)
                throw std::bad_alloc();
            auto* storage = static_cast<std::atomic<NameEntry*>*>(memory);
            for (uint32_t i = 0; i < segmentSize(segment); ++i)
                new (&storage[i]) std::atomic<NameEntry*>(nullptr);
            segments[segment].store(storage, std::memory_order_release);
        }
        return index;
    }

    // Under the lock: the index slot is published before the entry becomes reachable from its bucket, so
    // whoever finds it can also convert its index. A replacement (same index, same text but for the case of its
    // letters) goes in front of the entry it replaces in the same bucket: lookups meet it first, and readers still
    // holding the old entry keep reading an unchanged text.
    NameEntry* addEntry(uint32_t bucket, uint32_t index, const char* text, int length, bool replacing = false)
    {
        size_t bytes = (sizeof(NameEntry) + size_t(length) + 1 + 7) & ~size_t(7);
        auto* entry = static_cast<NameEntry*>(takeFromPool(bytes));
        entry->index = index;
        entry->length = uint32_t(length);
        entry->next = buckets[bucket].load(std::memory_order_relaxed);
        std::memcpy(entry->getText(), text, size_t(length));
        entry->getText()[length] = 0;
        totalEntryBytes += int32_t(bytes);
        slot(index).store(entry, std::memory_order_release);
        if (!replacing)
        {
            ++nameCount;
            size.store(index + 1, std::memory_order_release);
        }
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

    [[gnu::always_inline]] NameEntry* find(uint32_t bucket, const char* text, int length) const
    {
        for (NameEntry* e = buckets[bucket].load(std::memory_order_acquire); e; e = e->next)
            if (e->getNameLength() == length &&
                (sameBytes(reinterpret_cast<const unsigned char*>(e->getText()),
                           reinterpret_cast<const unsigned char*>(text), size_t(length)) ||
                 sameText(e->getText(), text, length)))
                return e;
        return nullptr;
    }

    // NAME_REPLACE of a text that is stored: the stored text becomes the caller's (the same but for the case of
    // its letters), through a new entry, as lookups compare against the stored text without the lock.
    [[gnu::noinline]] void replace(uint32_t bucket, const char* text, int length)
    {
        plat::CriticalSectionGuard guard(lock);
        NameEntry* stored = find(bucket, text, length);
        if (stored && std::memcmp(stored->getText(), text, size_t(length)) != 0)
            addEntry(bucket, stored->index, text, length, true);
    }

    // The miss path of interning, kept out of line so lookups stay short. Answers the entry (added says whether
    // it is new) or null when the index vector is full.
    [[gnu::noinline]] NameEntry* intern(uint32_t bucket, const char* text, int length, bool& added)
    {
        // Reported before the lock is taken: the log may call back into code that makes names.
        if (sizeof(NameEntry) + size_t(length) + 1 > kPoolBlockSize)
            reportAssertion("CurrentPoolEnd - CurrentPoolStart >= Size");
        plat::CriticalSectionGuard guard(lock);
        // Another thread may have added the text since the first look.
        if (NameEntry* found = find(bucket, text, length))
            return found;
        uint32_t newIndex = appendSlot();
        if (newIndex == kMaxNames)
        {
            reportAssertion("size < max_size");
            return nullptr;
        }
        added = true;
        return addEntry(bucket, newIndex, text, length);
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
            detail::logDefault("内部名字" + std::to_string(index) + "已经存在！", LML_ERROR);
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
    return impl->initCalls.load(std::memory_order_relaxed) + t_pending.initCalls;
}

uint32_t VelaNameGlobalData::toStringCalls() const
{
    return impl->toStringCalls.load(std::memory_order_relaxed) + t_pending.toStringCalls;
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

namespace
{

// Inlined into every lookup; splitNumber answers the same.
[[gnu::always_inline]] inline bool splitTrailingNumber(const char* text, int& length, int& number)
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

} // namespace

bool TVelaName::splitNumber(const char* text, int& length, int& number)
{
    return splitTrailingNumber(text, length, number);
}

void TVelaName::init(const char* text, int length, int number, int mode, bool split)
{
    VelaNameGlobalData* created = gNameTable.load(std::memory_order_acquire);
    VelaNameGlobalData::Impl& impl = *(created ? created : &VelaNameGlobalData::get())->impl;
    count(t_pending.initCalls, impl.initCalls);
    if (!text && length != 0)
    {
        reportAssertion("mString");
        length = 0;
    }
    if (length < 0)
        length = 0;
    if (number == -1 && split)
        splitTrailingNumber(text, length, number);
    if (length == 0)
    {
        index = 0;
        this->number = -1;
        return;
    }
    this->number = number;
    uint32_t bucket = hashBytes(reinterpret_cast<const unsigned char*>(text), size_t(length)) & 0xFFFF;
    NameEntry* found = impl.find(bucket, text, length);
    bool added = false;
    if (!found && mode != NAME_FIND)
        found = impl.intern(bucket, text, length, added);
    if (!found)
    {
        index = 0;
        this->number = -1;
        return;
    }
    index = found->index;
    if (mode == NAME_REPLACE && !added)
        impl.replace(bucket, text, length);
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
    count(t_pending.toStringCalls, table.impl->toStringCalls);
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
    NameEntry* entry = getEntry();
    if (!entry)
        throwOutOfRange(*this, "TVelaName::isEqual");
    if (text.empty())
        return isEmpty();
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
