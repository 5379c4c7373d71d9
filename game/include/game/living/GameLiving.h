// An entity's model object on screen. Until the display layer draws models, the object keeps what the entity
// sets on it (position, facing, scale, visibility, effects, head displays) and walks its paths on the time
// axis, reporting the walk through the entity's move events as a drawn model does.
#pragma once

#include "game/move/MovePoint.h"

#include "tavik/ObjectHandle.h"
#include "tavik/String.h"
#include "tavik/TimeAxis.h"

#include <cstdint>
#include <string>
#include <vector>

class CGameLiving : public Tavik::ITimerSink, public Tavik::ObjectHandleBase<CGameLiving>
{
public:
    // The walk advances every step on the time axis.
    static constexpr uint32_t kWalkStepMs = 50;

    CGameLiving() = default;
    ~CGameLiving() override;
    CGameLiving(const CGameLiving&) = delete;
    CGameLiving& operator=(const CGameLiving&) = delete;

    bool create(uint32_t entityId, const char* modelName, bool mainPlayer, int visible, int modelId, int flags);
    // Frees the object.
    void release();

    void setPosition(float x, float y);
    void setCellPosition(int x, int y) { setPosition(static_cast<float>(x), static_cast<float>(y)); }
    void getPosition(float& x, float& height, float& y) const;
    void setFacing(float angle) { facing_ = angle; }
    float getFacing() const { return facing_; }
    void setScale(float s) { scale_ = s; }
    float getScale() const { return scale_; }
    void setVisible(bool on) { visible_ = on; }
    bool isVisible() const { return visible_; }
    void setHeadTopSwitch(bool on) { headTopSwitch_ = on; }
    bool getHeadTopSwitch() const { return headTopSwitch_; }
    void fade(float from, float to, float seconds);
    float getAlpha() const { return alpha_; }
    int getModelId() const { return modelId_; }

    // Effects by name: started effects stay listed until stopped.
    bool playEffect(const char* name);
    void stopEffect(const char* name);
    bool hasEffect(const char* name) const;
    const std::vector<std::string>& getEffects() const { return effects_; }

    // Head displays in battle.
    void showBloodBar() { bloodBar_ = true; }
    void hideBloodBar() { bloodBar_ = false; }
    bool isBloodBarShown() const { return bloodBar_; }
    void showSpecialBar() { specialBar_ = true; }
    void setHeadSide(int, int enemy) { headEnemy_ = enemy; }
    int getHeadEnemy() const { return headEnemy_; }
    void showTransferEffect(bool on) { transferEffect_ = on; }

    // Walks the points (false for fewer than 2): the first point as it is, the second too when it lies in the
    // first's cell, the others at their cells' centres. Reports move start, every new cell and the end.
    // Speed is in cells per second; 0 or less reaches the end at the next step.
    bool walkPath(const MovePoint* points, int count, float speed, int moveFlags, int runMode);
    bool isWalking() const { return !walk_.empty(); }
    int getLastMoveFlags() const { return moveFlags_; }
    void stop();

    void onTimer(int timerId) override;

private:
    void fireEvent(uint32_t eventId, const void* data, size_t length);

    uint32_t entityId_ = 0;
    Tavik::String modelName_;
    int modelId_ = 0;
    float x_ = 0.0f;
    float y_ = 0.0f;
    float facing_ = 0.0f;
    float scale_ = 1.0f;
    float alpha_ = 1.0f;
    bool visible_ = true;
    bool headTopSwitch_ = false;
    bool bloodBar_ = false;
    bool specialBar_ = false;
    bool transferEffect_ = false;
    int headEnemy_ = 0;
    std::vector<std::string> effects_;
    std::vector<MovePoint> walk_;
    size_t walkNext_ = 0;
    float walkSpeed_ = 0.0f;
    int moveFlags_ = 0;
    bool timerSet_ = false;
};
