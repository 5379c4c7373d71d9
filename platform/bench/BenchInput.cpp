#include "plat/input.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace plat;

LRESULT benchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_MOUSEMOVE || message == WM_KEYDOWN || message == WM_KEYUP
               ? 0
               : defWindowProc(hwnd, message, wParam, lParam);
}

// A visible top-level window that has the focus, as the client's main window does.
struct Target
{
    HWND hwnd;
    Target()
    {
        WNDCLASS wc;
        wc.lpfnWndProc = &benchProc;
        wc.lpszClassName = "BenchInput";
        registerClass(&wc);
        hwnd = createWindowEx(0, "BenchInput", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                              nullptr);
    }
    ~Target()
    {
        destroyWindow(hwnd);
        unregisterClass("BenchInput", nullptr);
    }
};

// One desktop mouse move translated, queued, taken (with its WM_SETCURSOR) and dispatched.
void BM_MouseMoveThroughQueue(benchmark::State& state)
{
    Target t;
    MSG msg;
    int x = 0;
    for (auto _ : state)
    {
        injectMouseMove(t.hwnd, x, 384);
        x = (x + 1) & 1023;
        peekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        benchmark::DoNotOptimize(dispatchMessage(&msg));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MouseMoveThroughQueue);

// A key pressed and released: two key messages through the queue.
void BM_KeyTapThroughQueue(benchmark::State& state)
{
    Target t;
    MSG msg;
    for (auto _ : state)
    {
        injectKey(Key::W, true);
        injectKey(Key::W, false);
        while (peekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            benchmark::DoNotOptimize(dispatchMessage(&msg));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeyTapThroughQueue);

} // namespace
