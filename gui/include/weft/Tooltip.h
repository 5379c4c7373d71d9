// The tooltip window: shows a text for a target window while the mouse hovers it.
#pragma once

#include "weft/Window.h"

namespace Weft
{

class Tooltip : public Window
{
public:
    enum TipState : int32_t
    {
        Inactive = 0,
        Active = 1,
        FadeIn = 2,
        FadeOut = 3
    };

    static const String& WidgetTypeName();
    static const String& EventNamespace();

    Tooltip(const String& type, const String& name);

    virtual void setTargetWindow(Window* wnd);
    const Window* getTargetWindow() const { return d_target; }
    TipState getState() const { return d_state; }
    float getElapsed() const { return d_elapsed; }
    void resetTimer() { d_elapsed = 0.0f; }
    // Places the tooltip at the mouse for its current target.
    void positionSelf();

protected:
    bool testClassName_impl(const String& className) const override;

    Window* d_target = nullptr;
    TipState d_state = Inactive;
    float d_elapsed = 0.0f;
};

} // namespace Weft
