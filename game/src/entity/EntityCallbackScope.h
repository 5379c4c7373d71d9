// Keeps an entity for the length of one of its own callbacks: a release asked for inside is carried out when
// the outermost callback returns.
#pragma once

#include "game/entity/Entity.h"

class EntityCallbackScope
{
public:
    explicit EntityCallbackScope(Entity& e) : e_(e) { ++e_.callbackDepth_; }
    ~EntityCallbackScope()
    {
        if (--e_.callbackDepth_ == 0 && e_.releasePending_)
            e_.finishRelease();
    }
    EntityCallbackScope(const EntityCallbackScope&) = delete;
    EntityCallbackScope& operator=(const EntityCallbackScope&) = delete;

private:
    Entity& e_;
};
