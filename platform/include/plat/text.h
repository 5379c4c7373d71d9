// Code pages, GBK-aware string helpers, the MSVC printf family and the MSVC rand generator.
// Narrow text is GBK (code page 936); wide text is UTF-16 in char16_t.
#pragma once

#include "plat/types.h"

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace plat
{

inline constexpr UINT CP_ACP = 0; // the ANSI code page: 936 here, as on the original machines
inline constexpr UINT CP_GBK = 936;
inline constexpr UINT CP_UTF8 = 65001;

inline constexpr DWORD MB_PRECOMPOSED = 0x00000001;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
inline constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;

// Win32 MultiByteToWideChar / WideCharToMultiByte for code pages CP_ACP, 936 and CP_UTF8.
// srcLen -1 converts up to and including the terminator (the count includes it); dstLen 0 asks for the size;
// a too small buffer gives 0 with ERROR_INSUFFICIENT_BUFFER. Other code pages give ERROR_INVALID_PARAMETER.
int multiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLen, char16_t* dst, int dstLen);
int wideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* src, int srcLen, char* dst, int dstLen,
                        const char* defaultChar, BOOL* usedDefault);

// Whole-string conversions with the rules of the two calls above (flags 0); embedded zeros are converted.
std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);
std::u16string gbkToWide(std::string_view gbk);
std::string wideToGbk(std::u16string_view wide);
std::u16string utf8ToWide(std::string_view utf8);
std::string wideToUtf8(std::u16string_view wide);

// True for a GBK lead byte (0x81-0xFE).
inline constexpr bool isGbkLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

// Case-insensitive compare of GBK text (_stricmp / _strnicmp): only ASCII letters fold; a double-byte character
// is compared as a unit, its trail byte never folded. n counts bytes. Result <0, 0, >0.
int stricmp(const char* a, const char* b);
int strnicmp(const char* a, const char* b, size_t n);

// Reverses GBK text in place by characters, keeping each double-byte pair in order (_mbsrev); returns s.
char* strrev(char* s);

// MSVC _vsnprintf rules: returns the number of chars written (terminated when room is left), or -1 when the
// output did not fit; then buf holds the first count chars, not terminated. Length modifiers as on Windows:
// 'l' 32-bit, 'll' / 'I64' 64-bit, 'I32' 32-bit, 'I' pointer-sized, 'h' short; %S and %ls take char16_t text
// (written as GBK), %s / %hs narrow; %p prints the pointer in upper-case hex, 2 * sizeof(void*) digits.
int vsnprintf(char* buf, size_t count, const char* fmt, va_list args);
int snprintf(char* buf, size_t count, const char* fmt, ...);

// Wide twins (_vsnwprintf) on char16_t: %s / %ls take char16_t text, %S / %hs narrow GBK text; count in chars.
int vsnwprintf(char16_t* buf, size_t count, const char16_t* fmt, va_list args);
int snwprintf(char16_t* buf, size_t count, const char16_t* fmt, ...);

// MSVC rand / srand with per-thread state (default seed 1); results 0..MSVC_RAND_MAX.
// (RAND_MAX itself is a C macro, hence the name.)
inline constexpr int MSVC_RAND_MAX = 0x7FFF;
void srand(unsigned int seed);
int rand();

} // namespace plat
