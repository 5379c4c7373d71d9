// A window class whose procedure records every message, and clean-up of the calling thread's queue.
#pragma once

#include "plat/error.h"
#include "plat/window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace plat::testing
{

struct Seen
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Seen&) const = default;
};

// Counts live instances, so a test sees when an attachment was released.
struct CountedAttachment : MessageAttachment
{
    static inline std::atomic<int> live{0};
    int value;
    explicit CountedAttachment(int v) : value(v) { ++live; }
    ~CountedAttachment() override { --live; }
};

class WindowFixture : public ::testing::Test
{
protected:
    static constexpr const char* kClass = "Plat_Test_Recorder";
    using Hook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    void SetUp() override
    {
        CountedAttachment::live = 0;
        WNDCLASS wc;
        wc.lpfnWndProc = &WindowFixture::proc;
        wc.lpszClassName = kClass;
        ASSERT_NE(registerClass(&wc), 0);
    }

    void TearDown() override
    {
        hook() = nullptr;
        for (HWND h : created_)
            if (isWindow(h))
                destroyWindow(h);
        drain();
        EXPECT_TRUE(unregisterClass(kClass, nullptr));
        clearSeen();
    }

    HWND make(HWND parent = HWND_MESSAGE, DWORD style = 0, const char* title = "")
    {
        HWND h = createWindowEx(0, kClass, title, style, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
        if (h)
            created_.push_back(h);
        return h;
    }

    // Takes and dispatches everything the calling thread's queue holds now.
    static int drain()
    {
        MSG msg;
        int n = 0;
        while (n < 100000 && peekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            dispatchMessage(&msg);
            ++n;
        }
        return n;
    }

    static Hook& hook()
    {
        static Hook h;
        return h;
    }
    static std::vector<Seen> seen()
    {
        std::lock_guard lock(mutex());
        return seenList();
    }
    static std::vector<UINT> seenMessages(HWND h)
    {
        std::vector<UINT> out;
        for (const Seen& s : seen())
            if (s.hwnd == h)
                out.push_back(s.message);
        return out;
    }
    static void clearSeen()
    {
        std::lock_guard lock(mutex());
        seenList().clear();
    }

    static LRESULT proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        {
            std::lock_guard lock(mutex());
            seenList().push_back(Seen{hwnd, message, wParam, lParam});
        }
        if (hook())
            if (std::optional<LRESULT> r = hook()(hwnd, message, wParam, lParam))
                return *r;
        return defWindowProc(hwnd, message, wParam, lParam);
    }

    std::vector<HWND> created_;

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<Seen>& seenList()
    {
        static std::vector<Seen> v;
        return v;
    }
};

} // namespace plat::testing
