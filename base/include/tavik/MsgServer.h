// The table of main-type handlers: one IMsgHandler per packet main type (0 to 255).
#pragma once

#include <array>

namespace Tavik
{

// Handles the packets of one main type.
class IMsgHandler
{
public:
    virtual unsigned char getType() = 0;
    // context: a value of the caller's (the game page passes 0); data: the body after the message code.
    virtual int handle(int context, int subType, const char* data, int length) = 0;

protected:
    // Handlers are never deleted through this interface.
    ~IMsgHandler() = default;
};

// Main thread only. Does not own its handlers.
class MsgServer
{
public:
    // False, with a log line, when the handler's main type already has one.
    bool registerHandle(IMsgHandler* handler);
    // Clears the entry of the handler's main type, whichever handler it holds.
    void unregisterHandle(IMsgHandler* handler);
    // The handler's result; 0 when the main type is refused or has no handler.
    int dispatch(int context, int mainType, int subType, const char* data, int length);

private:
    std::array<IMsgHandler*, 256> handlers_{};
};

} // namespace Tavik
