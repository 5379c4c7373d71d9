// Movable memory blocks and the clipboard's text formats.
#include "WindowInternal.h"

#include "plat/clipboard.h"
#include "plat/detail/HandleTable.h"
#include "plat/error.h"
#include "plat/text.h"
#include "plat/thread.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace plat
{

namespace
{

struct Block
{
    std::mutex m;
    std::vector<unsigned char> bytes;
    int locks = 0;
};

detail::HandleTable<Block>& blocks()
{
    static auto* t = new detail::HandleTable<Block>;
    return *t;
}

std::shared_ptr<Block> findBlock(HGLOBAL memory)
{
    std::shared_ptr<Block> b = blocks().get(reinterpret_cast<uintptr_t>(memory));
    if (!b)
        setLastError(ERROR_INVALID_HANDLE);
    return b;
}

struct Clipboard
{
    std::mutex m;
    DWORD opener = 0; // thread that has it open
    std::optional<std::u16string> text;
    std::vector<HGLOBAL> handedOut; // freed when the clipboard closes
};

Clipboard& clipboard()
{
    static auto* c = new Clipboard;
    return *c;
}

bool openedByCaller(Clipboard& c)
{
    if (c.opener != getCurrentThreadId())
    {
        setLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    return true;
}

// The text now on the clipboard: the desktop's when the backend has it, else the process's own.
std::optional<std::u16string> currentText(Clipboard& c)
{
    if (WindowBackend* b = detail::backend())
    {
        std::string utf8;
        if (b->clipboardText(utf8))
            return utf8.empty() ? std::nullopt : std::optional(utf8ToWide(utf8));
    }
    return c.text;
}

void publish(const std::u16string& text)
{
    if (WindowBackend* b = detail::backend())
        b->setClipboardText(wideToUtf8(text));
}

HGLOBAL blockOf(const void* data, size_t bytes)
{
    HGLOBAL h = globalAlloc(GMEM_MOVEABLE, bytes);
    if (!h)
        return nullptr;
    std::memcpy(globalLock(h), data, bytes);
    globalUnlock(h);
    return h;
}

} // namespace

HGLOBAL globalAlloc(UINT flags, size_t bytes)
{
    auto b = std::make_shared<Block>();
    b->bytes.assign(bytes ? bytes : 1, 0); // zeroed whether or not GMEM_ZEROINIT asks for it
    (void)flags;
    const uintptr_t value = blocks().add(b);
    if (!value)
    {
        setLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return reinterpret_cast<HGLOBAL>(value);
}

void* globalLock(HGLOBAL memory)
{
    std::shared_ptr<Block> b = findBlock(memory);
    if (!b)
        return nullptr;
    std::lock_guard lock(b->m);
    ++b->locks;
    return b->bytes.data();
}

BOOL globalUnlock(HGLOBAL memory)
{
    std::shared_ptr<Block> b = findBlock(memory);
    if (!b)
        return FALSE;
    std::lock_guard lock(b->m);
    if (b->locks > 0)
        --b->locks;
    setLastError(ERROR_SUCCESS);
    return b->locks > 0 ? TRUE : FALSE;
}

size_t globalSize(HGLOBAL memory)
{
    std::shared_ptr<Block> b = findBlock(memory);
    if (!b)
        return 0;
    std::lock_guard lock(b->m);
    return b->bytes.size();
}

HGLOBAL globalFree(HGLOBAL memory)
{
    if (!blocks().remove(reinterpret_cast<uintptr_t>(memory)))
    {
        setLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    return nullptr;
}

BOOL openClipboard(HWND)
{
    Clipboard& c = clipboard();
    std::lock_guard lock(c.m);
    const DWORD self = getCurrentThreadId();
    if (c.opener && c.opener != self)
    {
        setLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.opener = self;
    return TRUE;
}

BOOL closeClipboard()
{
    std::vector<HGLOBAL> handedOut;
    {
        Clipboard& c = clipboard();
        std::lock_guard lock(c.m);
        if (!openedByCaller(c))
            return FALSE;
        c.opener = 0;
        handedOut.swap(c.handedOut);
    }
    for (HGLOBAL h : handedOut)
        globalFree(h);
    return TRUE;
}

BOOL emptyClipboard()
{
    {
        Clipboard& c = clipboard();
        std::lock_guard lock(c.m);
        if (!openedByCaller(c))
            return FALSE;
        c.text.reset();
    }
    publish(u"");
    return TRUE;
}

HGLOBAL setClipboardData(UINT format, HGLOBAL memory)
{
    if (format != CF_TEXT && format != CF_UNICODETEXT)
    {
        setLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    std::u16string text;
    {
        Clipboard& c = clipboard();
        std::lock_guard lock(c.m);
        if (!openedByCaller(c))
            return nullptr;
        std::shared_ptr<Block> b = findBlock(memory);
        if (!b)
            return nullptr;
        std::lock_guard blockLock(b->m);
        const std::vector<unsigned char>& bytes = b->bytes;
        if (format == CF_TEXT)
        {
            // The text ends at its terminator, or at the block's end when it has none.
            const auto end = std::find(bytes.begin(), bytes.end(), 0);
            text = gbkToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<size_t>(end - bytes.begin())));
        }
        else
        {
            const size_t units = bytes.size() / 2;
            for (size_t i = 0; i < units; ++i)
            {
                const char16_t u = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
                if (u == 0)
                    break;
                text += u;
            }
        }
        if (text.empty())
            c.text.reset();
        else
            c.text = text;
    }
    globalFree(memory); // the clipboard took it
    publish(text);
    return memory;
}

HGLOBAL getClipboardData(UINT format)
{
    Clipboard& c = clipboard();
    std::lock_guard lock(c.m);
    if (!openedByCaller(c))
        return nullptr;
    if (format != CF_TEXT && format != CF_UNICODETEXT)
        return nullptr;
    const std::optional<std::u16string> text = currentText(c);
    if (!text)
        return nullptr;
    HGLOBAL h;
    if (format == CF_TEXT)
    {
        const std::string gbk = wideToGbk(*text);
        h = blockOf(gbk.c_str(), gbk.size() + 1);
    }
    else
    {
        std::vector<unsigned char> bytes;
        for (char16_t u : *text)
        {
            bytes.push_back(static_cast<unsigned char>(u & 0xFF));
            bytes.push_back(static_cast<unsigned char>(u >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
        h = blockOf(bytes.data(), bytes.size());
    }
    if (h)
        c.handedOut.push_back(h);
    return h;
}

BOOL isClipboardFormatAvailable(UINT format)
{
    if (format != CF_TEXT && format != CF_UNICODETEXT)
        return FALSE;
    Clipboard& c = clipboard();
    std::lock_guard lock(c.m);
    return currentText(c) ? TRUE : FALSE;
}

} // namespace plat
