// The recharge promotions' calls: the two pay orders (built, never sent by
// any screen), the first-recharge gift and its claim; the URLs queued and
// what the parsers keep of their answers.
#include <gtest/gtest.h>
#include <json/reader.h>

#include <string>
#include <vector>

#include "commerce/RechargeCalls.h"
#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "net/NetAnswer.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "support/CallsFixture.h"

namespace {

// Checks the recharge calls from both ends without a server. Builders are run and their effect is
// read from NetQueue, the open-request count and the log; parsers are handed literal JSON and
// their effect is read from the MNetData singleton. The base fixture supplies db and the session
// values seen in the URLs, and the log sink added here collects the texts that lineWith searches.
// Answers within a test build on one another, so the order of the Parse calls matters.
class RechargeCalls : public testsupport::CallsFixture {
protected:
    void SetUp() override {
        CallsFixture::SetUp();
        eng::setLogSink([this](eng::LogLevel, const std::string&, const std::string& text) { logs.push_back(text); });
    }
    // Gives the first matching line, or an empty string when none matches, so a test for absent
    // text must first rule out the empty result.
    std::string lineWith(const std::string& part) const {
        for (const std::string& l : logs)
            if (l.find(part) != std::string::npos) return l;
        return "";
    }
    std::vector<std::string> logs;
};

}  // namespace

TEST_F(RechargeCalls, BuildersQueueTheirUrls) {
    // Free text has to be escaped, or the "&" in the item name would end the parameter early: "60
    // coins&x=1" becomes 60%20coins%26x%3D1, and "ä" becomes its two UTF-8 bytes, %C3%A4. The
    // second order carries no sid at all.
    testsupport::expectQueuedUrls({
        {[this] { db->RGameZelkPacket("u100", "7", "30", "60 coins&x=1", "Gift/ä"); }, PT_GameZelk,
         "c=game/zelk&sid=s1&pf=zelk&dbc=7&snsid=u100&itemNo=7&price=30&itemName=60%20coins%26x%3D1"
         "&itemDes=Gift%2F%C3%A4"},
        {[this] { db->RGamePomRaPacket("u100", "5", "68", "a b"); }, PT_GamePomRa,
         "c=game/mpomraOrder&pf=mpomra&dbc=7&snsid=u100&id=5&price=68&name=a%20b"},
        {[this] { db->RFirstRechageInfoPacker(); }, PT_FirstRechageInfo, "c=award/costInfo&sid=s1&dbc=7"},
        {[this] { db->RFirstRechageGetAwardPacker(); }, PT_FirstRechageInfoGetAward, "c=award/getCost&sid=s1&dbc=7"},
    });
    EXPECT_EQ(static_cast<int>(PT_GameZelk), 14);
    EXPECT_EQ(static_cast<int>(PT_GamePomRa), 15);
    EXPECT_EQ(static_cast<int>(PT_FirstRechageInfo), 286);
    EXPECT_EQ(static_cast<int>(PT_FirstRechageInfoGetAward), 287);
}

TEST_F(RechargeCalls, PayOrdersLeaveTouchOnAndLogTheirUrlWithoutTheSession) {
    // A distinctive session value, so that a hit in the log can only be the session itself.
    db->setSid("secret-sid-42");
    const int open = db->getOpenRequests();
    db->RGameZelkPacket("u100", "7", "30", "60 coins", "d");
    db->RGamePomRaPacket("u100", "5", "68", "n");
    EXPECT_EQ(NetQueue::share()->size(), 2u);
    // Two requests are queued, yet the count stays put; a builder that blocks touch, such as the
    // shop's goods list, raises it by one.
    EXPECT_EQ(db->getOpenRequests(), open);
    const std::string zelk = lineWith("RGameZelkPacket");
    // Without this guard a missing log line would pass the next check, since nothing is found in
    // an empty string.
    ASSERT_NE(zelk, "");
    EXPECT_EQ(zelk.find("secret-sid-42"), std::string::npos) << zelk;
    EXPECT_NE(zelk.find("c=game/zelk&sid=*&pf=zelk&dbc=7"), std::string::npos) << zelk;
    EXPECT_NE(zelk.find("itemName=60%20coins"), std::string::npos) << zelk;
    EXPECT_NE(lineWith("RGamePomRaPacket").find("c=game/mpomraOrder&pf=mpomra"), std::string::npos);
}

TEST_F(RechargeCalls, PayOrderAnswersAreKeptAndTheirBodiesNeverLogged) {
    MNetData* d = MNetData::share();
    // As the envelope hands it over: parsed once, marked as carrying credentials.
    const std::string body = R"({"code":0,"data":{"orderAmount":"30","signMethod":"MD5","signature":"sig-xyz",)"
                             R"("zelkOrder":"Z1","zelkSignature":"zs-xyz"},"upsert":{"mail":9}})";
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(body, root));
    // The parsed tree is passed by address, so root has to outlive the call.
    db->ParseGameZelk(NetAnswer(body, &root, true));
    EXPECT_EQ(d->login.zelk.orderAmount, "30");
    EXPECT_EQ(d->login.zelk.signMethod, "MD5");
    EXPECT_EQ(d->login.zelk.signature, "sig-xyz");
    EXPECT_EQ(d->login.zelk.zelkOrder, "Z1");
    EXPECT_EQ(d->login.zelk.zelkSignature, "zs-xyz");
    db->ParseGamePomRa(std::string(R"({"code":0,"data":{"paynum":"P77","submit_time":1700000000}})"));
    EXPECT_EQ(d->login.payNum, "P77");
    // Sent as a number but kept as text.
    EXPECT_EQ(d->login.submitTime, "1700000000");
    EXPECT_EQ(d->counts.unreadMail, 0);  // neither applies an upsert
    for (const std::string& l : logs) EXPECT_EQ(l.find("sig-xyz"), std::string::npos) << l;

    // A null "data" keeps what was stored.
    db->ParseGameZelk(std::string(R"({"code":0,"data":null})"));
    // Here the key is absent rather than null, with the same outcome.
    db->ParseGamePomRa(std::string(R"({"code":0})"));
    EXPECT_EQ(d->login.zelk.zelkOrder, "Z1");
    EXPECT_EQ(d->login.payNum, "P77");
}

TEST_F(RechargeCalls, GiftInfoFillsTheBlockAndTheUpsert) {
    db->ParstFirstRechageInfo(std::string(
        R"({"code":0,"data":{"state":2,"award":"P:1001:2,M:euro:100","hero":{"id":301,"key":0,"lv":1}},)"
        R"("upsert":{"mail":3}})"));
    // A reference into the store, so the checks below see later answers without fetching the block
    // again.
    const FirstRechargeBlock& b = MNetData::share()->block<FirstRechargeBlock>();
    EXPECT_EQ(b.state, 2);
    EXPECT_EQ(b.award, "P:1001:2,M:euro:100");
    EXPECT_EQ(b.hero.id, 301);
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 3);

    // A later answer replaces it whole; a hero that is no object leaves a blank card.
    db->ParstFirstRechageInfo(std::string(R"({"code":0,"data":{"state":"1","award":"","hero":7}})"));
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(b.award, "");
    EXPECT_EQ(b.hero.id, 0);
    // Not JSON or no data: nothing changes.
    db->ParstFirstRechageInfo(std::string("not json"));
    db->ParstFirstRechageInfo(std::string(R"({"code":0,"data":null})"));
    // After the second answer only state still differs from a blank block, so it is the field that
    // would show a wipe.
    EXPECT_EQ(b.state, 1);
}

TEST_F(RechargeCalls, ClaimStoresTheUpsertPlayersAndStateThreeSetsTheFlag) {
    MNetData* d = MNetData::share();
    struct Case {
        const char* body;
        bool flagAfter;
    } cases[] = {
        {R"({"code":0,"data":{"state":1}})", false},
        {R"({"code":0,"data":{"state":3}})", true},
        {R"({"code":0,"data":null})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Reset for each body, or the flag set by state 3 would still be up when the null body is
        // checked.
        d->firstRecharge = false;
        db->ParstFirstRechageInfoGetAward(std::string(c.body));
        EXPECT_EQ(d->firstRecharge, c.flagAfter);
    }
    db->ParstFirstRechageInfoGetAward(std::string(
        R"({"code":0,"data":{"state":1},"upsert":{"H":[{"id":301,"key":55,"lv":1},5,{"id":302,"key":56}],)"
        R"("M":"M:euro:120"}})"));
    // Players are filed under key, not id: 301 lands at 55 and 302 at 56. Presence is tested by
    // count because operator[] would insert a blank player.
    ASSERT_EQ(d->squad.players.count(55), 1u);
    EXPECT_EQ(d->squad.players[55].id, 301);
    EXPECT_EQ(d->squad.players[56].id, 302);
    // Two entries, so the bare 5 in the list added none.
    EXPECT_EQ(d->squad.players.size(), 2u);
    EXPECT_EQ(d->money.euro, 120);
}
