// The client's road to the GUI: windows addressed by their path names, their visibility, texts, properties
// and events, and layout loading. The GUI system itself is not built yet, so this keeps the windows the client
// makes by name (with their state and event handlers) and loads no layout; when the GUI lands, these calls
// go to its window manager. Main thread only.
#pragma once

#include "tavik/String.h"

#include <functional>
#include <string>

namespace ClientGui
{

// What an event handler receives.
struct EventArgs
{
    std::string window; // the window the event happened on
    int button = 0;     // mouse events: 0 left, 1 right
    std::string href;   // "EventHrefClicked": the link's address
    bool handled = false;
};
using Handler = std::function<bool(const EventArgs&)>;

// Event names the client binds.
inline constexpr const char* kMouseClick = "MouseClick";
inline constexpr const char* kMouseDoubleClick = "MouseDoubleClick";
inline constexpr const char* kMouseButtonUp = "MouseButtonUp";
inline constexpr const char* kMouseEnter = "MouseEnter";
inline constexpr const char* kMouseLeave = "MouseLeave";
inline constexpr const char* kHidden = "Hidden";
inline constexpr const char* kHrefClicked = "EventHrefClicked";

// False when the name exists already.
bool createWindow(const std::string& type, const std::string& name);
bool exists(const std::string& name);
void destroyWindow(const std::string& name);
void destroyAllWindows();
// Loads a layout file and adds its windows; false when it cannot be loaded (there is no layout loader yet).
bool loadLayout(const std::string& file);

// Each does nothing for a window that does not exist.
void setVisible(const std::string& name, bool visible);
bool isVisible(const std::string& name);
void setText(const std::string& name, const std::string& gbkText);
std::string getText(const std::string& name);
void setProperty(const std::string& name, const std::string& property, const std::string& value);
std::string getProperty(const std::string& name, const std::string& property);
void setAlwaysOnTop(const std::string& name, bool on);
void moveToFront(const std::string& name);
void moveToBack(const std::string& name);
void setParent(const std::string& name, const std::string& parent);
void setId(const std::string& name, int id);
int getId(const std::string& name);

// Binds a handler to an event of the window; false when the window does not exist.
bool subscribe(const std::string& name, const std::string& event, Handler handler);
// Runs the window's handlers of the event; true when one reported it handled.
bool fire(const std::string& name, const std::string& event, EventArgs args = {});

} // namespace ClientGui
