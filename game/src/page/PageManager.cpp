#include "game/page/PageManager.h"

#include "game/page/ActorPage.h"
#include "game/page/GamePage.h"
#include "game/page/LoginPage.h"

#include "tavik/InstanceLimit.h"

PageManager::PageManager() = default;

PageManager::~PageManager()
{
    if (initialised_)
        Tavik::CloseControlHandle();
}

bool PageManager::init()
{
    initialised_ = true;
    loginPage_ = std::make_unique<LoginPage>();
    pages_.push_back(loginPage_.get());
    actorPage_ = std::make_unique<ActorPage>();
    pages_.push_back(actorPage_.get());
    gamePage_ = std::make_unique<GamePage>();
    pages_.push_back(gamePage_.get());
    actorPage_->init();
    gamePage_->init();
    loginPage_->initUI();
    loginPage_->subscribeUIEvents();
    current_ = loginPage_.get();
    current_->enter();
    return true;
}

void PageManager::switchPage(int id)
{
    if (current_ != nullptr && current_->getId() == id)
        return;
    IPage* next = findPage(id);
    if (next == nullptr)
        return;
    if (current_ != nullptr)
        current_->leave();
    next->enter();
    current_ = next;
}

IPage* PageManager::findPage(int id) const
{
    for (IPage* p : pages_)
        if (p->getId() == id)
            return p;
    return nullptr;
}

LoginPage* PageManager::getLoginPage() const
{
    return loginPage_.get();
}

ActorPage* PageManager::getActorPage() const
{
    return actorPage_.get();
}

GamePage* PageManager::getGamePage() const
{
    return gamePage_.get();
}
