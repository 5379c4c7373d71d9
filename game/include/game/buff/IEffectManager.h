// The effect module's manager: so far it holds nothing; the global provider makes it once through the
// module's factory and keeps it for the rest of the process.
#pragma once

class IEffectManager
{
public:
    // Destroys the manager.
    virtual void release() = 0;

protected:
    ~IEffectManager() = default;
};

// A new manager (plain new, not the tracked pool).
IEffectManager* createEffectManager();
