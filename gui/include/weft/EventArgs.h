// The argument records handed to event subscribers. Firing adds one to handled for every subscriber that
// reports handling the event; firing code reads it back to decide whether input goes on.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"
#include "weft/Vector.h"

#include <cstdint>

namespace Weft
{

class Window;
class DragContainer;
class TreeItem;
class MouseCursor;
class Image;
class AnimationInstance;

enum MouseButton : int32_t
{
    LeftButton = 0,
    RightButton = 1,
    MiddleButton = 2,
    X1Button = 3,
    X2Button = 4,
    MouseButtonCount = 5,
    NoButton = 6
};

// Bits of the system keys held.
enum SystemKey : uint32_t
{
    LeftMouse = 0x01,
    RightMouse = 0x02,
    Shift = 0x04,
    Control = 0x08,
    MiddleMouse = 0x10,
    X1Mouse = 0x20,
    X2Mouse = 0x40,
    Alt = 0x80
};

enum RenderQueueID : int32_t
{
    RQ_USER_0 = 0,
    RQ_UNDERLAY = 1,
    RQ_USER_1 = 2,
    RQ_BASE = 3,
    RQ_USER_2 = 4,
    RQ_CONTENT_1 = 5,
    RQ_USER_3 = 6,
    RQ_CONTENT_2 = 7,
    RQ_USER_4 = 8,
    RQ_OVERLAY = 9,
    RQ_USER_5 = 10
};

class EventArgs : public GuiAllocatedObject
{
public:
    EventArgs() = default;
    virtual ~EventArgs() = default;

    uint32_t handled = 0;
};

class WindowEventArgs : public EventArgs
{
public:
    explicit WindowEventArgs(Window* wnd) : window(wnd) {}

    Window* window;
};

class ActivationEventArgs : public WindowEventArgs
{
public:
    explicit ActivationEventArgs(Window* wnd) : WindowEventArgs(wnd) {}

    Window* otherWindow = nullptr;
};

class UpdateEventArgs : public WindowEventArgs
{
public:
    UpdateEventArgs(Window* wnd, float elapsed) : WindowEventArgs(wnd), timeSinceLastUpdate(elapsed) {}

    float timeSinceLastUpdate;
};

class MouseEventArgs : public WindowEventArgs
{
public:
    explicit MouseEventArgs(Window* wnd) : WindowEventArgs(wnd) {}
    MouseEventArgs(const MouseEventArgs&) = default;

    Vector2 position{0.0f, 0.0f};
    Vector2 moveDelta{0.0f, 0.0f};
    MouseButton button = NoButton;
    uint32_t sysKeys = 0;
    float wheelChange = 0.0f;
    uint32_t clickCount = 0;
};

class KeyEventArgs : public WindowEventArgs
{
public:
    explicit KeyEventArgs(Window* wnd) : WindowEventArgs(wnd) {}

    utf32 codepoint = 0;
    uint32_t scancode = 0;
    uint32_t sysKeys = 0;
};

class DragDropEventArgs : public WindowEventArgs
{
public:
    explicit DragDropEventArgs(Window* wnd) : WindowEventArgs(wnd) {}

    DragContainer* dragDropItem = nullptr;
};

class TreeEventArgs : public WindowEventArgs
{
public:
    explicit TreeEventArgs(Window* wnd) : WindowEventArgs(wnd) {}

    TreeItem* treeItem = nullptr;
};

class HeaderSequenceEventArgs : public WindowEventArgs
{
public:
    HeaderSequenceEventArgs(Window* wnd, uint32_t oldIndex, uint32_t newIndex)
        : WindowEventArgs(wnd), oldIdx(oldIndex), newIdx(newIndex)
    {
    }

    uint32_t oldIdx;
    uint32_t newIdx;
};

class CoolDownEventArgs : public WindowEventArgs
{
public:
    explicit CoolDownEventArgs(Window* wnd) : WindowEventArgs(wnd) {}

    float d_fCoolDownTotalTime = 0.0f;
    float d_fCoolDownLeftTime = 0.0f;
};

// The three values of an input-method message, in the order the message gives them.
class ImeEventArgs : public WindowEventArgs
{
public:
    ImeEventArgs() : WindowEventArgs(nullptr) {}

    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

class CartoonInputEventArgs : public WindowEventArgs
{
public:
    explicit CartoonInputEventArgs(Window* wnd) : WindowEventArgs(wnd) {}

    int32_t value = 0;
    String text;
};

class HtmlItemEventArgs : public MouseEventArgs
{
public:
    explicit HtmlItemEventArgs(Window* wnd) : MouseEventArgs(wnd) {}

    String item;
};

class MouseCursorEventArgs : public EventArgs
{
public:
    explicit MouseCursorEventArgs(MouseCursor* cursor) : mouseCursor(cursor) {}

    MouseCursor* mouseCursor;
    const Image* image = nullptr;
};

class DisplayEventArgs : public EventArgs
{
public:
    explicit DisplayEventArgs(const Size& sz) : size(sz) {}

    Size size;
};

class RenderQueueEventArgs : public EventArgs
{
public:
    explicit RenderQueueEventArgs(RenderQueueID id) : queueID(id) {}

    RenderQueueID queueID;
};

class ResourceEventArgs : public EventArgs
{
public:
    ResourceEventArgs(const String& type, const String& name) : resourceType(type), resourceName(name) {}

    String resourceType;
    String resourceName;
};

class AnimationEventArgs : public EventArgs
{
public:
    explicit AnimationEventArgs(AnimationInstance* inst) : instance(inst) {}

    AnimationInstance* instance;
};

} // namespace Weft
