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
        // Kept as the base: the derived object is not built yet, and is cast to only once it is.
        ms_Singleton = this;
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
        return *static_cast<T*>(ms_Singleton);
    }
    static T* getSingletonPtr() { return static_cast<T*>(ms_Singleton); }

protected:
    static inline Singleton* ms_Singleton = nullptr;
};

} // namespace Weft
