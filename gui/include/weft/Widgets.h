// Window classes created by the built-in factories whose own behaviour comes later: the sheet (the root of a
// GUI), the frame window, and the drag container.
#pragma once

#include "weft/Window.h"

namespace Weft
{

// "DefaultWindow": covers its whole parent.
class GUISheet : public Window
{
public:
    static const String& WidgetTypeName();
    GUISheet(const String& type, const String& name);

protected:
    bool testClassName_impl(const String& className) const override;
};

class FrameWindow : public Window
{
public:
    static const String& WidgetTypeName();
    static const String& EventNamespace();
    FrameWindow(const String& type, const String& name);

protected:
    bool testClassName_impl(const String& className) const override;
};

class DragContainer : public Window
{
public:
    static const String& WidgetTypeName();
    static const String& EventNamespace();
    DragContainer(const String& type, const String& name);

protected:
    bool testClassName_impl(const String& className) const override;
};

} // namespace Weft
