#include "plat/window.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace plat;

LRESULT benchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_USER ? 0 : defWindowProc(hwnd, message, wParam, lParam);
}

struct Payload : MessageAttachment
{
    int id = 0;
};

// One post, its retrieval and its dispatch on the same thread, as the link's proxy window sees its events;
// range(0) = 1 carries an owned attachment.
void BM_PostPeekRoundTrip(benchmark::State& state)
{
    WNDCLASS wc;
    wc.lpfnWndProc = &benchProc;
    wc.lpszClassName = "BenchMessages";
    registerClass(&wc);
    HWND h = createWindowEx(0, "BenchMessages", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const bool attach = state.range(0) != 0;
    MSG msg;
    for (auto _ : state)
    {
        if (attach)
            postMessage(h, WM_USER, 1, 2, std::make_unique<Payload>());
        else
            postMessage(h, WM_USER, 1, 2);
        peekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        benchmark::DoNotOptimize(dispatchMessage(&msg));
    }
    destroyWindow(h);
    unregisterClass("BenchMessages", nullptr);
}
BENCHMARK(BM_PostPeekRoundTrip)->Arg(0)->Arg(1);

} // namespace
