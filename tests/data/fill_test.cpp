// The player-card filler and the bag filler.
#include <gtest/gtest.h>

#include <climits>

#include "StateTestSupport.h"
#include "data/Fillers.h"
#include "net/MyDatabase.h"

namespace {
// A fatal assertion cannot be used in a function that returns a value, so a text that fails to
// parse is reported and the test goes on with the value as it is.
Json::Value json(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(MyDatabase::ParseJson(text, &v)) << text;
    return v;
}
}  // namespace

// The three numbers and the modifiers combine as (first + m1 + second + m2) * (third + m3 + 100) /
// 100, in whole numbers: 110 * 115 / 100 = 126. A result above INT_MAX is held at INT_MAX, as with
// 4000000000. In the last row the product of 30000000 and 200 passes 32 bits, although the result
// fits.
TEST(PlayerAttr, Table) {
    struct Case { const char* raw; int m1, m2, m3, expect; } cases[] = {
        {"[50,30,10]", 10, 20, 5, 126},  // (50+10+30+20)*(10+5+100)/100
        {"[40,0,50]", 0, 0, 0, 60},
        {"[-7,0,0]", 0, 0, 0, -7},
        {"[1,0,99]", 0, 0, 0, 1},        // 199/100 truncates
        {"[5]", 0, 0, 0, 5},             // missing elements are 0
        {"[]", 0, 0, 0, 0},
        {"null", 0, 0, 0, 0},
        {"[\"12\",\"8\",\"0\"]", 0, 0, 0, 20},  // numbers sent as texts
        // Large server values: computed in 64 bits, no overflow.
        {"[2000000000,2000000000,0]", 0, 0, 0, INT_MAX},
        {"[1000000,0,1000000]", 0, 0, 0, INT_MAX},
        {"[30000000,0,0]", 0, 0, 100, 60000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fill::getPlayerAttrData(json(c.raw), c.m1, c.m2, c.m3), c.expect) << c.raw;
}

TEST(PlayerFill, DefaultsAndAnObjectWithOnlyIdAndKey) {
    SPlayerBaseInfo def;
    EXPECT_EQ(def.slv, 1);
    EXPECT_EQ(def.pt, 1);
    EXPECT_EQ(def.gr, 0.f);
    SPlayerBaseInfo p;
    fill::FillPlayerBaseInfoByData(json(R"({"id":5,"key":"77"})"), &p);
    EXPECT_EQ(p.id, 5);
    EXPECT_EQ(p.key, 77);
    EXPECT_EQ(p.slv, 0);  // the missing key overwrites the default
    EXPECT_EQ(p.pt, 0);
    EXPECT_EQ(p.P11, 0);
    EXPECT_EQ(p.P1avg, 0);
    EXPECT_EQ(p.P89, 0);
    fill::FillPlayerBaseInfoByData(json("[1,2]"), &p);  // not an object: all cleared
    EXPECT_EQ(p.id, 0);
    // A null target must be accepted and left alone; the check is that the call returns.
    fill::FillPlayerBaseInfoByData(json("{}"), nullptr);
}

// P0 holds the modifiers for the attributes of the numbered groups, here 10, 20 and 5, so it has
// to be read before them.
TEST(PlayerFill, FullCard) {
    SPlayerBaseInfo p;
    fill::FillPlayerBaseInfoByData(json(R"({
        "id":1201,"key":9001,"AP":"850","slv":3,"ilv":2,"iq":4,"lv":17,"qlv":5,"height":181,"weight":75,
        "robust":6,"country":12,"team":7,"gr":1.25,"pt":2,"pay":300,"S1":1,"S3":3,"hair":4,"body":5,
        "color":6,"state":1,"stop":0,"train":2,"morale":80,"exp":1234,"type":3,"adv":1,
        "talent":"T","S2":"s2","ads":"ad","ico":"h01","name":"Name","fname":"Full Name","pos":"CF",
        "desc":"D","res":"R",
        "P0":[10,20,5],
        "P11":[50,30,10],"P12":[0,0,0],"P13":[1,2,3],
        "P21":[10,0,0],"P22":[20,0,0],"P23":[30,0,0],
        "P81":[40,0,50],"P89":[-7,0,0],
        "equip":[11,"12"],"skill":[{"id":3,"lv":2},{"id":"4"}],"group":"1,2.7,3","grp":[8,9]
    })"), &p);
    EXPECT_EQ(p.id, 1201);
    EXPECT_EQ(p.AP, 850);
    EXPECT_EQ(p.slv, 3);
    EXPECT_EQ(p.country, 12);
    EXPECT_FLOAT_EQ(p.gr, 1.25f);
    EXPECT_EQ(p.adv, 1);
    EXPECT_EQ(p.fname, "Full Name");
    EXPECT_EQ(p.res, "R");
    EXPECT_EQ(p.P0, (std::vector<int>{10, 20, 5}));
    EXPECT_EQ(p.P11, 126);
    EXPECT_EQ(p.P12, (0 + 10 + 0 + 20) * (0 + 5 + 100) / 100);
    // P12 is 30 * 105 / 100 = 31 and P13 is 33 * 108 / 100 = 35, both truncated, so the average is
    // (126 + 31 + 35) / 3 = 64.
    EXPECT_EQ(p.P1avg, (p.P11 + p.P12 + p.P13) / 3);
    // Group 2 uses the same modifiers.
    EXPECT_EQ(p.P21, (10 + 30) * 105 / 100);
    // With the modifiers this would be 70 * 155 / 100 = 108.
    EXPECT_EQ(p.P81, 60);  // the extras use no modifiers
    EXPECT_EQ(p.P89, -7);
    EXPECT_EQ(p.P80, 0);
    EXPECT_EQ(p.equip, (std::vector<int>{11, 12}));
    ASSERT_EQ(p.skill.size(), 2u);
    EXPECT_EQ(p.skill[0].id, 3);
    EXPECT_EQ(p.skill[0].type, 0);
    EXPECT_EQ(p.skill[0].lv, 2);
    EXPECT_EQ(p.skill[1].id, 4);
    // The group comes as one text, "1,2.7,3", and each part is cut to a whole number, so 2.7
    // becomes 2.
    EXPECT_EQ(p.group, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.grp, (std::vector<int>{8, 9}));

    // Filling again replaces the lists instead of appending.
    fill::FillPlayerBaseInfoByData(json(R"({"P0":[1],"equip":[5],"skill":[],"grp":[1]})"), &p);
    EXPECT_EQ(p.P0, (std::vector<int>{1}));
    EXPECT_EQ(p.equip, (std::vector<int>{5}));
    EXPECT_TRUE(p.skill.empty());
    // The second object has no group at all, and the old list must still go.
    EXPECT_TRUE(p.group.empty());
    EXPECT_EQ(p.grp, (std::vector<int>{1}));
}

// A position is container * 100 + slot, and containers 1 to 4 exist: 105 is slot 5 of container 1,
// and 499 is slot 99 of container 4. An item outside 100 to 499 stays reachable by its key but is
// in no container.
TEST(PackFill, FullLoadFilesByPosition) {
    StateFixture f;
    // An item left from before, which the full load has to remove.
    f.d->bag.m_allItemInfo[1] = SItemInfo();
    f.d->bag.m_allItemkey = {1};
    fill::FillPackDataInfo(json(R"([
        {"id":1001,"key":10,"num":3,"lv":2,"slv":1,"sgr":"0.5","bag":1,"pos":105,"sell":20,
         "equ":[["atk",12.5,"def",3],["spd"]]},
        null,
        {"id":1002,"key":"11","num":1,"pos":499},
        {"id":1003,"key":12,"num":1,"pos":99},
        {"id":1004,"key":13,"num":1,"pos":500},
        {"id":1005,"key":10,"num":7,"pos":105},
        {"id":1000000,"key":14,"num":1,"pos":"301"},
        {"id":1006,"key":15,"num":1,"pos":100},
        {"id":1007,"key":16,"num":1,"pos":-1}
    ])"));
    const BagState& b = f.d->bag;
    EXPECT_EQ(b.m_allItemInfo.count(1), 0u);  // emptied first
    // The null element is skipped. The key list keeps the repeated 10, so it has 8 entries, while
    // the map holds 7 items.
    EXPECT_EQ(b.m_allItemkey, (std::vector<int>{10, 11, 12, 13, 10, 14, 15, 16}));
    EXPECT_EQ(b.m_allItemInfo.size(), 7u);
    EXPECT_EQ(f.d->getPackItemInfo(1, 0).key, 15);  // the first slot of the first container
    EXPECT_EQ(f.d->getItemInfoByKey(16).pos, -1);   // kept, filed nowhere
    EXPECT_EQ(b.m_allItemInfo.at(10).id, 1005);  // the later object of a key wins
    EXPECT_EQ(f.d->getPackItemInfo(1, 5).id, 1005);
    EXPECT_EQ(f.d->getPackItemInfo(4, 99).key, 11);
    EXPECT_EQ(f.d->getPackItemInfo(3, 1).id, 1000000);
    EXPECT_EQ(b.m_packItemInfo.count(0), 0u);  // pos 99 and 500 are filed nowhere
    EXPECT_EQ(b.m_packItemInfo.count(5), 0u);
    EXPECT_EQ(f.d->getItemInfoByKey(12).pos, 99);
    // A second full load with a single item replaces the first. Its short "equ" entry must leave
    // the second name empty.
    fill::FillPackDataInfo(json(R"([{"id":1001,"key":10,"num":3,"sgr":"0.5","sell":20,
        "equ":[["atk",12.5,"def",3],["spd"]]}])"));
    const SItemInfo& i = f.d->bag.m_allItemInfo.at(10);
    EXPECT_FLOAT_EQ(i.sgr, 0.5f);
    EXPECT_EQ(i.sell, 20);
    ASSERT_EQ(i.equ.size(), 2u);
    EXPECT_EQ(i.equ[0].name1, "atk");
    EXPECT_FLOAT_EQ(i.equ[0].value1, 12.5f);
    EXPECT_EQ(i.equ[0].name2, "def");
    EXPECT_FLOAT_EQ(i.equ[0].value2, 3.f);
    EXPECT_EQ(i.equ[1].name2, "");
    // A null value changes nothing.
    fill::FillPackDataInfo(Json::Value());
    // The item of the last load is still there, so a null value does not count as an empty bag.
    EXPECT_EQ(f.d->bag.m_allItemInfo.size(), 1u);
    // With false as the second argument the sell price and sgr are not read, even though the
    // object has them.
    SItemInfo plain = fill::FillItemInfo(json(R"({"sell":5,"sgr":1})"), false);
    EXPECT_EQ(plain.sell, 0);
    EXPECT_EQ(plain.sgr, 0.f);
}
