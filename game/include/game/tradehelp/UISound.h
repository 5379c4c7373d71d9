// The interface's sounds; they come with the sound system.
#pragma once

class UISound
{
public:
    void init() {}
};
