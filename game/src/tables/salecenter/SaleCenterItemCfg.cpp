#include "tables/salecenter/SaleCenterItemCfg.h"

#include "tables/TableRead.h"

#include <algorithm>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kDrawingSubCategory = "装备图纸";

bool contains(const std::vector<String>& list, const String& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

} // namespace

void CSaleCenterItemCfg::create()
{
    loadItemCfg();
    loadItemPropCfg();
    loadEquipMinPriceCfg();
    loadItemPriceRuleCfg();
    loadGuDingPropCfg();
    loadRandomPropCfg();
    loadPetPriceCfg();
    loadNvWaShiCfg();
    loadJiPinEquipCfg();
    loadHighPriceSaleLimitCfg();
}

void CSaleCenterItemCfg::loadItemCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/SaleCenter/SaleCenterItem.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t number = row + 1;
        auto item = std::make_unique<SaleCenterItem>();
        item->category = cellText(csv, row, 0);
        item->subCategory = cellText(csv, row, 1);
        item->itemClass = cellText(csv, row, 2);
        const std::vector<int32_t> levels = intList(cellText(csv, row, 4), "#");
        if (levels.size() == 2)
        {
            item->minLevel = levels[0];
            item->maxLevel = levels[1];
            const String& mode = cellText(csv, row, 5);
            item->levelMode = mode == "等级段" ? 1 : 0;
        }
        const bool drawing = item->subCategory.compareNoCase(kDrawingSubCategory) == 0;
        const std::vector<int32_t> ids = intList(cellText(csv, row, 3), "#");
        for (size_t i = 0; i < ids.size(); ++i)
        {
            item->itemIds.insert(ids[i]);
            itemIdIndex_[ids[i]] = number;
            if (drawing && i == 0)
                drawingFirstIds_.insert(ids[i]);
        }
        std::vector<String>& subCategories = subCategories_[item->category];
        if (!contains(subCategories, item->subCategory))
            subCategories.push_back(item->subCategory);
        itemClasses_[item->subCategory].push_back(item->itemClass);
        items_[number] = std::move(item);
    }
}

void CSaleCenterItemCfg::loadItemPropCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/SaleCenter/SaleCenterItemProp.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SaleCenterItemProp p;
        p.itemClass = cellText(csv, row, 0);
        const String& price = cellText(csv, row, 1);
        p.priceType = price == "固定价格" ? 0 : price == "浮动价格" ? 1 : price == "全价格" ? 2 : 3;
        p.noticeValue = cellInt(csv, row, 2);
        p.value3 = cellInt(csv, row, 3);
        p.value4 = cellInt(csv, row, 4);
        p.value5 = cellInt(csv, row, 5);
        if (const std::vector<int32_t> v = intList(cellText(csv, row, 6), "#"); v.size() == 3)
            std::copy(v.begin(), v.end(), p.group6);
        p.nameIndexed = cellText(csv, row, 7) == "是";
        if (const std::vector<String> v = split(cellText(csv, row, 8), "#"); v.size() == 3)
        {
            p.group8Factor = v[0].toFloat();
            p.group8Values[0] = v[1].toInt();
            p.group8Values[1] = v[2].toInt();
        }
        p.flag9 = cellText(csv, row, 9) == "是";
        if (p.noticeValue > 0 && !contains(noticeItemClasses_, p.itemClass))
            noticeItemClasses_.push_back(p.itemClass);
        itemProps_[p.itemClass] = std::move(p);
    }
}

const SaleCenterItem* CSaleCenterItemCfg::getItemCfg(int32_t itemId) const
{
    const auto index = itemIdIndex_.find(itemId);
    if (index == itemIdIndex_.end())
        return nullptr;
    const auto row = items_.find(index->second);
    return row == items_.end() ? nullptr : row->second.get();
}

const SaleCenterItem* CSaleCenterItemCfg::getItemCfgByItemClass(const String& itemClass) const
{
    for (const auto& [number, item] : items_)
        if (item->itemClass == itemClass)
            return item.get();
    return nullptr;
}

std::vector<String> CSaleCenterItemCfg::getSubCategories(const String& category) const
{
    const auto it = subCategories_.find(category);
    return it == subCategories_.end() ? std::vector<String>() : it->second;
}

std::vector<String> CSaleCenterItemCfg::getItemClasses(const String& subCategory) const
{
    const auto it = itemClasses_.find(subCategory);
    return it == itemClasses_.end() ? std::vector<String>() : it->second;
}

std::vector<String> CSaleCenterItemCfg::getNoticeSubCategories()
{
    if (noticeSubCategories_.empty())
        for (const String& itemClass : noticeItemClasses_)
            if (const SaleCenterItem* item = getItemCfgByItemClass(itemClass);
                item != nullptr && !contains(noticeSubCategories_, item->subCategory))
                noticeSubCategories_.push_back(item->subCategory);
    return noticeSubCategories_;
}

const SaleCenterItemProp* CSaleCenterItemCfg::getItemPropCfg(const String& itemClass) const
{
    const auto it = itemProps_.find(itemClass);
    return it == itemProps_.end() ? nullptr : &it->second;
}

int32_t CSaleCenterItemCfg::getPriceType(int32_t itemId) const
{
    if (const SaleCenterItem* item = getItemCfg(itemId))
        if (const SaleCenterItemProp* prop = getItemPropCfg(item->itemClass))
            return prop->priceType;
    return 3;
}

bool CSaleCenterItemCfg::isLeadingDrawingId(int32_t itemId) const
{
    // The first ids a with a <= itemId <= a + 4.
    const auto first =
        drawingFirstIds_.lower_bound(static_cast<int32_t>(std::max<int64_t>(int64_t{itemId} - 4, INT32_MIN)));
    return first != drawingFirstIds_.end() && *first <= itemId;
}
