#include "game/mainpanel/MessageBoxMgr.h"

#include "game/ui/ClientGui.h"

#include <algorithm>

void MessageBoxUI::show(bool visible, bool)
{
    ClientGui::setVisible(name_, visible);
}

bool MessageBoxUI::isVisible() const
{
    return ClientGui::isVisible(name_);
}

void MessageBoxMgr::release()
{
    while (!boxes_.empty())
        closeBoxByName(boxes_.front()->getName());
}

MessageBoxUI* MessageBoxMgr::showMessageBox(const MessageBoxParam& param)
{
    std::string name = "MessageBox" + std::to_string(++serial_);
    auto box = std::make_unique<MessageBoxUI>(name, param);
    ClientGui::createWindow("FrameWindow", name);
    ClientGui::createWindow("Html", box->textWindow());
    ClientGui::setText(box->textWindow(), param.text.c_str());
    ClientGui::createWindow("Button", box->confirmButton());
    if (param.buttons == 2)
        ClientGui::createWindow("Button", box->cancelButton());
    ClientGui::createWindow("Button", box->closeButton());
    boxes_.push_back(std::move(box));
    return boxes_.back().get();
}

MessageBoxUI* MessageBoxMgr::findBoxByWindow(const std::string& window) const
{
    for (const auto& b : boxes_)
        if (window == b->getName() || window.starts_with(b->getName() + "/"))
            return b.get();
    return nullptr;
}

MessageBoxUI* MessageBoxMgr::findBox(const std::string& name) const
{
    for (const auto& b : boxes_)
        if (b->getName() == name)
            return b.get();
    return nullptr;
}

void MessageBoxMgr::setBoxStateByName(const std::string& name, bool visible, bool flag)
{
    if (MessageBoxUI* b = findBox(name))
        b->show(visible, flag);
}

void MessageBoxMgr::closeBoxByName(const std::string& name)
{
    auto it = std::find_if(boxes_.begin(), boxes_.end(), [&](const auto& b) { return b->getName() == name; });
    if (it == boxes_.end())
        return;
    const MessageBoxUI& b = **it;
    for (const std::string& w : {b.textWindow(), b.confirmButton(), b.cancelButton(), b.closeButton(), b.getName()})
        ClientGui::destroyWindow(w);
    boxes_.erase(it);
}
