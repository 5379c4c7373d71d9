// The HLSL adapter's pre-pass over data-file text: it keeps every line break and never reads outside the text.
#include "hlsl/HlslPrepass.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool pixel = data[0] & 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const plat::d3d9::HlslPrepassResult r = plat::d3d9::hlslPrepass(text, "main", pixel);
    size_t lines = 0, kept = 0;
    for (char c : text)
        lines += c == '\n';
    for (char c : r.text)
        kept += c == '\n';
    if (lines != kept || r.text.size() != text.size())
        std::abort();
    return 0;
}
