#include "game/ui/ClientGui.h"

#include <map>
#include <utility>
#include <vector>

namespace ClientGui
{

namespace
{

struct Window
{
    std::string type;
    bool visible = false;
    bool alwaysOnTop = false;
    std::string text;
    std::map<std::string, std::string> properties;
    std::string parent;
    int id = 0;
    std::vector<std::pair<std::string, Handler>> handlers;
};

std::map<std::string, Window>& windows()
{
    static std::map<std::string, Window> registry;
    return registry;
}

Window* find(const std::string& name)
{
    auto it = windows().find(name);
    return it == windows().end() ? nullptr : &it->second;
}

} // namespace

bool createWindow(const std::string& type, const std::string& name)
{
    if (find(name) != nullptr)
        return false;
    windows()[name].type = type;
    return true;
}

bool exists(const std::string& name)
{
    return find(name) != nullptr;
}

void destroyWindow(const std::string& name)
{
    windows().erase(name);
}

void destroyAllWindows()
{
    windows().clear();
}

bool loadLayout(const std::string&)
{
    return false;
}

void setVisible(const std::string& name, bool visible)
{
    if (Window* w = find(name))
        w->visible = visible;
}

bool isVisible(const std::string& name)
{
    const Window* w = find(name);
    return w != nullptr && w->visible;
}

void setText(const std::string& name, const std::string& gbkText)
{
    if (Window* w = find(name))
        w->text = gbkText;
}

std::string getText(const std::string& name)
{
    const Window* w = find(name);
    return w ? w->text : std::string();
}

void setProperty(const std::string& name, const std::string& property, const std::string& value)
{
    if (Window* w = find(name))
        w->properties[property] = value;
}

std::string getProperty(const std::string& name, const std::string& property)
{
    const Window* w = find(name);
    if (w == nullptr)
        return std::string();
    auto it = w->properties.find(property);
    return it == w->properties.end() ? std::string() : it->second;
}

void setAlwaysOnTop(const std::string& name, bool on)
{
    if (Window* w = find(name))
        w->alwaysOnTop = on;
}

void moveToFront(const std::string&) {}
void moveToBack(const std::string&) {}

void setParent(const std::string& name, const std::string& parent)
{
    if (Window* w = find(name))
        w->parent = parent;
}

void setId(const std::string& name, int id)
{
    if (Window* w = find(name))
        w->id = id;
}

int getId(const std::string& name)
{
    const Window* w = find(name);
    return w ? w->id : 0;
}

bool subscribe(const std::string& name, const std::string& event, Handler handler)
{
    Window* w = find(name);
    if (w == nullptr)
        return false;
    w->handlers.emplace_back(event, std::move(handler));
    return true;
}

bool fire(const std::string& name, const std::string& event, EventArgs args)
{
    Window* w = find(name);
    if (w == nullptr)
        return false;
    args.window = name;
    // A handler may destroy windows or bind more: work on a copy of this window's handlers.
    const std::vector<std::pair<std::string, Handler>> handlers = w->handlers;
    bool handled = false;
    for (const auto& [e, h] : handlers)
        if (e == event)
            handled |= h(args);
    return handled;
}

} // namespace ClientGui
