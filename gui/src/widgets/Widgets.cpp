#include "weft/Widgets.h"

namespace Weft
{

const String& GUISheet::WidgetTypeName()
{
    static const String value("DefaultWindow");
    return value;
}

GUISheet::GUISheet(const String& type, const String& name) : Window(type, name)
{
    // A sheet covers its whole parent.
    setArea(URect(UDim(0, 0), UDim(0, 0), UDim(1, 0), UDim(1, 0)));
}

bool GUISheet::testClassName_impl(const String& className) const
{
    return className == "GUISheet" || Window::testClassName_impl(className);
}

const String& FrameWindow::WidgetTypeName()
{
    static const String value("Weft/FrameWindow");
    return value;
}

const String& FrameWindow::EventNamespace()
{
    static const String value("FrameWindow");
    return value;
}

FrameWindow::FrameWindow(const String& type, const String& name) : Window(type, name) {}

bool FrameWindow::testClassName_impl(const String& className) const
{
    return className == "FrameWindow" || Window::testClassName_impl(className);
}

const String& DragContainer::WidgetTypeName()
{
    static const String value("DragContainer");
    return value;
}

const String& DragContainer::EventNamespace()
{
    static const String value("DragContainer");
    return value;
}

DragContainer::DragContainer(const String& type, const String& name) : Window(type, name) {}

bool DragContainer::testClassName_impl(const String& className) const
{
    return className == "DragContainer" || Window::testClassName_impl(className);
}

} // namespace Weft
