// The property animation of one window, loaded from an animation file.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

namespace Weft
{

class Window;

class WindowAnimationSet : public GuiAllocatedObject
{
public:
    explicit WindowAnimationSet(Window& window) : d_window(window) {}

    void load(const String& filename) { (void)filename; }
    void clear() {}
    void update(float elapsed) { (void)elapsed; }
    void apply() {}
    const String& getFileName() const { return d_fileName; }
    void setFileName(const String& name) { d_fileName = name; }
    Window& getWindow() const { return d_window; }

private:
    Window& d_window;
    String d_fileName;
};

} // namespace Weft
