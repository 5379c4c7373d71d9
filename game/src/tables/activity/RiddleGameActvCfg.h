#pragma once

#include "game/tables/activity/IRiddleGameActvCfg.h"

#include <map>

class CRiddleGameActvCfg final : public IRiddleGameActvCfg
{
public:
    bool init() override { return reload(); }
    bool reload() override { return LoadActvData() && LoadQstData(); }
    const RiddleGameActvRecord* getActvData() const override { return &actv_; }
    const RiddleGameQstRecord* getQuestion(int32_t id) const override;
    void randomQuestions(int32_t count, std::vector<int32_t>& out) const override;
    bool checkActvMap(int32_t mapId) const override { return mapId == actv_.actvMapId; }

    // The load the manager's sequences run.
    bool create() { return init(); }
    bool LoadActvData();
    bool LoadQstData();

private:
    RiddleGameActvRecord actv_;
    std::map<int32_t, RiddleGameQstRecord> questions_;
};
