// How an activity table class takes its id: its header ends with WAR_CFG_CLASS(id, Class), and its include
// line goes into war/WarCfgTables.h. The factory then makes the class for that id, allocated from the pool
// under the class's name.
#pragma once

#include "game/war/IWarCfg.h"

#include "tavik/TrackedAlloc.h"

// No table for the id unless a WAR_CFG_CLASS names one.
template <int Id>
struct WarCfgClass
{
};

#define WAR_CFG_CLASS(Id, Class)                                                                                       \
    template <>                                                                                                        \
    struct WarCfgClass<Id>                                                                                             \
    {                                                                                                                  \
        using type = Class;                                                                                            \
        static constexpr const char* name = #Class;                                                                    \
    };

// What every table class of the factory shares: its id and its release back to the game pool. A table made
// anywhere else (a test's own) is left alone by release(), as the pool does not own it.
template <class Self, int Id, class Base = IWarCfg>
class WarCfgBase : public Base
{
public:
    static constexpr int32_t kWarId = Id;
    int32_t getId() const override { return Id; }
    void release() override { Tavik::poolDelete<Self>(static_cast<Self*>(this), Tavik::getMemPool()); }

protected:
    ~WarCfgBase() = default;
};
