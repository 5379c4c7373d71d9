// Converts arbitrary bytes between the code pages the client meets in server and chat text: GBK and UTF-8 to
// UTF-16 and back, through the sizing and the converting calls (with buffers just large enough, and one unit
// short) and through the whole-string helpers. Text that converts without loss must come back unchanged.
#include "plat/error.h"
#include "plat/text.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The multi-byte text to UTF-16 and back with the Win32-shaped calls; answers the wide text.
std::u16string throughCalls(plat::UINT codePage, const std::string& text, plat::DWORD toWideFlags)
{
    const int length = static_cast<int>(text.size());
    const int need = plat::multiByteToWideChar(codePage, toWideFlags, text.data(), length, nullptr, 0);
    check(need >= 0 && need <= length);
    std::u16string wide(static_cast<size_t>(need), u'\0');
    if (need > 0)
    {
        // One unit short is refused (a size of 0 would ask for the size); exactly the size is filled.
        if (need > 1)
            check(plat::multiByteToWideChar(codePage, toWideFlags, text.data(), length, wide.data(), need - 1) == 0);
        check(plat::multiByteToWideChar(codePage, toWideFlags, text.data(), length, wide.data(), need) == need);
    }
    const int back = plat::wideCharToMultiByte(codePage, 0, wide.data(), need, nullptr, 0, nullptr, nullptr);
    check(back >= 0);
    std::string narrow(static_cast<size_t>(back), '\0');
    plat::BOOL usedDefault = plat::FALSE;
    const bool gbk = codePage != plat::CP_UTF8;
    if (back > 0)
        check(plat::wideCharToMultiByte(codePage, 0, wide.data(), need, narrow.data(), back, nullptr,
                                        gbk ? &usedDefault : nullptr) == back);
    // Strictly valid input converts both ways without loss.
    if (toWideFlags & plat::MB_ERR_INVALID_CHARS && need > 0 && !usedDefault)
        check(narrow == text);
    return wide;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (plat::UINT codePage : {plat::CP_GBK, plat::CP_UTF8})
    {
        throughCalls(codePage, text, 0);
        throughCalls(codePage, text, plat::MB_ERR_INVALID_CHARS);
    }
    // The whole-string helpers, and UTF-16 given as the raw bytes (odd halves of surrogate pairs included).
    const std::string utf8 = plat::gbkToUtf8(text);
    (void)plat::utf8ToGbk(utf8);
    (void)plat::utf8ToGbk(text);
    check(plat::utf8ToWide(plat::wideToUtf8(plat::gbkToWide(text))) == plat::gbkToWide(text));
    std::u16string raw(size / 2, u'\0');
    if (!raw.empty())
        std::memcpy(raw.data(), data, raw.size() * 2);
    const std::string fromRaw = plat::wideToUtf8(raw);
    (void)plat::wideToGbk(raw);
    (void)plat::utf8ToWide(fromRaw);
    return 0;
}
