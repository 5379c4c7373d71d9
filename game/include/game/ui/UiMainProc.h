// The main window's procedure while the client runs: the connection messages (1034 to 1037) go to the global
// message server, closing the window asks the current page and the game first. It keeps the main window's client
// size. The input messages and the window's size rules come with the user-interface procedure's own code.
#pragma once

#include "plat/types.h"

class GameWorld3d;

class CUiMainProc
{
public:
    plat::LRESULT wndProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    // Posts the quit message unless the current page or the connected game keeps the window open.
    bool onWindowClose();

    void setClientSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }
    int getClientWidth() const { return width_; }
    int getClientHeight() const { return height_; }
    // False for a null world.
    bool setWorld(GameWorld3d* world)
    {
        world_ = world;
        return world != nullptr;
    }

private:
    int width_ = 0;
    int height_ = 0;
    GameWorld3d* world_ = nullptr;
};
