// The recharge offers and their pay hand-off, the first-recharge gift and
// the double-feedback window, over the root layer with nothing on the wire:
// taps reach the buttons, the hand-off is recorded by the stand-in Java
// shell, answers are played by dispatching their numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "commerce/RechargeCalls.h"
#include "commerce/RechargeTables.h"
#include "data/ItemData.h"
#include "eng/FileUtils.h"
#include "eng/JavaCall.h"
#include "eng/Ref.h"
#include "framework/ScreenRect.h"
#include "platform/CallJava.h"
#include "platform/ReceiveJavaMessage.h"
#include "shops/Recharge.h"
#include "shops/RechargeGifts.h"
#include "support/Layout.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "update/DownloadTask.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

constexpr int kTagRecharge = 1002;
constexpr int kTagDoubleFeedback = 1140;
constexpr int kTagFirstRecharge = 1148;

const char* const kOffers = R"(<root>
  <o><id>1</id><amount>06</amount><x/><name>Sixty</name><icon>ball</icon></o>
  <o><id>2</id><amount>30</amount><x/><name>Three hundred</name><icon>ball</icon></o>
  <o><id>3</id><amount>abc</amount><x/><name>Broken price</name><icon>ball</icon></o>
  <o><id>1</id><amount>99</amount><x/><name>Same id</name><icon>ball</icon></o>
  <o><id>5</id><amount>328</amount><x/><name>Five</name><icon>ball</icon></o>
</root>)";

std::vector<std::string> texts(const eng::JavaCallRecord& r) {
    std::vector<std::string> v;
    for (const auto& a : r.args) v.push_back(a.isNull ? "<null>" : a.s);
    return v;
}

class RechargeScreens : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        NoWireFixture::SetUp();
        eng::JavaShellRegistry::clear();
        std::string sig = "(";
        for (int i = 0; i < 10; ++i) sig += "Ljava/lang/String;";
        eng::JavaShellRegistry::registerStatic(java_method_directory, "setSdkPayParms", sig + ")V",
                                               [](const eng::JavaArgs&) { return eng::JavaValue::none(); });
        screens::fill<screens::Op::gotoRecharge>(&Recharge::create);
        screens::fill<screens::Op::gotoFirstRechage>(&FristRecharge::create);
        screens::fill<screens::Op::gotoDoubleFeedback>(&DoubleFeedback::create);
        RechargeConfig::destroy();
        ASSERT_TRUE(RechargeConfig::share()->loadFromBytes(kOffers));
        ItemData::destroy();
        auto* ball = new Item;
        ball->id = 1001;
        ball->icon = "ball";
        ItemData::share()->addItem("1001", ball);
        db->setChatHost("chat.example");
        MNetData* d = MNetData::share();
        d->mUserInfo.name = "Coach";
        d->login.passportUserId = "u100";
        // The shell's notices reach the frame thread through the update tasks' target.
        DownloadTask::share();
        ReceiveJavaMessage::share()->clear();
    }
    void TearDown() override {
        ReceiveJavaMessage::share()->clear();
        RechargeConfig::destroy();
        DoubleFeedbackConfig::destroy();
        ItemData::destroy();
        db->setChatHost(MyDatabase::kDefaultChatHost);
        eng::FileUtils::getInstance()->setResourceRoot(previousRoot);
        eng::JavaShellRegistry::clear();
        NoWireFixture::TearDown();
    }
    Recharge* openRecharge() {
        ml->gotoRecharge();
        frames(70);  // the opening move has ended
        return screen<Recharge>(kTagRecharge);
    }
    void tapButton(const MButton* b) {
        ASSERT_NE(b, nullptr);
        taps::endOpenRequests();  // no wire: the request before it is over
        const eng::Rect r = b->touchRect();
        touchinjector::tap(r.getMidX(), r.getMidY());
        frames(1);
    }
    static size_t handOffs() { return eng::JavaShellRegistry::calls().size(); }
    // The double-feedback window over the shop fixtures, its table read afresh.
    DoubleFeedback* openDoubleFeedback() {
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/shops/res");
        DoubleFeedbackConfig::destroy();
        ml->gotoDoubleFeedback();
        frames(1);
        return screen<DoubleFeedback>(kTagDoubleFeedback);
    }
    // The shell reports a payment: the message is posted, then taken on a frame.
    void shellPaid() {
        ReceiveJavaMessage::share()->post(RMT_PAY_OK);
        ReceiveJavaMessage::share()->receive();
    }
    MButton* buyOf(Recharge* r, size_t offer) const { return r->buyButtons().at(offer); }

    std::string previousRoot = eng::FileUtils::getInstance()->getResourceRoot();
};

}  // namespace

TEST_F(RechargeScreens, FiveOffersStandInTwoColumnsOfThreeRows) {
    Recharge* r = openRecharge();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->buyButtons().size(), 5u);
    const float left = buyOf(r, 0)->getPositionX();
    EXPECT_FLOAT_EQ(buyOf(r, 1)->getPositionX(), left + Recharge::kColumnStep);
    for (size_t i : {2u, 4u}) EXPECT_FLOAT_EQ(buyOf(r, i)->getPositionX(), left) << i;
    EXPECT_FLOAT_EQ(buyOf(r, 3)->getPositionX(), left + Recharge::kColumnStep);
    // Rows from the top; the last holds offer 4 alone.
    EXPECT_FLOAT_EQ(buyOf(r, 0)->getPositionY(), buyOf(r, 1)->getPositionY());
    EXPECT_GT(buyOf(r, 0)->getPositionY(), buyOf(r, 2)->getPositionY());
    EXPECT_FLOAT_EQ(buyOf(r, 2)->getPositionY(), buyOf(r, 3)->getPositionY());
    EXPECT_GT(buyOf(r, 3)->getPositionY(), buyOf(r, 4)->getPositionY());
    const float rowStep = buyOf(r, 0)->getPositionY() - buyOf(r, 2)->getPositionY();
    const eng::Size content = r->scrollView()->getContainer()->getContentSize();
    EXPECT_FLOAT_EQ(content.height, 3 * rowStep + 18);
    // The list first stands with its top 12 points under the view's top,
    // past the end a finger's drag stops at.
    EXPECT_EQ(r->scrollView()->getContentOffset(), eng::Vec2(0, Recharge::kListHeight - 12 - content.height));
    EXPECT_EQ(buyOf(r, 4)->mUserNumber, 5);
    // The price stands with its money word.
    EXPECT_NE(scenequery::findByText(r, "06c_type_money"), nullptr);
}

TEST_F(RechargeScreens, ATapHandsTheOfferOverOnceUntilTheShellAnswers) {
    Recharge* r = openRecharge();
    ASSERT_NE(r, nullptr);
    db->setServerAreaId("7");
    tapButton(buyOf(r, 0));
    tapButton(buyOf(r, 0));  // a double tap
    tapButton(buyOf(r, 1));  // another offer while the first is with the shell
    ASSERT_EQ(handOffs(), 1u);
    EXPECT_EQ(texts(eng::JavaShellRegistry::calls()[0]),
              (std::vector<std::string>{"0", "", "6", "Sixty", "1", "chat.example", "7", "Coach", "u100", "Coach"}));
    EXPECT_TRUE(r->awaitingShell());
    EXPECT_EQ(MNetData::share()->money.euro, 0);  // the library credits nothing

    shellPaid();
    EXPECT_FALSE(r->awaitingShell());
    EXPECT_EQ(MNetData::share()->money.euro, 0);
    tapButton(buyOf(r, 1));
    ASSERT_EQ(handOffs(), 2u);
    EXPECT_EQ(texts(eng::JavaShellRegistry::calls()[1])[2], "30");
    EXPECT_EQ(ml->getChildByTag(kTagRecharge), r);  // the screen stays open
}

// The shell sends no notice for a payment that failed or was cancelled: the
// wait ends when the game comes back from the payment kit's screens, or at
// the wait limit on the monotonic clock, whichever comes first.
TEST_F(RechargeScreens, ACancelledPaymentFreesTheButtons) {
    Recharge::setPayWaitLimit(2);
    enum class Road { BackToTheForeground, NoNoticeWithinTheLimit };
    for (const Road road : {Road::BackToTheForeground, Road::NoNoticeWithinTheLimit}) {
        SCOPED_TRACE(road == Road::BackToTheForeground ? "back to the foreground" : "no notice within the limit");
        eng::JavaShellRegistry::clearCalls();
        Recharge* r = openRecharge();
        ASSERT_NE(r, nullptr);
        tapButton(buyOf(r, 0));
        ASSERT_EQ(handOffs(), 1u);
        if (road == Road::BackToTheForeground) {
            AppDelegate app;
            app.applicationDidEnterBackground();  // the payment kit's screens over the game
            frames(10);
            tapButton(buyOf(r, 0));  // nothing runs in the background
            EXPECT_TRUE(r->awaitingShell());
            app.applicationWillEnterForeground();  // cancelled: back without a notice
        } else {
            frames(60);  // one second: still waiting
            tapButton(buyOf(r, 0));
            EXPECT_EQ(handOffs(), 1u);
            EXPECT_TRUE(r->awaitingShell());
            frames(61);
        }
        EXPECT_FALSE(r->awaitingShell());
        tapButton(buyOf(r, 1));
        ASSERT_EQ(handOffs(), 2u);
        EXPECT_EQ(texts(eng::JavaShellRegistry::calls()[1])[2], "30");
        EXPECT_TRUE(r->awaitingShell());  // the new hand-off guards again
        ml->goOutRecharge();
        frames(1);
    }
    Recharge::setPayWaitLimit(30);
}

TEST_F(RechargeScreens, AnAmountThatIsNoWholeNumberIsRefusedAndBuyingStaysOpen) {
    Recharge* r = openRecharge();
    ASSERT_NE(r, nullptr);
    tapButton(buyOf(r, 2));
    EXPECT_EQ(handOffs(), 0u);
    EXPECT_FALSE(r->awaitingShell());
    EXPECT_EQ(r->lastTappedId(), 3);
    // Same id as offer 0: the first of them is handed over.
    tapButton(buyOf(r, 3));
    ASSERT_EQ(handOffs(), 1u);
    EXPECT_EQ(texts(eng::JavaShellRegistry::calls()[0])[3], "Sixty");
}

TEST_F(RechargeScreens, AReopenedScreenBuysAgainAndTheClosedOneHearsNoMore) {
    Recharge* first = openRecharge();
    ASSERT_NE(first, nullptr);
    tapButton(taps::buttonShowing(first, "public_newcloseBtn.png"));
    EXPECT_EQ(ml->getChildByTag(kTagRecharge), nullptr);
    // Bought, then reopened before the shell answered.
    Recharge* r = openRecharge();
    tapButton(buyOf(r, 0));
    ASSERT_EQ(handOffs(), 1u);
    ml->goOutRecharge();
    frames(1);
    eng::PoolManager::drain();
    EXPECT_EQ(ReceiveJavaMessage::share()->payNoticeListener(), nullptr);
    shellPaid();  // nobody listens: nothing happens
    r = openRecharge();
    EXPECT_FALSE(r->awaitingShell());
    tapButton(buyOf(r, 0));
    EXPECT_EQ(handOffs(), 2u);
}

TEST_F(RechargeScreens, FirstRechargeButtonsFollowTheState) {
    struct Case {
        int state;
        bool recharge;
        bool get;
    } cases[] = {{1, true, false}, {2, false, true}, {0, true, true}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        MNetData::share()->block<FirstRechargeBlock>().state = c.state;
        ml->gotoFirstRechage();
        frames(1);
        auto* f = screen<FristRecharge>(kTagFirstRecharge);
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->rechargeButton(), nullptr);
        ASSERT_NE(f->getButton(), nullptr);
        EXPECT_EQ(f->rechargeButton()->isVisible(), c.recharge);
        EXPECT_EQ(f->getButton()->isVisible(), c.get);
        ml->goOutFirstRechage();
        frames(1);
    }
}

TEST_F(RechargeScreens, FirstRechargeShowsTheKnownRewardItemsAndClaims) {
    FirstRechargeBlock& gift = MNetData::share()->block<FirstRechargeBlock>();
    gift.state = 2;
    gift.award = "P:1001:2,P:4242:1,P:1001";  // an unknown item, a short entry
    gift.hero.id = 301;
    ml->gotoFirstRechage();
    frames(1);
    auto* f = screen<FristRecharge>(kTagFirstRecharge);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->rewardFrames().size(), 1u);
    EXPECT_NE(scenequery::findByText(f, "2"), nullptr);
    EXPECT_NE(f->viewButton(), nullptr);

    tapButton(f->getButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"award/getCost&sid=s1&dbc=7"}));
    tapButton(f->viewButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"init/config&sid=s1&dbc=7&key=hero&id=301"}));
    answer(PT_InitMain);  // not its number
    EXPECT_TRUE(f->getButton()->isEnabled());
    answer(PT_FirstRechageInfoGetAward);
    EXPECT_FALSE(f->getButton()->isEnabled());

    // The recharge button, shown before the first recharge, leaves the gift for the offers.
    ml->goOutFirstRechage();
    frames(1);
    gift.state = 1;
    ml->gotoFirstRechage();
    frames(1);
    f = screen<FristRecharge>(kTagFirstRecharge);
    ASSERT_NE(f, nullptr);
    tapButton(f->rechargeButton());
    EXPECT_EQ(ml->getChildByTag(kTagFirstRecharge), nullptr);
    EXPECT_NE(screen<Recharge>(kTagRecharge), nullptr);
}

TEST_F(RechargeScreens, DoubleFeedbackLoadsItsTableAndEndsAtTheFirstMissingPack) {
    DoubleFeedback* w = openDoubleFeedback();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(DoubleFeedbackConfig::share()->isLoaded());
    // Packs 1 and 2 (3 is a short row, so 4 is not reached); pack 2's item is unknown.
    ASSERT_EQ(w->payButtons().size(), 2u);
    EXPECT_EQ(w->payButtons()[0]->mUserNumber, 60);
    EXPECT_NE(scenequery::findByText(w, "c_DoubleFeedback_highqualitybag"), nullptr);
    EXPECT_NE(scenequery::findByText(w, "c_Annoucement_MMpricelable300c_moneyType_euro"), nullptr);

    tapButton(w->payButtons()[1]);
    EXPECT_NE(screen<Recharge>(kTagRecharge), nullptr);
    EXPECT_EQ(ml->getChildByTag(kTagDoubleFeedback), w);  // stays open below
    EXPECT_TRUE(queued().empty());
}

// Each pack's column is centred on its item frame: the icon over the frame and
// the pay button under it both inside the pack's box, so the right-hand pack's
// button stays on the window; a finger on the drawn pay button opens the offers.
TEST_F(RechargeScreens, DoubleFeedbackCentresEachPacksIconAndPayButtonOnItsFrame) {
    DoubleFeedback* w = openDoubleFeedback();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->payButtons().size(), 2u);
    ASSERT_EQ(w->itemButtons().size(), 1u);  // pack 2's item is unknown
    const eng::Rect window = ScreenRect::GetScreenRect();
    for (const MButton* pay : w->payButtons()) {
        eng::Node* box = pay->getParent();
        const std::vector<eng::Node*> frames = scenequery::findByDescription(box, "public/item/item_default.bin");
        ASSERT_EQ(frames.size(), 1u);
        const float frameX = scenequery::worldCenter(frames[0]).x;
        ASSERT_NE(pay->getNormalImg(), nullptr);
        const eng::Rect drawn = scenequery::worldRect(pay->getNormalImg());
        EXPECT_FLOAT_EQ(drawn.getMidX(), frameX);
        EXPECT_TRUE(layout::inside(drawn, scenequery::worldRect(box)));
        EXPECT_TRUE(layout::inside(drawn, window));
        EXPECT_FLOAT_EQ(pay->touchRect().getMidX(), drawn.getMidX());  // a finger lands where it is drawn
        EXPECT_FLOAT_EQ(pay->touchRect().getMidY(), drawn.getMidY());
    }
    const MButton* icon = w->itemButtons()[0];
    ASSERT_NE(icon->getNormalImg(), nullptr);
    const eng::Rect iconDrawn = scenequery::worldRect(icon->getNormalImg());
    const eng::Vec2 frameMid =
        scenequery::worldCenter(scenequery::findByDescription(icon->getParent(), "public/item/item_default.bin")[0]);
    EXPECT_FLOAT_EQ(iconDrawn.getMidX(), frameMid.x);
    EXPECT_FLOAT_EQ(iconDrawn.getMidY(), frameMid.y);

    const eng::Rect first = scenequery::worldRect(w->payButtons()[0]->getNormalImg());
    touchinjector::tap(first.getMidX(), first.getMidY());
    frames(1);
    EXPECT_NE(screen<Recharge>(kTagRecharge), nullptr);
}
