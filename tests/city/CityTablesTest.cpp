// The two city tables read from files: function-open levels (with the
// banner keys and the gate every caller shares) and the building costs.
#include <gtest/gtest.h>

#include <string>

#include "city/CBuildingConfigData.h"
#include "city/FuncLevelLimit.h"
#include "city/OpenFuncConfig.h"
#include "eng/Log.h"

namespace {

// The log is swallowed for the length of a test. Both shared tables are destroyed afterwards, so
// rows loaded by one test can't answer a lookup in the next. A test that needs a fresh table
// part-way calls destroy() itself.
class CityTablesTest : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {}); }
    void TearDown() override {
        OpenFuncConfig::destroy();
        CBuildingConfigData::destroy();
        eng::setLogSink(nullptr);
    }
};

// Level 9 has no panel and feature 4 no level, to be skipped. Feature 3 stands twice, with levels
// 15 and 99, to show which row a lookup takes.
const char* const kOpenFun = R"(<openFun>
  <levels>
    <l><lv>7</lv><ids>3,4</ids><wing>w7</wing><panel>p7</panel></l>
    <l><lv>9</lv><ids>5</ids><wing>w9</wing></l>
    <l><lv>12</lv><ids>34</ids><wing>w12</wing><panel>p12</panel></l>
  </levels>
  <funcs>
    <f><id>3</id><name>Three</name><lv>15</lv></f>
    <f><id>4</id><name>Four</name></f>
    <f><id>34</id><name>Tasks</name><lv>12</lv></f>
    <f><id>3</id><name>Later three</name><lv>99</lv></f>
  </funcs>
</openFun>)";

}  // namespace

TEST_F(CityTablesTest, FunctionOpenRowsByPositionAndRowsMissingChildrenSkipped) {
    OpenFuncConfig* t = OpenFuncConfig::share();
    ASSERT_TRUE(t->loadFromBytes(kOpenFun));
    ASSERT_EQ(t->limits().size(), 2u);  // level 9 lacks its panel picture
    // Of four rows one is dropped, which leaves three. The second row of id 3 is therefore kept in
    // the list, though getOpenFunc(3) doesn't reach it.
    ASSERT_EQ(t->funcs().size(), 3u);   // feature 4 lacks its level
    const OpenFuncLimit* seven = t->getOpenFuncLimit(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->ids, (std::vector<int>{3, 4}));
    EXPECT_EQ(seven->wingImage, "w7");
    EXPECT_EQ(seven->panelImage, "p7");
    EXPECT_EQ(t->getOpenFuncLimit(9), nullptr);
    EXPECT_EQ(t->getOpenFunc(3)->name, "Three");  // the first row of an id
    EXPECT_EQ(t->getOpenFunc(4), nullptr);
}

TEST_F(CityTablesTest, LevelRowsExistOnlyWhereTheLevelSectionHasThem) {
    ASSERT_TRUE(OpenFuncConfig::share()->loadFromBytes(kOpenFun));
    // The match is exact, not "from this level up": 6, 8 and 13 give 0 beside the rows 7 and 12.
    // Level 9 gives 0 too, because its incomplete row was skipped at the load.
    for (int level : {6, 7, 8, 9, 12, 13})
        EXPECT_EQ(OpenFuncConfig::share()->isLevelExsits(level), level == 7 || level == 12 ? 1 : 0) << level;
}

TEST_F(CityTablesTest, TheGateOpensAtTheRowLevelAndAMissingRowReadsAsOpen) {
    OpenFuncConfig* t = OpenFuncConfig::share();
    ASSERT_TRUE(t->loadFromBytes(kOpenFun));
    // The row's own level already counts as open: 14 is below 15, 15 is not. It also rests on the
    // first row of id 3, since with the later row's 99 both levels would be closed.
    EXPECT_FALSE(t->isOpen(3, 14));
    EXPECT_TRUE(t->isOpen(3, 15));
    EXPECT_FALSE(t->isOpen(34, 11));
    EXPECT_TRUE(t->isOpen(34, 12));
    // A feature without a row has opening level 0, which level 1 passes, so forgetting a row
    // unlocks the feature.
    EXPECT_TRUE(t->isOpen(35, 1));  // no row
    EXPECT_EQ(t->openLevel(35), 0);
}

TEST_F(CityTablesTest, ABrokenFileLeavesTheTableEmptyAndUnloaded) {
    OpenFuncConfig* t = OpenFuncConfig::share();
    EXPECT_FALSE(t->loadFromBytes("<openFun><levels>"));
    EXPECT_FALSE(t->isLoaded());
    EXPECT_EQ(t->getOpenFunc(34), nullptr);
    // The failed load leaves the same instance usable, with no destroy() in between.
    EXPECT_TRUE(t->loadFromBytes(kOpenFun));  // a later load tries again
}

TEST_F(CityTablesTest, BannerKeyNamesTheLevelOfTheNextFeature) {
    const struct {
        int level;
        const char* key;
    } cases[] = {{-3, "c_mll_level2"}, {0, "c_mll_level2"},  {1, "c_mll_level2"},   {2, "c_mll_level3"},
                 {5, "c_mll_level8"},  {7, "c_mll_level8"},  {13, "c_mll_level14"}, {14, "c_mll_level15"},
                 {25, "c_mll_level26"}, {38, "c_mll_level40"}, {39, "c_mll_level40"}, {40, nullptr},
                 {41, nullptr}};
    // The key is that of the next listed level strictly above the given one. Level 2 has a key
    // itself but yields level 3's. From 5 the next is 8, as 6 and 7 have none. Levels below 1 read
    // like 1, and from 40 on nothing is left, so the result is null.
    for (const auto& c : cases) {
        const char* key = FuncLevelLimit::keyForLevel(c.level);
        if (!c.key)
            EXPECT_EQ(key, nullptr) << c.level;
        else
            EXPECT_STREQ(key, c.key) << c.level;
    }
}

TEST_F(CityTablesTest, BuildingCostsStartAtLevelTwoAndShortEntriesKeepTheirLevel) {
    const char* xml = R"(<main><rows>
      <b><id>103</id><name>Scout centre</name><a/><b/><note>x</note>
         <qb>M:qiubi:500,M:qiubi:900</qb><yj>x,M:yanjiu:700</yj><it>P:1001:1,P:1002:3</it></b>
      <b><id>101.9</id><name>Training</name><a>4</a><b>9</b><note/><qb/><yj/><it/></b>
      <b><id>102</id><name>No lists</name><a>1</a><b>1</b></b>
      <b><id>103</id><name>Scout centre again</name><a>1</a><b>2</b><note/><qb>M:qiubi:1</qb><yj/><it/></b>
    </rows></main>)";
    CBuildingConfigData* t = CBuildingConfigData::share();
    ASSERT_TRUE(t->loadFromBytes(xml));
    EXPECT_EQ(t->getBuildingConfig(102), nullptr);  // lacks its cost lists
    // The file says 101.9: the fraction is cut off, so the row is filed under 101.
    const SBuildingConfig* training = t->getBuildingConfig(101);
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->value1, 4);
    EXPECT_EQ(training->value2, 9);
    // An empty cost element gives an empty list and keeps the row, while a missing one, as in 102,
    // loses it.
    EXPECT_TRUE(training->qiubiCost.empty());
    const SBuildingConfig* scout = t->getBuildingConfig(103);
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->name, "Scout centre again");  // the later row of an id wins
    EXPECT_EQ(scout->value1, 1);

    // The second row of 103 hid the first one's lists, so that row is now loaded alone into a new
    // table.
    CBuildingConfigData::destroy();
    const char* first = R"(<main><rows>
      <b><id>103</id><name>Scout centre</name><a/><b/><note>x</note>
         <qb>M:qiubi:500,M:qiubi:900</qb><yj>x,M:yanjiu:700</yj><it>P:1001:1,P:1002:3</it></b></rows></main>)";
    ASSERT_TRUE(CBuildingConfigData::share()->loadFromBytes(first));
    scout = CBuildingConfigData::share()->getBuildingConfig(103);
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->value1, 0);
    EXPECT_EQ(scout->value2, 0);
    EXPECT_EQ(scout->qiubiCost, (std::map<int, int>{{2, 500}, {3, 900}}));
    // An entry's place sets its level, counting from 2. The unreadable "x" uses up level 2 without
    // being stored, so 700 stays at level 3 instead of sliding down.
    EXPECT_EQ(scout->yanjiuCost, (std::map<int, int>{{3, 700}}));
    EXPECT_EQ(scout->itemCost.at(3), std::make_pair(1002, 3));
}

TEST_F(CityTablesTest, TheShippedTablesLoad) {
    // Only the presence of the rows is checked, not their levels. It matters because the gate
    // treats a lost row as open.
    ASSERT_TRUE(OpenFuncConfig::share()->loadFromFile(GAME_FIXTURES "/city/res/mainui/openFun.xml"));
    for (int id : {1, 2, 5, 6, 7, 9, 10, 11, 13, 14, 17, 20, 22, 23, 29, 30, 31, 34, 35, 42, 46, 48, 101, 102, 103, 105,
                   106, 1005, 1006, 1007})
        EXPECT_NE(OpenFuncConfig::share()->getOpenFunc(id), nullptr) << id;
    ASSERT_TRUE(CBuildingConfigData::share()->loadFromFile(GAME_FIXTURES "/city/res/mainui/main_config.xml"));
    for (int id : {101, 102, 103, 105, 106, 109}) EXPECT_NE(CBuildingConfigData::share()->getBuildingConfig(id), nullptr);
}
