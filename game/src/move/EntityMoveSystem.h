// The movement subsystem of players and NPCs (type id 1): walks the entity's model along the paths the server
// sends and the main player's planned paths, chunk by chunk, stops and resumes, and reports the main player's
// moves to the server (code 0x0202).
#pragma once

#include "game/move/IEntityMoveSystem.h"
#include "game/move/MovePoint.h"

#include "tavik/EventServer.h"
#include "tavik/ObjectHandle.h"
#include "tavik/TimeAxis.h"

#include <cstdint>
#include <vector>

class Entity;

// Cuts a route after the point at which the running sum of squared segment lengths reaches 400, or after its
// point of index 7, whichever comes first; the cut point ends first and begins rest.
void splitPath(const std::vector<MovePoint>& path, std::vector<MovePoint>& first, std::vector<MovePoint>& rest);

// The planner's cells from the target back to the start, in start-first order.
std::vector<MovePoint> straightenCells(const std::vector<MovePoint>& targetFirst);

// Whether the grid line between two cells crosses no blocked cell.
bool walkGridLine(int fromX, int fromY, int toX, int toY);

class EntityMoveSystem final : public IEntityMoveSystem,
                               public Tavik::ITimerSink,
                               public Tavik::ObjectHandleBase<EntityMoveSystem>
{
public:
    static constexpr int kMoveFlags = 57;

    EntityMoveSystem();
    ~EntityMoveSystem() override;

    int getType() override { return kType; }
    void release() override;
    bool create(uint32_t entityId, const char* data, int length) override;
    bool createObserver(uint32_t entityId, const char* data, int length) override;
    bool onEntityCreated() override;

    bool moveToPosition(int x, int y) override;
    bool moveToPosition(int x, int y, int stopShort) override;
    void sendMoveOption(int8_t value) override;
    void stopMove(bool notifyServer, int8_t direction, bool applyDirection) override;
    int32_t getStandTime() const override { return standTime_; }
    bool isMoving() const override { return !currentPath_.empty(); }
    bool checkActorIsInBlockTile() override;
    void resumeMove() override;
    void setCanMove(bool on) override { canMove_ = on; }
    bool canMove() const override { return canMove_; }
    void onTimer(int) override {}

    // Message 3 (sub-command first) and message 82 on the entity's message server.
    int onMoveMsg(int msgId, const char* data, int length);
    int onStateFlagsMsg(int msgId, const char* data, int length);
    // Sub-command 26: a planned path, also fed back from onMove for the next chunk.
    void onPathFindingResult(const char* data, int length);
    // Sends sub-command 11 with the chunk and walks it; false when not sent.
    bool sendPath(const std::vector<MovePoint>& chunk, uint8_t showRoute);

    const std::vector<MovePoint>& getCurrentPath() const { return currentPath_; }
    const std::vector<MovePoint>& getPendingPath() const { return pendingPath_; }
    uint32_t getMoveLimit() const { return moveLimit_; }
    float getMoveSpeed() const { return moveSpeed_; }
    uint8_t getRunMode() const { return runMode_; }
    int getNodeIndex() const { return nodeIndex_; }
    int32_t getClockOffset() const { return clockOffset_; }
    uint32_t getActionId() const { return actionId_; }

private:
    int onMove(Tavik::EventArgBlock* args);
    int onMoveEnd(Tavik::EventArgBlock* args);
    int onEnterBattleScene(Tavik::EventArgBlock* args);
    int onTransBegin(Tavik::EventArgBlock* args);
    int onIgnoredEvent(Tavik::EventArgBlock*) { return 0; }

    void subscribe(Entity* e, bool mainPlayer);
    void startWalk(Entity* e, const std::vector<MovePoint>& points, float speed);
    void onServerPath(const char* data, int length);
    void onStand(const char* data, int length);
    void onNpcStop(const char* data, int length);
    void onResetPosition(const char* data, int length);
    void sendTimeSync();
    bool restricted(Entity* e, bool fromResult) const;
    bool isWatcher(Entity* e) const;
    // Joins a path to the entity's position C: the first point is replaced by C, over a free grid line or a
    // detour the grid planner finds towards point t.
    void joinToPosition(std::vector<MovePoint>& p, const MovePoint& c, size_t t, bool npc) const;
    static int32_t now();

    std::vector<MovePoint> pendingPath_;
    uint32_t entityHandle_ = 0;
    uint32_t moveLimit_ = 0;
    float moveSpeed_ = 0.0f;
    int32_t standTime_ = 0;
    uint8_t runMode_ = 0;
    std::vector<MovePoint> currentPath_;
    std::vector<MovePoint> previousPath_;
    int nodeIndex_ = 0;
    int32_t clockOffset_ = 0;
    uint32_t actionId_ = 0;
    bool canMove_ = true;
    bool subscribed_ = false;
    bool mainPlayer_ = false;
};
