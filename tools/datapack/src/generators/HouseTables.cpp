// The house configuration's twenty-three tables and the furniture-making and workshop recipes, with the edge
// cases of their cells: short and long compound cells, repeated ids, unknown words.
#include "datapack/Pack.h"

namespace datapack
{
namespace
{

const std::string kHouse = "GameConfig/csv/House/";

CsvTable typed(std::vector<std::string> types)
{
    return CsvTable::ofTypes(types);
}

std::vector<std::string> repeat(const std::string& type, size_t n)
{
    return std::vector<std::string>(n, type);
}

void houseRows(Pack& pack)
{
    std::vector<std::string> types = repeat("int", 26);
    for (int col : {1, 5, 16, 17, 19, 20, 21, 24, 25})
        types[col] = "string";
    CsvTable houses = typed(types);
    houses.row({"1",        "小屋",      "2",       "3",     "4",    "甲#一级;乙#二级;丙",
                "6",        "7",         "8",       "9",     "10",   "11",
                "12",       "13",        "14",      "5001",  "10.5", "20.25",
                "18",       "1.5#2#3#4", "3:4#5:6", "7#8#9", "22",   "23",
                "24#25#26", "1#2#3#门牌"});
    houses.row({"2", "大宅", "", "", "", "", "",         "",      "",  "", "", "",   "",
                "",  "",     "", "", "", "", "10#20#30", "3:4#5", "7", "", "", "24", "1#2#3"});
    houses.row({"12", "旧宅"});
    houses.row({"12", "新宅", "", "", "", "", "", "", "", "", "", "", "", "", "", "5012"});
    pack.add(kHouse + "House.csv", houses);

    std::vector<std::string> wallTypes = repeat("string", 7);
    wallTypes[0] = "int";
    CsvTable curtains = typed(wallTypes);
    curtains.row({"12", "1#2", "3#4", "5#6", "7#8", "9#10", "左下"});
    curtains.row({"99", "1#2", "3#4", "5#6", "7#8", "9#10", "左下"}); // no such house
    curtains.row({"1", "1#2", "3#4#5", "5#6", "7#8", "9#10", "上"});  // a facing of no word
    pack.add(kHouse + "ChuangLian.csv", curtains);
    CsvTable murals = typed(wallTypes);
    murals.row({"12", "1#2", "3#4", "5#6", "7#8", "9", "右下"});
    pack.add(kHouse + "BiHua.csv", murals);

    CsvTable models({"int", "string", "int", "int", "int", "int"});
    models.row({"1", "桌", "-1", "1", "-2", "2"})
        .row({"1", "重复", "0", "0", "0", "0"})
        .row({"2", "床", "0", "1", "0", "3"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        models.row({cell(10000 + i), "填充", "0", "1", "0", "1"});
    pack.add(kHouse + "HouseModel.csv", models);

    CsvTable rooms({"int", "int", "int", "int"});
    for (int room = 0; room < 5; ++room)
        rooms.row({cell(room), cell(10 * room + 1), cell(10 * room + 2), cell(10 * room + 3)});
    rooms.row({"5", "51", "52", "300"}).row({"6", "1", "1", "1"});
    pack.add(kHouse + "HouseRoomSize.csv", rooms);

    pack.add(kHouse + "HouseEvent.csv",
             CsvTable({"int", "string"}).row({"1", "旧事"}).row({"1", "新事"}).row({"2", "来客"}));
    pack.add(kHouse + "HouseConst.csv", CsvTable({"int"}).row({"1"}).row({"2"}).row({"3"}));
}

void furnitureRows(Pack& pack)
{
    std::vector<std::string> types = repeat("int", 13);
    for (int col : {1, 2, 7, 9, 11})
        types[col] = "string";
    CsvTable furniture = typed(types);
    furniture.row({"500", "大床", "床", "1", "2", "3", "4", "1.5#2;2#1.5", "8", "9.5", "10", "庭院", "12"});
    furniture.row({"500", "重复", "桌子"});
    furniture.row({"501", "花瓶", "台饰、花", "0", "0", "0", "0", "1.5#2", "", "", "", "室内"});
    furniture.row({"502", "怪物", "怪东西", "0", "0", "0", "0", "1.5#2;2"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        furniture.row({cell(100000 + i), "填充", "椅子", "1", "2", "3", "4", "1#1;1#1", "", "", "", "室内"});
    pack.add(kHouse + "JiaJu.csv", furniture);

    CsvTable decorations({"int", "string", "int", "int", "string", "string"});
    decorations.row({"1", "篱笆", "101", "102", "1#2;3;5#6", "7#8"}).row({"1", "重复", "0", "0", "", ""});
    pack.add(kHouse + "HouseLiba.csv", decorations);
}

void plantRows(Pack& pack)
{
    std::vector<std::string> types = repeat("int", 28);
    for (int col : {1, 2, 3, 4, 9, 10, 11, 12, 13, 21})
        types[col] = "string";
    types[27] = "bool";
    CsvTable plants = typed(types);
    plants.row({"1",  "牡丹", "icon_peony", "富贵花", "草本植物", "1",  "3",  "6",  "10", "2001#2002", "2003",
                "",   "",     "",           "2",      "15",       "20", "17", "30", "19", "20",        "5#0;7#3;9#4;8",
                "22", "23",   "24",         "3",      "40",       ""});
    plants.row({"2", "松", "", "", "木本植物　"}); // a wide blank, which the reader does not trim
    plants.row({"3", "早", "", "", "木本植物"}).row({"3", "晚", "", "", "木本植物"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        plants.row({cell(1000 + i), "填充", "", "", "草本植物", "1", "2", "3", "4", "1#2"});
    pack.add(kHouse + "plant.csv", plants);

    std::vector<std::string> posTypes = repeat("string", 13);
    for (int col : {0, 2, 3, 10, 11})
        posTypes[col] = "int";
    posTypes[12] = "bool";
    CsvTable places = typed(posTypes);
    places.row({"1", "草本植物", "5", "1000", "1#2", "3#4", "5#6", "7#8", "9#10", "左下", "10", "11", "true"});
    places.row({"2", "木本植物", "0", "0", "", "", "", "", "", "右下"});
    pack.add(kHouse + "plantPos.csv", places);

    pack.add(kHouse + "plantLevel.csv", CsvTable({"int", "int", "int"}).row({"1", "100", "5"}).row({"2", "200", "6"}));
}

void animalRows(Pack& pack)
{
    CsvTable shouGou({"int", "int", "int", "string", "int", "string", "string", "int"});
    shouGou.row({"1", "1", "10", "1#2#3;4#5", "4", "5#6", "7#8", "9"});
    pack.add(kHouse + "HouseShouGou.csv", shouGou);

    std::vector<std::string> types = repeat("int", 23);
    for (int col : {2, 3, 4, 6, 10, 14, 15})
        types[col] = "string";
    types[5] = "float";
    CsvTable animals = typed(types);
    animals.row({"5", "701", "小鸡", "", "", "1", "", "", "3", "", "1#2#3"});
    animals.row({"10", "702", "肥猪",        "icon_pig", "能吃", "1.5", "1#a;2;3#b", "7",
                 "3",  "99",  "11#12#13#14", "11",       "5",    "120", "hungry",    "produce",
                 "60", "2",   "18",          "8",        "20",   "30",  "9"});
    pack.add(kHouse + "animal.csv", animals);

    pack.add(kHouse + "YangZhiLevel.csv", CsvTable({"int", "int", "int"}).row({"1", "50", "1"}).row({"2", "80", "2"}));
    pack.add(kHouse + "HouseYangZhiChang.csv",
             CsvTable({"int", "string", "string"}).row({"1", "0#10;5#20", "3#4"}).row({"2", "0#10", "1"}));
}

void dogAndBeeRows(Pack& pack)
{
    std::vector<std::string> types = repeat("int", 31);
    for (int col : {1, 5, 6, 7, 8, 9, 15, 18, 21, 24, 25, 28, 29, 30})
        types[col] = "string";
    types[4] = "float";
    CsvTable dogs = typed(types);
    dogs.row({"1",  "旺财", "2",     "801",   "0.5", "1#2#3;4#5", "6#7#8",   "",  "8#9", "1#2#3#4#5", "10",
              "11", "12",   "1",     "2",     "3#4", "5",         "6",       "7", "19",  "20",        "汪！",
              "22", "23",   "1#2;3", "25#26", "26",  "27",        "汪#汪汪", "",  "忠犬"});
    dogs.row({"2", "小黑", "", "", "", "", "", "", "", "1#2#3"});
    dogs.row({"2", "大黑"});
    pack.add(kHouse + "Dog.csv", dogs);

    CsvTable bees({"int", "string", "int", "int", "int", "string", "int", "string", "int", "string"});
    bees.row({"1", "蜂巢", "10", "120", "30", "1#2#3#4;5#6#7", "601", "1.5#2.5", "602", "3#4"});
    pack.add(kHouse + "HouseBee.csv", bees);
}

void courtyardRows(Pack& pack)
{
    std::vector<std::string> types = repeat("string", 11);
    types[7] = "int";
    types[8] = "float";
    CsvTable refresh = typed(types);
    refresh.row({"鱼群", "1#2", "3#4", "1#2;3", "5#6", "", "1#2", "7", "0.5", "1#2#3#4", "鱼来了;大鱼"});
    refresh.row({"水晶", "1#2#3"});
    pack.add(kHouse + "HouseRefresh.csv", refresh);

    CsvTable trader({"string", "string", "int", "string", "int", "string", "string", "string", "string"});
    trader.row({"1#2#3#甲", "4#5#6#乙#多", "24", "1#2", "4", "5#6", "10#2;11#3", "7#8", "1#2#3;4#5"});
    trader.row({"1#2#3", "", "48", "", "", "", "12#4", "", ""});
    pack.add(kHouse + "HouseXiYuTrader.csv", trader);
    pack.add(kHouse + "HouseXiYuTraderRecycle.csv",
             CsvTable({"string", "string"}).row({"1#10", "5#2;6#3"}).row({"10#20", "7"}));

    CsvTable snowMan({"string", "string", "int", "string", "string", "string", "string"});
    snowMan.row({"2016#1#31", "2016#2#30", "2", "3#4", "5#6", "1#2;3#4", "7#8"});
    snowMan.row({"2017#1#1", "2017#1#2", "9"});
    pack.add(kHouse + "HouseSnowMan.csv", snowMan);

    CsvTable xiShu({"string", "string", "string", "string", "string"});
    xiShu.row({"0.5#1.5", "1#10;x;20#30", "0.1#1#5;0.2#6", "1#2#3", "4#5#6#7#8#9"});
    pack.add(kHouse + "HouseXiShu.csv", xiShu);
}

} // namespace

void houseTables(Pack& pack)
{
    houseRows(pack);
    furnitureRows(pack);
    plantRows(pack);
    animalRows(pack);
    dogAndBeeRows(pack);
    courtyardRows(pack);

    std::vector<std::string> makeTypes = repeat("int", 15);
    for (int col : {1, 2, 4})
        makeTypes[col] = "string";
    CsvTable make = typed(makeTypes);
    make.row({"1", "书桌", "庭院家具", "3001", "二级家具", "5", "6", "1001", "2", "1002", "3"});
    make.row({"2", "怪桌", "别处家具", "3002", "五级家具"});
    make.row({"3", "旧", "室内家具"}).row({"3", "新", "室内家具", "3003", "四级家具"});
    pack.add(kHouse + "JiaJuMake.csv", make);

    std::vector<std::string> workTypes = repeat("string", 14);
    workTypes[0] = "int";
    CsvTable work = typed(workTypes);
    work.row({"1", "红烧肉", "烹饪料理", "中级加工", "香", "甜", "50#1200#3", "1#2", "1#2#3;4#5", "1001#2", "",
              "1003#1", "1004", "7#8"});
    work.row({"2", "布匹", "纺织工艺", "高级加工", "", "", "5#1200"});
    work.row({"3", "其他", "打铁", "顶级加工"});
    pack.add(kHouse + "HouseWork.csv", work);
}

} // namespace datapack
