#include "tavik/PropertySet.h"

#include "tavik/LogSource.h"
#include "tavik/String.h"

#include <cstring>
#include <memory>
#include <utility>

namespace Tavik
{

namespace
{

constexpr int kLevel = 5;
constexpr size_t kCustomHead = 4;

const char* typeName(PropertyType type)
{
    switch (type)
    {
    case dtNull:
        return "dtNull";
    case dtInt:
        return "dtInt";
    case dtFloat:
        return "dtFloat";
    case dtPointer:
        return "dtPointer";
    case dtInt64:
        return "dtInt64";
    case dtString:
        return "dtString";
    case dtCustom:
        return "dtCustom";
    }
    return "unknown";
}

uint16_t customField(const unsigned char* block, size_t offset)
{
    uint16_t v;
    std::memcpy(&v, block + offset, sizeof(v));
    return v;
}

void setCustomField(unsigned char* block, size_t offset, uint16_t v)
{
    std::memcpy(block + offset, &v, sizeof(v));
}

// Kept out of the read path, which runs for every property an entity message touches.
[[gnu::cold, gnu::noinline]] void logWrongRead(int key, PropertyType wanted, PropertyType held)
{
    TAVIK_LOG(FclLogSource::instance(), kLevel, "CPropertySet key[%d]类型错误(%d,%s)\n", key, static_cast<int>(wanted),
              typeName(held));
}

char* duplicate(const char* text)
{
    const size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

} // namespace

CPropertySet::~CPropertySet()
{
    releaseAll();
}

CPropertySet::CPropertySet(const CPropertySet& other)
{
    pages_.resize(other.pages_.size());
    for (size_t p = 0; p < pages_.size(); ++p)
    {
        if (!other.pages_[p])
            continue;
        pages_[p] = std::make_unique<Slot[]>(kPageSize);
        for (int i = 0; i < kPageSize; ++i)
            copy(pages_[p][i], other.pages_[p][i]);
    }
}

CPropertySet& CPropertySet::operator=(const CPropertySet& other)
{
    if (this != &other)
    {
        CPropertySet copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CPropertySet::CPropertySet(CPropertySet&& other) noexcept : pages_(std::move(other.pages_))
{
    other.pages_.clear();
}

CPropertySet& CPropertySet::operator=(CPropertySet&& other) noexcept
{
    if (this != &other)
    {
        releaseAll();
        pages_ = std::move(other.pages_);
        other.pages_.clear();
    }
    return *this;
}

void CPropertySet::releaseAll()
{
    for (Page& page : pages_)
    {
        if (page)
        {
            for (int i = 0; i < kPageSize; ++i)
                release(page[i]);
        }
    }
    pages_.clear();
}

void CPropertySet::release(Slot& slot)
{
    if (slot.type == dtString)
        delete[] slot.str;
    else if (slot.type == dtCustom)
        delete[] slot.custom;
    slot = Slot{};
}

void CPropertySet::copy(Slot& to, const Slot& from)
{
    to = from;
    if (from.type == dtString)
        to.str = duplicate(from.str);
    else if (from.type == dtCustom && from.custom != nullptr)
    {
        const size_t bytes = kCustomHead + customField(from.custom, 0);
        to.custom = new unsigned char[bytes];
        std::memcpy(to.custom, from.custom, bytes);
    }
}

void CPropertySet::resize(int count)
{
    if (count > static_cast<int>(kMaxKeys))
        count = static_cast<int>(kMaxKeys);
    if (count > 0)
        pages_.reserve(static_cast<size_t>((count + kPageSize - 1) / kPageSize));
}

inline const CPropertySet::Slot* CPropertySet::find(int key) const
{
    if (key < 0)
        return nullptr;
    const size_t page = static_cast<size_t>(key) >> kPageBits;
    if (page >= pages_.size() || !pages_[page])
        return nullptr;
    return &pages_[page][key & (kPageSize - 1)];
}

PropertyType CPropertySet::getType(int key) const
{
    const Slot* slot = find(key);
    return slot != nullptr ? slot->type : dtNull;
}

CPropertySet::Slot* CPropertySet::slotForStore(int key, PropertyType type, const char* method)
{
    if (static_cast<uint32_t>(key) >= kMaxKeys)
    {
        TAVIK_LOG(FclLogSource::instance(), kLevel, "CPropertySet::%s() key=%lu: too large\n", method,
                  static_cast<uint32_t>(key));
        return nullptr;
    }
    const size_t page = static_cast<size_t>(key) >> kPageBits;
    if (page >= pages_.size())
        pages_.resize(page + 1);
    if (!pages_[page])
        pages_[page] = std::make_unique<Slot[]>(kPageSize);
    Slot& slot = pages_[page][key & (kPageSize - 1)];
    if (slot.type != dtNull && slot.type != type)
    {
        TAVIK_LOG(FclLogSource::instance(), kLevel, "CPropertySet::%s() type != %s,key=%d,type=%s\n", method,
                  typeName(type), key, typeName(slot.type));
        return nullptr;
    }
    return &slot;
}

const CPropertySet::Slot* CPropertySet::slotForRead(int key, PropertyType type) const
{
    const Slot* slot = find(key);
    if (slot == nullptr || slot->type == type)
        return slot;
    if (slot->type != dtNull)
        logWrongRead(key, type, slot->type);
    return nullptr;
}

bool CPropertySet::setInt(int key, int32_t value)
{
    Slot* slot = slotForStore(key, dtInt, "setInt");
    if (slot == nullptr)
        return false;
    slot->type = dtInt;
    slot->i64 = 0;
    slot->i = value;
    return true;
}

bool CPropertySet::setFloat(int key, float value)
{
    Slot* slot = slotForStore(key, dtFloat, "setFloat");
    if (slot == nullptr)
        return false;
    slot->type = dtFloat;
    slot->i64 = 0;
    slot->f = value;
    return true;
}

bool CPropertySet::setInt64(int key, int64_t value)
{
    Slot* slot = slotForStore(key, dtInt64, "setInt64");
    if (slot == nullptr)
        return false;
    slot->type = dtInt64;
    slot->i64 = value;
    return true;
}

bool CPropertySet::setString(int key, const char* value)
{
    Slot* slot = slotForStore(key, dtString, "setString");
    if (slot == nullptr)
        return false;
    char* text = duplicate(value != nullptr ? value : "");
    if (slot->type == dtString)
        delete[] slot->str;
    slot->type = dtString;
    slot->str = text;
    return true;
}

bool CPropertySet::setCustom(int key, const void* data, int length)
{
    Slot* slot = slotForStore(key, dtCustom, "setCustom");
    if (slot == nullptr)
        return false;
    if (slot->type != dtCustom)
    {
        slot->type = dtCustom;
        slot->custom = nullptr;
    }
    if (length < 0 || length > kMaxCustomSize || (data == nullptr && length > 0))
    {
        delete[] slot->custom;
        slot->custom = nullptr;
        TAVIK_LOG(FclLogSource::instance(), kLevel, "CPropertySet::setCustom() key=%d,len=%d: too large\n", key,
                  length);
        return false;
    }
    const auto n = static_cast<uint16_t>(length);
    if (slot->custom == nullptr || customField(slot->custom, 0) < n)
    {
        delete[] slot->custom;
        slot->custom = new unsigned char[kCustomHead + n];
        setCustomField(slot->custom, 0, n);
    }
    setCustomField(slot->custom, 2, n);
    if (n > 0)
        std::memcpy(slot->custom + kCustomHead, data, n);
    return true;
}

int32_t CPropertySet::getInt(int key, int32_t def) const
{
    const Slot* slot = slotForRead(key, dtInt);
    return slot != nullptr ? slot->i : def;
}

float CPropertySet::getFloat(int key, float def) const
{
    const Slot* slot = slotForRead(key, dtFloat);
    return slot != nullptr ? slot->f : def;
}

int64_t CPropertySet::getInt64(int key, int64_t def) const
{
    const Slot* slot = slotForRead(key, dtInt64);
    return slot != nullptr ? slot->i64 : def;
}

const char* CPropertySet::getString(int key, const char* def) const
{
    const Slot* slot = slotForRead(key, dtString);
    return slot != nullptr ? slot->str : def;
}

int CPropertySet::getCustom(int key, void* buffer, int bufferSize) const
{
    const Slot* slot = slotForRead(key, dtCustom);
    if (slot == nullptr || slot->custom == nullptr || buffer == nullptr || bufferSize <= 0)
        return 0;
    const int length = customField(slot->custom, 2);
    const int n = length < bufferSize ? length : bufferSize;
    std::memcpy(buffer, slot->custom + kCustomHead, static_cast<size_t>(n));
    return n;
}

} // namespace Tavik
