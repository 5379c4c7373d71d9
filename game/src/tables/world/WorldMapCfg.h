#pragma once

#include "game/tables/world/IWorldMapCfg.h"

class WorldMapCfg final : public IWorldMapCfg
{
public:
    // A later row of an id replaces the earlier in all its fields; nothing is ever removed.
    bool create(const char* path) override;
    const WorldMapCfgRecord* getWorldMapCfg(int32_t id) const override;
    const Map& getWorldMapCfgMap() const override { return records_; }

private:
    Map records_;
};

class ReturnToCityCfg final : public IReturnToCityCfg
{
public:
    // Columns found by their header names; the first row of an id stays.
    bool create() override;
    bool isOpen(int32_t level, int32_t id) const override;
    const Map* getReturnToCityMap() const override { return &records_; }

private:
    Map records_;
};

class OpenshopAreaCfg final : public IOpenshopAreaCfg
{
public:
    bool create() override;
    const std::vector<OpenshopArea>* getOpenshopArea(int32_t id) const override;
    const Map& getOpenshopAreaMap() const override { return areas_; }

private:
    Map areas_;
};
