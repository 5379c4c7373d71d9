// Physical keys to Win32 key messages: virtual keys, set-1 scan codes and the lParam bits.
#include "Input.h"

#include <array>

namespace plat::detail
{

namespace
{

struct KeyInfo
{
    BYTE vk = 0;
    BYTE scan = 0;
    bool extended = false;
    BYTE numLockOffVk = 0; // the navigation key a keypad key is while NumLock is off
    BYTE sidedVk = 0;      // VK_LSHIFT and the like for the modifier keys
};

using Usage = Key;

constexpr std::array<KeyInfo, 232> buildKeyTable()
{
    std::array<KeyInfo, 232> t{};
    auto set = [&](Usage u, int vk, int scan, bool extended = false, int numLockOffVk = 0, int sidedVk = 0)
    {
        t[static_cast<size_t>(u)] = KeyInfo{static_cast<BYTE>(vk), static_cast<BYTE>(scan), extended,
                                            static_cast<BYTE>(numLockOffVk), static_cast<BYTE>(sidedVk)};
    };
    constexpr BYTE letterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int i = 0; i < 26; ++i)
        set(static_cast<Usage>(static_cast<int>(Usage::A) + i), 'A' + i, letterScans[i]);
    for (int i = 0; i < 9; ++i)
        set(static_cast<Usage>(static_cast<int>(Usage::D1) + i), '1' + i, 0x02 + i);
    set(Usage::D0, '0', 0x0B);
    set(Usage::Return, VK_RETURN, 0x1C);
    set(Usage::Escape, VK_ESCAPE, 0x01);
    set(Usage::Backspace, VK_BACK, 0x0E);
    set(Usage::Tab, VK_TAB, 0x0F);
    set(Usage::Space, VK_SPACE, 0x39);
    set(Usage::Minus, VK_OEM_MINUS, 0x0C);
    set(Usage::Equals, VK_OEM_PLUS, 0x0D);
    set(Usage::LeftBracket, VK_OEM_4, 0x1A);
    set(Usage::RightBracket, VK_OEM_6, 0x1B);
    set(Usage::Backslash, VK_OEM_5, 0x2B);
    set(Usage::NonUsHash, VK_OEM_5, 0x2B);
    set(Usage::Semicolon, VK_OEM_1, 0x27);
    set(Usage::Apostrophe, VK_OEM_7, 0x28);
    set(Usage::Grave, VK_OEM_3, 0x29);
    set(Usage::Comma, VK_OEM_COMMA, 0x33);
    set(Usage::Period, VK_OEM_PERIOD, 0x34);
    set(Usage::Slash, VK_OEM_2, 0x35);
    set(Usage::CapsLock, VK_CAPITAL, 0x3A);
    for (int i = 0; i < 10; ++i)
        set(static_cast<Usage>(static_cast<int>(Usage::F1) + i), VK_F1 + i, 0x3B + i);
    set(Usage::F11, VK_F11, 0x57);
    set(Usage::F12, VK_F12, 0x58);
    set(Usage::PrintScreen, VK_SNAPSHOT, 0x37, true);
    set(Usage::ScrollLock, VK_SCROLL, 0x46);
    set(Usage::Pause, VK_PAUSE, 0x45);
    set(Usage::Insert, VK_INSERT, 0x52, true);
    set(Usage::Home, VK_HOME, 0x47, true);
    set(Usage::PageUp, VK_PRIOR, 0x49, true);
    set(Usage::Delete, VK_DELETE, 0x53, true);
    set(Usage::End, VK_END, 0x4F, true);
    set(Usage::PageDown, VK_NEXT, 0x51, true);
    set(Usage::Right, VK_RIGHT, 0x4D, true);
    set(Usage::Left, VK_LEFT, 0x4B, true);
    set(Usage::Down, VK_DOWN, 0x50, true);
    set(Usage::Up, VK_UP, 0x48, true);
    set(Usage::NumLock, VK_NUMLOCK, 0x45, true);
    set(Usage::KpDivide, VK_DIVIDE, 0x35, true);
    set(Usage::KpMultiply, VK_MULTIPLY, 0x37);
    set(Usage::KpMinus, VK_SUBTRACT, 0x4A);
    set(Usage::KpPlus, VK_ADD, 0x4E);
    set(Usage::KpEnter, VK_RETURN, 0x1C, true);
    set(Usage::Kp1, VK_NUMPAD1, 0x4F, false, VK_END);
    set(Usage::Kp2, VK_NUMPAD2, 0x50, false, VK_DOWN);
    set(Usage::Kp3, VK_NUMPAD3, 0x51, false, VK_NEXT);
    set(Usage::Kp4, VK_NUMPAD4, 0x4B, false, VK_LEFT);
    set(Usage::Kp5, VK_NUMPAD5, 0x4C, false, VK_CLEAR);
    set(Usage::Kp6, VK_NUMPAD6, 0x4D, false, VK_RIGHT);
    set(Usage::Kp7, VK_NUMPAD7, 0x47, false, VK_HOME);
    set(Usage::Kp8, VK_NUMPAD8, 0x48, false, VK_UP);
    set(Usage::Kp9, VK_NUMPAD9, 0x49, false, VK_PRIOR);
    set(Usage::Kp0, VK_NUMPAD0, 0x52, false, VK_INSERT);
    set(Usage::KpPeriod, VK_DECIMAL, 0x53, false, VK_DELETE);
    set(Usage::NonUsBackslash, VK_OEM_102, 0x56);
    set(Usage::Application, VK_APPS, 0x5D, true);
    set(Usage::LCtrl, VK_CONTROL, 0x1D, false, 0, VK_LCONTROL);
    set(Usage::LShift, VK_SHIFT, 0x2A, false, 0, VK_LSHIFT);
    set(Usage::LAlt, VK_MENU, 0x38, false, 0, VK_LMENU);
    set(Usage::LGui, VK_LWIN, 0x5B, true);
    set(Usage::RCtrl, VK_CONTROL, 0x1D, true, 0, VK_RCONTROL);
    set(Usage::RShift, VK_SHIFT, 0x36, false, 0, VK_RSHIFT);
    set(Usage::RAlt, VK_MENU, 0x38, true, 0, VK_RMENU);
    set(Usage::RGui, VK_RWIN, 0x5C, true);
    return t;
}

constexpr std::array<KeyInfo, 232> kKeys = buildKeyTable();

// The character a key gives by itself (TranslateMessage's part for keys the text input leaves out).
int controlCharacter(int vk, bool ctrl)
{
    switch (vk)
    {
    case VK_BACK:
        return ctrl ? 0x7F : 0x08;
    case VK_TAB:
        return ctrl ? 0 : 0x09;
    case VK_RETURN:
        return ctrl ? 0x0A : 0x0D;
    case VK_ESCAPE:
        return 0x1B;
    default:
        return ctrl && vk >= 'A' && vk <= 'Z' ? vk - 'A' + 1 : 0;
    }
}

} // namespace

void translateKey(uint16_t usage, int layoutVk, bool down, int locks)
{
    if (usage >= kKeys.size() || kKeys[usage].vk == 0)
        return; // a key Win32 has no virtual key for
    const KeyInfo& info = kKeys[usage];
    InputState& s = inputState();
    HWND target;
    LPARAM lParam;
    UINT message;
    int vk;
    int character = 0;
    {
        std::lock_guard lock(s.m);
        vk = layoutVk ? layoutVk : info.vk;
        if (info.numLockOffVk && !(s.async[VK_NUMLOCK] & 0x01))
            vk = info.numLockOffVk;
        const int tracked = info.sidedVk ? info.sidedVk : vk;
        const bool wasDown = (s.async[tracked] & 0x80) != 0;
        if (down)
        {
            if (!wasDown)
            {
                s.async[tracked] ^= 0x01;
                s.asyncPressed[tracked] = 1;
            }
            s.async[tracked] |= 0x80;
        }
        else
            s.async[tracked] &= static_cast<BYTE>(~0x80);
        if (info.sidedVk)
        {
            const int left = vk == VK_SHIFT ? VK_LSHIFT : vk == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
            const bool either = ((s.async[left] | s.async[left + 1]) & 0x80) != 0;
            if (either && !(s.async[vk] & 0x80))
            {
                s.async[vk] ^= 0x01;
                s.asyncPressed[vk] = 1;
            }
            s.async[vk] = static_cast<BYTE>((s.async[vk] & 0x01) | (either ? 0x80 : 0));
        }
        // The keyboard's own lock lights win over the toggles counted here.
        if (locks >= 0)
        {
            s.async[VK_NUMLOCK] = static_cast<BYTE>((s.async[VK_NUMLOCK] & 0x80) | (locks & 1));
            s.async[VK_CAPITAL] = static_cast<BYTE>((s.async[VK_CAPITAL] & 0x80) | ((locks >> 1) & 1));
        }

        const bool alt = (s.async[VK_MENU] & 0x80) != 0;
        const bool ctrl = (s.async[VK_CONTROL] & 0x80) != 0;
        const bool isAlt = vk == VK_MENU;
        bool altAloneUp = false;
        if (isAlt && down && !wasDown)
            s.altAlone = true;
        else if (!isAlt && down)
            s.altAlone = false;
        if (isAlt && !down)
        {
            altAloneUp = s.altAlone;
            s.altAlone = false;
        }

        // Without a focus window the active window gets every key as a system key.
        target = s.focus ? s.focus : s.active;
        const bool system = !s.focus || vk == VK_F10 || (!ctrl && (isAlt ? (down || altAloneUp) : alt));
        if (!target || (vk == VK_SNAPSHOT && down))
            return; // Print Screen reaches windows only as its release
        DWORD bits = 1u | (DWORD(info.scan) << 16) | (info.extended ? 1u << 24 : 0u) | (alt ? 1u << 29 : 0u);
        if (down)
            bits |= wasDown ? 1u << 30 : 0u;
        else
            bits |= (1u << 30) | (1u << 31);
        lParam = static_cast<LPARAM>(bits);
        message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
        if (down && !system && !alt)
            character = controlCharacter(vk, ctrl);
    }
    postInput(target, message, static_cast<WPARAM>(vk), lParam);
    if (character)
        postInput(target, WM_CHAR, static_cast<WPARAM>(character), lParam);
}

} // namespace plat::detail
