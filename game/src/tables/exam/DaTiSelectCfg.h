// The quiz question lists, one instance in the process, loaded once at start-up by the global provider.
#pragma once

#include "game/tables/exam/IDaTiSelectCfg.h"

class DaTiSelectCfg final : public IDaTiSelectCfg
{
public:
    static DaTiSelectCfg& instance();

    void initCfg() override;
    const DaTiAnswerRecord* getAnswer(int32_t type, int32_t questionId) const override;
    bool randomAnswers(int32_t type, int32_t count, std::vector<DaTiAnswerRecord>& out) const override;
    DaTiAwardXiShu getAwardXiShu() const override { return awardXiShu_; }

    // Empties list and fills it from the file at path.
    void loadAnswerFile(std::vector<DaTiAnswerRecord>& list, const char* path);
    void loadAwardXiShu();

private:
    // The list of a type 1..9, null for another type.
    const std::vector<DaTiAnswerRecord>* list(int32_t type) const;

    std::vector<DaTiAnswerRecord> answers1_;
    std::vector<DaTiAnswerRecord> answers2_;
    std::vector<DaTiAnswerRecord> answers3_; // no file: stays empty
    std::vector<DaTiAnswerRecord> childAnswers3_;
    std::vector<DaTiAnswerRecord> xiangShiAnswers_;
    std::vector<DaTiAnswerRecord> huiShiAnswers_;
    std::vector<DaTiAnswerRecord> dianShiAnswers_;
    std::vector<DaTiAnswerRecord> dianShiAnswers2_;
    DaTiAwardXiShu awardXiShu_;
    std::vector<DaTiAnswerRecord> answers9_;
};
