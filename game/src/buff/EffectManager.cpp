#include "buff/EffectManager.h"

IEffectManager* createEffectManager()
{
    return new EffectManager();
}
