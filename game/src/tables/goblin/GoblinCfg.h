#pragma once

#include "game/tables/goblin/IGoblinCfg.h"

class GoblinCfg final : public IGoblinCfg
{
public:
    const std::unordered_map<int32_t, GoblinCfgRecord>& getRecords() const override { return records_; }
    const GoblinCfgRecord* getGoblinCfg(int32_t mapId) const override;
    const GoblinMapEntries* getKindOneEntries(int32_t mapId) const override;
    const GoblinMapEntries* getKindTwoEntries(int32_t mapId) const override;
    Tavik::String getMapName(int32_t mapId) const override;

    // Goblin.csv, then the "GoblinCfg.csv" of every map of the map table (a missing one logged at level 2);
    // false only when Goblin.csv does not open. Nothing is cleared first.
    bool create();

private:
    std::unordered_map<int32_t, GoblinCfgRecord> records_;
    std::unordered_map<int32_t, GoblinMapEntries> kindOne_;
    std::unordered_map<int32_t, GoblinMapEntries> kindTwo_;
};

class YaoWanRefreshCfg final : public IYaoWanRefreshCfg
{
public:
    const std::unordered_map<int32_t, YaoWanRefreshCfgRecord>& getRecords() const override { return records_; }
    const YaoWanRefreshCfgRecord* getYaoWanRefreshCfg(int32_t id) const override;
    // A later row of an id replaces the record; false (logged) when the file does not open.
    bool create();

private:
    std::unordered_map<int32_t, YaoWanRefreshCfgRecord> records_;
};

class TouLingRefreshCfg final : public ITouLingRefreshCfg
{
public:
    const std::map<int32_t, TouLingRefreshCfgRecord>& getRecords() const override { return records_; }
    const TouLingRefreshCfgRecord* getTouLingRefreshCfg(int32_t id) const override;
    // A later row of an id replaces the record; true even when the file does not open (logged).
    bool create();

private:
    std::map<int32_t, TouLingRefreshCfgRecord> records_;
};

class Type1MonsterCfg final : public IType1MonsterCfg
{
public:
    const std::unordered_map<int32_t, Type1MonsterCfgRecord>& getRecords() const override { return records_; }
    const Type1MonsterCfgRecord* getType1MonsterCfg(int32_t id) const override;
    // Reads nothing.
    bool create() { return true; }

private:
    std::unordered_map<int32_t, Type1MonsterCfgRecord> records_;
};

class FastPathCfg final : public IFastPathCfg
{
public:
    const std::map<FastPathKey, FastPathCfgRecord>& getRecords() const override { return routes_; }
    const FastPathCfgRecord* getFastPathCfg(FastPathKey key) const override;
    // Adds the routes not yet known (the first row naming a route wins); false (logged) when the file does not
    // open.
    bool create();

private:
    std::map<FastPathKey, FastPathCfgRecord> routes_;
};
