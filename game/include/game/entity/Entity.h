// The client-side entity: the main player, other players, NPCs, pets, statues and logic objects (kinds 1 to
// 6). It carries a typed property set that the server keeps current, the entity subsystems of its kind, its own
// event server and message server (keyed by the message sub type), its state bits and a handful of values the
// main player receives in its own messages. Entities are built by the entity creator, filled by create from
// the server's creation record and freed by release; everything here runs on the main thread.
#pragma once

#include "game/entity/IEntitySystem.h"

#include "tavik/ClientMsgServer.h"
#include "tavik/EventServer.h"
#include "tavik/ObjectHandle.h"
#include "tavik/PropertySet.h"
#include "tavik/Streambuffer.h"
#include "tavik/String.h"
#include "tavik/TimeAxis.h"

#include <cstdint>
#include <map>
#include <vector>

class CGameLiving;

// The record of entity event 5 (a property changed). An int value is the first int32, a float the float at
// byte 4; pointerValue points to a 64-bit value or to a text (valid only during the call).
struct PropertyValue
{
    int32_t intValue = 0;
    float floatValue = 0.0f;
    const void* pointerValue = nullptr;
};
struct PropertyChange
{
    int32_t entityId = 0;
    int32_t key = 0;
    int32_t type = 0;
    PropertyValue oldValue;
    PropertyValue newValue;
};

// The record of entity event 66 (the state bits changed).
#pragma pack(push, 1)
struct StateChange
{
    int32_t entityId;
    uint64_t newWord;
    uint64_t oldWord;
};
#pragma pack(pop)

// The three bytes of message 190.
struct Msg190Record
{
    int16_t value = 0;
    uint8_t flag = 0;
};

class Entity : public Tavik::ITimerSink, public Tavik::ObjectHandleBase<Entity>
{
public:
    // Subsystem type ids the entity itself asks for.
    static constexpr int kMoveSystem = 1;
    static constexpr int kTeamSystem = 4;

    Entity();
    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Ends the entity: events 1 (own server) and 3 (global), subsystems released in order, handlers and
    // timers dropped, then the entity freed through the pool it came from.
    void release();
    // Fills the entity from its creation record, subscribes its handlers and starts its timers. False
    // (nothing subscribed) when the record is refused.
    bool create(const char* record, int length, bool isMainPlayer);

    uint32_t getId() const { return static_cast<uint32_t>(properties_.getInt(0, 0)); }
    // The on-screen model objects are not built yet: always null.
    CGameLiving* getLiving() const { return nullptr; }
    CGameLiving* getMountLiving() const { return nullptr; }

    void getPos(int& x, int& y) const
    {
        x = getPosX();
        y = getPosY();
    }
    int getPosX() const { return properties_.getInt(5, 0); }
    int getPosY() const { return properties_.getInt(6, 0); }
    // Without a model the grid position as floats.
    void getWorldPos(float& x, float& z) const
    {
        x = static_cast<float>(getPosX());
        z = static_cast<float>(getPosY());
    }

    // Adds a subsystem under its type id, keeping the order; a second one of an id already present is not
    // added and is released at once (nobody else would ever free it). Null is ignored.
    void addSubSystem(IEntitySystem* system);
    IEntitySystem* getSubSystem(int type) const;
    const std::vector<IEntitySystem*>& getSubSystems() const { return subsystemList_; }

    Tavik::EventServer* getEventServer() { return &eventServer_; }
    Tavik::ClientMsgServer* getMsgServer() { return &msgServer_; }
    bool isMainPlayer() const { return isMainPlayer_; }

    // Property setters: store and fire event 5 when the value differs from the stored one (an unset key reads
    // as the type's zero); setPropCustom always fires.
    void setPropInt(int key, int32_t value);
    void setPropFloat(int key, float value);
    void setPropInt64(int key, int64_t value);
    void setPropString(int key, const char* text);
    void setPropCustom(int key, const char* data, int length);
    Tavik::CPropertySet* getPropertySet() { return &properties_; }
    int getPropType(int key) const { return properties_.getType(key); }
    int32_t getPropInt(int key, int32_t def) const { return properties_.getInt(key, def); }
    float getPropFloat(int key, float def) const { return properties_.getFloat(key, def); }
    int64_t getPropInt64(int key, int64_t def) const { return properties_.getInt64(key, def); }
    Tavik::String getPropString(int key, const char* def) const { return properties_.getString(key, def ? def : ""); }
    int getPropCustom(int key, char* buffer, int size) const { return properties_.getCustom(key, buffer, size); }

    // Main player only: queues a path request with the global provider; false when not the main player or when
    // the target is the current cell.
    bool requestMoveTo(const float target[2], int mode, int startIndex);

    bool hasStateBit(int bit) const { return bit >= 0 && bit < 64 && (stateBits_ >> bit) & 1u; }
    uint64_t getStateBits() const { return stateBits_; }
    // viaServer: asks the server (code 0x5102) and changes nothing here; otherwise changes the bit and fires
    // event 66 when the word changed.
    void setStateBit(int64_t bit, bool viaServer);
    void clearStateBit(int64_t bit, bool viaServer);
    void setStateBits(uint64_t word);

    // Marks the entity dead (property 16, stored without event 5).
    bool die(bool playAction, int actionArg);
    bool hasStatusMask(int mask) const { return (mask & properties_.getInt(18, 0)) != 0; }
    // Show or hide the model, when one exists.
    void setVisible(bool) {}
    void updateVisibility(bool, bool) {}
    bool isTeammateOfMainPlayer() const;
    // Code 0x1902: asks the server to revive a dead teammate.
    void sendLifeRequest(int target);
    void changeAttackedPlayCount(bool raise)
    {
        if (raise)
            ++attackedPlayCount_;
        else if (attackedPlayCount_ > 0)
            --attackedPlayCount_;
    }
    int getAttackedPlayCount() const { return attackedPlayCount_; }
    void resetAttackedPlayCount() { attackedPlayCount_ = 0; }

    int getCultivationLevel(int index) const;
    int getCultivationProgress(int index) const;
    int getCultivationValue(int index) const;
    // Needs the actor upgrade table, which the client does not load yet: 0.
    int getCultivationCap() const { return 0; }
    bool isCultivationDone(int index) const;

    int getDetailByte(int i) const { return detailBytes_[i]; }
    int getDetailValue(int index) const { return detailValues_[index]; }
    uint8_t getExtraFlag(int i) const { return extraFlags_[i]; }
    int getCountdownSeconds() const;
    int getReceivedValue(int i) const { return receivedValues_[i]; }
    uint8_t getShowMapPoints() const { return showMapPoints_; }
    // Stores the choice and sends it (code 0x8B02).
    void setShowMapPoints(uint8_t value);
    void getShortValues(std::vector<int>& out) const { out.insert(out.end(), shortValues_, shortValues_ + 12); }
    int16_t getShortValue() const { return shortValue_; }
    void onIdle() {}
    void destroyNamedEffect() { effectName_.clear(); }
    int getDetailFlagA() const { return detailFlagA_; }
    void getDyeSchemes(std::vector<int>& out) const { out.insert(out.end(), dyeSchemes_, dyeSchemes_ + 6); }
    int getCurrentDye() const;
    uint8_t* getOnceFlags() { return onceFlags_; }
    // Sends the eight one-time flags (code 0x9802).
    void sendOnceFlags();
    void setStageCheckEnabled(bool on) { stageCheckEnabled_ = on; }
    void setActionKind(int kind) { actionKind_ = kind; }
    int getActionKind() const { return actionKind_; }
    std::map<int, int16_t>& getTimedCounts() { return timedCounts_; }
    bool setServerCounter(int index, int value);
    int getServerCounter(int index, int def) const;
    void setWithdrawLimit(int value) { withdrawLimit_ = value; }
    int getWithdrawLimit() const { return withdrawLimit_; }
    Msg190Record* getMsg190Record() { return &msg190_; }
    int getSignInCycleStart() const { return signInCycleStart_; }
    int getCreationValue() const { return creationValue_; }
    // Asks the subsystems of type 88, 36 and 86, whichever exist; false at the first refusal.
    bool canDoAction(int action, int argument) const;
    uint8_t getDetailFlagB() const { return detailFlagB_; }
    bool hasFlagBit(int n) const;
    bool arePropsSynced() const { return propsSynced_; }
    int getHolidayGiftIndex() const { return holidayGiftIndex_; }
    bool restoreShapeModel();
    bool applyShapeModel();
    int getModelBeforeOverride() const { return modelBeforeOverride_; }
    int getModelBeforeShape() const { return modelBeforeShape_; }
    int getDetailTail(int i) const { return detailTail_[i]; }
    void setBaseMaxHp(int v) { baseMaxHp_ = v; }
    int getBaseMaxHp() const { return baseMaxHp_; }
    void setTempMaxHpBonus(int v) { tempMaxHpBonus_ = v; }
    int getTempMaxHpBonus() const { return tempMaxHpBonus_; }
    int getShownLevel() const
    {
        bool raised;
        return getShownLevelEx(raised);
    }
    int getShownLevelEx(bool& raised) const;
    uint8_t getBattleStartDelay() const { return battleStartDelay_; }
    void setBattleStartDelay(uint8_t v) { battleStartDelay_ = v; }
    int getIndexedValue(int index) const { return index >= 1 && index <= 3 ? properties_.getInt(703 + index, 0) : 0; }
    void setThunderHeart(int v) { thunderHeart_ = v; }
    void setEarthHeart(int v) { earthHeart_ = v; }
    int getThunderHeart() const { return thunderHeart_; }
    int getEarthHeart() const { return earthHeart_; }
    bool isRemovalDeferred() const { return removalDeferred_; }
    void setRemovalDeferred(bool v) { removalDeferred_ = v; }
    int getIsNight() const { return isNight_; }

    // NPC open conditions: "开启#a#b" is true when the selection text is one of the pieces, "关闭#..." when
    // none is; fewer than two pieces or another first piece: true.
    bool evaluateOpenCondition(const char* text) const;

    // Timers 1 (every 500 ms) and 2 (the main player's minute) run from the time axis.
    void onTimer(int timerId) override;

    // Entity messages handled by the entity itself.
    int onPropertyMsg(int subType, const char* data, int length);
    int onPropertyBatchMsg(int subType, const char* data, int length);

private:
    struct FixedPart;

    // Reads the kind's fixed part into the property set; false when the record is shorter than the part.
    bool fillFromRecord(const char* record, int length, bool isMainPlayer, int& fixedSize);
    void handOutBlocks(const char* record, int length, int offset);
    void subscribeHandlers();
    void unsubscribeHandlers();
    // Stores one value read from a message by its type code; false when the type code is not known.
    bool storeValue(int key, int type, Tavik::iStreambuffer& in);
    void fireStateChange(uint64_t oldWord);
    // Sends a packet built in a stream buffer, when it did not overflow.
    static void sendBuffer(const Tavik::oStreambuffer& out);

    Tavik::CPropertySet properties_;
    std::vector<IEntitySystem*> subsystemList_;
    std::map<int, IEntitySystem*> subsystemMap_;
    Tavik::EventServer eventServer_;
    Tavik::ClientMsgServer msgServer_;
    bool isMainPlayer_ = false;
    bool subscribed_ = false;
    uint64_t stateBits_ = 0;
    int attackedPlayCount_ = 0;
    int detailBytes_[9] = {};
    int detailValues_[10] = {};
    uint8_t extraFlags_[4] = {};
    int countdownBase_ = 0;
    int receivedValues_[3] = {};
    uint32_t receivedTick_ = 0;
    uint8_t showMapPoints_ = 0;
    int detailFlagA_ = 0;
    int16_t shortValues_[12] = {};
    int16_t shortValue_ = 0;
    Tavik::String effectName_;
    int16_t dyeSchemes_[6] = {};
    int16_t currentDye_ = 0;
    int creationValue_ = 0;
    uint8_t onceFlags_[8] = {};
    bool stageCheckEnabled_ = true;
    int actionKind_ = 0;
    std::map<int, int16_t> timedCounts_;
    int serverCounters_[6] = {};
    int withdrawLimit_ = 0;
    Msg190Record msg190_;
    int signInCycleStart_ = 0;
    uint8_t detailFlagB_ = 0;
    int modelBeforeOverride_ = 0;
    bool propsSynced_ = false;
    int holidayGiftIndex_ = 0;
    int modelBeforeShape_ = 0;
    int detailTail_[3] = {};
    int baseMaxHp_ = 0;
    int tempMaxHpBonus_ = 0;
    int isNight_ = -1;
    uint8_t battleStartDelay_ = 0;
    int thunderHeart_ = 0;
    int earthHeart_ = 0;
    bool showExtraPart_ = true;
    bool removalDeferred_ = false;
};
