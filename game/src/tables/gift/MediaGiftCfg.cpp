#include "tables/gift/MediaGiftCfg.h"

#include "tables/TableCells.h"
#include "tables/TableOpen.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/MediaGift/MediaGiftCfg";
constexpr const char* kMediaPath = "GameConfig/csv/MediaGift/MediaGift.csv";
constexpr const char* kPrivilegePath = "GameConfig/csv/MediaGift/PrivilegeGift.csv";

GiftTriple tripleOf(const std::vector<String>& parts)
{
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
}

// Entry k from piece k of the first two pieces; a piece of another shape leaves its entry 0.
void readTriples(const String& text, GiftTriple (&out)[2])
{
    const std::vector<std::vector<String>> pieces = groups(text, ";", "#");
    for (size_t k = 0; k < pieces.size() && k < 2; ++k)
        if (pieces[k].size() == 3)
            out[k] = tripleOf(pieces[k]);
}

} // namespace

bool MediaGiftCfg::load(std::FILE* errorFile)
{
    Tavik::Csv media(',');
    if (!openReported(media, kMediaPath, kMediaPath, kSourceFile, 32, errorFile))
        return false;
    for (int32_t row = 0; row < media.rowCount(); ++row)
    {
        MediaGiftInfo r;
        r.id = cellInt(media, row, 0);
        r.text1 = cellText(media, row, 1);
        r.number = cellInt(media, row, 2);
        readTriples(cellText(media, row, 3), r.triples);
        r.text2 = cellText(media, row, 4);
        for (const std::vector<String>& p : groups(cellText(media, row, 5), ";", "#"))
            if (p.size() == 2)
                r.pairList.emplace_back(p[0].toInt(), p[1].toInt());
        mediaGifts_.push_back(std::move(r));
    }
    Tavik::Csv privilege(',');
    if (!openReported(privilege, kPrivilegePath, kPrivilegePath, kSourceFile, 93, errorFile))
        return false;
    for (int32_t row = 0; row < privilege.rowCount(); ++row)
    {
        PrivilegeGiftInfo r;
        r.id = cellInt(privilege, row, 0);
        r.text1 = cellText(privilege, row, 1);
        readTriples(cellText(privilege, row, 2), r.triples);
        r.text2 = cellText(privilege, row, 3);
        r.text3 = cellText(privilege, row, 4);
        for (const std::vector<String>& p : groups(cellText(privilege, row, 5), ";", "#"))
            if (p.size() == 3)
                r.tripleList.push_back(tripleOf(p));
        privilegeGifts_.push_back(std::move(r));
    }
    return true;
}

const MediaGiftInfo* MediaGiftCfg::getMediaGift(int32_t id) const
{
    for (const MediaGiftInfo& r : mediaGifts_)
        if (r.id == id)
            return &r;
    return nullptr;
}

const PrivilegeGiftInfo* MediaGiftCfg::getPrivilegeGift(int32_t id) const
{
    for (const PrivilegeGiftInfo& r : privilegeGifts_)
        if (r.id == id)
            return &r;
    return nullptr;
}
