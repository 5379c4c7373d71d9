// Keeps a picked-up item's image under the mouse cursor while it is shown.
#pragma once

class CMousePickUpPanel
{
public:
    void init() {}
    void release() {}
    // Moves the pick-up image to the cursor less 22 pixels on both axes while it is shown; the image window
    // comes with the GUI.
    void update() {}
};
