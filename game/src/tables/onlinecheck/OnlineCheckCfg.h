// The settings of the online check: one row of five compound cells in "GameConfig/csv/OnlineCheck.csv". One
// instance in the process, loaded once at start-up by the global provider; the check dialog draws its models
// from it.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class OnlineCheckCfg
{
public:
    static OnlineCheckCfg& instance();

    // Loads the one row; a table of another shape loads nothing. Nothing is cleared first: the lists grow and
    // the maps keep the first value of a key.
    void initCfg();
    // n ids from n different positions of the model list, drawn at random into out (cleared first); out stays
    // as it was when n is more than the list holds.
    void pickModelIds(uint32_t n, std::vector<int32_t>& out) const;
    // 0 when the list is empty.
    int32_t getRandomModelId() const;
    float getValueById(int32_t key) const;
    float getValueByName(const Tavik::String& name) const;
    // (0, 0) when the list is empty.
    std::pair<int32_t, int32_t> getRandomPair() const;

    const std::vector<int32_t>& getModelIds() const { return modelIds_; }
    const std::vector<std::pair<int32_t, int32_t>>& getPairs() const { return pairs_; }

private:
    std::map<int32_t, float> idValues_;
    std::vector<int32_t> modelIds_;
    std::map<Tavik::String, float> namedValues_;
    std::vector<std::pair<int32_t, int32_t>> pairs_;
};
