#pragma once

#include "game/buff/IEffectManager.h"

class EffectManager final : public IEffectManager
{
public:
    void release() override { delete this; }
};
