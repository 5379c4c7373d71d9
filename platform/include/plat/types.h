// Win32-shaped base types of the platform layer. Widths are those of the Win32 ABI where a file or wire
// format may carry them; pointer-sized types follow the native pointer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat
{

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using INT = int32_t;
using UINT = uint32_t;
using BOOL = int32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using DWORD64 = uint64_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using INT_PTR = intptr_t;
using ATOM = WORD;
using WCHAR = char16_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Opaque handles: distinct types whose value encodes a table slot and a generation, so a stale or closed
// handle is recognised and refused instead of reaching freed memory.
#define PLAT_DECLARE_HANDLE(name)                                                                                      \
    struct name##__;                                                                                                   \
    using name = name##__*
PLAT_DECLARE_HANDLE(HANDLE);
PLAT_DECLARE_HANDLE(HWND);
PLAT_DECLARE_HANDLE(HMODULE);
PLAT_DECLARE_HANDLE(HINSTANCE);
PLAT_DECLARE_HANDLE(HICON);
PLAT_DECLARE_HANDLE(HCURSOR);
PLAT_DECLARE_HANDLE(HBRUSH);
PLAT_DECLARE_HANDLE(HMENU);
#undef PLAT_DECLARE_HANDLE

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t{0});

struct POINT
{
    LONG x = 0;
    LONG y = 0;
};

struct SIZE
{
    LONG cx = 0;
    LONG cy = 0;
};

struct RECT
{
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

struct MSG
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

struct SYSTEMTIME
{
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0;
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

union LARGE_INTEGER
{
    struct
    {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

inline constexpr WORD LOWORD(uintptr_t v)
{
    return static_cast<WORD>(v & 0xFFFF);
}
inline constexpr WORD HIWORD(uintptr_t v)
{
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
inline constexpr BYTE LOBYTE(uintptr_t v)
{
    return static_cast<BYTE>(v & 0xFF);
}
inline constexpr BYTE HIBYTE(uintptr_t v)
{
    return static_cast<BYTE>((v >> 8) & 0xFF);
}
inline constexpr DWORD MAKELONG(WORD lo, WORD hi)
{
    return DWORD(lo) | (DWORD(hi) << 16);
}
inline constexpr WORD MAKEWORD(BYTE lo, BYTE hi)
{
    return WORD(lo | (WORD(hi) << 8));
}

} // namespace plat
