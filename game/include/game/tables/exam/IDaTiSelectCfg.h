// The question lists of the multiple-choice quizzes (files under "GameConfig/csv/Answer/") by list type 1..9,
// and the quiz reward coefficients.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct DaTiAnswerRecord
{
    int32_t questionId = 0;
    Tavik::String question;
    Tavik::String option0;
    Tavik::String option1;
    Tavik::String option2;
    Tavik::String option3;
    Tavik::String extraText; // left empty by the three exam-stage files
};

struct DaTiAwardXiShu
{
    float coefficient1 = 0;
    int32_t amount1 = 0;
    float coefficient2 = 0;
    int32_t amount2 = 0;
    int32_t amount3 = 0;
};

class IDaTiSelectCfg
{
public:
    // Loads every list (each emptied first) and the reward coefficients.
    virtual void initCfg() = 0;
    // The first question of the list with that id; null for a type outside 1..9.
    virtual const DaTiAnswerRecord* getAnswer(int32_t type, int32_t questionId) const = 0;
    // count distinct questions of the list drawn at random, copied into out in draw order (out replaced); false
    // with out untouched when the list does not hold more than count questions.
    virtual bool randomAnswers(int32_t type, int32_t count, std::vector<DaTiAnswerRecord>& out) const = 0;
    virtual DaTiAwardXiShu getAwardXiShu() const = 0;

protected:
    ~IDaTiSelectCfg() = default;
};
