// Text and input method composition to WM_CHAR and the WM_IME_ messages, and the input method context calls.
#include "Input.h"

#include "plat/error.h"
#include "plat/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace plat
{

namespace detail
{

namespace
{

constexpr LONG IMM_ERROR_GENERAL = -2;

// The end of the code point starting at i.
size_t nextCodePoint(std::u16string_view text, size_t i)
{
    const bool pair =
        text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    return i + (pair ? 2 : 1);
}

bool unicodeWindow(HWND hwnd)
{
    return isWindowUnicode(hwnd) != FALSE;
}

// The wParam a character of text has for the window: a UTF-16 unit, or a GBK byte or lead/trail pair.
WPARAM characterFor(HWND hwnd, std::u16string_view character)
{
    if (character.empty())
        return 0;
    if (unicodeWindow(hwnd))
        return character.back();
    const std::string gbk = toWindowGbk(character);
    WPARAM value = 0;
    for (char c : gbk)
        value = (value << 8) | static_cast<unsigned char>(c);
    return value;
}

// The last character of text in the window's form (the "latest change" of a composition message).
WPARAM lastCharacter(HWND hwnd, std::u16string_view text)
{
    if (text.empty())
        return 0;
    size_t start = text.size() - 1;
    if (start > 0 && text[start] >= 0xDC00 && text[start] <= 0xDFFF && text[start - 1] >= 0xD800 &&
        text[start - 1] <= 0xDBFF)
        --start;
    return characterFor(hwnd, text.substr(start));
}

// WM_IME_COMPOSITION with the result, then WM_IME_ENDCOMPOSITION.
void commit(HWND target, const std::u16string& text)
{
    postInput(target, WM_IME_COMPOSITION, lastCharacter(target, text), GCS_RESULTSTR);
    postInput(target, WM_IME_ENDCOMPOSITION, 0, 0);
}

void cancel(HWND target)
{
    postInput(target, WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_CURSORPOS);
    postInput(target, WM_IME_ENDCOMPOSITION, 0, 0);
}

} // namespace

std::string toWindowGbk(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();)
    {
        const size_t end = nextCodePoint(text, i);
        char bytes[8];
        BOOL usedDefault = FALSE;
        const int n = wideCharToMultiByte(CP_GBK, 0, text.data() + i, static_cast<int>(end - i), bytes, sizeof bytes,
                                          nullptr, &usedDefault);
        if (n <= 0 || n > 2 || usedDefault)
        {
            out += '?';
            bool first;
            {
                InputState& s = inputState();
                std::lock_guard lock(s.m);
                first = !s.gbkLossLogged;
                s.gbkLossLogged = true;
            }
            if (first)
            {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X",
                              static_cast<unsigned>(end - i == 2
                                                        ? 0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00)
                                                        : text[i]));
                debugLog(std::string("text input: ") + code +
                         " has no GBK code; it reaches narrow windows as '?' (reported once)");
            }
        }
        else
            out.append(bytes, static_cast<size_t>(n));
        i = end;
    }
    return out;
}

void translateText(std::string_view utf8)
{
    const std::u16string text = utf8ToWide(utf8);
    if (text.empty())
        return;
    InputState& s = inputState();
    HWND target;
    bool system;
    {
        std::lock_guard lock(s.m);
        if (s.composing || s.compositionEndPending)
        {
            // Text at the end of a composition is its result.
            target = s.imeTarget;
            s.composing = false;
            s.compositionEndPending = false;
            s.composition.clear();
            s.compositionCursor = 0;
            s.result = text;
        }
        else
            target = nullptr;
        system = (s.async[VK_MENU] & 0x80) && !(s.async[VK_CONTROL] & 0x80);
    }
    if (target)
    {
        commit(target, text);
        return;
    }
    {
        std::lock_guard lock(s.m);
        target = s.focus ? s.focus : s.active;
    }
    if (!target)
        return;
    const UINT message = system ? WM_SYSCHAR : WM_CHAR;
    const LPARAM lParam = system ? LPARAM{1} | (LPARAM{1} << 29) : 1;
    if (unicodeWindow(target))
    {
        for (char16_t unit : text)
            postInput(target, message, unit, lParam);
    }
    else
    {
        for (char byte : toWindowGbk(text))
            postInput(target, message, static_cast<unsigned char>(byte), lParam);
    }
}

void translateComposition(std::string_view utf8, int cursor)
{
    const std::u16string text = utf8ToWide(utf8);
    InputState& s = inputState();
    HWND target;
    bool start;
    {
        std::lock_guard lock(s.m);
        if (text.empty())
        {
            if (s.composing)
            {
                s.compositionEndPending = true;
                inputPending.store(true, std::memory_order_release);
            }
            return;
        }
        target = s.composing || s.compositionEndPending ? s.imeTarget : (s.focus ? s.focus : s.active);
        if (!target)
            return;
        start = !s.composing && !s.compositionEndPending;
        s.composing = true;
        s.compositionEndPending = false;
        s.imeTarget = target;
        s.composition = text;
        s.compositionCursor = std::clamp(cursor, 0, static_cast<int>(text.size()));
    }
    if (start)
        postInput(target, WM_IME_STARTCOMPOSITION, 0, 0);
    postInput(target, WM_IME_COMPOSITION, lastCharacter(target, text), GCS_COMPSTR | GCS_CURSORPOS);
}

void endPendingComposition()
{
    HWND target = nullptr;
    {
        InputState& s = inputState();
        std::lock_guard lock(s.m);
        if (!s.compositionEndPending)
            return;
        target = s.imeTarget;
        s.composing = false;
        s.compositionEndPending = false;
        s.composition.clear();
        s.compositionCursor = 0;
    }
    if (target)
        cancel(target);
}

void defImeComposition(HWND hwnd, LPARAM lParam)
{
    if (!(lParam & GCS_RESULTSTR))
        return;
    std::u16string result;
    {
        InputState& s = inputState();
        std::lock_guard lock(s.m);
        if (s.imeTarget == hwnd)
            result = s.result;
    }
    for (size_t i = 0; i < result.size();)
    {
        const size_t end = nextCodePoint(result, i);
        if (unicodeWindow(hwnd))
            for (size_t k = i; k < end; ++k)
                sendMessage(hwnd, WM_IME_CHAR, result[k], 1);
        else
            sendMessage(hwnd, WM_IME_CHAR, characterFor(hwnd, std::u16string_view(result).substr(i, end - i)), 1);
        i = end;
    }
}

void defImeChar(HWND hwnd, WPARAM wParam)
{
    if (!unicodeWindow(hwnd) && wParam > 0xFF)
    {
        postMessage(hwnd, WM_CHAR, (wParam >> 8) & 0xFF, 1); // lead byte first
        postMessage(hwnd, WM_CHAR, wParam & 0xFF, 1);
    }
    else
        postMessage(hwnd, WM_CHAR, wParam, 1);
}

} // namespace detail

using detail::inputState;
using detail::InputState;

HIMC immGetContext(HWND hwnd)
{
    return detail::findWindow(hwnd) ? reinterpret_cast<HIMC>(hwnd) : nullptr;
}

BOOL immReleaseContext(HWND, HIMC context)
{
    return context ? TRUE : FALSE;
}

namespace
{

// The text of a context's composition or result, or a negative answer.
LONG contextText(HIMC context, DWORD index, std::u16string& text)
{
    const HWND hwnd = reinterpret_cast<HWND>(context);
    InputState& s = inputState();
    std::lock_guard lock(s.m);
    const bool mine = hwnd && s.imeTarget == hwnd;
    switch (index)
    {
    case GCS_COMPSTR:
        text = mine && s.composing ? s.composition : std::u16string();
        return 0;
    case GCS_RESULTSTR:
        text = mine ? s.result : std::u16string();
        return 0;
    case GCS_CURSORPOS:
        return mine && s.composing ? s.compositionCursor : 0;
    default:
        return detail::IMM_ERROR_GENERAL;
    }
}

LONG copyOut(const void* data, size_t bytes, void* buffer, DWORD bufferBytes)
{
    if (bufferBytes == 0 || !buffer)
        return static_cast<LONG>(bytes);
    const size_t n = std::min<size_t>(bytes, bufferBytes);
    std::memcpy(buffer, data, n);
    return static_cast<LONG>(n);
}

} // namespace

LONG immGetCompositionString(HIMC context, DWORD index, char* buffer, DWORD bufferBytes)
{
    std::u16string text;
    const LONG r = contextText(context, index, text);
    if (index == GCS_CURSORPOS || r < 0)
        return r;
    const std::string gbk = wideToGbk(text);
    return copyOut(gbk.data(), gbk.size(), buffer, bufferBytes);
}

LONG immGetCompositionString(HIMC context, DWORD index, char16_t* buffer, DWORD bufferBytes)
{
    std::u16string text;
    const LONG r = contextText(context, index, text);
    if (index == GCS_CURSORPOS || r < 0)
        return r;
    return copyOut(text.data(), text.size() * sizeof(char16_t), buffer, bufferBytes & ~DWORD{1});
}

BOOL immNotifyIME(HIMC context, DWORD action, DWORD index, DWORD)
{
    const HWND hwnd = reinterpret_cast<HWND>(context);
    if (action != NI_COMPOSITIONSTR || (index != CPS_COMPLETE && index != CPS_CANCEL) || !hwnd)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::u16string text;
    {
        InputState& s = inputState();
        std::lock_guard lock(s.m);
        if (s.imeTarget != hwnd || !(s.composing || s.compositionEndPending))
            return FALSE;
        text = index == CPS_COMPLETE && !s.compositionEndPending ? s.composition : std::u16string();
        s.composing = false;
        s.compositionEndPending = false;
        s.composition.clear();
        s.compositionCursor = 0;
        if (!text.empty())
            s.result = text;
    }
    if (text.empty())
        detail::cancel(hwnd);
    else
        detail::commit(hwnd, text);
    if (WindowBackend* b = detail::backend())
        b->clearComposition();
    return TRUE;
}

} // namespace plat
