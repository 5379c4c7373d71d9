// The loading window: the progress of entering the game, in steps. Its window comes with the GUI; until then it
// keeps the figures.
#pragma once

#include "vela/DisplayLayer.h"

#include <cstdint>

// It is also the progress sink of scene loads.
class LoadingUI : public Vela::IProgress
{
public:
    // Prepares the loading window ("Loading.layout").
    void setUp() { ready_ = true; }
    // Sets the total number of steps; the progress made so far is kept.
    void setStepCount(int total) { total_ = total; }
    // Adds to the progress.
    void UpDate(double step) { progress_ += step; }
    void show(uint8_t pictureValue)
    {
        shown_ = true;
        picture_ = pictureValue;
    }
    void setValue(int value) { value_ = value; }
    void release() { shown_ = false; }

    bool isReady() const { return ready_; }
    bool isShown() const { return shown_; }
    int getStepCount() const { return total_; }
    double getProgress() const { return progress_; }
    uint8_t getPicture() const { return picture_; }
    int getValue() const { return value_; }

private:
    bool ready_ = false;
    bool shown_ = false;
    int total_ = 0;
    double progress_ = 0.0;
    uint8_t picture_ = 0;
    int value_ = 0;
};
