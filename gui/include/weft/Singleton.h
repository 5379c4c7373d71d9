// The single instance of each GUI manager, reached through a static accessor of its class. A second instance,
// a destruction without one and a use before one exists are programming errors, checked in every build.
#pragma once

#include "weft/Base.h"

namespace Weft
{

template <class T>
class Singleton
{
public:
    Singleton()
    {
        WEFT_ASSERT(!ms_Singleton, "engine/3d/weft/weft/include/WeftSingleton", 73);
        ms_Singleton = static_cast<T*>(this);
    }
    ~Singleton()
    {
        WEFT_ASSERT(ms_Singleton, "engine/3d/weft/weft/include/WeftSingleton", 77);
        ms_Singleton = nullptr;
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& getSingleton()
    {
        WEFT_ASSERT(ms_Singleton, "engine/3d/weft/weft/include/WeftSingleton", 79);
        return *ms_Singleton;
    }
    static T* getSingletonPtr() { return ms_Singleton; }

protected:
    static inline T* ms_Singleton = nullptr;
};

} // namespace Weft
