// Slot table behind the opaque handle types: a handle value is (generation << 32 | (slot + 1) << 2), so it is
// never null, never INVALID_HANDLE_VALUE, and a closed slot's old handles stop resolving. Lookups take no
// common lock (every wait and every change of a kernel object looks its handles up); adding and removing do.
#pragma once

#include <atomic>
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

    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;
    ~HandleTable()
    {
        for (auto& chunk : chunks_)
            delete[] chunk.load(std::memory_order_relaxed);
    }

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
            if (used_ >= kMaxSlots)
                return 0;
            slot = used_;
            std::atomic<Slot*>& chunk = chunks_[slot >> kChunkBits];
            if (chunk.load(std::memory_order_relaxed) == nullptr)
                chunk.store(new Slot[kChunkSize], std::memory_order_release);
            ++used_;
        }
        Slot& s = at(slot);
        SlotGuard guard(s);
        s.object = std::move(object);
        return encode(slot, s.generation);
    }

    // The live object of a handle value; null for a stale, closed or foreign value.
    std::shared_ptr<Object> get(uintptr_t value) const
    {
        uint32_t slot, generation;
        if (!decode(value, slot, generation))
            return nullptr;
        Slot* chunk = chunks_[slot >> kChunkBits].load(std::memory_order_acquire);
        if (chunk == nullptr)
            return nullptr;
        Slot& s = chunk[slot & (kChunkSize - 1)];
        SlotGuard guard(s);
        return s.generation == generation ? s.object : nullptr;
    }

    // Takes the object out and retires the handle value; null when it did not resolve.
    std::shared_ptr<Object> remove(uintptr_t value)
    {
        uint32_t slot, generation;
        if (!decode(value, slot, generation))
            return nullptr;
        std::lock_guard lock(mutex_);
        if (slot >= used_)
            return nullptr;
        Slot& s = at(slot);
        std::shared_ptr<Object> out;
        {
            SlotGuard guard(s);
            if (s.generation != generation || !s.object)
                return nullptr;
            out = std::move(s.object);
            s.object.reset();
            s.generation = (generation + 1) & kGenerationMask;
        }
        free_.push_back(slot);
        return out;
    }

    // Calls f(handle value, object) for every live entry, under the table's lock.
    template <typename F>
    void forEach(F&& f) const
    {
        std::lock_guard lock(mutex_);
        for (uint32_t i = 0; i < used_; ++i)
        {
            Slot& s = at(i);
            std::shared_ptr<Object> object;
            uint32_t generation;
            {
                SlotGuard guard(s);
                object = s.object;
                generation = s.generation;
            }
            if (object)
                f(encode(i, generation), object);
        }
    }

private:
    static constexpr uint32_t kGenerationMask = 0x3FFFFFFF;
    // Slots come in chunks that never move, so a lookup reaches its slot without the lock.
    static constexpr uint32_t kChunkBits = 12;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr uint32_t kChunkCount = (kMaxSlots >> kChunkBits) + 1;

    // A slot's object and generation change together under the slot's own spin lock, held for a copy at most.
    struct Slot
    {
        std::atomic<bool> held{false};
        uint32_t generation = 0; // bumped when the object is removed, before the slot can be handed out again
        std::shared_ptr<Object> object;
    };
    class SlotGuard
    {
    public:
        explicit SlotGuard(Slot& slot) : slot_(slot)
        {
            while (slot_.held.exchange(true, std::memory_order_acquire))
                while (slot_.held.load(std::memory_order_relaxed))
                {
#if defined(__x86_64__) || defined(__i386__)
                    __builtin_ia32_pause();
#endif
                }
        }
        ~SlotGuard()
        {
            slot_.held.store(false, std::memory_order_release);
        }
        SlotGuard(const SlotGuard&) = delete;
        SlotGuard& operator=(const SlotGuard&) = delete;

    private:
        Slot& slot_;
    };

    Slot& at(uint32_t slot) const
    {
        return chunks_[slot >> kChunkBits].load(std::memory_order_relaxed)[slot & (kChunkSize - 1)];
    }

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

    mutable std::mutex mutex_; // adding, removing and walking
    std::atomic<Slot*> chunks_[kChunkCount] = {};
    uint32_t used_ = 0; // slots handed out at least once, under mutex_
    std::vector<uint32_t> free_;
};

} // namespace plat::detail
