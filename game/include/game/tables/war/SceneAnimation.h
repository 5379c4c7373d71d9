// The scene animation scripts (activity 10): "GameConfig/csv/Mission/SceneAnimationControl.csv", steps by
// group and step id.
#pragma once

#include "game/tables/war/GridPoint.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct SceneAnimationUnit
{
    int32_t unitId = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t visible = 0; // unit changes: non-zero shows, 0 hides
};

struct SceneAnimationStep
{
    int32_t groupId = 0;
    int32_t stepId = 0;
    Tavik::String worldMap;
    std::vector<GridPoint> worldEntry;
    std::vector<GridPoint> cameraPos;
    std::vector<SceneAnimationUnit> units;
    std::vector<SceneAnimationUnit> unitChanges;
    int32_t uiMode = 0;
    Tavik::String uiText;
    int32_t actorId = 0;
    Tavik::String actorPlacement; // x#y#a#b#c
    Tavik::String actorSpeech;
    std::vector<GridPoint> actorPath;
    int32_t actorSpeed = 3;
    Tavik::String skillAction;
    GridPoint targetPoint;
    Tavik::String actorAnimation;
    std::vector<SceneAnimationUnit> targets;
    Tavik::String targetEffect;
    Tavik::String targetFollowEffect;
    int32_t targetEffectParam = 0;
    Tavik::String uiEffect;
    int32_t uiEffectDelay = 0;
    int32_t uiEffectTime = 0;
    int32_t uiEffectSlot = 0;
    int32_t startDelay = 0; // ms from the scene's start
};
