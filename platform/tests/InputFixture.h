// Top-level windows that take input, and the messages their queue hands out.
#pragma once

#include "WindowFixture.h"

#include "plat/input.h"

#include <vector>

namespace plat::testing
{

class InputFixture : public WindowFixture
{
protected:
    void TearDown() override
    {
        releaseCapture();
        WindowFixture::TearDown();
        drain();
    }

    // A top-level window at (x, y) of the screen; visible ones become active and take the focus.
    HWND topLevel(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_VISIBLE, bool wide = false)
    {
        HWND h = wide ? createWindowEx(0, u"Plat_Test_Recorder", u"", style, x, y, width, height, nullptr, nullptr,
                                       nullptr, nullptr)
                      : createWindowEx(0, kClass, "", style, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
        if (h)
            created_.push_back(h);
        return h;
    }

    // Retrieves and dispatches everything queued; answers what was retrieved, in order.
    static std::vector<MSG> take()
    {
        std::vector<MSG> out;
        MSG m;
        while (out.size() < 10000 && peekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        {
            out.push_back(m);
            dispatchMessage(&m);
        }
        return out;
    }

    // The retrieved messages of one kind.
    static std::vector<MSG> only(const std::vector<MSG>& all, std::initializer_list<UINT> kinds)
    {
        std::vector<MSG> out;
        for (const MSG& m : all)
            for (UINT k : kinds)
                if (m.message == k)
                    out.push_back(m);
        return out;
    }

    static std::vector<UINT> numbers(const std::vector<MSG>& all)
    {
        std::vector<UINT> out;
        for (const MSG& m : all)
            out.push_back(m.message);
        return out;
    }

    // Presses and releases a key (tap), or holds it for the duration of a scope.
    static void tap(Key k)
    {
        injectKey(k, true);
        injectKey(k, false);
    }
};

} // namespace plat::testing
