// The keyword list of the effect parser's list road: every keyword with its effect kind, in the order the
// parser enters them.
#pragma once

#include <cstdint>
#include <span>

struct EffectKeyword
{
    const char* keyword; // GBK, as written in the tables (ASCII capitals included)
    int32_t kind;
};

// 1,742 entries: 1,729 keywords, 13 of them twice.
std::span<const EffectKeyword> effectKeywordList();
