// What other code uses of an entity's battle scene subsystem (type id 3): the grid of 4 lines by 6 columns,
// the sides and their watchers, the command phase and the battle's state.
#pragma once

#include "game/entity/IEntitySystem.h"

#include <cstdint>
#include <vector>

// Where an entity stood on the map before a battle.
struct PrePosST
{
    int32_t x = 0;
    int32_t y = 0;
    float facing = 0.0f;
};

class IEntityBattleSceneSystem : public IEntitySystem
{
public:
    static constexpr int kType = 3;

    virtual uint32_t getWatchBattleId() const = 0;
    // The owner's command with a skill, and the current pet's.
    virtual void selectSkillTarget(int32_t skillId, uint32_t target, uint8_t insType, bool checkTarget) = 0;
    virtual void selfPetSelectAttackTarget(int32_t skillId, uint32_t target, uint8_t insType) = 0;
    virtual uint8_t getCommandState() const = 0;
    virtual bool findInGrid(uint32_t handle, int& line, int& column) const = 0;
    // 0 side A, 1 side B, 255 neither.
    virtual uint8_t getSide(uint32_t handle) const = 0;
    virtual uint32_t getEntityAt(int line, int column) const = 0;
    virtual bool getPartnerLine(int line, int& other) const = 0;
    virtual bool getEnemyLines(int line, int& first, int& second) const = 0;
    virtual bool isInstructionForbidden(uint8_t insType) const = 0;
    virtual uint8_t getLineUPID(int line) const = 0;
    virtual bool switchTwoPos(uint8_t line1, uint8_t col1, uint8_t line2, uint8_t col2) = 0;
    virtual bool switchTwoPosImme(uint8_t line1, uint8_t col1, uint8_t line2, uint8_t col2) = 0;
    virtual void setExtraFlag1(uint8_t v) = 0;
    virtual uint8_t getExtraFlag1() const = 0;
    virtual uint8_t getExtraFlag2() const = 0;
    virtual void setExtraFlag2(uint8_t v) = 0;
    virtual uint8_t getExtraFlag3() const = 0;
    virtual void setExtraFlag3(uint8_t v) = 0;
    virtual bool isInBattleGrid(uint32_t handle) const = 0;
    virtual float getFacingAngle(uint32_t handle, bool opposite) const = 0;
    virtual uint8_t isGuardDisabled() const = 0;
    virtual void setGuardDisabled(uint8_t v) = 0;
    virtual int logicLineToUILine(int line) const = 0;
    virtual int uiLineToLogicLine(int line) const = 0;
    virtual void sendBattleValue(int32_t value) = 0;
    virtual void leaveWatchBattle() = 0;
    virtual bool isOnGrid(uint32_t handle) const = 0;
    virtual bool getGridPosition(uint32_t handle, float& x, float& y, float& direction) const = 0;
    virtual bool hasEntityPlayingDeadAction() const = 0;
    virtual bool hasEntityPlayingHitFlyAction() const = 0;
    virtual bool isSideAWatcher(uint32_t handle) const = 0;
    virtual bool isSideBWatcher(uint32_t handle) const = 0;
    virtual bool addCreateEntity(uint32_t handle, int line, int column) = 0;
    virtual uint32_t getCommandingId() const = 0;
    virtual uint32_t redirectTarget(uint32_t target) const = 0;
    virtual void onQteFinished() = 0;
    virtual bool isDoState() const = 0;
    virtual bool isNoRedirect() const = 0;
    virtual bool isFighting() const = 0;
    virtual bool isInBattle() const = 0;
    virtual uint8_t getBattleType() const = 0;
    virtual uint8_t getBattleMode() const = 0;
    virtual bool isInBattleScene() const = 0;
    virtual uint8_t getWatcherSide(uint32_t handle) const = 0;
    virtual uint32_t findPetOfOwner(uint32_t owner) const = 0;
    virtual PrePosST getPrePosST(uint32_t handle) const = 0;
    virtual void clearGrid() = 0;
    virtual uint16_t getRoundNo() const = 0;
    virtual std::vector<uint32_t> getAllies(uint32_t handle) const = 0;
    virtual bool getSideEntities(uint8_t side, std::vector<uint32_t>& out) const = 0;
};
