// The name parts of random character names ("GameConfig/csv/RandNameCfg.csv"): surnames, given names by sex
// in two name sets, and short decorations placed around and between them.
#pragma once

#include "tavik/String.h"

class IRandNameCfg
{
public:
    // Appends the file's non-empty cells to their lists; false when it does not open.
    virtual bool init() = 0;
    // A new random name: set 0 (70%) or 1 (30%), a surname and a given name of the sex from it, and up to
    // three decorations (20% each) while the names leave room. A part drawn from an empty list is empty.
    virtual Tavik::String getRandName(bool male) const = 0;

protected:
    ~IRandNameCfg() = default;
};
