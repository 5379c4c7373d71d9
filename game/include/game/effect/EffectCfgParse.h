// Effect texts of the configuration tables: a keyword and its values separated by "#" ("增加经验加成#5#10"),
// turned into an effect record (kind, float parameters, text, up to two sub-effects). Table loaders reach the
// one parser through EffectCfgParse::getSingleton, hand it one text and a record in its constructed state,
// and keep the record when the parse returns true.
#pragma once

#include "tavik/Singleton.h"
#include "tavik/String.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// One sub-effect of a compound effect.
struct EffectCfgSubItem
{
    std::vector<float> params;
    int32_t kind = 0;
};

// One parsed effect. The parser appends to params and never clears anything, so it is given a fresh record.
struct EffectCfgItem
{
    std::vector<float> params;
    Tavik::String text;
    EffectCfgSubItem subEffect1;
    EffectCfgSubItem subEffect2;
    int32_t kind = 0; // 0: nothing was parsed
};

class EffectCfgParse final : public Tavik::CSingleton<EffectCfgParse, 1>
{
public:
    // Keys in lower case (ASCII capitals made small), ordered by their bytes.
    using KeywordMap = std::map<Tavik::String, int32_t, std::less<>>;

    // The one parser, made with its whole keyword map on the first call and destroyed at exit.
    static EffectCfgParse* getSingleton() { return getInstance(); }

    // Parses one effect text into item. Unless its keyword is "多属性效果上下限" the text is lower-cased in
    // place (ASCII capitals only). False for an empty text, an unknown keyword or a text a special form
    // rejects; the form's line is logged at level 5 and item keeps what was written before the failing check.
    bool parseEffectCfg(Tavik::String& text, EffectCfgItem& item);

    // Facing 0..7 of a direction word ("正西"/"左" .. "西北"/"左上"), 100 for any other text.
    int32_t directionIndex(Tavik::String word) const;
    // Action number 0..8 of a word of the "武林风" battlefield (type 1); -1 for another type or word.
    int32_t wulinfengActionIndex(int32_t type, Tavik::String word) const;
    // Battle environment number of a word; 0 for any other word.
    int32_t battleTypeIndex(Tavik::String word) const;

    const KeywordMap& keywordMap() const { return keywordMap_; }

private:
    friend class Tavik::CSingleton<EffectCfgParse, 1>;
    struct Parse;

    EffectCfgParse();
    void buildKeywordTable();
    // depth counts the compound forms around this text.
    bool parse(Tavik::String& text, EffectCfgItem& item, int depth);
    bool parseSpecial(Parse& p);
    // The tail of a compound form from token first: one or two sub-effects separated by "&".
    bool parseSubEffects(Parse& p, size_t first, const char* message2, const char* message3);
    bool parsePlayEffect(Parse& p);

    KeywordMap keywordMap_;
};
