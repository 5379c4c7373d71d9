#pragma once

#include "game/tables/war/ReadingBooks.h"
#include "war/WarCfgClass.h"

#include <map>

class CReadingBooksCfg final : public WarCfgBase<CReadingBooksCfg, 61>
{
public:
    void create() override;
    // The book of an id; an id the file lacks gets an empty record, which the table keeps.
    ReadingBookRecord& getReadingBook(int32_t id) { return books_[id]; }

private:
    std::map<int32_t, ReadingBookRecord> books_;
};

WAR_CFG_CLASS(61, CReadingBooksCfg)
