// The mailbox and its reward pop-up over a root layer with nothing on the
// wire: pages of 0, 6 and 7 mails, a row's text with its money, a claim on
// one page and on two, a replay and the way back, and the pop-up's grid,
// its "TBP" items and its larger lists.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "activity/ActivityWorld.h"
#include "app/MainLayer.h"
#include "events/MailCalls.h"
#include "matchroad/Results.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

using screens::Op;

// Drives the mailbox without a server. A test calls open(), writes the page into the shared mail
// state with pageOf(), then calls answer() to tell the screen that the state has arrived. The
// order matters: answer() carries no mails, so the state must be filled before it.
class MailScreens : public activityworld::Fixture {
protected:
    static MailState& box() { return MNetData::share()->block<MailState>(); }
    // A page answer of `n` mails of the kind, the first `shown` of them on the page.
    static void pageOf(int num, int shown, int type = kMailReward, int page = 1) {
        // `num` is the total over the whole mailbox and `shown` the rows on this page, so a total
        // of 7 with 6 shown stands for the first of two pages.
        box().mMailNum = num;
        box().mMailPage = page;
        box().mMailList.clear();
        for (int i = 0; i < shown; ++i) {
            SMessageDateInfo m;
            // Keys count up from 500, so the first row's key is the 500 that the claim tests
            // expect in their requests.
            m.key = 500 + i;
            m.type = type;
            m.msg = "Mail " + std::to_string(i);
            m.item = "M:qiubi:10,P:1001:1";
            // The third part of a match result is the report key: "1:0:rep-0" makes the replay ask
            // for rep-0.
            m.result = type == kMailMatchRecord ? "1:0:rep-" + std::to_string(i) : "";
            box().mMailList.push_back(m);
        }
    }
    // Reading calls() also empties the queue, so a test starts with the opening request already
    // out of the way. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value; the result can therefore be null.
    CMailSystem* open() {
        ml->gotoMailSystem();
        CMailSystem* m = arrived<CMailSystem>(1134);
        EXPECT_EQ(calls(), (std::vector<std::string>{"mail/showMail"}));
        return m;
    }
};

}  // namespace

TEST_F(MailScreens, PagesOfZeroSixAndSevenMails) {
    struct Case {
        int num;
        int shown;
        const char* label;
        bool forward;
    };
    // Six mails fill a page, so the seventh makes the label "1/2" and enables the forward arrows.
    // An empty mailbox still reads "1/1", not "1/0".
    const Case cases[] = {{0, 0, "1/1", false}, {6, 6, "1/1", false}, {7, 6, "1/2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        CMailSystem* m = open();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->mailType(), kMailReward);
        EXPECT_TRUE(m->tab(kMailReward)->isSelected());
        EXPECT_FALSE(m->tab(kMailSystem)->isSelected());
        pageOf(c.num, c.shown);
        answer(PT_GetMailMessageInfo);
        EXPECT_EQ(m->rowsShown(), c.shown);
        EXPECT_EQ(m->pageLabel()->getString(), c.label);
        EXPECT_FALSE(m->pageButton(CMailSystem::kFirst)->isEnabled());
        EXPECT_FALSE(m->pageButton(CMailSystem::kLeft)->isEnabled());
        EXPECT_EQ(m->pageButton(CMailSystem::kRight)->isEnabled(), c.forward);
        EXPECT_EQ(m->pageButton(CMailSystem::kLast)->isEnabled(), c.forward);
        EXPECT_TRUE(calls().empty());  // no claim yet: no bag reload
        // Closed here so that the next case opens a new mailbox, which sends the request open()
        // expects.
        ml->goOutMailSystem();
    }
}

TEST_F(MailScreens, RowsShowTheirMoneyAndTheirButtonsByKind) {
    // Amounts are joined with no separator, each followed by its currency's name. The P triple
    // adds nothing to the text, and the cut-off "M:x" is skipped.
    EXPECT_EQ(CMailSystem::rowText("Prize: ", "M:euro:100,P:1001:2,M:qiubi:50,M:x"),
              "Prize: 100" + lang("c_moneyType_euro") + "50" + lang("c_moneyType_qiubi"));
    CMailSystem* m = open();
    pageOf(2, 2);
    // The second mail is changed before the answer, since the rows are built from the state when
    // the answer comes.
    box().mMailList[1].type = kMailMatchRecord;
    box().mMailList[1].result = "2:1";  // fewer than three parts: no report key
    answer(PT_GetMailMessageInfo);
    const CMailSystem::SMessageInfo& reward = m->rows()[0];
    EXPECT_TRUE(reward.get->isVisible());
    EXPECT_TRUE(reward.view->isVisible());
    EXPECT_FALSE(reward.playback->isVisible());
    // The button carries the mail's key, not its row index; this is the number a claim sends.
    EXPECT_EQ(reward.get->mUserNumber, 500);
    const CMailSystem::SMessageInfo& match = m->rows()[1];
    EXPECT_FALSE(match.get->isVisible());
    EXPECT_TRUE(match.playback->isVisible());
    EXPECT_EQ(match.playback->mUserText, "");
    EXPECT_EQ(match.iconName, "mail_messageImg.png");  // no frame for the match kind
    // A second tap on the shown tab keeps it; another tab asks its first page.
    frames(70);  // the slide-in
    // The rectangle is read after the slide-in frames: taken earlier, it would give a place the
    // tab has since left.
    const eng::Rect shown = m->tab(kMailReward)->touchRect();
    touchinjector::tap(shown.origin.x + shown.size.width / 2, shown.origin.y + shown.size.height / 2);
    frames(1);
    EXPECT_TRUE(m->tab(kMailReward)->isSelected());
    EXPECT_TRUE(queued().empty());
    tapButton(m->tab(kMailSystem));
    EXPECT_EQ(m->mailType(), kMailSystem);
    EXPECT_TRUE(m->tab(kMailSystem)->isSelected());
    EXPECT_FALSE(m->tab(kMailReward)->isSelected());
    EXPECT_EQ(queued(), (std::vector<std::string>{"mail/showMail&sid=s1&dbc=7&type=1&page=1"}));
}

TEST_F(MailScreens, AClaimOnOnePageHidesTheRowAndReloadsTheBag) {
    CMailSystem* m = open();
    pageOf(1, 1);
    answer(PT_GetMailMessageInfo);
    tapButton(m->rows()[0].get);
    EXPECT_EQ(queued(), (std::vector<std::string>{"mail/getAward&sid=s1&dbc=7&key=500"}));
    // Starting from 0 makes the 50 checked below the amount this claim paid in.
    MNetData::share()->money.qiubi = 0;
    // The body goes through the parser first, because answer() passes on just the kind of the
    // message. The test does not clear the mail list itself, so the row has to vanish through
    // these two calls.
    db->ParseGetMailMessageReward(std::string(R"({"code":0,"data":{"key":500,"item":"M:qiubi:50,P:1001:1"}})"));
    answer(PT_GetMailMessageReward);
    EXPECT_EQ(MNetData::share()->money.qiubi, 50);
    EXPECT_EQ(m->rowsShown(), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"init/data"}));
}

TEST_F(MailScreens, AClaimOnTwoPagesAsksThePageAgainAndEveryPageThenReloadsTheBag) {
    CMailSystem* m = open();
    pageOf(7, 6);
    answer(PT_GetMailMessageInfo);
    tapButton(m->pageButton(CMailSystem::kRight));
    EXPECT_EQ(queued(), (std::vector<std::string>{"mail/showMail&sid=s1&dbc=7&type=2&page=2"}));
    // The seventh mail stands alone on page 2, which is the last, so the way back is enabled and
    // the way forward is not.
    pageOf(7, 1, kMailReward, 2);
    answer(PT_GetMailMessageInfo);
    EXPECT_EQ(m->pageNo(), 2);
    EXPECT_TRUE(m->pageButton(CMailSystem::kLeft)->isEnabled());
    EXPECT_FALSE(m->pageButton(CMailSystem::kLast)->isEnabled());
    // Clearing the list stands for the claimed mail leaving the page. With the total still at 7
    // the screen asks for page 2 again, and the bag reload waits for that answer.
    box().mMailList.clear();
    answer(PT_GetMailMessageReward);
    EXPECT_EQ(queued(), (std::vector<std::string>{"mail/showMail&sid=s1&dbc=7&type=2&page=2"}));
    // Six mails now need a single page, yet the answer is still for page 2 and has no rows. The
    // delayed bag reload goes out on it.
    pageOf(6, 0, kMailReward, 2);
    answer(PT_GetMailMessageInfo);
    EXPECT_EQ(calls(), (std::vector<std::string>{"init/data"}));
    answered();  // the bag's reload
    // The first-page arrow has to work from this emptied page 2, or the player could not get back
    // to the six mails left.
    tapButton(m->pageButton(CMailSystem::kFirst));
    EXPECT_EQ(queued(), (std::vector<std::string>{"mail/showMail&sid=s1&dbc=7&type=2&page=1"}));
}

TEST_F(MailScreens, AReplayClosesTheMailboxAndTheCityAndComesBackToIt) {
    // The replay opens the match screen through this slot; a plain node fills it so that the match
    // subsystem is not needed.
    activityworld::marker<Op::gotoMatchReady>();
    CMailSystem* m = open();
    pageOf(1, 1, kMailMatchRecord);
    answer(PT_GetMailMessageInfo);
    tapButton(m->rows()[0].playback);
    // The origin is already set by the tap, before the report has been answered.
    EXPECT_EQ(Results::getComeFrom(), 6);
    EXPECT_EQ(queued(), (std::vector<std::string>{"battle/getReport&sid=s1&dbc=7&key=rep-0&step=0"}));
    answer(PT_GetReport);
    EXPECT_EQ(screen<CMailSystem>(1134), nullptr);
    EXPECT_NE(ml->getChildByTag(1029), nullptr);
    // This value is reached through static calls rather than the fixture, so it is put back by
    // hand to keep it from later tests.
    Results::setComeFrom(0);
    // Back in the city the after-entering action 5 opens the mailbox again.
    ml->setDoAfterEntering(5);
    ml->doSomethingAfterEntering();
    EXPECT_NE(screen<CMailSystem>(1134), nullptr);
}

TEST_F(MailScreens, ViewRewardOpensThePopUpWithTheMailsRewards) {
    CMailSystem* m = open();
    pageOf(1, 1);
    answer(PT_GetMailMessageInfo);
    tapButton(m->rows()[0].view);
    CViewRewardItem* v = screen<CViewRewardItem>(1135);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->frames().size(), 1u);  // the money triple draws nothing
    // The state is emptied without an answer, so the old row and its button are still on screen.
    // The tap must look the mail up in the list again and cope with not finding it.
    box().mMailList.clear();
    ml->goOutViewRewardItem();
    tapButton(m->rows()[0].view);  // the row is gone: nothing opens
    EXPECT_EQ(screen<CViewRewardItem>(1135), nullptr);
}

TEST_F(MailScreens, ThePopUpsGrid) {
    ml->gotoViewRewardItem("P:1001:1");
    CViewRewardItem* one = screen<CViewRewardItem>(1135);
    ASSERT_EQ(one->frames().size(), 1u);
    const eng::Vec2 o = one->origin();
    // The first frame stands 130 right of the origin and 130 below it, y growing upwards.
    EXPECT_FLOAT_EQ(one->frames()[0]->getPosition().x, o.x + 130);
    EXPECT_FLOAT_EQ(one->frames()[0]->getPosition().y, o.y - 130);
    EXPECT_TRUE(calls().empty());
    ml->goOutViewRewardItem();
    // A money triple beside two items draws the two; an unknown item draws nothing.
    ml->gotoViewRewardItem("M:euro:100,P:1001:3,P:4242:1,P:1101:2");
    // Of the four triples, the euro one is money and 4242 is not among the items the fixture adds,
    // which leaves 1001 and 1101.
    EXPECT_EQ(screen<CViewRewardItem>(1135)->frames().size(), 2u);
    ml->goOutViewRewardItem();

    // Seven and nine frames: every one in a place of its own, none at the corner.
    for (size_t n : {6u, 7u, 9u}) {
        SCOPED_TRACE(n);
        std::set<std::pair<float, float>> places;
        for (size_t i = 0; i < n; ++i) {
            const eng::Vec2 p = CViewRewardItem::slot(i, n);
            EXPECT_GT(p.x, 0);
            EXPECT_GT(p.y, 0);
            // The set merges equal positions, so its size reaches `n` only if no two frames share
            // a place.
            places.insert({p.x, p.y});
        }
        EXPECT_EQ(places.size(), n);
    }
    // The seventh frame of seven and the eighth of nine share a line, while the ninth of nine is
    // on a different one from the seventh.
    EXPECT_FLOAT_EQ(CViewRewardItem::slot(6, 7).y, CViewRewardItem::slot(7, 9).y);
    EXPECT_GT(CViewRewardItem::slot(8, 9).y, CViewRewardItem::slot(6, 9).y);
}

TEST_F(MailScreens, TemporaryItemsAreAskedForAndDrawnBesideTheOthers) {
    ml->gotoViewRewardItem("P:1001:2,TBP:9001:1,M:euro:5,TBP:9002:1");
    CViewRewardItem* v = screen<CViewRewardItem>(1135);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->pendingKeys(), "9001,9002");
    // Item 1001 is already known but is held back too: nothing is drawn until the temporary items
    // have arrived. Both keys go out in one request, their comma encoded as %2C.
    EXPECT_TRUE(v->frames().empty());
    EXPECT_EQ(queued(), (std::vector<std::string>{"init/data&sid=s1&dbc=7&hash=props&key=9001%2C9002&sk=&sv="}));
    BagState& bag = MNetData::share()->bag;
    // The map is indexed by the temporary key from the reward text, while `id` names the entry in
    // the item table. Key 9001 thus leads to item 2101, which the fixture has added.
    bag.m_temporaryItemInfo[9001].id = 2101;
    bag.m_temporaryItemInfo[9001].key = 9001;
    bag.m_temporaryItemInfo[9002].id = 3001;
    bag.m_temporaryItemInfo[9002].key = 9002;
    answer(PT_ItemsData);
    ASSERT_EQ(v->shown().size(), 3u);
    EXPECT_EQ(v->shown()[0].value, 1001);
    EXPECT_FALSE(v->shown()[0].temporary);
    // A temporary entry keeps its key as the value, 9001 and not 2101; the flag tells the two
    // kinds of number apart.
    EXPECT_EQ(v->shown()[1].value, 9001);
    EXPECT_TRUE(v->shown()[1].temporary);
    EXPECT_EQ(v->shown()[2].value, 9002);
    EXPECT_TRUE(v->shown()[2].temporary);
}

TEST_F(MailScreens, EveryScreenOpensOnAnEmptyState) {
    // Drops what SetUp loaded, so the screens open with no items, no activity table and no server
    // data.
    MNetData::destroy();
    ItemData::destroy();
    CDailyRegisterConfig::destroy();
    for (int tag : {1082, 1132, 1134, 1135, 1137}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(ml->openByTag(tag));
        frames(2);
        EXPECT_NE(ml->getChildByTag(tag), nullptr);
        // The further second of frames runs the screen's opening and updates over the empty state,
        // where a missing entry could still be touched after the first two frames.
        frames(60);
    }
}
