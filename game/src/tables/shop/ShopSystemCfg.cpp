#include "tables/shop/ShopSystemCfg.h"

#include "config/TableLog.h"
#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/ShopSystem/ShopSystemCfg";
constexpr const char* kShopPath = "GameConfig/csv/Shop/ShopID.csv";
constexpr const char* kShopItemPath = "GameConfig/csv/Shop/ShopItem.csv";

void report(std::FILE* file, const char* format, const char* path, int32_t id = 0)
{
    if (file == nullptr)
        return;
    std::fprintf(file, format, path, id);
    std::fflush(file);
}

// Stores an amount into the price field of its currency kind; kind 9 and unknown kinds store nothing.
void storePrice(ShopItemInfo& item, int32_t kind, int32_t amount)
{
    int32_t* fields[] = {nullptr,       &item.price1,  &item.price2,  &item.price3, &item.price4,
                         &item.price5,  &item.price6,  &item.price7,  &item.price8, nullptr,
                         &item.price10, &item.price11, &item.price12, &item.price13};
    if (kind >= 0 && kind < static_cast<int32_t>(std::size(fields)) && fields[kind] != nullptr)
        *fields[kind] = amount;
}

int32_t limitKindOf(const String& text)
{
    const char* const words[] = {"不限购", "每日限购", "每周限购", "每月限购", "永久限购"};
    for (int32_t i = 0; i < 5; ++i)
        if (text.compareNoCase(words[i]) == 0)
            return i;
    return SHOP_LIMIT_NONE;
}

// A file of the family; its missing-file line names the file alone.
bool openFamilyFile(Tavik::Csv& csv, const char* path, const char* message)
{
    if (csv.open(path))
        return true;
    TABLE_ERROR(kSourceFile, __LINE__, "%s", message);
    return false;
}

} // namespace

bool ShopSystemCfg::load(std::FILE* errorFile)
{
    if (!loadShops(errorFile) || !loadShopItems(errorFile) || !loadSilverExchange())
        return false;
    // The recycling and award files never fail the load.
    loadRecycleCurrency();
    loadRecycleItems();
    loadLeaderAwards();
    return loadRunBusiness();
}

bool ShopSystemCfg::loadShops(std::FILE* errorFile)
{
    Tavik::Csv csv(',');
    if (!csv.open(kShopPath))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "%s 打开失败!", kShopPath);
        report(errorFile, "error:[%s]打开失败!\n", kShopPath);
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ShopInfo shop;
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        {
            const String name(csv.getFieldName(col));
            const auto is = [&](const char* header) { return name.compareNoCase(header) == 0; };
            if (is("ID"))
                shop.id = cellInt(csv, row, col);
            else if (is("名称"))
                shop.name = cellText(csv, row, col);
            else if (is("NPC及位置"))
            {
                const std::vector<int32_t> v = intList(cellText(csv, row, col), "#");
                const bool four = v.size() == 4;
                shop.npcId = four ? v[0] : 0;
                shop.npcMapId = four ? v[1] : 0;
                shop.npcX = four ? v[2] : 0;
                shop.npcY = four ? v[3] : 0;
            }
            else if (is("商店类型"))
                shop.shopType = cellInt(csv, row, col);
            else if (is("商店标题图片"))
                shop.titleImage = cellText(csv, row, col);
            else if (is("修理"))
                shop.repair = cellInt(csv, row, col) != 0 ? 1 : 0;
            else if (is("帮助提示"))
                shop.helpTip = cellText(csv, row, col);
            else
                for (int32_t n = 1; n <= 50; ++n)
                    if (name.compareNoCase((String("物品ID") + String().fromInt(n)).c_str()) == 0)
                    {
                        const int32_t id = cellInt(csv, row, col);
                        if (id != 0)
                            shop.shopItemIds.push_back(id);
                        break;
                    }
        }
        if (shops_.count(shop.id) != 0)
            report(errorFile, "error:[%s][ID=%d]重复了!\n", kShopPath, shop.id);
        shops_[shop.id] = shop;
        for (int32_t itemId : shop.shopItemIds)
            shopsOfItem_[itemId].push_back(shop);
    }
    return true;
}

bool ShopSystemCfg::loadShopItems(std::FILE* errorFile)
{
    Tavik::Csv csv(',');
    if (!csv.open(kShopItemPath))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "%s 打开失败!", kShopItemPath);
        report(errorFile, "error:[%s]打开失败!\n", kShopItemPath);
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ShopItemInfo item;
        item.id = cellInt(csv, row, 0);
        item.itemId = cellInt(csv, row, 1);
        item.itemCount = cellInt(csv, row, 3);
        for (int32_t col : {4, 6})
        {
            item.priceKind = cellInt(csv, row, col);
            item.price = cellInt(csv, row, col + 1);
            storePrice(item, item.priceKind, item.price);
        }
        item.limitKind = limitKindOf(cellText(csv, row, 8));
        item.limitCount = cellInt(csv, row, 9);
        const std::vector<String> aux = split(cellText(csv, row, 10), "#");
        if (aux.size() >= 3)
        {
            item.auxText = aux[0];
            item.auxValue1 = aux[1].toInt();
            item.auxValue2 = aux[2].toInt();
        }
        item.auxNumber = cellInt(csv, row, 11);
        if (shopItems_.count(item.id) != 0)
            report(errorFile, "error:[%s][ID=%d]已经重复了!\n", kShopItemPath, item.id);
        shopItems_[item.id] = std::move(item);
    }
    return true;
}

bool ShopSystemCfg::loadSilverExchange()
{
    Tavik::Csv csv(',');
    if (!openFamilyFile(csv, "GameConfig/csv/YinBiYouxibiDuihuan.csv", "YinBiYouxibiDuihuan.csv 打开失败!"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SilverExchangeInfo info;
        info.id = cellInt(csv, row, 0);
        info.name = cellText(csv, row, 1);
        info.intValue = cellInt(csv, row, 2);
        info.floatValue1 = cellFloat(csv, row, 3);
        info.floatValue2 = cellFloat(csv, row, 4);
        silverExchange_[info.id] = std::move(info);
    }
    return true;
}

void ShopSystemCfg::loadRecycleCurrency()
{
    Tavik::Csv csv(',');
    if (!openFamilyFile(csv, "GameConfig/csv/Shop/EquipHuiShouHuaBi.csv", "EquipHuiShouHuaBi.csv 打开失败!"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        EquipRecycleCurrency currency;
        currency.id = cellInt(csv, row, 0);
        currency.name = cellText(csv, row, 1);
        for (const String& group : split(cellText(csv, row, 2), ";"))
        {
            const std::vector<int32_t> parts = intList(group, "#");
            if (parts.size() >= 2)
                currency.groups.push_back({parts[0], std::vector<int32_t>(parts.begin() + 1, parts.end())});
        }
        recycleCurrency_[currency.id] = std::move(currency);
    }
}

void ShopSystemCfg::loadRecycleItems()
{
    Tavik::Csv csv(',');
    if (!openFamilyFile(csv, "GameConfig/csv/Shop/EquipHuiShouItem.csv", "EquipHuiShouItem.csv 打开失败!"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        recycleItems_.push_back({cellInt(csv, row, 0), cellInt(csv, row, 1), cellInt(csv, row, 2)});
}

void ShopSystemCfg::loadLeaderAwards()
{
    Tavik::Csv csv(',');
    if (!openFamilyFile(csv, "GameConfig/csv/Shop/LeaderJiFenAward.csv", "LeaderJiFenAward.csv 打开失败!"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const LeaderPointsAward award{cellInt(csv, row, 0), cellInt(csv, row, 1), cellInt(csv, row, 2),
                                      cellInt(csv, row, 3)};
        if (award.value2 > 0)
            leaderAwards_[award.id] = award;
    }
}

bool ShopSystemCfg::loadRunBusiness()
{
    Tavik::Csv csv(',');
    if (!openFamilyFile(csv, "GameConfig/csv/Shop/RunBusinessItems.csv", "RunBusinessItems.csv 打开失败!"))
        return false;
    runBusiness_.clear();
    const auto floatPair = [](const String& text, float& first, float& second)
    {
        const std::vector<float> v = floatList(text, "#");
        if (v.size() == 2)
        {
            first = v[0];
            second = v[1];
        }
    };
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        RunBusinessItem item;
        item.key = cellInt(csv, row, 0);
        item.value1 = cellInt(csv, row, 1);
        item.value3 = cellInt(csv, row, 3);
        item.value5 = cellInt(csv, row, 5);
        item.value7 = cellInt(csv, row, 7);
        item.value8 = cellInt(csv, row, 8);
        item.value9 = cellInt(csv, row, 9);
        floatPair(cellText(csv, row, 10), item.pair10First, item.pair10Second);
        floatPair(cellText(csv, row, 11), item.pair11First, item.pair11Second);
        // Appended in place: the key's rows stay in file order without a copy per row.
        runBusiness_[item.key].push_back(item);
    }
    return true;
}

std::vector<ShopInfo> ShopSystemCfg::getShopsOfShopItem(int32_t shopItemId) const
{
    const auto it = shopsOfItem_.find(shopItemId);
    return it == shopsOfItem_.end() ? std::vector<ShopInfo>() : it->second;
}

const ShopInfo* ShopSystemCfg::getShop(int32_t id) const
{
    const auto it = shops_.find(id);
    return it == shops_.end() ? nullptr : &it->second;
}

const ShopItemInfo* ShopSystemCfg::getShopItem(int32_t id, int32_t second, int32_t) const
{
    if (second != 0)
        return nullptr;
    const auto it = shopItems_.find(id);
    return it == shopItems_.end() ? nullptr : &it->second;
}

std::vector<ShopItemInfo> ShopSystemCfg::getShopItems(int32_t shopId) const
{
    std::vector<ShopItemInfo> out;
    const ShopInfo* shop = getShop(shopId);
    if (shop == nullptr)
        return out;
    for (int32_t id : shop->shopItemIds)
        if (const ShopItemInfo* item = getShopItem(id, 0, 0))
            out.push_back(*item);
    return out;
}

const SilverExchangeInfo* ShopSystemCfg::getSilverExchange(int32_t itemId) const
{
    const auto it = silverExchange_.find(itemId);
    return it == silverExchange_.end() ? nullptr : &it->second;
}

const EquipRecycleCurrency* ShopSystemCfg::getRecycleCurrency(int32_t itemId) const
{
    const auto it = recycleCurrency_.find(itemId);
    return it == recycleCurrency_.end() ? nullptr : &it->second;
}

const EquipRecycleItem* ShopSystemCfg::findRecycleItem(int32_t key1, int32_t key2) const
{
    for (const EquipRecycleItem& item : recycleItems_)
        if (item.key1 == key1 && item.key2 == key2)
            return &item;
    return nullptr;
}

bool ShopSystemCfg::getLeaderAward(int32_t key, LeaderPointsAward* out) const
{
    const auto it = leaderAwards_.find(key);
    if (it == leaderAwards_.end() || out == nullptr)
        return false;
    *out = it->second;
    return true;
}

std::vector<RunBusinessItem> ShopSystemCfg::getRunBusinessItems(int32_t key) const
{
    const auto it = runBusiness_.find(key);
    return it == runBusiness_.end() ? std::vector<RunBusinessItem>() : it->second;
}
