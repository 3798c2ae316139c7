// The chapter rewards' and the stage sweep's calls: the URLs their builders
// queue, what their parsers keep of good, partial and malformed answers,
// and the rules the two screens compute from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameStateHooks.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "framework/MLanguage.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "stadium/RewardSweepState.h"
#include "support/CallsFixture.h"

namespace {

// Records the level-up prompts the game state asks for.
class LevelRecorder : public GameStateHooks {
public:
    void managerLevelRose(int level) override { rises.push_back(level); }
    std::vector<int> rises;
};

// Swaps the recorder in for one test and puts the earlier hooks back afterwards. The item and
// language tables are shared by the whole process, so they are dropped on both sides of the test
// to keep one test's rows out of the next.
class RewardSweepCallsTest : public testsupport::CallsFixture {
protected:
    void SetUp() override {
        CallsFixture::SetUp();
        MNetData::share();  // the game state takes the upserts from its first use on
        // The hooks now point at a member of this fixture, so the returned ones must be kept and
        // restored in TearDown; otherwise the game state would hold a pointer to a destroyed
        // recorder.
        previous = setGameStateHooks(&levels);
        MLanguage::destroy();
        ItemData::destroy();
    }
    void TearDown() override {
        setGameStateHooks(previous);
        ItemData::destroy();
        MLanguage::destroy();
        CallsFixture::TearDown();
    }
    // Returns a reference into the shared game state, so a test can take it once and still see
    // what later parser calls write.
    static FansShowAd& fans() { return MNetData::share()->block<FansShowAd>(); }
    static StageSweepBlock& sweep() { return MNetData::share()->block<StageSweepBlock>(); }
    LevelRecorder levels;
    GameStateHooks* previous = nullptr;
};

}  // namespace

TEST_F(RewardSweepCallsTest, BuildersQueueTheirUrls) {
    // Builder arguments reach only the id or num at the end of the URL; divAd takes none and so
    // ends after the session parts.
    testsupport::expectQueuedUrls({
        {[this] { db->RshowAdPacket(3); }, PT_ShowAd, "c=stage/showAd&sid=s1&dbc=7&id=3"},
        {[this] { db->RgetAdPacket(102); }, PT_GetAd, "c=stage/getAd&sid=s1&dbc=7&id=102"},
        {[this] { db->RdivAdPacker(); }, PT_DivAd, "c=stage/divAd&sid=s1&dbc=7"},
        {[this] { db->RSweepReadyPacker(1011); }, PT_SweepReady, "c=stage/sweepReady&sid=s1&dbc=7&id=1011"},
        {[this] { db->RSweepStartPacker(4); }, PT_SweepStart, "c=stage/startSweep&sid=s1&dbc=7&num=4"},
        {[this] { db->RSweepResultPacker(1011); }, PT_SweepResult, "c=stage/sweep&sid=s1&dbc=7&id=1011"},
        // A big id stays a plain decimal.
        {[this] { db->RSweepResultPacker(12345678); }, PT_SweepResult, "c=stage/sweep&sid=s1&dbc=7&id=12345678"},
    });
}

TEST_F(RewardSweepCallsTest, ShowAdKeepsTheAwardAndTheListByPosition) {
    db->ParseshowAdPacket(std::string(R"({"code":0,"data":{
        "award":{"sum":3,"score":"7","ad":"M:fans:30","re":1,"sumAd":"M:fans:120,M:euro:50"},
        "list":[{"id":1,"sum":2,"score":4,"ad":"M:fans:10","re":2},{"id":2,"re":1},{"id":3,"re":0}]},
        "upsert":{"mail":4}})"));
    FansShowAd& f = fans();
    EXPECT_EQ(f.sum, 3);
    EXPECT_EQ(f.score, 7);  // a number sent as text
    EXPECT_EQ(f.ad, "M:fans:30");
    EXPECT_EQ(f.re, 1);
    EXPECT_EQ(f.sumAd, "M:fans:120,M:euro:50");
    ASSERT_EQ(f.list.size(), 3u);
    EXPECT_EQ(f.list[0].id, 1);
    EXPECT_EQ(f.list[0].re, 2);
    EXPECT_EQ(f.list[0].ad, "M:fans:10");
    EXPECT_EQ(f.list[2].id, 3);
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 4);
    // The lookup goes by the entry's id and is true for re 2. Chapter 2 is listed with re 1 and
    // chapter 9 is not listed, and both count as unclaimed.
    EXPECT_TRUE(rewardsweep::euroClaimed(1));
    EXPECT_FALSE(rewardsweep::euroClaimed(2));
    EXPECT_FALSE(rewardsweep::euroClaimed(9));

    // A shorter list overwrites its own positions; the rest stay; no award keeps it.
    db->ParseshowAdPacket(std::string(R"({"code":0,"data":{"list":[{"id":7,"re":1}]}})"));
    // The merge is by index, not by id: the entry with id 7 replaces id 1 in slot 0, while slots 1
    // and 2 still hold ids 2 and 3.
    ASSERT_EQ(f.list.size(), 3u);
    EXPECT_EQ(f.list[0].id, 7);
    EXPECT_EQ(f.list[1].id, 2);
    EXPECT_EQ(f.sumAd, "M:fans:120,M:euro:50");

    // Nothing usable changes nothing.
    for (const char* bad : {R"({"code":0,"data":null})", R"({"code":0,"data":[1,2]})", R"({"code":0,"data":"x"})",
                            "not json", "", R"({"code":0,"data":{"award":5,"list":{"id":1}}})"}) {
        // The bodies fail at different depths, from text that is no JSON to a proper data object
        // whose award and list are of the wrong type. State carries over between them, so the
        // values checked are still those of the two good answers above.
        SCOPED_TRACE(bad);
        db->ParseshowAdPacket(std::string(bad));
        EXPECT_EQ(f.re, 1);
        EXPECT_EQ(f.list.size(), 3u);
        EXPECT_EQ(f.list[0].id, 7);
    }
}

TEST_F(RewardSweepCallsTest, ClaimsApplyTheirMoney) {
    // A null data does not hold back the upsert here, unlike in the sweep result parser, which
    // applies nothing without data.
    db->ParsegetAdPacket(std::string(R"({"code":0,"data":null,"upsert":{"M":"M:euro:1050,M:hsjy:2.5"}})"));
    EXPECT_EQ(MNetData::share()->money.euro, 1050);
    db->ParsedivAdPacker(std::string(R"({"code":0,"upsert":{"mail":3,"M":"M:qiubi:900"}})"));
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 3);
    EXPECT_EQ(MNetData::share()->money.qiubi, 900);
    db->ParsegetAdPacket(std::string("cut {"));  // no crash, nothing changes
    db->ParsedivAdPacker(std::string(R"({"code":0})"));
    EXPECT_EQ(MNetData::share()->money.euro, 1050);
}

TEST_F(RewardSweepCallsTest, SweepReadyReadsTheRunsAndTheirPrice) {
    // The rows run in order on one shared block, so a row's expected values may come from an
    // earlier one. The euro cost of 5 from the first row lasts until "M:euro:12:x" sets 12, where
    // a fourth part is tolerated. Without a config the energy cost falls to 0 but the euro cost
    // stays 12.
    struct Case {
        const char* body;
        int freeNum, subJingli, subEuro, time;
    } cases[] = {
        {R"({"code":0,"data":{"step":2,"freeNum":2,"config":{"subJingli":6,"sub":"M:euro:5"},"time":60}})", 2, 6, 5,
         60},
        // Not a euro price: the euro cost stays.
        {R"({"code":0,"data":{"freeNum":1,"config":{"subJingli":4,"sub":"M:qiubi:9"},"time":30}})", 1, 4, 5, 30},
        {R"({"code":0,"data":{"freeNum":0,"config":{"subJingli":4,"sub":"M:euro"},"time":30}})", 0, 4, 5, 30},
        {R"({"code":0,"data":{"freeNum":0,"config":{"subJingli":4,"sub":"P:euro:8"},"time":30}})", 0, 4, 5, 30},
        {R"({"code":0,"data":{"freeNum":0,"config":{"subJingli":3,"sub":"M:euro:12:x"},"time":"45"}})", 0, 3, 12,
         45},
        // No config: no cost known.
        {R"({"code":0,"data":{"freeNum":3,"time":10}})", 3, 0, 12, 10},
        // Unusable answers keep everything.
        {R"({"code":0,"data":null})", 3, 0, 12, 10},
        {R"({"code":0,"data":[]})", 3, 0, 12, 10},
        {"{\"code\":0,\"data\":{\"freeNum\":", 3, 0, 12, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        db->ParseSweepReadyPacker(std::string(c.body));
        EXPECT_EQ(sweep().freeNum, c.freeNum);
        EXPECT_EQ(sweep().subJingli, c.subJingli);
        EXPECT_EQ(sweep().subEuro, c.subEuro);
        EXPECT_EQ(sweep().time, c.time);
    }
}

TEST_F(RewardSweepCallsTest, RunAnswerAppliesOnlyWhatItCarries) {
    // The starting level matters: the first row reports 27 again and must raise no prompt, while
    // 28 later must.
    MNetData* d = MNetData::share();
    d->mUserInfo.lv = 27;
    d->mUserInfo.exp = 5000;
    d->mUserInfo.curJingli = 50;
    struct Case {
        const char* name;
        const char* body;
        bool fresh;
        const char* price;
        int energy, exp, lv, qiubi;
        // Holds the prompts recorded so far, not those of the row alone, which is why the 28 is
        // repeated in the rows after the level rise.
        std::vector<int> rises;
    } cases[] = {
        {"a whole run", R"({"code":0,"data":{"price":"M:qiubi:300","IExp":"I:exp:40","item":"P:1001:1","HExp":"",
            "mr":""},"upsert":{"M":"M:qiubi:850","I":{"curJingli":44,"exp":5040,"lv":27}}})",
         true, "M:qiubi:300", 44, 5040, 27, 850, {}},
        // Upsert without "I": energy, experience and level stay.
        {"no I", R"({"code":0,"data":{"price":"M:qiubi:1"},"upsert":{"M":"M:qiubi:900"}})", true, "M:qiubi:1", 44,
         5040, 27, 900, {}},
        // A run that raises the level asks for its prompt.
        {"level rise", R"({"code":0,"data":{"price":""},"upsert":{"I":{"curJingli":38,"exp":6000,"lv":28}}})", true,
         "", 38, 6000, 28, 900, {28}},
        // Without data nothing is applied, not even the upsert; the rewards are stale.
        {"no data", R"({"code":0,"upsert":{"M":"M:qiubi:1","I":{"curJingli":1,"exp":1,"lv":1}}})", false, "", 38, 6000,
         28, 900, {28}},
        {"not json", "<html>", false, "", 38, 6000, 28, 900, {28}},
        {"data again", R"({"code":0,"data":{"price":"M:qiubi:2"}})", true, "M:qiubi:2", 38, 6000, 28, 900, {28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db->ParseSweepResultPacker(std::string(c.body));
        EXPECT_EQ(sweep().resultFresh, c.fresh);
        EXPECT_EQ(sweep().price, c.price);
        EXPECT_EQ(d->mUserInfo.curJingli, c.energy);
        EXPECT_EQ(d->mUserInfo.exp, c.exp);
        EXPECT_EQ(d->mUserInfo.lv, c.lv);
        // The balance is the total given in the upsert; the price is only kept as text. The last
        // row carries a price of 2 without an upsert, and the balance stays 900.
        EXPECT_EQ(d->money.qiubi, c.qiubi);
        EXPECT_EQ(levels.rises, c.rises);
    }
}

// Entries are split at commas and then at colons. The middle part must be fans, the first part is
// not checked, and the amount comes back as text, so "abc" passes through.
TEST(RewardSweepRules, FansAmountTakesTheLastFansEntry) {
    struct Case {
        const char* list;
        const char* amount;
    } cases[] = {
        {"M:fans:120,M:euro:50", "120"},
        {"M:euro:50", ""},
        {"", ""},
        {"M:fans:1,M:fans:2", "2"},
        {"M:fans:5:extra", ""},  // exactly three parts only
        {"fans,,M:fans", ""},
        {"X:fans:abc", "abc"},  // as written
    };
    for (const Case& c : cases) EXPECT_EQ(rewardsweep::fansAmount(c.list), c.amount) << c.list;
}

// Runs are whole: 25 energy at 6 each gives 4 with 1 left over. A cost of 0 is a real input, since
// a sweepReady answer without a config leaves the energy cost at 0.
TEST(RewardSweepRules, AffordableRunsNeverDivideByNothing) {
    struct Case {
        int energy, cost, runs;
    } cases[] = {{25, 6, 4}, {24, 6, 4}, {5, 6, 0}, {0, 6, 0}, {-3, 6, 0}, {25, 0, 0}, {25, -2, 0}, {6, 6, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(rewardsweep::affordableRuns(c.energy, c.cost), c.runs) << c.energy << " / " << c.cost;
}

TEST(RewardSweepRules, CostTimeAndRewardTexts) {
    // No language file: each text shows its key.
    MLanguage::destroy();
    StageSweepBlock s;
    s.subJingli = 6;
    s.subEuro = 5;
    // Energy is charged for every run, euro only for runs beyond the free ones. With 2 free and 5
    // asked, that is 5 * 6 = 30 energy and (5 - 2) * 5 = 15 euro. A negative free count acts as 0,
    // so one run costs 5 euro and not 10.
    struct Cost {
        int freeNum, n;
        const char* text;
    } costs[] = {
        {2, 5, "c_energy_add30  c_moneyType_euro*15"},
        {2, 2, "c_energy_add12"},
        {0, 3, "c_energy_add18  c_moneyType_euro*15"},
        {-1, 1, "c_energy_add6  c_moneyType_euro*5"},
    };
    for (const Cost& c : costs) {
        s.freeNum = c.freeNum;
        EXPECT_EQ(rewardsweep::costText(c.n, s), c.text) << c.freeNum << " " << c.n;
    }
    // Three runs make 6000000000, more than a 32-bit int holds, so the product must be formed in a
    // wider type. Five free runs keep the euro part out of the text.
    s.subJingli = 2000000000;  // no overflow of the product
    s.freeNum = 5;
    EXPECT_EQ(rewardsweep::costText(3, s), "c_energy_add6000000000");

    // 3725 seconds are 1 * 3600 + 2 * 60 + 5. Parts that are zero are left out, so a full minute
    // shows no seconds and zero gives an empty text.
    EXPECT_EQ(rewardsweep::runTimeText(3725), "1c_hour2c_minite5c_second");
    EXPECT_EQ(rewardsweep::runTimeText(60), "1c_minite");
    EXPECT_EQ(rewardsweep::runTimeText(0), "");
    EXPECT_EQ(rewardsweep::clockText(3725), "01:02:05");
    EXPECT_EQ(rewardsweep::clockText(180), "00:03:00");
    // Negative time is held at zero, and hours run on past 24: 360000 / 3600 is 100, shown with
    // three digits.
    EXPECT_EQ(rewardsweep::clockText(-5), "00:00:00");
    EXPECT_EQ(rewardsweep::clockText(360000), "100:00:00");

    // Only item 1001 gets a row, so entries naming 4040 have no name to show and must yield no
    // line.
    ItemData::destroy();
    auto* ball = new Item;
    ball->id = 1001;
    ball->name = "Ball";
    ItemData::share()->addItem("1001", ball);
    StageSweepBlock r;
    // Each field accepts its own kinds of entry. The price drops the item entry, although 1001 is
    // known, and the two-part "M:x"; IExp keeps the experience and drops the money.
    r.price = "M:qiubi:300,P:1001:1,M:x";
    r.IExp = "I:exp:40,M:qiubi:9";
    // This field takes experience, known items and money, but the euro entry gives no line.
    r.item = "I:exp:5,P:1001:2,P:4040:1,M:qiubi:7,M:yanjiu:20,M:euro:1";
    r.HExp = "P:1001:3,H:exp:9";
    r.mr = "P:4040:1,P:1001:4";
    // Lines follow the field order price, IExp, item, HExp, mr, and equal rewards are not added
    // up: the ball appears three times, with 2, 3 and 4.
    EXPECT_EQ(rewardsweep::rewardLines(r),
              (std::vector<std::string>{"c_moneyType_qiubi*300", "c_playerInfo_exp*40", "c_playerInfo_exp*5",
                                        "Ballx2", "c_moneyType_qiubi*7", "c_moneyType_yanjiu*20", "Ballx3",
                                        "Ballx4"}));
    // These rule tests have no fixture to clean up after them, so the shared item table is dropped
    // by hand.
    ItemData::destroy();
}
