// Owns the three pages and switches between them: the current page is left, the new one entered. Created at
// start-up (the login page becomes current) and kept for the life of the process.
#pragma once

#include "game/page/IPage.h"
#include "game/page/LoginData.h"

#include <memory>
#include <vector>

class ActorPage;
class GamePage;
class LoginPage;

class PageManager
{
public:
    PageManager();
    ~PageManager();
    PageManager(const PageManager&) = delete;
    PageManager& operator=(const PageManager&) = delete;

    // Creates the pages, initialises them and enters the login page; always true.
    bool init();
    // Leaves the current page and enters the new one; the new page becomes current only after its enter.
    // Nothing happens for the current page's id or an id that no page has.
    void switchPage(int id);
    IPage* findPage(int id) const;
    IPage* getCurrentPage() const { return current_; }

    LoginPage* getLoginPage() const;
    ActorPage* getActorPage() const;
    GamePage* getGamePage() const;

    LoginData& getLoginData() { return loginData_; }

private:
    bool initialised_ = false;
    std::vector<IPage*> pages_;
    std::unique_ptr<LoginPage> loginPage_;
    std::unique_ptr<ActorPage> actorPage_;
    std::unique_ptr<GamePage> gamePage_;
    IPage* current_ = nullptr;
    LoginData loginData_;
};
