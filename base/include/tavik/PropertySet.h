// A typed property set keyed by number (0 to 2047). Each key holds one value whose type is fixed by its first
// store; a store of another type, a key out of range or a read of the wrong type is refused with a level-5
// line of the "FCL" source and leaves the stored value as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Tavik
{

// Type codes of a property.
enum PropertyType : uint8_t
{
    dtNull = 0, // unset
    dtInt = 1,
    dtFloat = 3,
    dtPointer = 128,
    dtInt64 = 132,
    dtString = 133, // zero-terminated GBK text
    dtCustom = 134, // byte block of up to 65,500 bytes
};

class CPropertySet
{
public:
    static constexpr uint32_t kMaxKeys = 2048;
    static constexpr int kMaxCustomSize = 65500;

    CPropertySet() = default;
    ~CPropertySet();
    CPropertySet(const CPropertySet& other);
    CPropertySet& operator=(const CPropertySet& other);
    CPropertySet(CPropertySet&& other) noexcept;
    CPropertySet& operator=(CPropertySet&& other) noexcept;

    // Makes room for keys 0 to count - 1 in advance; the table grows on its own as keys are stored.
    void resize(int count);

    // The key's type code; dtNull for an unset key or a key beyond the table.
    PropertyType getType(int key) const;

    // Each answers true when the value was stored.
    bool setInt(int key, int32_t value);
    bool setFloat(int key, float value);
    bool setInt64(int key, int64_t value);
    // A null text stores the empty text.
    bool setString(int key, const char* value);
    // A block longer than 65,500 bytes is refused and the key then holds an empty block.
    bool setCustom(int key, const void* data, int length);

    // The stored value, or def for an unset key or a key beyond the table, and def with a log line for a key
    // of another type.
    int32_t getInt(int key, int32_t def = 0) const;
    float getFloat(int key, float def = 0.0f) const;
    int64_t getInt64(int key, int64_t def = 0) const;
    // Valid until the key is stored again or the set goes.
    const char* getString(int key, const char* def = "") const;
    // Copies min(block length, bufferSize) bytes and answers that count; 0 for an unset key or another type.
    int getCustom(int key, void* buffer, int bufferSize) const;

private:
    struct Slot
    {
        PropertyType type;
        union
        {
            int32_t i;
            float f;
            int64_t i64;
            char* str;
            unsigned char* custom; // {uint16 capacity, uint16 length, bytes}
        };
    };

    // The table is kept in pages of 32 slots, each made by the first store into it: an entity's keys are
    // scattered over several hundred numbers, and small pages cost neither a large block to grow nor the
    // room between the keys.
    static constexpr int kPageBits = 5;
    static constexpr int kPageSize = 1 << kPageBits;
    using Page = std::unique_ptr<Slot[]>;

    // The key's slot; null for a key outside the table or in a page not made yet.
    const Slot* find(int key) const;
    // The slot for a store of type (growing the table), or null after logging why not.
    Slot* slotForStore(int key, PropertyType type, const char* method);
    // The slot when it holds type; null for an unset key (silently) or another type (logged).
    const Slot* slotForRead(int key, PropertyType type) const;
    void releaseAll();
    static void release(Slot& slot);
    static void copy(Slot& to, const Slot& from);

    std::vector<Page> pages_;
};

} // namespace Tavik
