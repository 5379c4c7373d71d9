// Slot table behind the opaque handle types: a handle value is (generation << 32 | (slot + 1) << 2), so it is
// never null, never INVALID_HANDLE_VALUE, and a closed slot's old handles stop resolving.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace plat::detail
{

template <typename Object>
class HandleTable
{
public:
    static constexpr uint32_t kSlotBits = 24;
    static constexpr uint32_t kMaxSlots = (1u << kSlotBits) - 1;

    // Stores the object and answers its handle value, or 0 when the table is full.
    uintptr_t add(std::shared_ptr<Object> object)
    {
        std::lock_guard lock(mutex_);
        uint32_t slot;
        if (!free_.empty())
        {
            slot = free_.back();
            free_.pop_back();
        }
        else
        {
            if (slots_.size() >= kMaxSlots)
                return 0;
            slot = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[slot];
        s.object = std::move(object);
        return encode(slot, s.generation);
    }

    // The live object of a handle value; null for a stale, closed or foreign value.
    std::shared_ptr<Object> get(uintptr_t value) const
    {
        uint32_t slot, generation;
        if (!decode(value, slot, generation))
            return nullptr;
        std::lock_guard lock(mutex_);
        if (slot >= slots_.size() || slots_[slot].generation != generation)
            return nullptr;
        return slots_[slot].object;
    }

    // Takes the object out and retires the handle value; null when it did not resolve.
    std::shared_ptr<Object> remove(uintptr_t value)
    {
        uint32_t slot, generation;
        if (!decode(value, slot, generation))
            return nullptr;
        std::lock_guard lock(mutex_);
        if (slot >= slots_.size() || slots_[slot].generation != generation || !slots_[slot].object)
            return nullptr;
        Slot& s = slots_[slot];
        std::shared_ptr<Object> out = std::move(s.object);
        s.object.reset();
        s.generation = (s.generation + 1) & kGenerationMask;
        free_.push_back(slot);
        return out;
    }

    // Calls f(handle value, object) for every live entry, under the table's lock.
    template <typename F>
    void forEach(F&& f) const
    {
        std::lock_guard lock(mutex_);
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object)
                f(encode(i, slots_[i].generation), slots_[i].object);
    }

private:
    static constexpr uint32_t kGenerationMask = 0x3FFFFFFF;

    struct Slot
    {
        std::shared_ptr<Object> object;
        uint32_t generation = 0;
    };

    static uintptr_t encode(uint32_t slot, uint32_t generation)
    {
        return uintptr_t(generation) << 32 | uintptr_t(slot + 1) << 2;
    }
    static bool decode(uintptr_t value, uint32_t& slot, uint32_t& generation)
    {
        if ((value & 3) != 0 || (value >> 62) != 0)
            return false;
        uint32_t s = static_cast<uint32_t>(value >> 2) & 0x3FFFFFFFu;
        if (s == 0 || s > kMaxSlots)
            return false;
        slot = s - 1;
        generation = static_cast<uint32_t>(value >> 32);
        return true;
    }

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

} // namespace plat::detail
