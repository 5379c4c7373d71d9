// The clipboard with its text formats, and the movable memory blocks it trades in. The desktop backend shares
// the text with the desktop's clipboard (as UTF-8); headless, the clipboard lives in the process.
#pragma once

#include "plat/types.h"

#include <cstddef>

namespace plat
{

// Movable memory blocks (GlobalAlloc and friends). Locking answers the block's bytes; the block stays where
// it is, so the lock count is kept only for globalUnlock's answer.
struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;
inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL globalAlloc(UINT flags, size_t bytes);
void* globalLock(HGLOBAL memory);
BOOL globalUnlock(HGLOBAL memory); // TRUE while the block stays locked
size_t globalSize(HGLOBAL memory);
HGLOBAL globalFree(HGLOBAL memory); // null on success, the handle when it fails

// Clipboard formats: narrow text in the ANSI code page (GBK) and UTF-16 text, both zero-terminated; each is
// made from the other on request.
inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_UNICODETEXT = 13;

// One opener at a time; the others fail with ERROR_ACCESS_DENIED until it closes.
BOOL openClipboard(HWND owner);
BOOL closeClipboard();
BOOL emptyClipboard();
// The clipboard takes the block on success (it is freed with the next change); ERROR_CLIPBOARD_NOT_OPEN when
// the caller has not opened it.
HGLOBAL setClipboardData(UINT format, HGLOBAL memory);
// A block the clipboard keeps until it closes; null when there is no text.
HGLOBAL getClipboardData(UINT format);
BOOL isClipboardFormatAvailable(UINT format);

} // namespace plat
