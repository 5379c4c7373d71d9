// The riddle activity: its settings (row 0 of "RiddleGame.csv") and its question bank ("RiddleGameQst.csv"),
// both under "GameConfig/csv/WarSystem/RiddleGameActv/".
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct RiddleGameActvRecord
{
    int32_t values0[5] = {};
    int32_t actvMapId = 0;
    int32_t value6 = 0;
    int32_t pair7[2] = {};
    int32_t pair8[2] = {};
    int32_t lanternCount = 0;
    std::vector<int32_t> list10;
    int32_t value11 = 0;
    std::vector<int32_t> list12;
    int32_t pair13[2] = {};
    int32_t pair14[2] = {};
    int32_t pair15[2] = {};
    int32_t values16[5] = {};
    std::vector<int32_t> list21;
    int32_t values22[4] = {};
    Tavik::String idleText;  // shown while no question is
    Tavik::String otherText; // shown in one further state
    int32_t value28 = 0;
    int32_t value29 = 0;
};

struct RiddleGameQstRecord
{
    int32_t id = 0;
    int32_t number = 0;
    Tavik::String questionText;
    Tavik::String extraText;
};

class IRiddleGameActvCfg
{
public:
    virtual bool init() = 0;
    virtual bool reload() = 0;
    virtual const RiddleGameActvRecord* getActvData() const = 0;
    virtual const RiddleGameQstRecord* getQuestion(int32_t id) const = 0;
    // count distinct ids in draw order; every id ascending when count (unsigned) reaches the bank's size.
    virtual void randomQuestions(int32_t count, std::vector<int32_t>& out) const = 0;
    virtual bool checkActvMap(int32_t mapId) const = 0;

protected:
    ~IRiddleGameActvCfg() = default;
};
