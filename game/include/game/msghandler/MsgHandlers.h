// The main-type message handlers the global provider registers, in registration order: global (0), entity (2),
// item (13), chat (3), logic objects (8), small games (19), marriage (23), pet trade (33), mount (6). The entity
// handler routes a message to its entity's own message server; the global handler creates and removes
// entities and hands the page's messages to the game page. The others, and the rest of the global messages,
// come with the message-handler subsystem: until then their packets are received and dropped.
#pragma once

#include "tavik/MsgServer.h"

#include <memory>
#include <vector>

struct MsgHandlerDeleter
{
    void operator()(Tavik::IMsgHandler* handler) const;
};
using MsgHandlerPtr = std::unique_ptr<Tavik::IMsgHandler, MsgHandlerDeleter>;

// The nine handlers in registration order.
std::vector<MsgHandlerPtr> createMsgHandlers();

class EntityMsgHandler final : public Tavik::IMsgHandler
{
public:
    unsigned char getType() override { return 2; }
    // Reads the entity handle and dispatches (sub type, the bytes after it) on that entity's message server;
    // a handle that names no entity drops the message.
    int handle(int context, int subType, const char* data, int length) override;
};

class GlobalMsgHandler final : public Tavik::IMsgHandler
{
public:
    unsigned char getType() override { return 0; }
    int handle(int context, int subType, const char* data, int length) override;
};
