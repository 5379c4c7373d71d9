// Small things every part of the GUI uses: whole-pixel rounding, the GUI's memory category and its checks of
// programming errors.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/STLAllocator.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Weft
{

// Objects of the GUI take their memory from the engine allocator under the GUI category.
using GuiAllocPolicy = Vela::CategorisedAllocPolicy<Vela::MEMCATEGORY_GUI>;
using GuiAllocatedObject = Vela::AllocatedObject<GuiAllocPolicy>;

// Containers of the GUI, on the same allocator.
template <class T>
using GuiAllocator = Vela::STLAllocator<T, GuiAllocPolicy>;
template <class T>
using GuiVector = std::vector<T, GuiAllocator<T>>;
template <class K, class V, class Compare = std::less<K>>
using GuiMap = std::map<K, V, Compare, GuiAllocator<std::pair<const K, V>>>;
template <class K, class V, class Compare = std::less<K>>
using GuiMultiMap = std::multimap<K, V, Compare, GuiAllocator<std::pair<const K, V>>>;
template <class K, class Compare = std::less<K>>
using GuiSet = std::set<K, Compare, GuiAllocator<K>>;

// The nearest whole pixel, halves away from zero. Values beyond the integer range (and NaN) pass through.
inline float PixelAligned(float v)
{
    return v > 0.0f ? std::floor(v + 0.5f) : std::ceil(v - 0.5f);
}

// Reports a broken invariant (the text of the test, its source and line) to the GUI log when one exists and to
// the standard error stream, then ends the process: these checks guard programming errors, never input.
[[noreturn]] void assertionFailed(const char* expression, const char* file, int line);

} // namespace Weft

// Checked in every build.
#define WEFT_ASSERT(expression, file, line)                                                                            \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(expression))                                                                                             \
            ::Weft::assertionFailed(#expression, file, line);                                                          \
    } while (false)
