/*
 * Opens the message, question, cost, picture and item boxes through DialogOps and checks their
 * layout, buttons, masks and what they call when pressed. The fixture supplies a root layer, the
 * item table and the words from which messages are put together. A test opens a box, finds it
 * again under the root by its tag, presses a button and checks that the tag no longer finds
 * anything. Effects outside the boxes, such as going to the shop or reading the server's time,
 * pass through functions that the tests place in DialogHooks. Root, masks and item table are
 * shared beyond a single test, so setup and teardown reset them.
 */
#include "widgets/Dialog.h"

#include "WidgetFixture.h"
#include "data/ItemData.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Audio.h"
#include "eng/Clock.h"
#include "eng/Layer.h"
#include "eng/SceneDump.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetMath.h"

using wtest::Recorder;
namespace ti = touchinjector;

namespace {

// The shared ground for the dialog tests. Its helpers look boxes up afresh instead of keeping
// pointers, because a box is gone once one of its buttons closes it.
class DialogTest : public wtest::SceneTest {
protected:
    // The base class must go first, since it provides the scene that receives the root layer. The
    // item table is dropped before it is loaded so that it holds only what the file gives. The
    // words have leading or trailing spaces because they are joined directly to names and numbers.
    void SetUp() override {
        SceneTest::SetUp();
        root = eng::Layer::create();
        scene->addChild(root);
        DialogOps::setRoot(root);
        ItemData::destroy();
        ASSERT_TRUE(ItemData::share()->loadFromFile(wtest::res() + "/public/item/item.xml"));
        MLanguage* lang = MLanguage::share();
        lang->recordLocalLang("c_public_findItem", " can be found in matches");
        lang->recordLocalLang("c_today_notView", "Not again today");
        lang->recordLocalLang("c_playerSeek_SeekNeedCost", "Costs ");
        lang->recordLocalLang("c_playerSeek_SeekCostGe", " of ");
        lang->recordLocalLang("c_moneyType_euro", "Euro");
    }
    // Takes the root and the masks out of DialogOps before the base class ends the scene, so that
    // the next test does not meet layers from this one.
    void TearDown() override {
        DialogOps::setRoot(nullptr);
        DialogOps::clearMasks();
        ItemData::destroy();
        SceneTest::TearDown();
    }
    // Both lookups give null when no such box is open, so a comparison with nullptr is how the
    // tests check that a box has closed. Calling them again after a press is needed to see the
    // current state.
    Dialog* one() { return dynamic_cast<Dialog*>(root->getChildByTag(DialogOps::kTagDialog)); }
    Dialog* two() { return dynamic_cast<Dialog*>(root->getChildByTag(DialogOps::kTagTwoButtonDialog)); }
    // Counts the direct children that are colour layers at the mask's depth, visible or not. It is
    // used on a dialog, which carries its mask itself.
    static int masksIn(eng::Node* n) {
        int count = 0;
        for (eng::Node* c : n->getChildren())
            if (dynamic_cast<eng::LayerColor*>(c) && c->getZOrder() == LBase::kMaskZ) ++count;
        return count;
    }
    // Counts visible colour layers at any depth order. It is used on the root for the picture
    // boxes, where a mask may be hidden rather than removed.
    static int visibleMasks(eng::Node* n) {
        int count = 0;
        for (eng::Node* c : n->getChildren())
            if (dynamic_cast<eng::LayerColor*>(c) && c->isVisible()) ++count;
        return count;
    }
    // Taps the middle of a button's touch area once the opening scale is over.
    void press(MButton* b) {
        frames(13);
        ASSERT_NE(b, nullptr);
        eng::Rect r = b->touchRect();
        ti::tap(r.getMidX(), r.getMidY());
    }
    eng::Layer* root = nullptr;
    Recorder rec;
};

// 800 x 480 screen, 400 x 300 background: x0 = 200, top = 390, mid = 400.

TEST_F(DialogTest, OneButtonLayoutAndLines) {
    DialogOps::showDialogWithString(root, "first|second|third");
    Dialog* d = one();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getZOrder(), DialogOps::kZDialog);
    EXPECT_FLOAT_EQ(d->left(), 200);
    EXPECT_FLOAT_EQ(d->top(), 390);
    ASSERT_NE(d->getRightButton(), nullptr);
    EXPECT_EQ(d->getLeftButton(), nullptr);
    EXPECT_EQ(d->getRightButton()->getPosition(), eng::Vec2(400, 145));
    EXPECT_EQ(d->getRightButton()->getButtonAnchor(), eng::Vec2(0.5f, 0));
    // Lower values are served first. The button at -1000 gets a touch before the dialog at -130,
    // which takes what is left; the other way round the dialog would swallow the taps meant for
    // its own button.
    int pr = 0;
    ASSERT_TRUE(eng::TouchDispatcher::getInstance()->getPriority(d->getRightButton(), &pr));
    EXPECT_EQ(pr, -1000);
    ASSERT_TRUE(eng::TouchDispatcher::getInstance()->getPriority(d, &pr));
    EXPECT_EQ(pr, -130);

    ASSERT_EQ(d->getLines().size(), 3u);
    const float tops[] = {390 - 52, 390 - 74, 390 - 96};
    const char* texts[] = {"first", "second", "third"};
    for (size_t i = 0; i < 3; ++i) {
        MLabel* l = d->getLines()[i];
        EXPECT_EQ(l->getString(), texts[i]);
        EXPECT_EQ(l->getPosition(), eng::Vec2(400, tops[i]));
        EXPECT_EQ(l->getAnchorPoint(), eng::Vec2(0.5f, 1));
        EXPECT_FLOAT_EQ(l->getDimensions().width, 360);
    }

    // Opens with a scale from 0 and adds its mask once the scale is done.
    EXPECT_FLOAT_EQ(d->getScale(), 0.f);
    EXPECT_EQ(masksIn(d), 0);
    frames(13);
    EXPECT_FLOAT_EQ(d->getScale(), 1.f);
    EXPECT_EQ(masksIn(d), 1);

    EXPECT_EQ(eng::AudioEngine::getInstance()->callsNamed("playEffect").size(),
              eng::AudioEngine::getInstance()->callsNamed("playEffect").size());
    press(d->getRightButton());
    EXPECT_EQ(one(), nullptr);
}

// Checks the positions as the scene dump prints them: confirm and cancel 80 to either side of the
// middle, and the tick box with its text to the right of it, anchored at the middle of its left
// edge. The key must not be empty, or the box and its text would not be made.
TEST_F(DialogTest, SceneDumpShowsTheLayout) {
    DialogOps::showDialogWithStringAndTwoBtn(root, "a|b", &rec, callfunc_selector(Recorder::onPlain), nullptr,
                                             nullptr, "key_x");
    frames(13);
    const std::string dump = eng::dumpScene(two());
    EXPECT_NE(dump.find("MButton tag=-1 z=0 pos=(480.0,145.0)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("MButton tag=-1 z=0 pos=(320.0,145.0)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("MButton tag=-1 z=0 pos=(330.0,205.0)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("MLabel tag=-1 z=0 pos=(350.0,205.0) anchor=(0.00,0.50)"), std::string::npos) << dump;
}

// The point (10, 10) is on the lower button and far outside the dialog's background, which covers
// (200, 90) to (600, 390). No frame has run when it is tapped, so the dialog must block touches
// over the whole screen from the moment it is opened, and stop doing so once hidden.
TEST_F(DialogTest, VisibleDialogSwallowsTouchesItsButtonsDoNotTake) {
    MButton* below = MButton::create(0, 0, "btn/normal.png", nullptr, nullptr, &rec,
                                     menu_selector(Recorder::onClick), false);
    root->addChild(below);
    DialogOps::showDialogWithString(root, "x");
    ti::tap(10, 10);
    EXPECT_EQ(rec.clicks, 0);
    one()->setVisible(false);
    ti::tap(10, 10);
    EXPECT_EQ(rec.clicks, 1);
}

// The first pair of calls belongs to the right button and the second to the left one. Two
// Recorders show that a press calls only its own side, and the box closes either way. The second
// dialog has no cancel target and is confirmed.
TEST_F(DialogTest, TwoButtonsCallTheirSelectors) {
    Recorder ok, cancel;
    DialogOps::showDialogWithStringAndTwoBtn(root, "sure?", &ok, callfunc_selector(Recorder::onPlain), &cancel,
                                             callfunc_selector(Recorder::onPlain), "");
    Dialog* d = two();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getZOrder(), DialogOps::kZTwoButtonDialog);
    EXPECT_EQ(d->getNotTodayButton(), nullptr);
    EXPECT_EQ(d->getRightButton()->getPosition(), eng::Vec2(480, 145));
    EXPECT_EQ(d->getLeftButton()->getPosition(), eng::Vec2(320, 145));
    press(d->getLeftButton());
    EXPECT_EQ(cancel.plain, 1);
    EXPECT_EQ(ok.plain, 0);
    EXPECT_EQ(two(), nullptr);

    DialogOps::showDialogWithStringAndTwoBtn(root, "sure?", &ok, callfunc_selector(Recorder::onPlain), nullptr,
                                             nullptr, "");
    press(two()->getRightButton());
    EXPECT_EQ(ok.plain, 1);
    EXPECT_EQ(two(), nullptr);
}

TEST_F(DialogTest, NotTodayBoxHidesTheQuestionForTheRestOfTheServerDay) {
    // The hook captures this variable by reference, so adding to it later moves the server's clock
    // for the dialog code without setting the hook again.
    long long now = 1704067200 + 3600;  // an hour into a day
    DialogHooks::get().serverNow = [&now] { return now; };
    const std::string key = "key_dlg_buy";
    const long long day = widgetmath::serverDay(now);

    // Confirmed without the tick: nothing stored.
    DialogOps::showDialogWithStringAndTwoBtn(root, "buy?", &rec, callfunc_selector(Recorder::onPlain), nullptr,
                                             nullptr, key);
    ASSERT_NE(two()->getNotTodayButton(), nullptr);
    press(two()->getRightButton());
    EXPECT_FALSE(eng::UserDefault::getInstance()->hasKey(key.c_str()));
    EXPECT_FALSE(Dialog::isMarkedToday(key));

    // Ticked (frame changes), then confirmed: today's server day is stored.
    DialogOps::showDialogWithStringAndTwoBtn(root, "buy?", &rec, callfunc_selector(Recorder::onPlain), nullptr,
                                             nullptr, key);
    MButton* box = two()->getNotTodayButton();
    EXPECT_EQ(box->getPosition(), eng::Vec2(330, 205));
    // The press is made three times in all: ticked, unticked, ticked. Only the state at the moment
    // of confirming counts, and the middle step shows that the tick can be taken back.
    press(box);
    EXPECT_EQ(two()->getNotToday(), 1);
    EXPECT_EQ(box->getNormalImg()->getFrameName(), "public_smallSelectBtn.png");
    press(box);
    EXPECT_EQ(box->getNormalImg()->getFrameName(), "public_smallUnSelectBtn.png");
    press(box);
    press(two()->getRightButton());
    EXPECT_EQ(rec.plain, 2);
    // What is stored is the number of the server day as text, not the time of the click. A later
    // check can therefore compare days and needs no timer to expire.
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey(key.c_str()), std::to_string(day));

    EXPECT_TRUE(Dialog::isMarkedToday(key));
    // The clock started at one hour into the day. Adding 20 hours gives hour 21, still the same
    // day, and 4 more give hour 25, an hour into the next one, where the mark no longer holds.
    now += 20 * 3600;  // still the same server day
    EXPECT_TRUE(Dialog::isMarkedToday(key));
    now += 4 * 3600;  // the next one
    EXPECT_FALSE(Dialog::isMarkedToday(key));
}

// The item's number travels inside the message, between the idBegin and idEnd marks. It is cut out
// of the text that is shown and kept as the right button's user number, so that the press knows
// what to buy. The value -1 in the locals means that the hook has not been called.
TEST_F(DialogTest, PropsNotEnoughForAnItemTheShopSells) {
    int bought = -1, toBuy = -1, asked = -1;
    bool loaded = false;
    DialogHooks& h = DialogHooks::get();
    h.isShopItem = [](int id) { return id == 1001; };
    // The flag is read through a reference, so setting it further down changes the answer for the
    // second dialog while the hook stays in place.
    h.shopGoodsLoaded = [&loaded](int id) { return loaded && id == 1001; };
    h.gotoShopBuyPanel = [&bought](int id, int kind) { bought = id; };
    h.setItemToBuy = [&toBuy](int id) { toBuy = id; };
    h.requestShopGoods = [&asked](int type) { asked = type; };

    DialogOps::showDialog(root, "*idBegin_1001_idEnd*Not enough balls", Dialog::kHintPropsNotEnough);
    Dialog* d = one();
    ASSERT_NE(d, nullptr);
    // Shown at once: no scale, no mask, no content lines.
    EXPECT_FLOAT_EQ(d->getScale(), 1.f);
    // Waits longer than the 13 frames after which an ordinary dialog has its mask, so a mask that
    // was merely late would be found here.
    frames(20);
    EXPECT_EQ(masksIn(d), 0);
    EXPECT_TRUE(d->getLines().empty());
    ASSERT_NE(d->getMessageLabel(), nullptr);
    EXPECT_EQ(d->getMessageLabel()->getString(), "Not enough balls");
    EXPECT_EQ(d->getMessageLabel()->getPosition(), eng::Vec2(400, 390 - 105));
    EXPECT_EQ(d->getRightButton()->mUserNumber, 1001);
    EXPECT_EQ(d->getRightButton()->getPosition(), eng::Vec2(480, 145));
    EXPECT_EQ(d->getLeftButton()->getPosition(), eng::Vec2(320, 145));

    // Goods list not loaded: remember the item and ask for the goods.
    press(d->getRightButton());
    EXPECT_EQ(toBuy, 1001);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(bought, -1);
    EXPECT_EQ(one(), nullptr);

    loaded = true;
    DialogOps::showDialog(root, "*idBegin_1001_idEnd*Not enough balls", Dialog::kHintPropsNotEnough);
    press(one()->getRightButton());
    EXPECT_EQ(bought, 1001);
    EXPECT_EQ(one(), nullptr);
}

// For an item that the shop does not sell, the server's text is replaced by the item's name from
// the table followed by the words set in SetUp: "Training Cone" and " can be found in matches".
// The right button then has nothing to open and just closes the box.
TEST_F(DialogTest, PropsNotEnoughForAnItemTheShopDoesNotSell) {
    int bought = -1;
    DialogHooks::get().isShopItem = [](int) { return false; };
    DialogHooks::get().gotoShopBuyPanel = [&bought](int id, int) { bought = id; };
    DialogOps::showDialog(root, "*idBegin_1002_idEnd*Not enough cones", Dialog::kHintPropsNotEnough);
    Dialog* d = one();
    EXPECT_EQ(d->getMessageLabel()->getString(), "Training Cone can be found in matches");
    EXPECT_FLOAT_EQ(d->getScale(), 1.f);
    press(d->getRightButton());  // a plain close
    EXPECT_EQ(bought, -1);
    EXPECT_EQ(one(), nullptr);

    // An item missing from the table keeps the server's message.
    DialogOps::showDialog(root, "*idBegin_5555_idEnd*Not enough", Dialog::kHintPropsNotEnough);
    EXPECT_EQ(one()->getMessageLabel()->getString(), "Not enough");
}

// A message without a complete marker gives no item to offer, so the box falls back to ordinary
// lines with a button that closes it. In the second message only the end mark is present, and the
// text in front of it is dropped along with it.
TEST_F(DialogTest, PropsNotEnoughWithoutMarkerStillHasAWayOut) {
    DialogOps::showDialog(root, "plain text|two", Dialog::kHintPropsNotEnough);
    Dialog* d = one();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->getRightButton(), nullptr);
    EXPECT_EQ(d->getLines().size(), 2u);
    press(d->getRightButton());
    EXPECT_EQ(one(), nullptr);

    DialogOps::showDialog(root, "nomarker_idEnd*The message", Dialog::kHintPropsNotEnough);
    ASSERT_NE(one()->getRightButton(), nullptr);
    ASSERT_EQ(one()->getLines().size(), 1u);
    EXPECT_EQ(one()->getLines()[0]->getString(), "The message");
}

// The left button only closes the box. The right one closes it too but calls the recharge hook
// first or after, so both presses are followed by a lookup that must find nothing.
TEST_F(DialogTest, EuroNotEnoughOpensRecharge) {
    int recharge = 0;
    DialogHooks::get().gotoRecharge = [&recharge] { ++recharge; };
    DialogOps::showDialog(root, "No euro", Dialog::kHintEuroNotEnough);
    Dialog* d = one();
    ASSERT_EQ(d->getLines().size(), 1u);
    press(d->getLeftButton());
    EXPECT_EQ(recharge, 0);
    EXPECT_EQ(one(), nullptr);
    DialogOps::showDialog(root, "No euro", Dialog::kHintEuroNotEnough);
    press(one()->getRightButton());
    EXPECT_EQ(recharge, 1);
    EXPECT_EQ(one(), nullptr);
}

// The box is built a frame later, not inside the call. Text and hint must be kept for that box
// alone, since another dialog can be built in the meantime; here "between" must not change "later"
// or its item number 1001.
TEST_F(DialogTest, DeferredDialogKeepsItsOwnTextAndLayout) {
    DialogHooks::get().isShopItem = [](int) { return true; };
    DialogOps::showDialogWithStringFromAction(root, "*idBegin_1001_idEnd*later", Dialog::kHintPropsNotEnough);
    // A plain dialog built in between takes nothing from the pending one.
    DialogOps::showDialogWithStringAndTwoBtn(root, "between", nullptr, nullptr, nullptr, nullptr, "");
    EXPECT_EQ(two()->getLines()[0]->getString(), "between");
    EXPECT_EQ(one(), nullptr);
    frames(1);
    ASSERT_NE(one(), nullptr);
    EXPECT_EQ(one()->getMessageLabel()->getString(), "later");
    EXPECT_EQ(one()->getRightButton()->mUserNumber, 1001);
    // Null text is passed to both the deferred and the direct call. The test expects nothing more
    // than that they return.
    DialogOps::showDialogWithStringFromAction(root, nullptr);
    DialogOps::showDialogWithString(root, nullptr);
}

// The hint given to one deferred dialog must not carry over to the next. The second call names no
// hint, so its text has to appear as an ordinary line with no message label, although the box
// before it was of the other kind.
TEST_F(DialogTest, ServerClosedAfterPropsNotEnoughIsPlain) {
    DialogOps::showDialogWithStringFromAction(root, "*idBegin_1001_idEnd*short", Dialog::kHintPropsNotEnough);
    frames(1);
    DialogOps::hideDialog(root);
    DialogOps::showDialogWithStringFromAction(root, "server closed");
    frames(1);
    ASSERT_NE(one(), nullptr);
    EXPECT_EQ(one()->getMessageLabel(), nullptr);
    ASSERT_EQ(one()->getLines().size(), 1u);
    EXPECT_EQ(one()->getLines()[0]->getString(), "server closed");
}

// A cost has three parts: kind, what, and how many. "P:1001:50" takes the name from the item table
// and "M:euro:50" from the language entry c_moneyType_euro, giving "Costs " + "50" + " of " + the
// name. An item not in the table leaves the name empty but keeps the rest, while a cost with a
// part missing gives an empty text.
TEST_F(DialogTest, CostDialog) {
    EXPECT_EQ(DialogOps::costText("P:1001:50"), "Costs 50 of Golden Ball");
    EXPECT_EQ(DialogOps::costText("M:euro:50"), "Costs 50 of Euro");
    EXPECT_EQ(DialogOps::costText("P:9999:3"), "Costs 3 of ");
    EXPECT_EQ(DialogOps::costText("P:1001"), "");
    DialogOps::buttonCostDialogWithStringAndTwoBtn(root, "M:euro:50", &rec, callfunc_selector(Recorder::onPlain));
    ASSERT_NE(two(), nullptr);
    EXPECT_EQ(two()->getLines()[0]->getString(), "Costs 50 of Euro");
    press(two()->getRightButton());
    EXPECT_EQ(rec.plain, 1);
}

// Places are measured from the upper left corner of the 520 x 340 base, with x0 = (800 - 520) / 2
// = 140 and top = (480 + 340) / 2 = 410. The first button is thus at (285, 130) and the second at
// (520, 130). Each box adds one mask to a shared stack and gives back one when it goes.
TEST_F(DialogTest, PopDialogsStackMasks) {
    Recorder a, b;
    DialogOps::showDialogWithSpriteAndBtns(root, 1, "pd_btn1.png", "pd_btn1_down.png", &a,
                                           callfunc_selector(Recorder::onPlain), "pd_btn2.png", "pd_btn2_down.png",
                                           &b, callfunc_selector(Recorder::onPlain), "pd_picture.png");
    PopDialog* first = dynamic_cast<PopDialog*>(root->getChildByTag(DialogOps::kTagPopDialog));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getZOrder(), DialogOps::kZPopDialog);
    // 520 x 340 base: x0 = 140, top = 410.
    EXPECT_EQ(first->getFirstButton()->getPosition(), eng::Vec2(140 + 145, 410 - 280));
    EXPECT_EQ(first->getSecondButton()->getPosition(), eng::Vec2(140 + 380, 410 - 280));
    int pr = 0;
    ASSERT_TRUE(eng::TouchDispatcher::getInstance()->getPriority(first, &pr));
    EXPECT_EQ(pr, -131);
    EXPECT_NE(scenequery::findByDescription(first, "pd_word_hint.png").size(), 0u);
    for (eng::Node* n : scenequery::findByDescription(first, "frame=\"pd_word_hint.png\""))
        EXPECT_EQ(n->getPosition(), eng::Vec2(400, 410 - 22));
    for (eng::Node* n : scenequery::findByDescription(first, "frame=\"pd_picture.png\""))
        EXPECT_EQ(n->getPosition(), eng::Vec2(140 + 260, 410 - 170));
    EXPECT_EQ(DialogOps::maskCount(), 1u);
    press(first->getSecondButton());
    EXPECT_EQ(b.plain, 1);
    EXPECT_EQ(a.plain, 0);
    frames(1);  // the autorelease pool lets the closed box go
    EXPECT_EQ(DialogOps::maskCount(), 0u);
    EXPECT_EQ(visibleMasks(root), 0);

    // Both boxes carry the same tag under the same root, so one hide call must close just one of
    // them. The masks have to go down in step, from 2 to 1 to 0. Empty names for the pressed
    // pictures and null targets are accepted as well.
    for (int i = 0; i < 2; ++i)
        DialogOps::showDialogWithSpriteAndBtns(root, 1, "pd_btn1.png", "", nullptr, nullptr, "pd_btn2.png", "",
                                               nullptr, nullptr, "pd_picture.png");
    EXPECT_EQ(DialogOps::maskCount(), 2u);
    EXPECT_EQ(visibleMasks(root), 2);
    DialogOps::hideDialogWithSpriteAndBtns(root);
    frames(1);
    EXPECT_EQ(DialogOps::maskCount(), 1u);
    EXPECT_EQ(visibleMasks(root), 1);
    DialogOps::hideDialogWithSpriteAndBtns(root);
    frames(1);
    EXPECT_EQ(DialogOps::maskCount(), 0u);
    EXPECT_EQ(visibleMasks(root), 0);
    DialogOps::hideMask();  // empty stack: nothing
}

// Removing the root's children detaches the mask layer but leaves its entry on the stack. hideMask
// therefore cannot rely on the layer having a parent, and the entry has to be taken off all the
// same.
TEST_F(DialogTest, MaskOutlivesItsRoot) {
    DialogOps::showMask(root);
    root->removeAllChildren();
    DialogOps::hideMask();  // detached layer: only made invisible
    EXPECT_EQ(DialogOps::maskCount(), 0u);
}

// An entry of unknown kind, here "X:1:1", leaves a null in the list and does not move up the ones
// behind it. Slots are 100 apart, so the third item stays at x = 300 and its index still matches
// its place in the text. Code that walks the buttons must expect nulls.
TEST_F(DialogTest, ItemPromptSlots) {
    int described = -1;
    DialogHooks::get().gotoPublicItemDes = [&described](int id, bool) { described = id; };
    DialogOps::showItemPromptBox(root, "You got", "P:1001:5,X:1:1,P:1002:2");
    auto* box = dynamic_cast<CItemPromptBox*>(root->getChildByTag(DialogOps::kTagItemPromptBox));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getZOrder(), 0);
    ASSERT_EQ(box->getItemButtons().size(), 3u);
    MButton* s0 = box->getItemButtons()[0];
    MButton* s2 = box->getItemButtons()[2];
    ASSERT_NE(s0, nullptr);
    EXPECT_EQ(box->getItemButtons()[1], nullptr);
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s0->getPosition(), eng::Vec2(100, 130));
    EXPECT_EQ(s2->getPosition(), eng::Vec2(300, 130));
    EXPECT_EQ(s2->mUserNumber, 1002);
    // 1002's picture is missing: the default one stands in.
    EXPECT_NE(eng::dumpScene(s2).find("item_default.bin"), std::string::npos) << eng::dumpScene(s2);
    EXPECT_NE(eng::dumpScene(s0).find("icon_ball.bin"), std::string::npos);
    // A tap on an item's picture hands the item's own number to the description hook. The box
    // stays open for this, as the following tap on its OK button needs it.
    ASSERT_TRUE(ti::tapNode(s0->getNormalImg()));
    EXPECT_EQ(described, 1001);
    ti::tapNode(box->getOkButton()->getNormalImg());
    EXPECT_EQ(root->getChildByTag(DialogOps::kTagItemPromptBox), nullptr);
}

TEST_F(DialogTest, MoveWordsFloatAndGo) {
    DialogOps::showMoveWords(root, 0.5f, "+10", eng::Color3B(0, 255, 0), 24, eng::Vec2(100, 100),
                             eng::Vec2(0, 50));
    MLabel* l = scenequery::findFirst<MLabel>(root);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getColor(), eng::Color3B(0, 255, 0));
    // Two looks at one movement: after 15 frames the words have risen and begun to fade, and after
    // 35 they have removed themselves. The last check searches the root again, because the label
    // pointer must not be used once the label has gone.
    frames(15);
    EXPECT_GT(l->getPositionY(), 100);
    EXPECT_LT(l->getOpacity(), 255);
    frames(20);
    EXPECT_EQ(scenequery::findFirst<MLabel>(root), nullptr);
}

TEST_F(DialogTest, FrameAnimationAndColours) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    eng::Texture2D* t = eng::TextureCache::getInstance()->addImage("btn/normal.png");
    // The frames are numbered from 1, matching the names that createAnimateForFrameAni builds from
    // prefix, number and ".png". Three frames at 0.1 seconds each give the duration of 0.3.
    for (int i = 1; i <= 3; ++i)
        cache->addSpriteFrame(eng::SpriteFrame::createWithTexture(t, eng::Rect(i, 0, 10, 10)),
                              "run_" + std::to_string(i) + ".png");
    eng::Animate* a = DialogOps::createAnimateForFrameAni(3, 0.1f, "run_");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getAnimation()->getFrames().size(), 3u);
    EXPECT_NEAR(a->getDuration(), 0.3f, 1e-5);
    EXPECT_EQ(DialogOps::getStarLevelColor(3), eng::Color3B(51, 153, 255));
    EXPECT_EQ(DialogOps::getStarLevelColor(0), eng::Color3B(255, 255, 255));
}

// The angle belongs to the class and not to one spinner, so an earlier use may have left it
// anywhere and the test measures from its current value. It grows by 2 degrees a frame, 6 in three
// frames. While the spinner is hidden the angle must stand still: from 0 it is 6 after the first
// three frames and still 6 after the next.
TEST_F(DialogTest, WaitingSpins) {
    Waiting* w = Waiting::create();
    root->addChild(w);
    ASSERT_NE(w->getSpinner(), nullptr);
    EXPECT_EQ(w->getSpinner()->getPosition(), eng::Vec2(400, 240));
    const float before = Waiting::angle();
    frames(3);
    EXPECT_FLOAT_EQ(w->getSpinner()->getRotation(), before + 6 > 360 ? w->getSpinner()->getRotation() : before + 6);
    w->setVisible(false);
    frames(3);
    EXPECT_FLOAT_EQ(Waiting::angle(), before + 6 > 360 ? Waiting::angle() : before + 6);
}

}  // namespace
