// The init calls: init/main, init/config and the full pack load, through
// their parsers and builders.
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "data/InitCalls.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "standin/TestFiles.h"

namespace {

// The check is EXPECT and not ASSERT because gtest's ASSERT macros return without a value and need
// a void function. A missing or empty fixture is therefore reported by name, and the test runs on
// with an empty body.
std::string readFixture(const char* name) {
    std::string text = testsupport::readFile(std::string(GAME_FIXTURES) + "/data/init/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

// The queue and the database are shared instances that outlive a test, so the queue is emptied on
// both sides of each one. The area id and chat host set here come back later as dbc=s7 in the URLs
// and as two of the pay parameters.
struct InitFixture : StateFixture {
    MyDatabase* db = MyDatabase::share();
    InitFixture() {
        NetQueue::share()->clear();
        db->setServerAreaId("s7");
        db->setChatHost("chat.example");
    }
    // Requests that were opened but never answered would leave the open count above 0 for the next
    // test. The loop closes them one by one, so it relies on each NetRequestEnd lowering the
    // count.
    ~InitFixture() {
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
    }
};

}  // namespace

TEST(InitMain, FillsTheWholeState) {
    InitFixture f;
    // A squad entry that the answer does not name stays.
    SPlayerBaseInfo old;
    old.key = 5;
    f.d->squad.players[5] = old;
    f.d->formation.lineup = {1, 2};
    f.d->login.passportUserId = "acc-1";
    f.db->ParseInitMain(readFixture("main_full.json"));
    const MNetData& d = *f.d;
    EXPECT_EQ(d.city.serverTime, 1700000000);
    EXPECT_EQ(d.mUserInfo.guideStep, 12);
    EXPECT_EQ(d.city.jingli_hot, 5);
    EXPECT_EQ(d.city.buyJlItem, 3001);
    EXPECT_EQ(d.city.buyJlCount, 2);
    EXPECT_EQ(d.mUserInfo.uid, 4242);
    EXPECT_EQ(d.mUserInfo.lv, 27);
    EXPECT_EQ(d.mUserInfo.exp, 5100);
    EXPECT_EQ(d.mUserInfo.name, "Coach");
    EXPECT_EQ(d.mUserInfo.stage, "3|4|5");
    // The stage text is split at the bars: "3|4|5" gives 3 as the first part and 5 as the third.
    EXPECT_EQ(d.mUserInfo.stage1, 3);
    EXPECT_EQ(d.mUserInfo.stage3, 5);
    EXPECT_EQ(d.mUserInfo.jlTime, 30);
    EXPECT_EQ(d.mUserInfo.rmb, 6);
    EXPECT_EQ(d.money.fans, 10);
    EXPECT_EQ(d.money.qiubi, 12);  // the upsert's 999 is not applied
    EXPECT_EQ(d.money.euro, 15);
    EXPECT_DOUBLE_EQ(d.money.hsjy, 1.5);
    EXPECT_EQ(d.money.point, 23);
    EXPECT_EQ(d.counts.unreadMail, 0);
    // The answer's players 9001 and 9002 join the entry 5 put in above, which makes three. The
    // squad is merged by key, while the line-up {1, 2} is replaced as a whole.
    ASSERT_EQ(d.squad.players.size(), 3u);
    EXPECT_EQ(d.squad.players.at(9001).name, "Striker");
    EXPECT_EQ(d.squad.players.at(9001).P11, 50);
    EXPECT_EQ(d.squad.players.at(9002).name, "Keeper");
    EXPECT_EQ(d.bag.m_allItemInfo.size(), 2u);
    EXPECT_EQ(f.d->getPackItemInfo(2, 5).key, 11);
    EXPECT_EQ(f.d->getBuildingLevelByID(1), 4);
    EXPECT_EQ(f.d->getBuildingLevelByID(2), 6);
    EXPECT_EQ(d.formation.key, 77);
    EXPECT_EQ(d.formation.tid, 3);
    EXPECT_EQ(d.formation.lineup, (std::vector<int>{9001, 9002}));
    EXPECT_FALSE(d.firstRecharge);  // firstType 1
    // No display exists yet: the balances are written without refreshes.
    EXPECT_TRUE(f.hooks.displays.empty());
    ASSERT_EQ(f.hooks.payParams.size(), 1u);
    // Places 5 and 6 come from the fixture and place 8 from the login set above. Places 7 and 9
    // hold the name and level of this answer, so the hand-over has to run after the state is
    // filled.
    EXPECT_EQ(f.hooks.payParams[0], (std::vector<std::string>{"1", "", "", "", "", "chat.example", "s7", "Coach",
                                                              "acc-1", "27"}));
}

TEST(InitMain, LevelHundredStoresNoExperience) {
    InitFixture f;
    // A value that is neither the default nor the 1 in the answer's text, so any write to the
    // field would show.
    f.d->mUserInfo.stage1 = 8;
    f.db->ParseInitMain(readFixture("main_level100.json"));
    EXPECT_EQ(f.d->mUserInfo.lv, 100);
    EXPECT_EQ(f.d->mUserInfo.exp, 0);
    EXPECT_EQ(f.d->mUserInfo.stage1, 8);  // "1|2" has fewer than three parts
    EXPECT_TRUE(f.d->firstRecharge);
    ASSERT_EQ(f.hooks.payParams.size(), 1u);
    EXPECT_EQ(f.hooks.payParams[0][9], "100");
}

TEST(InitMain, EmptySquadAndEmptyLineUpKeepWhatIsThere) {
    InitFixture f;
    SPlayerBaseInfo p;
    p.key = 3;
    f.d->squad.players[3] = p;
    f.d->formation.lineup = {3};
    f.d->bag.m_allItemInfo[1] = SItemInfo();
    f.db->ParseInitMain(readFixture("main_empty_squad.json"));
    // An empty list is handled differently by block: squad and line-up keep their old content, but
    // the bag is emptied. The formation key is still taken although its line-up is not.
    EXPECT_EQ(f.d->squad.players.size(), 1u);
    EXPECT_EQ(f.d->formation.lineup, (std::vector<int>{3}));
    EXPECT_EQ(f.d->formation.key, 5);
    EXPECT_TRUE(f.d->bag.m_allItemInfo.empty());  // an empty props array empties the bag
    EXPECT_TRUE(f.d->firstRecharge);              // firstType absent
}

TEST(InitMain, DataThatIsNotAnObjectFillsNothing) {
    InitFixture f;
    // Level and name get values other than their defaults, so the checks can tell "left alone"
    // from "reset".
    f.d->mUserInfo.lv = 9;
    f.d->mUserInfo.name = "Kept";
    f.db->ParseInitMain(readFixture("main_data_not_object.json"));
    EXPECT_EQ(f.d->mUserInfo.lv, 9);
    EXPECT_EQ(f.d->mUserInfo.guideStep, 0);
    EXPECT_EQ(f.d->mUserInfo.name, "Kept");
    EXPECT_EQ(f.hooks.payParams.size(), 1u);
}

TEST(InitMain, BodyThatIsNotJsonStillHandsOverThePayParameters) {
    InitFixture f;
    f.d->mUserInfo.lv = 4;
    // An error page and an empty body take the same way: no state is filled, yet each call hands
    // over the parameters once, with the level already in the store.
    f.db->ParseInitMain("<html>502</html>");
    f.db->ParseInitMain("");
    ASSERT_EQ(f.hooks.payParams.size(), 2u);
    EXPECT_EQ(f.hooks.payParams[0][9], "4");
    // A readable answer without firstType turns this flag on, as the empty squad test shows. It
    // stays off here because that step is not reached.
    EXPECT_FALSE(f.d->firstRecharge);  // nothing read
}

TEST(InitConfig, ReplacesThePlayerCardList) {
    InitFixture f;
    // More entries than the answer holds, so a list that was appended to or only partly
    // overwritten would not end at three.
    f.d->squad.playerBook.resize(5);
    f.db->ParseInitConfig(readFixture("config_players.json"));
    ASSERT_EQ(f.d->squad.playerBook.size(), 3u);
    EXPECT_EQ(f.d->squad.playerBook[0].name, "First");
    EXPECT_EQ(f.d->squad.playerBook[2].name, "Again");  // answer order, repeats kept
    EXPECT_EQ(f.d->counts.unreadMail, 1);
    // Readable JSON without a card list counts as an empty list and clears the book. Text that
    // cannot be parsed, as in the last call, leaves the book as it was.
    f.db->ParseInitConfig(R"({"code":0})");
    EXPECT_TRUE(f.d->squad.playerBook.empty());
    f.d->squad.playerBook.resize(2);
    f.db->ParseInitConfig("not json");
    EXPECT_EQ(f.d->squad.playerBook.size(), 2u);
}

TEST(InitPackData, RefillsTheBagAndAsksForTheMailCount) {
    InitFixture f;
    f.db->ParseInitPackData(R"({"code":0,"data":[{"id":7,"key":70,"num":2,"pos":110}],"upsert":{"M":"M:euro:5"}})");
    // The position 110 is split as pack * 100 + slot, which gives pack 1, slot 10.
    EXPECT_EQ(f.d->getPackItemInfo(1, 10).key, 70);
    // The upsert is applied by this parser, unlike in init/main, where the balance in the answer
    // stands.
    EXPECT_EQ(f.d->money.euro, 5);
    ASSERT_EQ(NetQueue::share()->size(), 1u);
    NetPacketReqBase* req = NetQueue::share()->getCommandBegin();
    EXPECT_EQ(req->getCmd(), PT_GetMailMessageNumber);
    EXPECT_NE(req->getUrl().find("c=mail/getTotal"), std::string::npos);
    NetQueue::share()->clear();
    // The queue was emptied just before, so size 0 shows that an unreadable answer asks for no
    // mail count. The item from the first answer also stays in the bag.
    f.db->ParseInitPackData("garbage");
    EXPECT_EQ(NetQueue::share()->size(), 0u);
    EXPECT_EQ(f.d->bag.m_allItemInfo.size(), 1u);
}

TEST(InitBuilders, UrlsAndQueue) {
    InitFixture f;
    f.db->setSid("abc");
    f.db->RInitMainPacket();
    // The comma between the two ids has to arrive escaped, as %2C, in the query checked below.
    f.db->RInitConfigPacket("hero", "1001,1000000");
    // Empty arguments are still written, as key=, sk= and sv=, and the hash is props.
    f.db->RInitPackData("", "", "");
    ASSERT_EQ(NetQueue::share()->size(), 3u);
    NetPacketReqBase* main = NetQueue::share()->getCommandBegin();
    EXPECT_EQ(main->getCmd(), PT_InitMain);
    const std::string& u = main->getUrl();
    EXPECT_NE(u.find("c=init/main&sid=abc&dbc=s7"), std::string::npos) << u;
    NetQueue::share()->removeCommandBegin();
    // This URL is copied, so it stays valid after the request leaves the queue. The u above is
    // only a reference and is not read after its removal.
    const std::string cfg = NetQueue::share()->getCommandBegin()->getUrl();
    EXPECT_NE(cfg.find("c=init/config&sid=abc&dbc=s7&key=hero&id=1001%2C1000000"), std::string::npos) << cfg;
    NetQueue::share()->removeCommandBegin();
    const std::string pack = NetQueue::share()->getCommandBegin()->getUrl();
    EXPECT_NE(pack.find("c=init/data&sid=abc&dbc=s7&hash=props&key=&sk=&sv="), std::string::npos) << pack;
    EXPECT_GE(f.db->getOpenRequests(), 1);  // touch was switched off
}

// The whole answer road: the envelope reads the body once and hands its root
// to the parser, which fills the same state as when called with the text.
TEST(InitMain, ThroughTheEnvelopeFillsFromTheParsedRoot) {
    InitFixture f;
    const std::string body = readFixture("main_full.json");
    // The request object is a static instance, so a state left by an earlier test has to be
    // cleared before it is queued.
    InitMainReq::mInstance.reset();
    NetQueue::share()->addCommand(&InitMainReq::mInstance);
    // Nothing is sent in this test, so the sent state is set by hand. ParseNetData then has a
    // waiting request to match the body with and moves it to answered.
    InitMainReq::mInstance.setState(NetPacketReqBase::kSent);
    f.db->ParseNetData(body.data(), body.size());
    EXPECT_EQ(InitMainReq::mInstance.getState(), NetPacketReqBase::kAnswered);
    EXPECT_EQ(f.d->mUserInfo.uid, 4242);
    EXPECT_EQ(f.d->city.serverTime, 1700000000);
    EXPECT_FALSE(f.d->squad.players.empty());
    // One hand-over means that the parser ran once for the body.
    ASSERT_EQ(f.hooks.payParams.size(), 1u);
}
