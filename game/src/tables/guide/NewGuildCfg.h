#pragma once

#include "game/tables/guide/INewGuildCfg.h"

#include <list>

class CNewGuildCfg final : public INewGuildCfg
{
public:
    bool load() override;
    bool loadNothing() override { return true; }
    NewGuildNode* getNodeByEvent(int32_t eventId) override;
    NewGuildNode* getNode(int32_t nodeId, int32_t eventId) override;
    bool hasNode(int32_t nodeId, int32_t eventId) override { return getNode(nodeId, eventId) != nullptr; }
    bool getNodePos(int32_t nodeId, int32_t& x, int32_t& y) override;
    // The loads the manager's sequences run: the start-up load reads the file, the full load reads nothing.
    bool createClient() { return load(); }
    bool create() { return loadNothing(); }

    void loadFile(const char* path);

private:
    std::list<NewGuildNode> nodes_; // records keep their addresses while the guide client holds them
    bool clientLoaded_ = false;
};
