// The reading-books activity (activity 61): "GameConfig/csv/WarSystem/ReadingBooks/ReadingBooks.csv" by
// position, passages by book id.
#pragma once

#include "tavik/String.h"

struct ReadingBookRecord
{
    Tavik::String context; // the passage
    Tavik::String name;    // its source
};
