#include "tables/huashow/HuaShowCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <utility>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/HuaShow/HuaShowCfg";

const char* const kSexes[] = {"男", "女"};
const char* const kParts[] = {"头发", "眼睛", "鼻子", "嘴巴", "衣服", "头饰", "边框", "背景", "整套"};
const int32_t kPartValues[] = {HUASHOW_HAIR,     HUASHOW_EYES,  HUASHOW_NOSE,       HUASHOW_MOUTH,    HUASHOW_CLOTHES,
                               HUASHOW_HEADWEAR, HUASHOW_FRAME, HUASHOW_BACKGROUND, HUASHOW_WHOLE_SET};

// a × 1000 + b × 100 + c modulo 2^32: any numbers of a file make a key (the type keys take b = 0).
int32_t wrappedKey(int32_t a, int32_t b, int32_t c)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * 1000u + static_cast<uint32_t>(b) * 100u +
                                static_cast<uint32_t>(c));
}

} // namespace

int32_t HuaShowResCfg::keyOf(int32_t typeId, int32_t sex, int32_t part)
{
    return wrappedKey(typeId, sex, part);
}

const HuaShowResCfgRecord* HuaShowResCfg::getHuaShowRes(int32_t typeId, int32_t sex, int32_t part) const
{
    return findIn(records_, keyOf(typeId, sex, part));
}

bool HuaShowResCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "HuaShowResCfg::create [%s]文件打开失败", path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        HuaShowResCfgRecord r;
        r.typeId = cellInt(csv, row, 0);
        const int32_t sex = wordIndex(cellText(csv, row, 1), kSexes, Match::NoCase);
        const int32_t part = wordIndex(cellText(csv, row, 2), kParts, Match::NoCase);
        if (sex < 0 || part < 0)
            continue;
        r.sex = sex;
        r.part = kPartValues[part];
        int32_t sets = 0;
        for (int32_t col = 3; col < csv.getFieldCount(); ++col)
        {
            const std::vector<String> pieces = split(cellText(csv, row, col), "#");
            if (pieces.size() >= 8)
            {
                std::vector<int32_t> set(8);
                readInts(pieces, 8, set.data(), Count::AtLeast);
                // The third and fourth, and the fifth and sixth numbers trade places: the set is then in
                // part order, hair first.
                std::swap(set[2], set[3]);
                std::swap(set[4], set[5]);
                r.partSets[sets++] = std::move(set);
            }
            else if (pieces.size() >= 2)
            {
                r.mainImages.push_back(pieces[0]);
                r.secondImages.push_back(pieces[1]);
                r.itemColumns.push_back(col);
                r.iconImages.push_back(pieces.size() >= 3 ? pieces[2] : pieces[0]);
            }
        }
        records_[keyOf(r.typeId, r.sex, r.part)] = std::move(r);
    }
    return true;
}

const HuaShowInitCfgRecord* HuaShowInitCfg::getHuaShowInit(int32_t typeId, int32_t sex) const
{
    return findIn(records_, wrappedKey(typeId, 0, sex));
}

bool HuaShowInitCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "HuaShowInitCfg::create [%s]文件打开失败", path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        HuaShowInitCfgRecord r;
        r.typeId = cellInt(csv, row, 0);
        r.sex = cellInt(csv, row, 1);
        r.value2 = cellInt(csv, row, 2);
        r.value3 = cellInt(csv, row, 3);
        r.text4 = cellText(csv, row, 4);
        r.imageName = cellText(csv, row, 5);
        for (int32_t i = 0; i < 8; ++i)
            r.partNumbers[i] = cellInt(csv, row, 6 + i);
        records_[wrappedKey(r.typeId, 0, r.sex)] = std::move(r);
    }
    return true;
}

const HandselHuaShowCfgRecord* HandselHuaShowCfg::getHandselHuaShow(int32_t id) const
{
    return findIn(records_, id);
}

bool HandselHuaShowCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "HandselHuaShowCfg::create [%s]文件打开失败", path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        HandselHuaShowCfgRecord r;
        r.id = cellInt(csv, row, 0);
        for (int32_t i = 0; i < 10; ++i)
            r.values[i] = cellInt(csv, row, 1 + i);
        records_[r.id] = r;
    }
    return true;
}
