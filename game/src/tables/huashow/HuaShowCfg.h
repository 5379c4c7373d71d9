// The three appearance show tables; each load adds its rows, the last row of a key winning whole.
#pragma once

#include "game/tables/huashow/IHuaShowCfg.h"

class HuaShowResCfg final : public IHuaShowResCfg
{
public:
    const HuaShowResCfgRecord* getHuaShowRes(int32_t typeId, int32_t sex, int32_t part) const override;
    // A row whose sex or part is none of the words is left out: it would have no key of its own.
    bool create(const char* path) override;
    // typeId × 1000 + sex × 100 + part, worked out modulo 2^32.
    static int32_t keyOf(int32_t typeId, int32_t sex, int32_t part);

private:
    std::map<int32_t, HuaShowResCfgRecord> records_;
};

class HuaShowInitCfg final : public IHuaShowInitCfg
{
public:
    const HuaShowInitCfgRecord* getHuaShowInit(int32_t typeId, int32_t sex) const override;
    bool create(const char* path) override;

private:
    std::map<int32_t, HuaShowInitCfgRecord> records_;
};

class HandselHuaShowCfg final : public IHandselHuaShowCfg
{
public:
    const HandselHuaShowCfgRecord* getHandselHuaShow(int32_t id) const override;
    bool create(const char* path) override;

private:
    std::map<int32_t, HandselHuaShowCfgRecord> records_;
};
