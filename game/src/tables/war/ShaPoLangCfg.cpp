#include "tables/war/ShaPoLangCfg.h"

#include "game/tables/war/DirectionName.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/creation/HeaderColumns.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kPath = "GameConfig/csv/WarSystem/ShaPoLang/ShaPoLang.csv";
constexpr const char* kSource = "Common/WarSystem/ShaPoLang/ShaPoLangCfg";

enum Field
{
    kLevelBand,
    kExp,
    kSilver,
    kEnergyLimit,
    kStoneEnergy,
    kStoneProgress,
    kNpcStones,
    kEnergyDrops,
    kBattleLimits,
    kBattleNpc,
    kHandIn,
};

} // namespace

void ShaPoLangCfg::create()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, kPath, kSource, __LINE__, "ShaPoLangCfg::create"))
        return;
    const std::vector<int32_t> fields = matchHeaders(
        csv, {"等级段", "经验AX+B+CY(X表示等级，Y表示能量值)", "银币AX+B+CY", "能量值上限", "能量石上交获得能量值",
              "上交能量石获得进度", "对应NPC可上交的能量石（monster#itemID）", "能量值额外掉落（能量值#dropID）",
              "战斗id对应额外掉落能量值上限", "战斗npc信息(ID#地图ID#位置X#位置Y#朝向)", "上交获得经验和银币"});
    bool battleNpcSeen = false; // only the first cell of the column counts, well formed or not
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ShaPoLangLevelCfg r;
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        {
            const int32_t field = fields[static_cast<size_t>(col)];
            if (field < 0)
                continue;
            const String& cell = cellText(csv, row, col);
            switch (field)
            {
            case kLevelBand:
                exactPair(cell, "-", r.minLevel, r.maxLevel);
                break;
            case kExp:
                readInts(cell, "#", 3, r.expFactors);
                break;
            case kSilver:
                readInts(cell, "#", 3, r.silverFactors);
                break;
            case kEnergyLimit:
                r.energyLimit = cell.toFloat();
                break;
            case kStoneEnergy:
                r.stoneEnergy = cell.toFloat();
                break;
            case kStoneProgress:
                r.stoneProgress = cell.toInt();
                break;
            case kNpcStones:
                readNumberMap(cell, r.npcStoneItems);
                break;
            case kEnergyDrops:
                for (const std::vector<String>& p : groups(cell, ";", "#"))
                    if (p.size() == 2)
                        r.energyDrops.emplace_back(p[0].toFloat(), p[1].toInt());
                break;
            case kBattleLimits:
                for (const std::vector<String>& p : groups(cell, ";", "#"))
                    if (p.size() == 2)
                    {
                        r.battleEnergyLimits[p[0].toInt()] = p[1].toFloat();
                        energyLimitBattles_.insert(p[0].toInt());
                    }
                break;
            case kBattleNpc:
                if (!battleNpcSeen)
                {
                    battleNpcSeen = true;
                    if (const std::vector<String> p = split(cell, "#"); p.size() == 5)
                    {
                        battleNpc_.npcId = p[0].toInt();
                        battleNpc_.mapId = p[1].toInt();
                        battleNpc_.posX = p[2].toInt();
                        battleNpc_.posY = p[3].toInt();
                        getDirectionRotation(p[4], battleNpc_.rotation[0], battleNpc_.rotation[1],
                                             battleNpc_.rotation[2]);
                    }
                }
                break;
            case kHandIn:
                readInts(cell, "#", 4, r.handInRewards);
                break;
            default:
                break;
            }
        }
        levelCfgs_.push_back(std::move(r));
    }
}

const ShaPoLangLevelCfg* ShaPoLangCfg::getLevelCfg(int32_t level) const
{
    for (const ShaPoLangLevelCfg& r : levelCfgs_)
        if (r.minLevel <= level && level <= r.maxLevel)
            return &r;
    return nullptr;
}
