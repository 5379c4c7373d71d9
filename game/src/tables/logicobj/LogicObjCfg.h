#pragma once

#include "game/tables/logicobj/ILogicObjCfg.h"

#include <unordered_map>

class LogicObjCfg final : public ILogicObjCfg
{
public:
    const LogicObjCfgRecord* getLogicObj(int32_t id) const override;
    const void* getReserved1(int32_t, int32_t) const override { return nullptr; }
    const void* getReserved2(int32_t, int32_t) const override { return nullptr; }
    const void* getReserved3(int32_t, int32_t) const override { return nullptr; }
    const void* getReserved4(int32_t) const override { return nullptr; }
    const void* getReserved5(int32_t, int32_t) const override { return nullptr; }
    const void* getReserved6(int32_t, int32_t) const override { return nullptr; }
    const void* getReserved7(int32_t, int32_t) const override { return nullptr; }
    const void* getReserved8(int32_t, int32_t) const override { return nullptr; }
    const std::vector<int32_t>& getFirstList() const override { return firstList_; }
    const std::vector<int32_t>& getSecondList() const override { return secondList_; }
    const LogicObjRangeEntry* findRangeEntry(int32_t value) const override;
    const LogicObjBlock& getBlock() const override { return block_; }
    bool loadAll() override;
    // The load the manager's sequences run.
    bool create() { return loadAll(); }

    void loadLogicObjCfg();

private:
    std::unordered_map<int32_t, LogicObjCfgRecord> objects_;
    std::vector<int32_t> firstList_;
    std::vector<int32_t> secondList_;
    std::vector<LogicObjRangeEntry> ranges_;
    LogicObjBlock block_;
};
