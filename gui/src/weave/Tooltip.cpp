#include "weft/Tooltip.h"

#include "weft/MouseCursor.h"
#include "weft/TargetRoot.h"

namespace Weft
{

const String& Tooltip::WidgetTypeName()
{
    static const String value("Weft/Tooltip");
    return value;
}

const String& Tooltip::EventNamespace()
{
    static const String value("Tooltip");
    return value;
}

Tooltip::Tooltip(const String& type, const String& name) : Window(type, name)
{
    setClippedByParent(false);
    setAlwaysOnTop(true);
}

bool Tooltip::testClassName_impl(const String& className) const
{
    return className == "Tooltip" || Window::testClassName_impl(className);
}

void Tooltip::setTargetWindow(Window* wnd)
{
    if (!wnd)
    {
        d_target = nullptr;
        d_state = Inactive;
        d_elapsed = 0;
        return;
    }
    if (wnd == d_target)
        return;
    d_target = wnd;
    d_elapsed = 0;
    setText(wnd->getTooltipText());
}

void Tooltip::positionSelf()
{
    TargetRoot* root = getSystem();
    MouseCursor* cursor = root ? root->getMouseCursorPtr() : nullptr;
    if (!d_target || !cursor)
        return;
    const Vector2& pos = cursor->getPosition();
    setPosition(UVector2(UDim(0, pos.d_x), UDim(0, pos.d_y)));
}

} // namespace Weft
