// The driver frame: makes the main window, opens the optional trace outputs, starts the global provider and
// runs the main loop until WM_QUIT. Everything game-specific lives in the global provider; the frame calls it.
#pragma once

#include "tavik/TimeAxis.h"
#include "tavik/TraceFile.h"
#include "tavik/TraceRichEdit.h"

#include "plat/types.h"

#include <memory>
#include <thread>

class CleanupWorker;

class CDriverFrame : public Tavik::ITimerSink
{
public:
    static constexpr const char* kWindowClass = "Platform_Client_Class";
    // While walking, the network pump stops after this much time in one frame.
    static constexpr uint32_t kWalkingPumpBudgetMs = 30;

    CDriverFrame();
    ~CDriverFrame() override;
    CDriverFrame(const CDriverFrame&) = delete;
    CDriverFrame& operator=(const CDriverFrame&) = delete;

    // Timer 1 posts the quit message; the frame sets no timer itself.
    void onTimer(int timerId) override;

    // The main window, the trace outputs, the provider's start-up and the clean-up worker.
    bool init();
    // Runs the main loop until the quit message.
    void run();
    // One pass of the main loop: false once WM_QUIT was taken (the window is then hidden), true otherwise.
    bool loopPass();
    // Releases the provider and the trace outputs; always true.
    bool shutdown();

    bool createMainWindow(const char* title, int width, int height, int x, int y, bool centred, bool windowed);
    // The client size chosen by "Resolution" of section "UI" in config/SysOperation.ini.
    static void readResolution(int& width, int& height);
    void pumpNetwork();
    void onIdle();

    plat::HWND getMainWindow() const { return mainWindow_; }
    int getExitCode() const { return exitCode_; }

private:
    plat::HWND mainWindow_ = nullptr;
    Tavik::CTraceFile traceFile_;
    Tavik::CTraceInteralRichEdit traceWindow_;
    bool traceFileOn_ = false;
    bool traceWindowOn_ = false;
    std::unique_ptr<CleanupWorker> cleanup_;
    int exitCode_ = 0;
};

// The main window's procedure: the UI main procedure while the provider runs, the default one otherwise.
plat::LRESULT mainWindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

// The program entry: command line (the record file's name, or empty), returns the exit code: 0 after a normal
// end, -1 when the start-up fails.
int clientMain(const char* commandLine);

// Trims the folders "log" and "patch" beside the program to their 100 and 10 newest files, on a thread of its
// own, once.
class CleanupWorker
{
public:
    CleanupWorker() = default;
    // Waits for the thread.
    ~CleanupWorker();
    void start();
    // One clean-up of a folder: keeps the `keep` files whose names sort last, deletes the others.
    static void trimFolder(const std::string& folder, size_t keep);

private:
    std::thread thread_;
};
