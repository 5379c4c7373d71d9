#pragma once

#include "game/tables/war/SpringFestivalKaiYunFu.h"
#include "war/WarCfgClass.h"

#include <ctime>
#include <map>
#include <utility>

class CSpringFestivalKaiYunFuCfg final : public WarCfgBase<CSpringFestivalKaiYunFuCfg, 56>
{
public:
    void create() override;
    virtual const KaiYunFuHongBaoCfg* getHongBaoCfg(int32_t slot) const;
    virtual const KaiYunFuTaskCfg* getTaskCfg(int32_t id) const;
    virtual std::map<int32_t, KaiYunFuTaskCfg> getAllTaskCfg() const { return tasks_; }
    // Seconds since 1970 of the first row's date, as local time; 0 until it is read.
    virtual int64_t getActivityTime() const { return activityTime_; }
    // At the first step whose key is at least the value: first out its second number, second out its first;
    // both 0 when no key reaches the value.
    virtual void getStepCfg(int32_t value, int32_t& first, int32_t& second) const;
    virtual Tavik::String getGrandHongBaoIcon(bool received) const
    {
        return received ? receivedIcon_ : unreceivedIcon_;
    }

    // The first row's date as read (year - 1900, month - 1); all 0 until it is read.
    const std::tm& getActivityDate() const { return activityDate_; }

    // The kind and numbers of a condition text; false (the task keeps 0 and empty) for a text no keyword takes.
    static bool parseCondition(const Tavik::String& text, KaiYunFuTaskCfg& task);

private:
    std::map<int32_t, KaiYunFuTaskCfg> tasks_;
    std::map<int32_t, KaiYunFuHongBaoCfg> envelopes_;
    std::tm activityDate_{};
    int64_t activityTime_ = 0;
    std::map<int32_t, std::pair<int32_t, int32_t>> steps_;
    Tavik::String receivedIcon_;
    Tavik::String unreceivedIcon_;
};

WAR_CFG_CLASS(56, CSpringFestivalKaiYunFuCfg)
