// The battle scene subsystem of players, NPCs and pets (type id 3): the 4 x 6 battle grid with its sides,
// lineups and watchers, entering and watching a battle from the server's messages (message 6), and the battle
// commands of the command phase (code 0x0502).
#pragma once

#include "game/battleshow/BattleSceneInstruction.h"
#include "game/climgr/BattleTables.h"
#include "game/entity/IEntityBattleSceneSystem.h"

#include "tavik/EventServer.h"
#include "tavik/ObjectHandle.h"
#include "tavik/Streambuffer.h"
#include "tavik/TimeAxis.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class Entity;

class EntityBattleSceneSystem final : public IEntityBattleSceneSystem,
                                      public Tavik::ITimerSink,
                                      public Tavik::ObjectHandleBase<EntityBattleSceneSystem>
{
public:
    static constexpr int kBattleMsg = 6;

    EntityBattleSceneSystem();
    ~EntityBattleSceneSystem() override;

    int getType() override { return kType; }
    void release() override;
    bool create(uint32_t entityId, const char* data, int length) override;
    bool createObserver(uint32_t entityId, const char* data, int length) override;
    bool onEntityCreated() override { return true; }

    uint32_t getWatchBattleId() const override { return watchBattleId_; }
    void selectSkillTarget(int32_t skillId, uint32_t target, uint8_t insType, bool checkTarget) override;
    void selfPetSelectAttackTarget(int32_t skillId, uint32_t target, uint8_t insType) override;
    uint8_t getCommandState() const override { return commandState_; }
    bool findInGrid(uint32_t handle, int& line, int& column) const override;
    uint8_t getSide(uint32_t handle) const override;
    uint32_t getEntityAt(int line, int column) const override;
    bool getPartnerLine(int line, int& other) const override;
    bool getEnemyLines(int line, int& first, int& second) const override;
    bool isInstructionForbidden(uint8_t insType) const override;
    uint8_t getLineUPID(int line) const override;
    bool switchTwoPos(uint8_t line1, uint8_t col1, uint8_t line2, uint8_t col2) override;
    bool switchTwoPosImme(uint8_t line1, uint8_t col1, uint8_t line2, uint8_t col2) override;
    void setExtraFlag1(uint8_t v) override { extraFlag1_ = v; }
    uint8_t getExtraFlag1() const override { return extraFlag1_; }
    uint8_t getExtraFlag2() const override { return extraFlag2_; }
    void setExtraFlag2(uint8_t v) override { extraFlag2_ = v; }
    uint8_t getExtraFlag3() const override { return extraFlag3_; }
    void setExtraFlag3(uint8_t v) override { extraFlag3_ = v; }
    bool isInBattleGrid(uint32_t handle) const override;
    float getFacingAngle(uint32_t handle, bool opposite) const override;
    uint8_t isGuardDisabled() const override { return guardDisabled_; }
    void setGuardDisabled(uint8_t v) override { guardDisabled_ = v; }
    int logicLineToUILine(int line) const override;
    int uiLineToLogicLine(int line) const override;
    void sendBattleValue(int32_t value) override;
    void leaveWatchBattle() override;
    bool isOnGrid(uint32_t handle) const override { return isInBattleGrid(handle); }
    bool getGridPosition(uint32_t handle, float& x, float& y, float& direction) const override;
    bool hasEntityPlayingDeadAction() const override { return false; }
    bool hasEntityPlayingHitFlyAction() const override { return false; }
    bool isSideAWatcher(uint32_t handle) const override { return sideAWatchers_.count(handle) != 0; }
    bool isSideBWatcher(uint32_t handle) const override { return sideBWatchers_.count(handle) != 0; }
    bool addCreateEntity(uint32_t handle, int line, int column) override;
    uint32_t getCommandingId() const override { return battleMode_ == 11 ? commandingId_ : petId_; }
    uint32_t redirectTarget(uint32_t target) const override;
    void onQteFinished() override;
    bool isDoState() const override { return doState_ != 0; }
    bool isNoRedirect() const override { return noRedirect_ == 1; }
    bool isFighting() const override { return fightBattleId_ != 0; }
    bool isInBattle() const override { return battleId_ != 0 || inBattleScene_ != 0; }
    uint8_t getBattleType() const override { return battleType_; }
    uint8_t getBattleMode() const override { return battleMode_; }
    bool isInBattleScene() const override { return inBattleScene_ != 0; }
    uint8_t getWatcherSide(uint32_t handle) const override;
    uint32_t findPetOfOwner(uint32_t owner) const override;
    PrePosST getPrePosST(uint32_t handle) const override;
    void clearGrid() override;
    uint16_t getRoundNo() const override { return roundNo_; }
    std::vector<uint32_t> getAllies(uint32_t handle) const override;
    bool getSideEntities(uint8_t side, std::vector<uint32_t>& out) const override;

    // The battle messages (message 6, sub-command first).
    int onServerBattleMsg(int msgId, const char* data, int length);
    void onTimer(int timerId) override;

    // Non-virtual operations of the battle messages.
    void placeAll();
    void placeSide(int side, bool flip, bool force);
    void addSideAWatcher(uint32_t handle) { sideAWatchers_.insert(handle); }
    void addSideBWatcher(uint32_t handle) { sideBWatchers_.insert(handle); }
    void removeSideAWatcher(uint32_t handle) { sideAWatchers_.erase(handle); }
    void removeSideBWatcher(uint32_t handle) { sideBWatchers_.erase(handle); }
    void recordPrePos(uint32_t handle);
    uint32_t getNextCommander() const;
    bool beginPetCommand(uint32_t handle);
    std::vector<uint32_t> getOwnPets() const;

    // For the tests and the session: the state the messages set.
    uint32_t getBattleId() const { return battleId_; }
    uint32_t getFightBattleId() const { return fightBattleId_; }
    uint32_t getPetId() const { return petId_; }
    uint8_t getViewMode() const { return viewMode_; }
    const uint8_t* getSideLines() const { return sideLines_; }
    const uint8_t* getGuardLines() const { return guardLines_; }
    uint8_t getLineupIdA() const { return lineupIdA_; }
    uint8_t getLineupIdB() const { return lineupIdB_; }
    const std::set<uint32_t>& getListedIds() const { return listedIds_; }
    const BattleSceneRow* getSceneCfg() const { return sceneCfg_; }
    uint32_t getDoState() const { return doState_; }
    void setCanAct(uint32_t actor, uint32_t pet)
    {
        actorCanAct_ = actor;
        petCanAct_ = pet;
    }
    void setCommandState(uint8_t state) { commandState_ = state; }
    const BattleSceneInstruction& getActionPlayer() const { return actionPlayer_; }

private:
    int onOwnerPropChange(Tavik::EventArgBlock* args);
    int onEnterWatchBattle(Tavik::EventArgBlock* args);
    int onLeaveWatchBattle(Tavik::EventArgBlock* args);
    int onEntityDestroyed(Tavik::EventArgBlock* args);
    int onEntityPlayingDeathActionFinish(Tavik::EventArgBlock* args);
    int onEntityPlayingHitFlyFinish(Tavik::EventArgBlock* args);
    // Logs the end of a combatant's death or hit-fly action and tells the action player.
    void onCombatantActionFinished(Tavik::EventArgBlock* args, const char* text);

    void onPrepare(const char* data, int length);
    void onEnter(const char* data, int length);
    void onWatchStart(const char* data, int length);
    void onWatchEnter(const char* data, int length);
    void onSideMember(const char* data, int length);
    void onWatchId(const char* data, int length);
    void onWaitState();
    void onDoState(const char* data, int length, bool quiet);
    void onBoutEnd();
    void onForbidden(const char* data, int length);
    void onListedIds(const char* data, int length);

    // Swaps two cells of the grid and of the action player; true also for cells outside the grid.
    bool swapCells(uint8_t line1, uint8_t col1, uint8_t line2, uint8_t col2, bool moveModels);
    // Reads the header fields shared by the enter and watch-enter messages.
    void readHeader(const char* data, bool watch);
    void applyFormations(bool flipped);
    // The battle messages and property changes of the owner, which a fighter and a watcher both follow.
    void subscribeOwner(Entity* e);
    void subscribeCombatant(Entity* e);
    void fireOn(uint32_t handle, uint32_t eventId);
    bool flipsLines(bool withWatchers) const;
    // The line across the field from `line` when this view flips lines; a line of no side is logged with `error`.
    int exchangeLine(int line, bool withWatchers, const char* error) const;
    bool flipsPositions() const;
    bool isMainPlayerOwner() const;
    void send(const Tavik::oStreambuffer& out) const;
    void showCommandArrow(uint32_t handle, bool show) const;
    void fireReady(uint32_t eventId, int32_t first) const;
    bool inLine(int line) const { return line >= 0 && line < 4; }

    uint32_t ownerId_ = 0;
    uint32_t commandingId_ = 0;
    std::map<uint32_t, bool> commandedIds_;
    uint32_t fightPetIds_[5] = {};
    uint32_t petId_ = 0;
    uint32_t battleId_ = 0;
    const BattleSceneRow* sceneCfg_ = nullptr;
    uint8_t battleMode_ = 0;
    uint8_t battleType_ = 0;
    uint8_t viewMode_ = 0;
    uint8_t sceneVariant_ = 0;
    uint8_t guardLines_[4] = {};
    uint8_t ambushKind_ = 0;
    uint8_t lineupIdA_ = 0;
    uint8_t lineupIdB_ = 0;
    uint8_t formationIdA_ = 0;
    uint8_t formationIdB_ = 0;
    uint16_t roundNo_ = 1;
    uint8_t noRedirect_ = 0;
    uint32_t randomEventId_ = 0;
    uint32_t enterExtra_ = 0;
    uint8_t sideLines_[4] = {};
    uint32_t grid_[4][6] = {};
    BattleSceneInstruction boutBeginPlayer_;
    BattleSceneInstruction actionPlayer_;
    BattleSceneInstruction boutEndPlayer_;
    uint8_t commandState_ = 0;
    uint8_t forbiddenInstructions_[14] = {};
    uint8_t extraFlag1_ = 0;
    uint8_t extraFlag2_ = 0;
    uint8_t extraFlag3_ = 0;
    uint8_t guardDisabled_ = 0;
    uint32_t doState_ = 0;
    std::set<uint32_t> sideAWatchers_;
    std::set<uint32_t> sideBWatchers_;
    std::map<uint32_t, PrePosST> prePositions_;
    uint8_t qteRunning_ = 0;
    uint32_t actorCanAct_ = 0;
    uint32_t petCanAct_ = 0;
    std::set<uint32_t> readyIcons_;
    int8_t titleKind_ = 0;
    uint32_t watchBattleId_ = 0;
    uint32_t fightBattleId_ = 0;
    int32_t autoBattleExtra_ = 0;
    uint8_t serverFlag_ = 0;
    uint8_t leavingScene_ = 0;
    uint8_t bloodBarsHidden_ = 0;
    std::set<uint32_t> listedIds_;
    uint8_t specialBattle_ = 0;
    uint8_t inBattleScene_ = 0;
    bool subscribedMain_ = false;
    bool subscribed_ = false;
};
