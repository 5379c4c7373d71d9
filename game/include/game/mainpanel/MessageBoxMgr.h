// The message boxes of the pages and windows: each box is made from a request record, has a name, a frame
// window, a text, OK, Cancel and close buttons, and is shown and closed by name. Its windows are made through
// the client's GUI road, so handlers can be bound to its buttons.
#pragma once

#include "tavik/String.h"

#include <memory>
#include <string>
#include <vector>

// A request for a box.
struct MessageBoxParam
{
    int kind = 1;
    int buttons = 1; // 1 OK, 2 OK and Cancel
    Tavik::String title;
    Tavik::String text;
    Tavik::String caption;
    bool flags[4] = {};
};

class MessageBoxUI
{
public:
    MessageBoxUI(std::string name, MessageBoxParam param) : name_(std::move(name)), param_(std::move(param)) {}

    const std::string& getName() const { return name_; }
    const MessageBoxParam& getParam() const { return param_; }
    // The box window and its parts, by name ("%s/Confirm", "%s/Cancel", "%s/Close", "%s/Text").
    std::string confirmButton() const { return name_ + "/Confirm"; }
    std::string cancelButton() const { return name_ + "/Cancel"; }
    std::string closeButton() const { return name_ + "/Close"; }
    std::string textWindow() const { return name_ + "/Text"; }
    void show(bool visible, bool flag);
    bool isVisible() const;

private:
    std::string name_;
    MessageBoxParam param_;
};

class MessageBoxMgr
{
public:
    void init() {}
    // Closes every box.
    void release();

    // A new box made from the request, its windows created; null when none could be made.
    MessageBoxUI* showMessageBox(const MessageBoxParam& param);
    // The box that owns the window (the box window or one of its parts), or null.
    MessageBoxUI* findBoxByWindow(const std::string& window) const;
    MessageBoxUI* findBox(const std::string& name) const;
    void setBoxStateByName(const std::string& name, bool visible, bool flag);
    // Destroys the box and its windows.
    void closeBoxByName(const std::string& name);

    // The boxes open now, oldest first.
    const std::vector<std::unique_ptr<MessageBoxUI>>& boxes() const { return boxes_; }

private:
    std::vector<std::unique_ptr<MessageBoxUI>> boxes_;
    int serial_ = 0;
};
