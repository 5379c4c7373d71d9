// The manager of the in-game edit boxes; their GUI events come with the GUI.
#pragma once

class CEditBoxMgr
{
public:
    void init() { initialised_ = true; }
    void release() { initialised_ = false; }
    bool isInitialised() const { return initialised_; }

private:
    bool initialised_ = false;
};
