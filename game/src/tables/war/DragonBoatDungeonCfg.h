#pragma once

#include "game/tables/war/DragonBoatDungeon.h"
#include "war/WarCfgClass.h"

#include <map>
#include <set>

class DragonBoatDungeonCfg final : public WarCfgBase<DragonBoatDungeonCfg, 65>
{
public:
    void create() override;

    const DragonBoatNodeRecord* getNode(int32_t id) const;
    void getColumn8Values(int32_t& a, int32_t& b, int32_t& c) const;
    bool isInColumn10Set(int32_t value) const { return column10Set_.count(value) != 0; }
    int32_t getColumn9() const { return column9_; }
    int32_t getColumn11() const { return column11_; }

private:
    std::set<int32_t> column10Set_;
    std::map<int32_t, DragonBoatNodeRecord> nodes_;
    int32_t column8A_ = 0;
    int32_t column8B_ = 0;
    int32_t column8C_ = 0;
    int32_t column9_ = 0;
    int32_t column11_ = 0;
};

WAR_CFG_CLASS(65, DragonBoatDungeonCfg)
