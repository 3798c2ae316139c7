// The shared upserts: which applier writes which balance, and what it
// refreshes.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>

#include "StateTestSupport.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "net/NetStateSink.h"

using Display = GameStateHooks::Display;

namespace {

// A parse failure is reported with the text but does not stop the test, since EXPECT_TRUE is
// non-fatal; the caller then goes on with whatever value the parser left.
Json::Value json(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(MyDatabase::ParseJson(text, &v)) << text;
    return v;
}

enum class Applier { MailAndMoney, MyMoney };

// The two appliers take different shapes: mailAndMoney wants the whole reply object with the list
// under "M", while myMoney wants the bare list as a string value. The object built here has no
// "mail" member, so the mail part has nothing to apply.
void applyList(Applier a, const std::string& moneyList) {
    if (a == Applier::MailAndMoney) {
        Json::Value u(Json::objectValue);
        u["M"] = moneyList;
        upsert::mailAndMoney(u);
    } else {
        upsert::myMoney(Json::Value(moneyList));
    }
}

// Every balance comes back as a double so that one table column can hold both small counts and
// 9000000000, which would not fit in 32 bits. Note that lryu sits on MNetData itself and not in
// the money block. The last return is a number no row expects, so a misspelled key fails its row
// instead of passing.
double balance(MNetData* d, const std::string& key) {
    if (key == "qiubi") return d->money.qiubi;
    if (key == "euro") return d->money.euro;
    if (key == "yanjiu") return d->money.yanjiu;
    if (key == "meijin") return d->money.meijin;
    if (key == "fship") return d->money.fship;
    if (key == "point") return d->money.point;
    if (key == "lryu") return d->lryu;
    if (key == "hsjy") return d->money.hsjy;
    return -12345;
}

}  // namespace

// applier x key x value -> balance, refreshed display, shop refresh.
TEST(Upserts, OneTableOfAppliersKeysAndValues) {
    struct Case {
        Applier applier;
        const char* key;
        const char* value;
        double expect;  // the balance starts at 5
        int displays;   // number of display refreshes
        int shop;
    };
    const Applier MM = Applier::MailAndMoney, MY = Applier::MyMoney;
    // Rows come in pairs where both appliers can be compared. They differ on purpose: "M:meijin:9"
    // leaves 5 under mailAndMoney but writes 9 under myMoney, and point is the other way round. A
    // key that changes a balance need not refresh anything, as fship shows with no display calls.
    const Case cases[] = {
        {MM, "qiubi", "40", 40, 1, 0},   {MY, "qiubi", "40", 40, 1, 0},
        {MM, "euro", "60", 60, 1, 1},    {MY, "euro", "60", 60, 1, 1},
        {MM, "euro", "-3", 5, 1, 1},     // negative: kept, still refreshed
        {MM, "yanjiu", "7", 7, 1, 0},    {MY, "yanjiu", "7", 7, 1, 0},
        {MM, "meijin", "9", 5, 0, 0},    {MY, "meijin", "9", 9, 1, 0},
        {MM, "fship", "11", 11, 0, 0},   {MY, "fship", "11", 11, 0, 0},
        {MM, "point", "13", 13, 0, 0},   {MY, "point", "13", 5, 0, 0},
        {MM, "lryu", "15", 5, 0, 0},     {MY, "lryu", "15", 15, 0, 0},
        {MM, "hsjy", "250", 5, 0, 0},    {MY, "hsjy", "250", 250, 0, 0},
        {MY, "hsjy", "9000000000", 9e9, 0, 0},  // read in 64 bits
        {MM, "qiubi", "12abc", 12, 1, 0},       // leading number
    };
    for (const Case& c : cases) {
        // A new fixture for each row gives it hooks of its own, so the refresh counts compared
        // below belong to this one upsert.
        StateFixture f;
        MoneyBlock& m = f.d->money;
        // 5 is written by no row, so a balance that still reads 5 was left alone and any other
        // number was stored.
        m.qiubi = m.euro = m.yanjiu = m.meijin = m.fship = m.point = 5;
        m.hsjy = 5;
        f.d->lryu = 5;
        // For the first row this builds "M:qiubi:40": a leading M, the key and the value, split by
        // colons.
        applyList(c.applier, std::string("M:") + c.key + ":" + c.value);
        const char* who = c.applier == MM ? "mailAndMoney " : "myMoney ";
        EXPECT_DOUBLE_EQ(balance(f.d, c.key), c.expect) << who << c.key << " " << c.value;
        EXPECT_EQ(static_cast<int>(f.hooks.displays.size()), c.displays) << who << c.key;
        EXPECT_EQ(f.hooks.shopRefreshes, c.shop) << who << c.key;
    }
}

TEST(Upserts, EveryListedKeyOfAListIsApplied) {
    StateFixture f;
    // Each key gets a different value, so a value stored in the wrong field shows up. The list
    // ends with meijin, which this applier does not take, and that balance must stay 0.
    applyList(Applier::MailAndMoney, "M:qiubi:1,M:euro:2,M:yanjiu:3,M:fship:4,M:point:5,M:meijin:6");
    EXPECT_EQ(f.d->money.qiubi, 1);
    EXPECT_EQ(f.d->money.euro, 2);
    EXPECT_EQ(f.d->money.yanjiu, 3);
    EXPECT_EQ(f.d->money.fship, 4);
    EXPECT_EQ(f.d->money.point, 5);
    EXPECT_EQ(f.d->money.meijin, 0);
    StateFixture g;
    // The keys are in a different order from the first list, so the result must not depend on
    // position. Both hsjy and lryu are included because only this applier writes them.
    applyList(Applier::MyMoney, "M:qiubi:1,M:yanjiu:3,M:hsjy:8,M:meijin:6,M:euro:2,M:lryu:9,M:fship:4");
    EXPECT_EQ(g.d->money.qiubi, 1);
    EXPECT_EQ(g.d->money.yanjiu, 3);
    EXPECT_DOUBLE_EQ(g.d->money.hsjy, 8);
    EXPECT_EQ(g.d->money.meijin, 6);
    EXPECT_EQ(g.d->money.euro, 2);
    EXPECT_EQ(g.d->lryu, 9);
    EXPECT_EQ(g.d->money.fship, 4);
}

TEST(Upserts, ShortEntriesAndOtherKeysAreSkipped) {
    StateFixture f;
    f.d->money.qiubi = 5;
    // Four kinds of entry are skipped here: "M:qiubi" has no value, the entry between the two
    // commas is empty, "M:gold:9" is complete but names an unlisted key, and "qiubi:7" lacks the
    // leading M. Had the last been accepted, qiubi would read 7.
    applyList(Applier::MailAndMoney, "M:qiubi,,M:gold:9,qiubi:7");
    applyList(Applier::MyMoney, "");
    upsert::myMoney(Json::Value());  // null: nothing
    EXPECT_EQ(f.d->money.qiubi, 5);
    EXPECT_TRUE(f.hooks.displays.empty());
}

TEST(Upserts, MailCountAndTheLogOfAnEmptyList) {
    StateFixture f;
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so the old sink has to be put back before
    // this test returns.
    eng::LogSink old = eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& t) { lines.push_back(t); });
    eng::setLogVerbose(true);
    upsert::mailAndMoney(json(R"({"other":1})"));
    EXPECT_EQ(f.d->counts.unreadMail, 0);
    EXPECT_EQ(f.hooks.mailFlags, 0);
    upsert::mailAndMoney(json(R"({"mail":"4"})"));
    EXPECT_EQ(f.d->counts.unreadMail, 4);
    EXPECT_EQ(f.hooks.mailFlags, 1);
    // An explicit JSON null counts as absent: the unread count keeps its 4 and is not set to 0.
    upsert::mailAndMoney(json(R"({"mail":null})"));
    EXPECT_EQ(f.d->counts.unreadMail, 4);
    eng::setLogVerbose(false);
    eng::setLogSink(old);
    // None of the three objects carries an "M" list, yet each call logs its money line with
    // nothing after the label, which gives three equal lines.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("money  ")), 3);
    // A null upsert does nothing, not even the log line.
    upsert::mailAndMoney(Json::Value());
}

TEST(Upserts, TwoAppliersSetTheSameValueTwice) {
    StateFixture f;
    Json::Value u = json(R"({"M":"M:qiubi:30,M:euro:40,M:yanjiu:50,M:fship:60"})");
    upsert::myMoney(u["M"]);
    // The second applier writes 30 over 30 and still refreshes the display, which is why the count
    // below is 2. A check that skips unchanged values would break this.
    upsert::mailAndMoney(u);
    EXPECT_EQ(f.d->money.qiubi, 30);
    EXPECT_EQ(f.d->money.euro, 40);
    EXPECT_EQ(f.hooks.count(Display::QiuBi), 2);
}

TEST(Upserts, MyselfInfo) {
    StateFixture f;
    f.d->mUserInfo.lv = 1;
    // Going from level 1 to 3 in one step reports a single level-up holding the final level, not
    // one for each level passed.
    upsert::myselfInfo(json(R"({"exp":350})"));  // no lv: from the level table
    EXPECT_EQ(f.d->mUserInfo.exp, 350);
    EXPECT_EQ(f.d->mUserInfo.lv, 3);
    EXPECT_EQ(f.hooks.levelUps, (std::vector<int>{3}));
    // Numbers are accepted both as JSON numbers and as strings. When lv is given it wins over the
    // level table, so the level becomes 5 even though exp drops from 350 to 20.
    upsert::myselfInfo(json(R"({"exp":"20","lv":"5","curJingli":44,"maxJingli":"80"})"));
    EXPECT_EQ(f.d->mUserInfo.lv, 5);
    EXPECT_EQ(f.d->mUserInfo.curJingli, 44);
    EXPECT_EQ(f.d->mUserInfo.maxJingli, 80);
    EXPECT_EQ(f.hooks.count(Display::Energy), 2);
    // Members that are missing from the object keep their values, so exp stays 20 while only
    // curJingli moves.
    upsert::myselfInfo(json(R"({"curJingli":1})"));
    EXPECT_EQ(f.d->mUserInfo.exp, 20);
    EXPECT_EQ(f.d->mUserInfo.curJingli, 1);
}

TEST(Upserts, TheNetworkLayerReachesThemThroughItsSink) {
    StateFixture f;  // the first share() installed the game state as the sink
    MyDatabase::share()->upsertMailAndMoney(json(R"({"mail":2,"M":"M:qiubi:9"})"));
    MyDatabase::share()->upsertMyMoney(Json::Value("M:meijin:3"));
    MyDatabase::share()->upsertMyselfInfo(json(R"({"maxJingli":70})"));
    EXPECT_EQ(f.d->counts.unreadMail, 2);
    EXPECT_EQ(f.d->money.qiubi, 9);
    EXPECT_EQ(f.d->money.meijin, 3);
    EXPECT_EQ(f.d->mUserInfo.maxJingli, 70);
    // The first argument lands in feast and the text is stored whole in ladder; it is not split at
    // the bars.
    netStateSink().setHeartbeatState(1, "k1|a|b");
    EXPECT_EQ(f.d->heartbeat.feast, 1);
    EXPECT_EQ(f.d->heartbeat.ladder, "k1|a|b");
    netStateSink().setMissingItemCount(6);
    EXPECT_EQ(f.d->purchase.missingItemCount, 6);
}
