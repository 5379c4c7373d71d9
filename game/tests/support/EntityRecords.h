// Creation records of every entity kind built by poking fields into a zeroed record of the kind's size.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace entityrecords
{

template <typename T>
void put(std::string& r, size_t offset, T value)
{
    if (r.size() < offset + sizeof value)
        r.resize(offset + sizeof value, '\0');
    std::memcpy(&r[offset], &value, sizeof value);
}

inline void putText(std::string& r, size_t offset, const std::string& text)
{
    if (r.size() < offset + text.size())
        r.resize(offset + text.size(), '\0');
    std::memcpy(&r[offset], text.data(), text.size());
}

// A zeroed record of the size, with its kind, handle, name and the position floats at the offsets.
inline std::string base(int kind, uint32_t handle, size_t size, const std::string& name, float x = 5.0f, float y = 6.0f,
                        size_t xOffset = 32)
{
    std::string r(size, '\0');
    put<int8_t>(r, 0, static_cast<int8_t>(kind));
    put<uint32_t>(r, 1, handle);
    putText(r, 5, name);
    put<float>(r, xOffset, x);
    put<float>(r, xOffset + 4, y);
    return r;
}

inline std::string block(uint16_t type, const std::string& bytes)
{
    std::string b(4, '\0');
    put<uint16_t>(b, 0, type);
    put<uint16_t>(b, 2, static_cast<uint16_t>(bytes.size()));
    return b + bytes;
}

inline std::string mainPlayer(uint32_t handle, const std::string& name, bool extension = false)
{
    std::string r = base(1, handle, extension ? 238 : 204, name);
    put<int32_t>(r, 26, 1); // scene id
    put<uint16_t>(r, 30, 1);
    put<uint8_t>(r, 62, extension ? 1 : 0);
    put<float>(r, 58, 1.0f);
    return r;
}

inline std::string player(uint32_t handle, const std::string& name)
{
    std::string r = base(1, handle, 197, name);
    put<uint16_t>(r, 30, 1);
    return r;
}

inline std::string npc(uint32_t handle, const std::string& name, int32_t creature = 1003, bool mount = false)
{
    std::string r = base(2, handle, mount ? 160 : 146, name);
    put<uint16_t>(r, 30, 1);
    put<int32_t>(r, 52, creature);
    put<int8_t>(r, 129, mount ? 1 : 0);
    return r;
}

inline std::string otherPet(uint32_t handle, const std::string& name, int32_t owner)
{
    std::string r = base(3, handle, 160, name, 5.0f, 6.0f, 35);
    put<int32_t>(r, 81, owner);
    return r;
}

inline std::string ownPet(uint32_t handle, const std::string& name, int32_t owner, uint8_t category)
{
    std::string r = base(3, handle, 357, name, 5.0f, 6.0f, 35);
    put<uint8_t>(r, 26, 1);
    put<int32_t>(r, 81, owner);
    put<uint8_t>(r, 85, category);
    return r;
}

inline std::string logicObject(uint32_t handle, int kind, const std::string& name)
{
    return base(kind, handle, kind == 4 ? 80 : 68, name);
}

inline std::string statue(uint32_t handle, const std::string& name)
{
    return base(6, handle, 94, name);
}

} // namespace entityrecords
