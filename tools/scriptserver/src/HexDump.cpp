#include "HexDump.h"

#include <cstdio>

namespace scriptserver
{

namespace
{

constexpr size_t rowBytes = 16;
constexpr size_t headRows = 16; // a dump of up to this many rows plus a few is shown whole

void appendByte(std::string& out, unsigned char b)
{
    static const char digits[] = "0123456789abcdef";
    out += digits[b >> 4];
    out += digits[b & 15];
}

} // namespace

std::string hexBytes(std::string_view bytes, size_t max)
{
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < max; ++i)
    {
        if (i > 0)
            out += ' ';
        appendByte(out, static_cast<unsigned char>(bytes[i]));
    }
    if (bytes.size() > max)
        out += " ... (" + std::to_string(bytes.size() - max) + " more)";
    return out;
}

std::string hexDump(std::string_view bytes, const std::vector<bool>* wild, size_t mark)
{
    const size_t rows = (bytes.size() + rowBytes - 1) / rowBytes;
    std::vector<bool> show(rows, rows <= headRows + 4);
    for (size_t r = 0; r < rows && r < headRows; ++r)
        show[r] = true;
    if (rows > 0)
        show[rows - 1] = true;
    if (mark != std::string_view::npos && mark / rowBytes < rows)
    {
        const size_t m = mark / rowBytes;
        for (size_t r = m > 0 ? m - 1 : 0; r <= m + 1 && r < rows; ++r)
            show[r] = true;
    }

    std::string out;
    bool skipped = false;
    for (size_t r = 0; r < rows; ++r)
    {
        if (!show[r])
        {
            skipped = true;
            continue;
        }
        if (skipped)
            out += "    ...\n";
        skipped = false;
        char offset[32];
        std::snprintf(offset, sizeof offset, "    %04zx ", r * rowBytes);
        out += offset;
        for (size_t i = r * rowBytes; i < bytes.size() && i < (r + 1) * rowBytes; ++i)
        {
            out += ' ';
            if (wild && i < wild->size() && (*wild)[i])
                out += "??";
            else
                appendByte(out, static_cast<unsigned char>(bytes[i]));
        }
        out += '\n';
    }
    if (rows == 0)
        out += "    (nothing)\n";
    return out;
}

} // namespace scriptserver
