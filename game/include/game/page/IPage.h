// One of the client's pages: login (0), character select (1), game (2). Exactly one is current, and only it
// is subscribed to the connection messages 1034 to 1037 of the global message server.
#pragma once

class IPage
{
public:
    virtual int getId() = 0;
    virtual void enter() = 0;
    virtual void leave() = 0;
    // A request to go back to character selection; only the game page acts on it.
    virtual void reSelect() {}
    // Asked when the user closes the main window while this page is current; true: the page handled it and
    // the client must not quit.
    virtual bool ClientClose() { return false; }

protected:
    virtual ~IPage() = default;
};
