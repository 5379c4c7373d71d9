// The GUI view controller: starts the GUI system on the display layer's render window, gives it time every
// frame and shuts it down. Results in the manner of COM (0, or E_FAIL).
#pragma once

#include "plat/types.h"

#include <cstdint>

class GameWorld3d;

class CGameVc
{
public:
    // Starts the GUI on the game world's render target: E_FAIL when there is none.
    int32_t init(plat::HWND mainWindow, GameWorld3d* world);
    // Destroys every GUI window and the GUI system.
    int32_t release();
    // Injects the seconds since the previous pulse (unsigned tick difference / 1000).
    int32_t update();

    bool isStarted() const { return started_; }
    // The time the last update injected, in seconds.
    float getLastPulse() const { return lastPulse_; }

private:
    plat::HWND mainWindow_ = nullptr;
    uint32_t lastTick_ = 0;
    GameWorld3d* world_ = nullptr;
    bool started_ = false;
    float lastPulse_ = 0.0f;
};
