// The novice-guide nodes ("ClientGameConfig/csv/NewGuildClient.csv", columns found by header name).
#pragma once

#include <cstdint>
#include <string>

// How a node waits for one event.
struct NewGuildEvent
{
    uint8_t source = 0; // 0 none, 1 window ("weft"), 2 global ("global"), 3 entity ("entity")
    std::string target; // the window, or the entity designation
    std::string name;
};

struct NewGuildNode
{
    uint8_t active = 0; // set by the guide client when the node starts
    NewGuildEvent activateEvent;
    NewGuildEvent endEvent;
    int32_t endTime = 0;    // ms after the start; 0: no limit
    uint32_t startTick = 0; // set by the guide client
    int32_t nodeId = 0;
    int32_t eventId = 0;
    int32_t posX = 0;
    int32_t posY = 0;
    uint8_t needOpenGuide = 1;
    int32_t posTail = 0;
    int32_t posThird = 0;
    std::string activateScript;
    std::string endScript;
    uint8_t completesGuide = 0;
};

class INewGuildCfg
{
public:
    // Reads the client's node file; true whatever the file gave.
    virtual bool load() = 0;
    // Reads nothing; true.
    virtual bool loadNothing() = 0;
    // The first node of the event id; null before load.
    virtual NewGuildNode* getNodeByEvent(int32_t eventId) = 0;
    // The first node of both ids; null after load.
    virtual NewGuildNode* getNode(int32_t nodeId, int32_t eventId) = 0;
    virtual bool hasNode(int32_t nodeId, int32_t eventId) = 0;
    // posX and posY of the first node of the node id with event id 0.
    virtual bool getNodePos(int32_t nodeId, int32_t& x, int32_t& y) = 0;

protected:
    ~INewGuildCfg() = default;
};
