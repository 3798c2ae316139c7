// The shop center, the buy panel and the mysterious shop under the root
// layer with nothing on the wire: pages and tabs, bought-out goods, money
// labels, the quantity buttons, the buy road's answers, and the mysterious
// shop's cells, refresh label and renewal timer.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "commerce/MysticCalls.h"
#include "commerce/ShopCenterCalls.h"
#include "competitions/FriendlyScreens.h"
#include "data/ItemData.h"
#include "framework/Utils.h"
#include "net/Requests.h"
#include "shops/MysteriousShop.h"
#include "shops/ShopArt.h"
#include "shops/ShopBuyPanel.h"
#include "shops/ShopCenter.h"
#include "shops/ShopsRoot.h"
#include "support/Layout.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"

namespace {

// Runs the shop screens through the root layer as a player would: goods, limits and money are
// written straight into MNetData, a screen is opened through ml, taps are injected at world
// positions, and labels, buttons and queued request strings are read back. Server answers are
// played by changing the shared data first and then calling answer() with the message type,
// because the screens redraw from that data. The queue is emptied at each sent(), so an
// expectation covers just what was queued since the one before. The mysterious shop's fixture
// builds on the first one and adds its offers, clock and timer steps.
ShopCenterSellItemInfo goods(int id, int item, int key, int price, int maxBuy, const char* money,
                             bool hidden = false) {
    ShopCenterSellItemInfo g;
    g.id = id;
    g.item = item;
    g.key = key;
    g.MVal = price;
    g.maxBuy = maxBuy;
    g.MKey = money;
    g.hidden = hidden;
    return g;
}

class ShopScreensTest : public rootworld::NoWireFixture {
protected:
    // The base sets up the world first. The create functions are then filled in so that ml's goto
    // calls build the real screens, and the item table is loaded because names such as "Goods 5"
    // come from it.
    void SetUp() override {
        NoWireFixture::SetUp();
        screens::fill<screens::Op::gotoShopCenter>(&ShopCenter::create);
        screens::fill<screens::Op::gotoShopBuyPanel>(&ShopBuyPanel::create);
        screens::fill<screens::Op::gotoMysteriousShop>(&MysteriousShop::create);
        shops::bindToRoot();
        // The pictures stand in at their sizes, so the buttons lie apart.
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/shops/res");
        ASSERT_TRUE(ItemData::share()->loadFromFile(GAME_FIXTURES "/shops/item.xml"));
        MLanguage* l = MLanguage::share();
        // The leading space belongs to the word: the amount is put directly before it, so 14 and "
        // euro" read "14 euro".
        l->recordLocalLang("c_moneyType_euro", " euro");
        l->recordLocalLang("c_moneyType_fship", " fship");
        l->recordLocalLang("c_mysterious_last_times", "Free: ");
        l->recordLocalLang("c_playerSeek_SeekNeedCost", "Costs ");
    }
    // The item table is shared by the whole process, so it is destroyed after each test; otherwise
    // item 1013, which one test adds, would still be there for the next.
    void TearDown() override {
        ItemData::destroy();
        NoWireFixture::TearDown();
        eng::FileUtils::resetForTests();
    }
    // The number picks the screen under the root layer. The result is null while that screen is
    // closed, and the tests rely on this to see that it has gone.
    ShopCenter* shop() const { return screen<ShopCenter>(1077); }
    ShopBuyPanel* panel() const { return screen<ShopBuyPanel>(1078); }
    MysteriousShop* mystic() const { return screen<MysteriousShop>(1154); }
    // A tap in the middle of what the button answers, then a frame.
    void tap(const MButton* b) {
        // A failed ASSERT returns from this helper alone; the calling test records the failure and
        // carries on.
        ASSERT_NE(b, nullptr);
        const eng::Rect r = b->touchRect();
        // The touch goes in by position instead of calling the button's handler, so a button that
        // is off or covered reacts as it would to a finger.
        touchinjector::tap(r.getMidX(), r.getMidY());
        frames(1);
    }
    // The same road as tap(), for the tabs, which are toggle buttons and not MButtons.
    void tapToggle(const MToggleButton* t) {
        ASSERT_NE(t, nullptr);
        const eng::Rect r = t->touchRect();
        touchinjector::tap(r.getMidX(), r.getMidY());
        frames(1);
    }
    // What was queued, as after "c="; touch is given back as if answered.
    std::vector<std::string> sent() {
        // Copied before the open requests are ended. The loop runs down to zero because several
        // may be open, and a single one left would hold back the next tap.
        std::vector<std::string> out = queued();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        return out;
    }
    // The six cells of the current page in slot order, so one comparison checks a whole page. The
    // shop must be open, since shop() is used without a null check.
    std::vector<bool> shownCells() const {
        std::vector<bool> out;
        for (int k = 0; k < 6; ++k) out.push_back(shop()->cell(k).panel->isVisible());
        return out;
    }
    // Twelve goods of type 0, the fourth hidden.
    static void twelveGoods() {
        // The entries are appended to the shared list, so call this once, before the shop opens,
        // or the list grows beyond twelve.
        std::vector<ShopCenterSellItemInfo>& g = MNetData::share()->purchase.shopGoods[0];
        // Each number has its own base so that a mix-up shows: for i = 4 the id is 104, the item
        // 1005, the key 504 and the price 14.
        for (int i = 0; i < 12; ++i) g.push_back(goods(100 + i, 1001 + i, 500 + i, 10 + i, 5, "euro", i == 3));
    }
    void openShop(int type) {
        ml->gotoShopCenter(type);
        frames(70);  // the opening move has ended
        ASSERT_NE(shop(), nullptr);
    }
};

}  // namespace

// A hidden entry leaves its slot empty and the later goods do not move up: cell 3 is blank, cell 4
// still shows the fifth entry, and page 2 ends with the twelfth in cell 5.
TEST_F(ShopScreensTest, PagesSkipHiddenGoodsAndStepWithTheButtons) {
    twelveGoods();
    openShop(0);
    ShopCenter* s = shop();
    // Twelve entries over six cells make two pages.
    EXPECT_EQ(s->pageCount(), 2);
    EXPECT_EQ(s->pageLabel()->getString(), "1/2");
    EXPECT_EQ(shownCells(), (std::vector<bool>{true, true, true, false, true, true}));
    EXPECT_EQ(s->cell(4).name->getString(), "Goods 5");
    EXPECT_EQ(s->cell(4).price->getString(), "14 euro");
    // The buy button carries the item id, 1005, not the entry's id 104 or key 504; the buy panel
    // is opened by item and type.
    EXPECT_EQ(s->cell(4).buy->mUserNumber, 1005);
    EXPECT_FALSE(s->prevButton()->isEnabled());
    EXPECT_TRUE(s->nextButton()->isEnabled());
    EXPECT_TRUE(s->tab(0)->isSelected());
    EXPECT_FALSE(s->tab(2)->isSelected());
    // Tab 0 offers the recharge button and hides the score line; the friendship tab, type 2, turns
    // both round.
    EXPECT_TRUE(s->rechargeButton()->isVisible());
    EXPECT_FALSE(s->scoreLine()->isVisible());

    tap(s->nextButton());
    EXPECT_EQ(s->page(), 2);
    EXPECT_EQ(s->pageLabel()->getString(), "2/2");
    EXPECT_EQ(shownCells(), std::vector<bool>(6, true));
    EXPECT_EQ(s->cell(5).name->getString(), "Goods 12");
    EXPECT_FALSE(s->nextButton()->isEnabled());
    tap(s->nextButton());  // off: stays
    EXPECT_EQ(s->page(), 2);
    tap(s->prevButton());
    EXPECT_EQ(s->page(), 1);
}

// Every goods cell draws its name and its price in Arial 20, a name too
// long for its cell drawn smaller to stay inside it; the two never meet.
TEST_F(ShopScreensTest, CellNamesAndPricesAreDrawnAtTwentyInsideTheirCells) {
    // A name far longer than "Goods n", to force the shrinking. The goods row refers to it by its
    // id, 1013.
    auto* item = new Item();
    item->id = 1013;
    item->name = "Golden boots of the whole season";
    item->icon = "ball";
    ItemData::share()->addItem("1013", item);
    std::vector<ShopCenterSellItemInfo>& g = MNetData::share()->purchase.shopGoods[0];
    for (int i = 0; i < 5; ++i) g.push_back(goods(100 + i, 1001 + i, 500 + i, 10 + i, 5, "euro"));
    // The sixth entry fills cell 5 with the long name and the widest price, "999 euro".
    g.push_back(goods(105, 1013, 505, 999, 5, "euro"));
    openShop(0);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const SSellItemWindowInfo& c = shop()->cell(k);
        ASSERT_TRUE(c.panel->isVisible());
        const eng::Rect cell = scenequery::worldRect(c.panel);
        for (const MLabel* l : {c.name, c.price}) {
            const eng::Rect r = scenequery::worldRect(l);
            EXPECT_EQ(l->getFontName(), "Arial");
            EXPECT_FLOAT_EQ(l->getFontSize(), 20.f);
            // Cell 5 is left out because its name has to be scaled down. The font size is still 20
            // there, so the shrinking is done by the label's scale and not by a smaller font.
            if (k < 5) {
                EXPECT_FLOAT_EQ(l->getScaleY(), 1.f) << l->getString();  // short texts at their size
            }
            // Two opposite corners are enough: a rectangle with both of them inside the cell lies
            // wholly inside it.
            EXPECT_TRUE(cell.containsPoint(r.origin) && cell.containsPoint(eng::Vec2(r.getMaxX(), r.getMaxY())))
                << "\"" << l->getString() << "\" leaves its cell";
        }
        EXPECT_FALSE(layout::overlap(scenequery::worldRect(c.name), scenequery::worldRect(c.price)));
    }
}

// An empty list still counts as one page, so the label reads "1/1" and not "1/0", and both arrows
// are off.
TEST_F(ShopScreensTest, NoGoodsOnePageNothingShown) {
    openShop(0);
    EXPECT_EQ(shop()->pageCount(), 1);
    EXPECT_EQ(shop()->pageLabel()->getString(), "1/1");
    EXPECT_EQ(shownCells(), std::vector<bool>(6, false));
    EXPECT_FALSE(shop()->prevButton()->isEnabled());
    EXPECT_FALSE(shop()->nextButton()->isEnabled());
}

TEST_F(ShopScreensTest, ATabWithoutGoodsAsksForThemAndRedrawsOnTheAnswer) {
    // Recorded before the shop opens, so that the score line is measured against the screen below
    // with a sentence of real length.
    MLanguage::share()->recordLocalLang("c_shopCenter_getScore", "Win friendlies and seizes for glory score");
    twelveGoods();
    openShop(0);
    ShopCenter* s = shop();
    tapToggle(s->tab(2));
    // Type 2 has nothing stored, so the tap asks for that type's goods.
    EXPECT_EQ(sent(), (std::vector<std::string>{"shop/getShop&sid=s1&dbc=7&type=2"}));
    // The type and the selected tab change at the tap, before any answer; just the cells wait.
    EXPECT_EQ(MNetData::share()->purchase.shopType, 2);
    EXPECT_TRUE(s->tab(2)->isSelected());
    EXPECT_FALSE(s->tab(0)->isSelected());
    EXPECT_FALSE(s->rechargeButton()->isVisible());
    // The former tab's cells stay until the answer.
    EXPECT_EQ(s->cell(0).name->getString(), "Goods 1");

    // The goods are stored first because the refresh hook hands nothing over: the shop reads them
    // from the shared list.
    MNetData::share()->purchase.shopGoods[2] = {goods(7, 1008, 0, 300, 0, "fship")};
    MainLayer::featureHooks().refreshShopGoods();  // as the shop building does on the answer
    EXPECT_EQ(shownCells(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(s->cell(0).name->getString(), "Goods 8");
    // The picture before the price follows the tab: the glory score word on type 2, the plain buy
    // price on type 0.
    EXPECT_EQ(shopart::pictureName(s->cell(0).priceWord), "shop_word_glory_score.png");
    EXPECT_TRUE(s->scoreLine()->isVisible());
    EXPECT_TRUE(layout::inside(layout::inkRect(s->scoreLine()), ScreenRect::GetScreenRect()));

    // Back to a stored tab: drawn at once, nothing asked.
    tapToggle(s->tab(0));
    EXPECT_EQ(s->shopType(), 0);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(s->pageCount(), 2);
    EXPECT_EQ(shopart::pictureName(s->cell(0).priceWord), "shop_word_buyprice.png");
}

// The open tab tapped again: it stays selected, the list starts over at
// page 1, and on the limited tab the limit list is asked for again.
TEST_F(ShopScreensTest, TheOpenTabTappedAgainGoesBackToPageOne) {
    twelveGoods();
    // The limited tab's goods are already stored, so a tap on it sends the limit request alone.
    MNetData::share()->purchase.shopGoods[3] = {goods(1, 1001, 41, 10, 3, "euro")};
    openShop(0);
    ShopCenter* s = shop();
    tap(s->nextButton());
    // Without really being on page 2, the return to page 1 would prove nothing.
    ASSERT_EQ(s->page(), 2);
    tapToggle(s->tab(0));
    EXPECT_TRUE(s->tab(0)->isSelected());
    EXPECT_EQ(s->page(), 1);
    EXPECT_EQ(s->pageLabel()->getString(), "1/2");
    EXPECT_TRUE(sent().empty());

    tapToggle(s->tab(3));
    EXPECT_EQ(sent(), (std::vector<std::string>{"shop/limit&sid=s1&dbc=7"}));
    tapToggle(s->tab(3));
    EXPECT_TRUE(s->tab(3)->isSelected());
    EXPECT_FALSE(s->tab(0)->isSelected());
    // The first request was taken out by the sent() above, so this is a second one, made by
    // tapping the tab that was already open.
    EXPECT_EQ(sent(), (std::vector<std::string>{"shop/limit&sid=s1&dbc=7"}));
}

// Goods and limits meet by key: the entry with key 42 is off when the limit list holds 42,
// whatever its id or item.
TEST_F(ShopScreensTest, LimitedGoodsOnTheLimitListCannotBeBought) {
    MNetData::share()->purchase.shopGoods[3] = {goods(1, 1001, 41, 10, 3, "euro"), goods(2, 1002, 42, 10, 3, "euro"),
                                                goods(3, 1003, 0, 10, 3, "euro")};
    openShop(0);
    tapToggle(shop()->tab(3));
    EXPECT_EQ(sent(), (std::vector<std::string>{"shop/limit&sid=s1&dbc=7"}));  // its goods are stored
    // A reference into the shared state, so assigning to it puts the next answer's limits in
    // place.
    std::map<int, LimitMap>& limits = MNetData::share()->block<ShopCenterState>().shopLimits;
    // Key 42 is the second of the goods, so cell 1 goes off. The limit entry with key 0 must not
    // match the third, whose own key is 0.
    limits = {{0, {42, 1}}, {1, {0, 0}}};
    answer(PT_ShopLimit);
    EXPECT_TRUE(shop()->cell(0).buy->isEnabled());
    EXPECT_FALSE(shop()->cell(1).buy->isEnabled());
    EXPECT_TRUE(shop()->cell(2).buy->isEnabled());  // key 0 marks nothing
    // The argument is the position in the limit map, not a goods key: position 0 holds key 42, and
    // the absent position 5 gives an entry with key 0.
    EXPECT_EQ(ShopCenter::getLimitMapByKey(0).key, 42);
    EXPECT_EQ(ShopCenter::getLimitMapByKey(5).key, 0);

    // The buttons are worked out afresh from each answer: key 41 puts cell 0 off, and cell 1, no
    // longer listed, comes on again.
    limits = {{0, {41, 1}}};  // the next answer: a different one bought out
    answer(PT_ShopLimit);
    EXPECT_FALSE(shop()->cell(0).buy->isEnabled());
    EXPECT_TRUE(shop()->cell(1).buy->isEnabled());
}

TEST_F(ShopScreensTest, EuroChangesReachTheOpenShopsMoneyLabels) {
    MNetData* d = MNetData::share();
    d->money.euro = 120;
    d->money.fship = 8;
    openShop(0);
    EXPECT_EQ(shop()->euroLabel()->getString(), "120");
    EXPECT_EQ(shop()->fshipLabel()->getString(), "8");
    // Written straight to the field. The label shows 9 after the euro change that follows, so that
    // one refresh redraws both amounts.
    d->money.fship = 9;
    d->addEuro(30);
    EXPECT_EQ(shop()->euroLabel()->getString(), "150");
    EXPECT_EQ(shop()->fshipLabel()->getString(), "9");
    d->reduceEuro(50);
    EXPECT_EQ(shop()->euroLabel()->getString(), "100");
    ml->goOutShopCenter();
    d->setEuro(7);  // no shop open: nothing to refresh, nothing breaks
    EXPECT_EQ(shop(), nullptr);
}

TEST_F(ShopScreensTest, BuyPanelQuantityButtonsAndCancel) {
    MNetData* d = MNetData::share();
    d->purchase.shopGoods[0] = {goods(11, 1001, 1, 20, 5, "euro")};
    // The missing count becomes the opening quantity, so the panel starts at 3 and a total of 3 x
    // 20 = 60.
    d->purchase.missingItemCount = 3;  // a props-not-enough failure said 3 are missing
    ml->gotoShopBuyPanel(1001, 0);
    frames(1);
    ShopBuyPanel* p = panel();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->hasEntry());
    EXPECT_EQ(p->quantity(), 3);
    EXPECT_EQ(p->largestQuantity(), 5);
    EXPECT_EQ(p->label(ShopBuyPanel::kTagQuantity)->getString(), "3");
    EXPECT_EQ(p->label(ShopBuyPanel::kTagTotal)->getString(), "60 euro");

    // One press and what the panel must show after it. The rows build on one another, starting
    // from 3: plus ten is capped at 5, minus one gives 4, minus ten does nothing, plus one gives
    // 5.
    struct Press {
        int tag;
        int quantity;
        // Whether each button is enabled after the press. At the largest quantity plus one is off,
        // while plus ten stays on.
        bool minusOne, plusOne, minusTen, plusTen;
    } presses[] = {
        {ShopBuyPanel::kTagPlusTen, 5, true, false, false, true},
        {ShopBuyPanel::kTagMinusOne, 4, true, true, false, true},
        {ShopBuyPanel::kTagMinusTen, 4, true, true, false, true},  // off at 10 or less: nothing
        {ShopBuyPanel::kTagPlusOne, 5, true, false, false, true},
    };
    for (const Press& s : presses) {
        SCOPED_TRACE(s.tag);
        tap(p->button(s.tag));
        EXPECT_EQ(p->quantity(), s.quantity);
        EXPECT_EQ(p->label(ShopBuyPanel::kTagQuantity)->getString(), std::to_string(s.quantity));
        EXPECT_EQ(p->label(ShopBuyPanel::kTagTotal)->getString(), std::to_string(20 * s.quantity) + " euro");
        EXPECT_EQ(p->button(ShopBuyPanel::kTagMinusOne)->isEnabled(), s.minusOne);
        EXPECT_EQ(p->button(ShopBuyPanel::kTagPlusOne)->isEnabled(), s.plusOne);
        EXPECT_EQ(p->button(ShopBuyPanel::kTagMinusTen)->isEnabled(), s.minusTen);
        EXPECT_EQ(p->button(ShopBuyPanel::kTagPlusTen)->isEnabled(), s.plusTen);
    }

    tap(p->cancelButton());
    EXPECT_EQ(panel(), nullptr);
    // Cancel clears the missing count, so the next panel starts at 1 and not at the old 3.
    EXPECT_EQ(d->purchase.missingItemCount, 0);
    EXPECT_TRUE(sent().empty());
    ml->gotoShopBuyPanel(1001, 0);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->quantity(), 1);
}

TEST_F(ShopScreensTest, LimitedPurchaseKeepsItsQuantity) {
    // A maxBuy of 0 sets no cap of its own, so the largest quantity is 99.
    MNetData::share()->purchase.shopGoods[3] = {goods(5, 1002, 9, 50, 0, "euro")};
    ml->gotoShopBuyPanel(1002, 3);
    frames(1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->largestQuantity(), 99);
    // Both plus buttons are off although 1 is far below 99: on the limited tab, type 3, the
    // quantity is fixed.
    EXPECT_FALSE(panel()->button(ShopBuyPanel::kTagPlusOne)->isEnabled());
    EXPECT_FALSE(panel()->button(ShopBuyPanel::kTagPlusTen)->isEnabled());
    tap(panel()->button(ShopBuyPanel::kTagPlusOne));
    EXPECT_EQ(panel()->quantity(), 1);
}

TEST_F(ShopScreensTest, APanelWithNothingToSellClosesItself) {
    std::vector<std::string> warnings;
    // Counts warnings under the panel's own tag, so messages from other parts of the game do not
    // disturb the check.
    eng::setLogSink([&warnings](eng::LogLevel level, const std::string& tag, const std::string&) {
        if (level >= eng::LogLevel::Warn && tag == "ShopBuyPanel") warnings.push_back(tag);
    });
    // Item 4242 has a goods entry but no record in the item table; 1001 is sold under type 0 and
    // not under type 2.
    MNetData::share()->purchase.shopGoods[0] = {goods(11, 1001, 1, 20, 5, "euro"), goods(12, 4242, 2, 1, 1, "euro")};
    struct Case {
        int item;
        int type;
    } cases[] = {{1003, 0}, {1001, 2}, {4242, 0}};  // no entry; no entry of that type; unknown item
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        warnings.clear();
        ml->gotoShopBuyPanel(c.item, c.type);
        // The panel does open, without an OK button, and goes within the next two frames; callers
        // must not expect a null panel straight after the goto call.
        ASSERT_NE(panel(), nullptr);
        EXPECT_FALSE(panel()->okButton());
        frames(2);
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(ShopScreensTest, OkSendsThePurchaseAndTheAnswerAsksForTheLimits) {
    MNetData* d = MNetData::share();
    d->purchase.shopGoods[0] = {goods(11, 1001, 1, 20, 5, "euro")};
    openShop(0);
    tap(shop()->cell(0).buy);
    ASSERT_NE(panel(), nullptr);
    tap(panel()->button(ShopBuyPanel::kTagPlusOne));
    tap(panel()->okButton());
    // The purchase names the goods entry, id 11, not item 1001. The quantity is the opening 1 plus
    // one press.
    EXPECT_EQ(sent(), (std::vector<std::string>{"shop/buy&sid=s1&dbc=7&id=11&num=2"}));
    ASSERT_NE(panel(), nullptr);  // open until the answer
    // Set before the answer is played, since the shop's euro label is redrawn from this value when
    // the answer arrives.
    d->money.euro = 60;
    answer(PT_ShopCenterGoodsBuy);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(shop()->euroLabel()->getString(), "60");
    // The open shop asks for the limits again because a purchase may have used one up.
    EXPECT_EQ(sent(), (std::vector<std::string>{"shop/limit&sid=s1&dbc=7"}));

    // Without a shop center (the dialog's road) nothing more is asked.
    ml->goOutShopCenter();
    ml->gotoShopBuyPanel(1001, 0);
    answer(PT_ShopCenterGoodsBuy);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(sent().empty());
}

// ---------------------------------------------------------------- mysterious shop

namespace {

// Adds one set of offers that covers the cases: for sale, already sold, unknown item, money
// instead of an item, and a fifth for the second row.
class MysteriousShopTest : public ShopScreensTest {
protected:
    void SetUp() override {
        ShopScreensTest::SetUp();
        MNetData* d = MNetData::share();
        // The server's time and the local moment it was received are set together; renewal times
        // are counted from the server clock they give.
        d->city.serverTime = 1800000000;
        d->city.receiptTime = Utils::getCurrentTime();
        MysticState& m = d->block<MysticState>();
        // With no free refresh left, the price in the next field applies.
        m.free = 0;
        m.refresh = "M:euro:20";
        // The texts read kind, what, amount: "P:1001:3" is three of item 1001, "M:qiubi:50" is
        // fifty qiubi. The last number is 1 while the offer can be bought and 0 once it is sold.
        m.list = {offer(1, "P:1001:3", "M:qiubi:50", 1), offer(2, "P:1002:1", "M:euro:30", 0),
                  offer(3, "P:4242:1", "M:euro:5", 1), offer(4, "M:euro:100", "M:qiubi:10", 1),
                  offer(5, "P:1005:2", "M:euro:9", 1)};
        d->money.qiubi = 400;
        d->money.euro = 75;
    }
    static mysteriousShow offer(int id, const char* item, const char* price, int buy) {
        mysteriousShow o;
        o.id = id;
        o.item = item;
        o.price = price;
        o.buy = buy;
        return o;
    }
    // A reference to the shared block: what a test writes through it is what the screen reads when
    // the next answer is played.
    static MysticState& state() { return MNetData::share()->block<MysticState>(); }
    void openWithRenewalIn(int seconds) {
        // Stored before the shop opens, because the timer is decided on opening; a negative number
        // puts the renewal in the past.
        state().next = MNetData::share()->currentServerTime() + seconds;
        ml->gotoMysteriousShop();
        ASSERT_NE(mystic(), nullptr);
    }
    // One frame of a second of game time.
    void seconds(int n) {
        // Each frame carries a full second, so the shop's one-second timer ticks once per frame
        // and no real time passes.
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(1, 1.0);
    }
};

}  // namespace

TEST_F(MysteriousShopTest, CellsShowWhatCanBeBought) {
    openWithRenewalIn(3600);
    MysteriousShop* s = mystic();
    const auto& cells = s->cells();
    // The unknown item has no cell entry; the others have.
    EXPECT_EQ(cells.size(), 4u);
    // The cells are keyed by offer id and not by position, so the skipped offer 3 leaves a gap
    // between 2 and 4.
    EXPECT_EQ(cells.count(3), 0u);
    EXPECT_TRUE(cells.at(1).buy->isEnabled());
    EXPECT_FALSE(cells.at(1).soldMark->isVisible());
    EXPECT_EQ(shopart::pictureName(cells.at(1).cellBase), "mysterious_buleItembase.png");
    EXPECT_FALSE(cells.at(2).buy->isEnabled());
    EXPECT_TRUE(cells.at(2).soldMark->isVisible());
    EXPECT_EQ(shopart::pictureName(cells.at(2).cellBase), "mysterious_yellowItembase.png");
    EXPECT_EQ(cells.at(4).icon, nullptr);  // not an item: no icon, still for sale
    EXPECT_TRUE(cells.at(4).buy->isEnabled());
    // A cell's price is the bare amount, 50 from "M:qiubi:50", without the money's name.
    EXPECT_EQ(cells.at(1).price->getString(), "50");
    // The fifth offer opens the lower row at the left.
    EXPECT_FLOAT_EQ(cells.at(5).cellBase->getPositionX(), cells.at(1).cellBase->getPositionX());
    // World y grows upwards, so the smaller y is the lower row.
    EXPECT_LT(cells.at(5).cellBase->getPositionY(), cells.at(1).cellBase->getPositionY());
    EXPECT_EQ(s->qiubiLabel()->getString(), "400");
    EXPECT_EQ(s->euroLabel()->getString(), "75");
    // The euro amount stands beside the euro icon, on its row.
    EXPECT_FLOAT_EQ(s->euroLabel()->getPositionY(), s->euroIcon()->getPositionY());
    EXPECT_GT(s->euroLabel()->getPositionX(), s->euroIcon()->getPositionX());
    // Built from "M:euro:20": the word "Costs ", the amount, then the money's name.
    EXPECT_EQ(s->refreshLabel()->getString(), "Costs 20 euro");
}

TEST_F(MysteriousShopTest, BuyMarksTheCellOnTheAnswer) {
    openWithRenewalIn(3600);
    frames(2);
    // A copy, good for the tap. The cell is fetched again after the answer, since the redraw may
    // have put other nodes in its place.
    const MysteriousShop::mysterousStr c = mystic()->cells().at(5);
    tap(c.buy);
    EXPECT_EQ(sent(), (std::vector<std::string>{"mystic/buy&sid=s1&dbc=7&id=5"}));
    // Offer 5 costs 9 euro: 75 - 9 = 66.
    MNetData::share()->money.euro = 66;
    // The answer carries no offer id and the test leaves the list alone, so the screen itself has
    // to remember which offer it asked for.
    answer(PT_MySteriousBuyinfo);
    const MysteriousShop::mysterousStr after = mystic()->cells().at(5);
    EXPECT_FALSE(after.buy->isEnabled());
    EXPECT_TRUE(after.soldMark->isVisible());
    EXPECT_EQ(shopart::pictureName(after.cellBase), "mysterious_yellowItembase.png");
    EXPECT_EQ(mystic()->euroLabel()->getString(), "66");
    EXPECT_TRUE(sent().empty());  // nothing asked
}

// The request's adv tells the two kinds apart: 1 for a paid refresh, 0 for a free one.
TEST_F(MysteriousShopTest, RefreshButtonPaysWhenNoFreeOneIsLeftAndTheAnswerRedraws) {
    openWithRenewalIn(3600);
    tap(mystic()->refreshButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{"mystic/refresh&sid=s1&dbc=7&adv=1"}));
    state().free = 2;
    state().list = {offer(9, "P:1009:1", "M:euro:1", 1)};
    answer(PT_MySteriousRefreshinfo);
    EXPECT_EQ(mystic()->refreshLabel()->getString(), "Free: 2");
    // The new list replaces the old cells: one offer, one cell, and none of the former five
    // remains.
    EXPECT_EQ(mystic()->cells().size(), 1u);
    EXPECT_EQ(mystic()->cells().count(9), 1u);
    tap(mystic()->refreshButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{"mystic/refresh&sid=s1&dbc=7&adv=0"}));
    // A paid price in another money leaves the label as it was.
    state().free = 0;
    state().refresh = "M:qiubi:20";
    answer(PT_MySteriousRefreshinfo);
    EXPECT_EQ(mystic()->refreshLabel()->getString(), "Free: 2");
}

// With the renewal 5 seconds away, five ticks count it down and the next one sends the refresh, so
// nothing may be queued after the fifth.
TEST_F(MysteriousShopTest, TheRenewalSendsOneFreeRefreshAndStops) {
    openWithRenewalIn(5);
    EXPECT_TRUE(mystic()->timerRunning());
    seconds(5);
    EXPECT_TRUE(sent().empty());
    seconds(1);  // the sixth tick
    EXPECT_EQ(sent(), (std::vector<std::string>{"mystic/refresh&sid=s1&dbc=7&adv=0"}));
    EXPECT_FALSE(mystic()->timerRunning());
    // The sent() above has already ended the request, so the silence comes from the stopped timer
    // and not from a request still on its way.
    seconds(10);
    EXPECT_TRUE(sent().empty());
}

// A renewal time already past does not make the shop refresh on opening either.
TEST_F(MysteriousShopTest, ThePastRenewalStartsNoTimer) {
    openWithRenewalIn(-30);
    EXPECT_FALSE(mystic()->timerRunning());
    seconds(5);
    EXPECT_TRUE(sent().empty());
}

TEST_F(MysteriousShopTest, TheTimerLeavesARefreshOnItsWayAlone) {
    openWithRenewalIn(2);
    tap(mystic()->refreshButton());  // the player's, still queued when the timer ends
    // Four ticks go well past the renewal in 2 seconds. sent() is left until afterwards on
    // purpose: it would end the player's request, and the timer would no longer find one on its
    // way.
    seconds(4);
    EXPECT_FALSE(mystic()->timerRunning());
    EXPECT_EQ(sent(), (std::vector<std::string>{"mystic/refresh&sid=s1&dbc=7&adv=1"}));
}

TEST_F(MysteriousShopTest, ACountdownBeyondTheIntRangeStaysAhead) {
    MNetData* d = MNetData::share();
    d->city.serverTime = -2000000000;  // a broken clock must not wrap the countdown
    d->city.receiptTime = Utils::getCurrentTime();
    // The distance is 2000000000 + 2000000000 = 4000000000, above the largest int, 2147483647.
    // Wrapped to 32 bits it would be -294967296 and look like a renewal already past, so the
    // countdown is held at INT_MAX.
    state().next = 2000000000;
    ml->gotoMysteriousShop();
    ASSERT_NE(mystic(), nullptr);
    EXPECT_TRUE(mystic()->timerRunning());
    EXPECT_EQ(mystic()->countdown(), INT_MAX);
    seconds(3);
    EXPECT_TRUE(sent().empty());
}

// The friendly screen's search field stays open under the shop its shop
// door opens, where the shop's next-page button lies over it. The shop
// takes every tap over the field; closed again, the field takes its own.
TEST_F(ShopScreensTest, AFieldUnderTheShopTakesNoneOfItsTaps) {
    screens::fill<screens::Op::gotoFriendlyMatch>(&FriendlyMatch::create);
    // Seven goods make two pages, so the next-page button is on and a tap that reaches it shows in
    // the page label. They lie under type 2, the tab the friendly screen's door opens.
    for (int i = 0; i < 7; ++i)
        MNetData::share()->purchase.shopGoods[2].push_back(goods(100 + i, 1001 + i, 500 + i, 10, 5, "fship"));
    ml->gotoFriendlyMatch();
    frames(70);
    auto* f = screen<FriendlyMatch>(1037);
    ASSERT_NE(f, nullptr);
    MEditText* field = f->searchPanel()->input();
    ASSERT_NE(field, nullptr);
    // The field's rectangle is in its own coordinates; taps need it in world coordinates.
    const eng::Rect box = field->nodeToWorldTransform().apply(field->getRect());
    // Shows first that this spot does reach the field, without which the later silence under the
    // shop would mean nothing.
    touchinjector::tap(box.getMidX(), box.getMidY());  // on its own screen the field answers
    EXPECT_TRUE(field->isAttachedWithIME());

    ASSERT_TRUE(taps::tapShowing(f, "fm_btn_hh_shop_up.png"));
    frames(70);
    ASSERT_NE(shop(), nullptr);
    ASSERT_EQ(shop()->pageLabel()->getString(), "1/2");
    // Closed by hand so that the field can be attached again just by a tap that gets through to
    // it.
    field->closeIME();
    const eng::Rect both = shop()->nextButton()->touchRect().intersection(box);
    // Guards the test itself: if the layout changes and the two part, it fails with this message
    // instead of passing without testing the overlap.
    ASSERT_GT(both.size.width * both.size.height, 0.f) << "the next-page button no longer lies over the field";
    touchinjector::tap(both.getMidX(), both.getMidY());
    frames(1);
    // The page turned, so the tap went to the shop's button; the field below must not have taken
    // it as well.
    EXPECT_EQ(shop()->pageLabel()->getString(), "2/2");
    EXPECT_FALSE(field->isAttachedWithIME());
    touchinjector::tap(box.getMidX(), box.getMidY());  // under the shop's panel
    EXPECT_FALSE(field->isAttachedWithIME());

    ASSERT_TRUE(taps::tapShowing(shop(), "btn_close_up.png"));
    // The closing shop is given two frames to leave before the field is tried again.
    frames(2);
    ASSERT_EQ(shop(), nullptr);
    touchinjector::tap(box.getMidX(), box.getMidY());
    EXPECT_TRUE(field->isAttachedWithIME());
    field->closeIME();
}
