// The fixed table of dialogue icon images, one image name per icon kind: 0 accept mission, 1 complete
// mission, 2 start battle, 3 dialogue, 4 auction, 5 shop, 6 mailbox, 7 transport, 8 none, 9 to 12 dialogue A
// to D. Every kind but 8 shows the same image.
#pragma once

#include "tavik/String.h"

struct DialogueCfgRecord
{
    static constexpr int kIconCount = 13;
    static constexpr int kNoIcon = 8;

    DialogueCfgRecord()
    {
        for (int i = 0; i < kIconCount; ++i)
            if (i != kNoIcon)
                images[i] = "Q9_jiemian_1.Q9_jiemian_108_01";
    }

    Tavik::String images[kIconCount];
};
