// The tables of the character-select and character-creation screens, each read from its own file under
// "GameConfig/csv/Land/" whose columns are found by their header texts: the cameras and model placements per
// resolution mode, the career information, the weapons and stances by career, the UI effects and the window
// movements.
#pragma once

#include "tavik/String.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// x, y, z; a cell of three numbers joined by "#".
using FloatTriple = std::array<float, 3>;

struct SelectSlotPlacement
{
    FloatTriple pos{};
    FloatTriple scale{};
    FloatTriple dir{};
};

struct CameraPosInfoCfgRecord
{
    int32_t id = 0; // the resolution mode
    FloatTriple createCameraPos{};
    FloatTriple createCameraDir{};
    float createFov = 0;
    float createNear = 0;
    float createFar = 0;
    float createOrthoWidth = 0;
    float createOrthoHeight = 0;
    FloatTriple createPlayerPos{};
    FloatTriple createPlayerScale{};
    FloatTriple createPlayerDir{};
    FloatTriple selectCameraPos{};
    FloatTriple selectCameraDir{};
    std::array<SelectSlotPlacement, 4> selectSlots{}; // slot n at n - 1
    float selectFov = 0;                              // degrees
    float selectNear = 0;
    float selectFar = 0;
    float selectOrthoWidth = 0;
    float selectOrthoHeight = 0;
};

class ICameraPosInfoCfg
{
public:
    virtual const CameraPosInfoCfgRecord* getCameraPosInfo(int32_t id) const = 0;
    // (Re)loads "GameConfig/csv/Land/CameraInfoWhenLand.csv"; false (records kept) when it does not open.
    virtual bool init() = 0;

protected:
    ~ICameraPosInfoCfg() = default;
};

struct CareerInfoWhenCreateCfgRecord
{
    int32_t career = 0;
    Tavik::String weaponDescription;
    Tavik::String careerDescription; // the image of the career's description window
    Tavik::String careerDescription1;
    Tavik::String careerDescription2;
    int32_t showWeapon1 = 0;
    int32_t showWeapon2 = 0;
    std::array<Tavik::String, 4> icons;
};

class ICareerInfoWhenCreateCfg
{
public:
    virtual const CareerInfoWhenCreateCfgRecord* getCareerInfo(int32_t career) const = 0;
    // (Re)loads "GameConfig/csv/Land/CareerInfoWhenLand.csv"; false (records kept) when it does not open.
    virtual bool init() = 0;

protected:
    ~ICareerInfoWhenCreateCfg() = default;
};

// Career codes of the weapon headers: "剑士" 2, "射手" 3, "斗士" 4, "精神" 7.
struct DifferentWeaponCfgRecord
{
    int32_t raceId = 0;
    std::map<int32_t, std::map<int32_t, Tavik::String>> weapons;          // career -> number -> text
    std::map<int32_t, std::map<int32_t, Tavik::String>> attackAnimations; // career -> number -> animation
    std::map<int32_t, std::map<int32_t, std::vector<Tavik::String>>> standAnimations;
    Tavik::String idleAnimation;
};

class IDifferentWeaponCfg
{
public:
    // (Re)loads "GameConfig/csv/Land/WeaponInfoWhenCreate.csv"; false (records kept) when it does not open.
    virtual bool LoadCfg() = 0;
    virtual const DifferentWeaponCfgRecord* getWeaponInfo(int32_t raceId) const = 0;

protected:
    ~IDifferentWeaponCfg() = default;
};

// The GUI operations of the creation-screen tables.
enum class UIOperationKind : int32_t
{
    LeftClick = 1,      // "左键点击": a left click on a named window
    ComboBoxSelect = 2, // "ComBox选中": a selection in a named combo box
    GlobalEvent = 3,    // "全局事件": a named global event
};

struct UIEffectCfgRecord
{
    int32_t orderId = 0;
    std::vector<UIOperationKind> activateOps;
    Tavik::String activateParam; // window names or the event name
    bool showOnActivate = false;
    bool replaceOnActivate = false;
    std::vector<UIOperationKind> hideOps;
    Tavik::String hideParam;
    bool invisibleOnHide = false;
    bool removeEffectOnHide = false;
    Tavik::String mountWindow;
    Tavik::String effectName;
    Tavik::String effectParam;
    int32_t activateCount = 0;
};

class IUIEffectCfg
{
public:
    // (Re)loads "GameConfig/csv/Land/AutoEffect.csv"; false (records kept) when it does not open.
    virtual bool init() = 0;
    virtual const std::map<int32_t, UIEffectCfgRecord>& getEffects() const = 0;
    virtual const UIEffectCfgRecord* getEffect(int32_t orderId) const = 0;

protected:
    ~IUIEffectCfg() = default;
};

struct MovementKeyFrame
{
    int32_t frame = 0;
    float xScale = 0; // -1000: the window's x stays
    int32_t xOffset = 0;
    float yScale = 0;
    int32_t yOffset = 0;
    float alpha = 0;
};

struct CreateeActorMovementCfgRecord
{
    int32_t orderId = 0;
    std::vector<Tavik::String> activateWindows;
    Tavik::String activateParam;
    std::vector<UIOperationKind> activateOps; // left clicks and global events only
    int32_t responseCount = 0;                // -1: every start, 0: none
    Tavik::String windowName;
    bool hideWhileWatching = false;
    bool showWhilePlaying = false;
    bool hideWhenDone = false;
    std::vector<MovementKeyFrame> keyFrames;
    // The window's starting position, filled by the player.
    float originXScale = 0;
    float originYScale = 0;
    int32_t originXOffset = 0;
    int32_t originYOffset = 0;
};

class ICreateeActorMovementCfg
{
public:
    // (Re)loads "GameConfig/csv/Land/CreateActorMovement.csv"; false (records kept) when it does not open.
    virtual bool LoadCfg() = 0;
    virtual const std::vector<CreateeActorMovementCfgRecord>& getMovements() const = 0;

protected:
    ~ICreateeActorMovementCfg() = default;
};
