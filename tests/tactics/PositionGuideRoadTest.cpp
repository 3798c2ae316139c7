// The position guide and special training against the stand-in game
// server, through the root layer's real pump and real touches: unlock,
// equip, unload, sort, page, strengthen with and without the knack,
// resolve; then special training's clicks and picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "support/RootWorld.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "tactics/PositionGuideFixture.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace pgroad {

using pgtest::centre;

// The server's slots for the centre position. An absent state means open, so the first two are
// open, the third is closed with state 0, and the last two with state 1. Calls name a slot by its
// pos (11 to 15), not by its id. The text is fixed: each showPos answer brings back the same
// slots, whatever was unlocked, equipped or unloaded in between.
const char* kSlots =
    R"([{"id":1,"bid":2001,"lv":2,"pos":11,"buff":"P1:5"},{"id":2,"bid":0,"pos":12},)"
    R"({"id":3,"state":0,"pos":13,"limit":"B:x:3"},{"id":4,"state":1,"pos":14,"limit":"B:x:5"},)"
    R"({"id":5,"state":1,"pos":15,"limit":"I:rmb:x:4"}])";
// Here "pos" is the book's place in the pack, which is also the number packCell takes, while "id"
// is the key that the strengthen and resolve calls send.
const char* kPage1 = R"([{"id":50,"bid":2001,"pos":1,"lv":2},{"id":51,"bid":2002,"pos":2,"lv":1},)"
                     R"({"id":52,"bid":2001,"pos":3,"lv":1}])";
// Place 21 is the first on the second page, as a page holds 20.
const char* kPage2 = R"([{"id":70,"bid":2002,"pos":21,"lv":5}])";

// A card list as the server writes it.
std::string cardList(const std::vector<int>& bids) {
    // The "id" written here is the book type, so two cards of one type look alike in the answer.
    // The comma goes in front of each card but the first, and an empty list gives "[]".
    std::string out = "[";
    for (size_t i = 0; i < bids.size(); ++i)
        out += std::string(i ? "," : "") + R"({"id":)" + std::to_string(bids[i]) + R"(,"lv":1})";
    return out + "]";
}

// 21 books at 20 to a page make two pages, so there is a page to turn to. Each page other than 2
// gets the books of the first.
std::string books(int page) {
    return std::string(R"({"code":0,"data":{"num":21,"page":)") + std::to_string(page) + R"(,"max":20,"book":)" +
           (page == 2 ? kPage2 : kPage1) + "}}";
}

// A request as the server saw it: the call and the parameters to compare.
struct Seen {
    std::string call;
    // Just the parameters listed are compared; others in the request are ignored, and an empty
    // list accepts any request for the call.
    std::vector<std::pair<std::string, std::string>> params;
};

// Ties the guide's tables, pictures and screens to a root layer that talks to the loopback server,
// and adds helpers to tap, to wait for answers, and to check what the server received. The tests
// act by touch and judge by both sides: the widgets shown and the requests seen.
class Road : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        // Done before the root starts, so that the book table, the names and the screen slots are
        // in place before any answer can open a screen.
        setting.setUp();
        startRoot();
    }
    void TearDown() override {
        setting.tearDown();
        rootworld::LoopbackFixture::TearDown();
    }
    // Whether the server saw `want` in this order, other calls between.
    ::testing::AssertionResult sawInOrder(const std::vector<Seen>& want) const {
        // Index of the next step still to be found. A request can complete one step at most, so
        // two equal steps need two requests. A request with the right call but other parameters is
        // passed over and does not fail the check.
        size_t at = 0;
        for (const testsupport::RecordedRequest& r : server.requests()) {
            // Must come before want[at] is read, which would otherwise run past the end once all
            // steps are found.
            if (at == want.size()) break;
            const Seen& w = want[at];
            if (r.call != w.call) continue;
            bool same = true;
            for (const auto& p : w.params) same = same && r.param(p.first) == p.second;
            if (same) ++at;
        }
        if (at == want.size()) return ::testing::AssertionSuccess();
        std::string got;
        for (const std::string& c : calls()) got += c + " ";
        return ::testing::AssertionFailure() << "missing from step " << at << " (" << want[at].call << "); saw: " << got;
    }
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls()) n += c == call;
        return n;
    }
    // A tap at a point, then the network settled.
    void tapAt(const eng::Vec2& p) {
        touchinjector::tap(p);
        frameStep();
        // A failed ASSERT here leaves the helper and not the test that called it: the failure is
        // recorded and the test goes on.
        ASSERT_TRUE(settle());
    }
    void tapRect(const eng::Rect& r) {
        touchinjector::tapRect(r);
        frameStep();
        ASSERT_TRUE(settle());
    }

    // The guide opened by its answer, then special training by the guide's
    // button; the guide closes as it opens.
    PositionSpecialTraining* openSpecialTraining() {
        db->RTacticsPositionGuideGetInfoPacket();
        // Waits for the screen's tag, because the guide is opened by the answer and not by the
        // call. EXPECT is used since an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(stepUntil([this] { return ml->getChildByTag(1068) != nullptr; }));
        frames(70);
        auto* g = dynamic_cast<::PositionGuide*>(ml->getChildByTag(1068));
        // The caller gets null and has to check for it before using the screen.
        if (!g) return nullptr;
        touchinjector::tapRect(g->specialButton()->touchRect());
        frameStep();
        EXPECT_TRUE(settle());
        EXPECT_TRUE(stepUntil([this] { return ml->getChildByTag(1070) != nullptr; }));
        // Settled once more after the screen appears, so that any call made while it opened is
        // answered before the first tap.
        EXPECT_TRUE(settle());
        EXPECT_EQ(ml->getChildByTag(1068), nullptr);
        return dynamic_cast<PositionSpecialTraining*>(ml->getChildByTag(1070));
    }

    // A member because it keeps the old resource root between setUp and tearDown.
    pgtest::Setting setting;
};

using PositionGuide = Road;
using SpecialTraining = Road;

// One session on the centre position, in which each step uses what the last one left on screen.
// Most answers are fixed texts, so the numbers checked are those the server sent and not sums made
// by the client.
TEST_F(PositionGuide, AgainstServer) {
    server.answer("posguide/getInfo", std::string(R"({"code":0,"data":{"exp":300,"jq":9,"num":21,"page":1,"max":20,)") +
                                          R"("pos":)" + kSlots + R"(,"book":)" + kPage1 + "}}");
    server.answer("posguide/showPos", std::string(R"({"code":0,"data":{"type":3,"pos":)") + kSlots + "}}");
    server.respond("posguide/showBooks", [](const testsupport::RecordedRequest& r) {
        return testsupport::CannedAnswer::json(books(r.param("page") == "2" ? 2 : 1));
    });
    server.answer("posguide/sortBooks", books(1));
    // No "state" is sent, so the slot must open by default; shownState is checked for 2 after the
    // tap.
    server.answer("posguide/unlockPos", R"({"code":0,"data":{"id":3,"bid":0,"pos":13}})");
    server.answer("posguide/setPos", R"({"code":0,"data":true})");
    server.answer("posguide/goUp", R"({"code":0,"data":{"njq":4,"nexp":100,"ratio":60,"key":50,"exp":300,"jq":9}})");
    server.answer("posguide/upBook",
                  R"({"code":0,"data":{"exp":200,"jq":9,"book":{"id":50,"bid":2001,"lv":3,"pos":1,"buff":"P1:6"}}})");
    // The key is echoed, so each resolve answer names the book that was asked for. Each is worth
    // 10 exp, which adds up to the 20 checked below.
    server.respond("posguide/goBreak", [](const testsupport::RecordedRequest& r) {
        return testsupport::CannedAnswer::json(R"({"code":0,"data":{"exp":10,"jq":0,"key":)" + r.param("key") + "}}");
    });
    server.answer("posguide/breakBook", R"({"code":0,"data":{"exp":320,"jq":9,"str":"51,52"}})");

    // Whoever asks for the guide, its answer opens it.
    db->RTacticsPositionGuideGetInfoPacket();
    ASSERT_TRUE(stepUntil([this] { return ml->getChildByTag(1068) != nullptr; }));
    frames(70);
    // The leading "::" is needed: inside this namespace the plain name PositionGuide is an alias
    // of the test fixture.
    auto* g = dynamic_cast<::PositionGuide*>(ml->getChildByTag(1068));
    ASSERT_NE(g, nullptr);

    // The centre tab: its slots, then the sorted pack.
    tapRect(g->tabs()[1]->touchRect());
    // The tab's index and its position type are different numbers: the tab at index 1 shows type
    // 3.
    EXPECT_EQ(g->currentType(), 3);
    EXPECT_TRUE(g->panel(3)->isVisible());
    EXPECT_EQ(count("posguide/sortBooks"), 1);

    // A cancelled touch on the closed slot sends nothing; a tap opens it.
    const eng::Vec2 closed = centre(g->slot(3, 2).base);
    // slot(3, 2) takes the type and an index from 0, so this is the slot with id 3 and pos 13.
    touchinjector::begin(closed.x, closed.y);
    touchinjector::cancel(closed.x, closed.y);
    // Settled before counting; a request still on its way would otherwise be missed and the zero
    // would prove nothing.
    ASSERT_TRUE(settle());
    EXPECT_EQ(count("posguide/unlockPos"), 0);
    tapAt(closed);
    EXPECT_EQ(g->slot(3, 2).shownState, 2);

    // Equip the second book: into the last empty open slot (the one just opened).
    tapAt(centre(g->packCell(2)->icon));
    auto* dialog = dynamic_cast<PgPropDialog*>(ml->getChildByTag(1069));
    ASSERT_NE(dialog, nullptr);
    // Sends from=2, the book's place in the pack, and to=13, the slot's pos. Slots 12 and 13 are
    // both open and empty by now, and the last one is taken.
    tapRect(dialog->equipButton()->touchRect());
    // Unload the first slot's book.
    ASSERT_NE(g->slot(3, 0).book, nullptr);
    // Sends from=11 and to=-1. The book is there because the slot list sent after the equip again
    // has one in the first slot.
    tapRect(g->slot(3, 0).book->touchRect());

    // Sort, then a page forward and back.
    tapRect(g->sortButton()->touchRect());
    tapRect(g->pageRight()->touchRect());
    EXPECT_EQ(g->page(), 2);
    EXPECT_EQ(g->packCell(21)->bookId, 70);
    tapRect(g->pageLeft()->touchRect());
    EXPECT_EQ(g->page(), 1);

    // Strengthen the first book, plainly, then with the knack.
    tapAt(centre(g->packCell(1)->icon));
    // Looked up again, since the pointer from before belongs to the dialog of the equip step.
    dialog = dynamic_cast<PgPropDialog*>(ml->getChildByTag(1069));
    ASSERT_NE(dialog, nullptr);
    tapRect(dialog->strengthenButton()->touchRect());
    const ResolveStrengthenSC& up = g->strengthenArea();
    // Fatal, because both strengthening steps below go through this arrow.
    ASSERT_TRUE(up.arrow->isEnabled());
    tapRect(up.arrow->touchRect());
    EXPECT_EQ(g->expLabel()->getString(), "200");
    tapRect(up.knack->touchRect());
    // The flag set here is what turns the second upBook call into flag=1; the first went out with
    // flag=0.
    EXPECT_EQ(g->knackFlag(), 1);
    tapRect(up.arrow->touchRect());

    // Resolve the second and third books.
    for (int pos : {2, 3}) {
        tapAt(centre(g->packCell(pos)->icon));
        dialog = dynamic_cast<PgPropDialog*>(ml->getChildByTag(1069));
        ASSERT_NE(dialog, nullptr);
        tapRect(dialog->resolveButton()->touchRect());
    }
    EXPECT_EQ(g->expTotal(), 20);
    tapRect(g->resolveArea().resolve->touchRect());
    // The label shows the total from the answer: adding the 20 to the 200 shown before would have
    // given 220.
    EXPECT_EQ(g->expLabel()->getString(), "320");
    EXPECT_EQ(pgtest::block().info.getPositionGuideBook(51), nullptr);

    // Also fixes that the slots are asked for again after the equip, by the second showPos step
    // between the two setPos calls.
    EXPECT_TRUE(sawInOrder({
        {"posguide/getInfo", {}},
        {"posguide/showPos", {{"type", "3"}}},
        {"posguide/sortBooks", {}},
        {"posguide/unlockPos", {{"pos", "13"}}},
        {"posguide/setPos", {{"from", "2"}, {"to", "13"}}},
        {"posguide/showPos", {{"type", "3"}}},
        {"posguide/setPos", {{"from", "11"}, {"to", "-1"}}},
        {"posguide/showBooks", {{"page", "2"}}},
        {"posguide/showBooks", {{"page", "1"}}},
        {"posguide/goUp", {{"key", "50"}}},
        {"posguide/upBook", {{"flag", "0"}, {"key", "50"}}},
        {"posguide/upBook", {{"flag", "1"}, {"key", "50"}}},
        {"posguide/goBreak", {{"key", "51"}}},
        {"posguide/goBreak", {{"key", "52"}}},
        {"posguide/breakBook", {{"str", "51,52"}}},
    }));
    EXPECT_EQ(count("posguide/unlockPos"), 1);  // nothing for the cancelled touch
}

// The server's card list: a click adds a card, a pick takes its book out.
// Every pickOne must name a book of the list the answer before it sent.
TEST_F(SpecialTraining, PickOneThenAll) {
    // Guards the card lists, the click count and badPicks, which the server's handlers change and
    // the test reads at the end.
    std::mutex lock;
    std::vector<int> mp = {2001, 2002};
    std::vector<int> tp;
    std::vector<std::string> badPicks;
    int clicks = 0;
    // Builds the part common to all the answers, without outer braces so it can be put inside any
    // of them. It does not lock: each handler already holds the mutex, and taking a std::mutex
    // twice on one thread is undefined. After 3 clicks and no pick it gives exp 0 and qiubi 700.
    auto state = [&]() {
        return std::string(R"("exp":)") + std::to_string(10 * static_cast<int>(tp.size())) + R"(,"qiubi":)" +
               std::to_string(1000 - 100 * clicks) + R"(,"icon":[1,2],"mp":)" + cardList(mp) + R"(,"tp":)" + cardList(tp);
    };
    server.answer("posguide/getInfo", R"({"code":0,"data":{"exp":0,"jq":0,"num":0,"page":1,"max":20}})");
    server.respond("posguide/goTexun", [&](const testsupport::RecordedRequest&) {
        std::lock_guard<std::mutex> g(lock);
        return testsupport::CannedAnswer::json(R"({"code":0,"data":{"limit":"V:vip:3","cost":"P:3001:1",)" + state() +
                                               R"(,"config":[{"id":1,"cost":"M:qiubi:100"}]}})");
    });
    server.respond("posguide/clkIcon", [&](const testsupport::RecordedRequest&) {
        std::lock_guard<std::mutex> g(lock);
        ++clicks;
        // The count is raised first, so three clicks add 2004, 2003 and 2004. Two cards then share
        // a type.
        mp.push_back(2003 + clicks % 2);
        return testsupport::CannedAnswer::json(R"({"code":0,"data":{"flag":"true",)" + state() + "}}");
    });
    server.respond("posguide/pickOne", [&](const testsupport::RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        const int bid = std::stoi(r.param("bid"));
        auto it = std::find(mp.begin(), mp.end(), bid);
        // A pick for a book not in the list is noted and refused, so a stale card on screen shows
        // up in badPicks at the end.
        if (it == mp.end()) {
            badPicks.push_back(r.param("bid"));
            return testsupport::CannedAnswer::json(R"({"code":7,"msg":"book_gone"})");
        }
        mp.erase(it);
        tp.push_back(bid);
        return testsupport::CannedAnswer::json(R"({"code":0,"data":{)" + state() + "}}");
    });
    server.respond("posguide/pickAll", [&](const testsupport::RecordedRequest&) {
        std::lock_guard<std::mutex> g(lock);
        // The cards are copied to tp before mp is cleared; the other way round they would be lost.
        tp.insert(tp.end(), mp.begin(), mp.end());
        mp.clear();
        return testsupport::CannedAnswer::json(R"({"code":0,"data":{"max_stop":"false",)" + state() + "}}");
    });

    PositionSpecialTraining* s = nullptr;
    // The checks inside the helper do not stop the test, so the null check that follows is what
    // does.
    ASSERT_NO_FATAL_FAILURE(s = openSpecialTraining());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->cards().size(), 2u);

    for (int i = 0; i < 3; ++i) tapRect(s->trainer(0).head->touchRect());
    // Two cards at the start and one for each of the three clicks; the coins drop by 100 a click,
    // from 1000 to 700.
    EXPECT_EQ(s->cards().size(), 5u);
    EXPECT_EQ(MNetData::share()->money.qiubi, 700);
    EXPECT_EQ(s->qiubiLabel()->getString(), "700");

    // The oldest card twice, by its own button and through its dialog.
    tapRect(s->cards().front()->pickup->touchRect());
    EXPECT_EQ(s->cards().size(), 4u);
    EXPECT_EQ(s->shownPicked(), 1);
    // cards() is asked again after each answer: the front card is now 2002, as the pick before
    // took 2001 away.
    tapRect(s->cards().front()->icon->touchRect());
    auto* d = dynamic_cast<PstPropDialog*>(ml->getChildByTag(1071));
    ASSERT_NE(d, nullptr);
    // Its two buttons: pick up on the left, cancel on the right.
    const std::vector<MButton*> dialogButtons = scenequery::findAll<MButton>(d);
    ASSERT_EQ(dialogButtons.size(), 2u);
    // Told apart by their place on screen, so the order in which findAll returns them does not
    // matter.
    const MButton* dialogPickup = scenequery::worldCenter(dialogButtons[0]).x < scenequery::worldCenter(dialogButtons[1]).x
                                      ? dialogButtons[0]
                                      : dialogButtons[1];
    tapRect(dialogPickup->touchRect());
    EXPECT_EQ(s->cards().size(), 3u);

    // Then all that is left.
    tapRect(s->pickupAllButton()->touchRect());
    EXPECT_TRUE(s->cards().empty());
    // Two single picks and the three cards that were left.
    EXPECT_EQ(s->shownPicked(), 5);
    EXPECT_EQ(count("posguide/pickOne"), 2);
    EXPECT_EQ(count("posguide/pickAll"), 1);
    // The list is read under the lock, as the handlers write to it under the same one.
    std::lock_guard<std::mutex> held(lock);
    EXPECT_EQ(badPicks, std::vector<std::string>{});
}

// Cards won, then a drag a little way and back: the first card won keeps a
// place in the view, and its pick-up button sends its book to the server.
TEST_F(SpecialTraining, ACardWonBeforeADragIsPickedAfterIt) {
    std::mutex lock;
    std::vector<int> mp;
    server.answer("posguide/getInfo", R"({"code":0,"data":{"exp":0,"jq":0,"num":0,"page":1,"max":20}})");
    server.answer("posguide/goTexun", R"({"code":0,"data":{"qiubi":900,"icon":[1],"mp":[],"tp":[]}})");
    server.respond("posguide/clkIcon", [&](const testsupport::RecordedRequest&) {
        std::lock_guard<std::mutex> g(lock);
        // The first click wins 2001 and the second 2002. With two different types the pick's
        // request tells which card was touched.
        mp.push_back(mp.empty() ? 2001 : 2002);
        return testsupport::CannedAnswer::json(R"({"code":0,"data":{"icon":[1],"mp":)" + cardList(mp) + "}}");
    });
    server.respond("posguide/pickOne", [&](const testsupport::RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        // Takes out all cards of the type, which here is one card.
        mp.erase(std::remove(mp.begin(), mp.end(), std::stoi(r.param("bid"))), mp.end());
        return testsupport::CannedAnswer::json(R"({"code":0,"data":{"icon":[1],"mp":)" + cardList(mp) +
                                               R"(,"tp":[{"id":)" + r.param("bid") + "}]}}");
    });
    PositionSpecialTraining* s = nullptr;
    ASSERT_NO_FATAL_FAILURE(s = openSpecialTraining());
    ASSERT_NE(s, nullptr);
    frames(70);
    for (int i = 0; i < 2; ++i) {
        tapRect(s->trainer(0).head->touchRect());
        frames(61);
    }
    ASSERT_EQ(s->cards().size(), 2u);
    // Kept across both drags to follow one card, and not used after its pick: the remaining card
    // is fetched through cards() again.
    const MiddleCard* first = s->cards().front();
    ASSERT_EQ(first->bookType, 2001);

    const eng::Rect view = s->strip()->getViewRect();
    const eng::Vec2 at(view.getMidX(), view.getMinY() + 80);
    // 40 to the right here and 40 back to the left below, so the two drags cancel out.
    touchinjector::drag(at, at + eng::Vec2(40, 0), 4);
    frames(30);
    touchinjector::drag(at, at - eng::Vec2(40, 0), 4);
    frames(30);

    // Read after the drags, so it is the place where the button really stands now. Its centre has
    // to lie inside the view, or the tap would not be one that a player could make.
    const eng::Rect pick = first->pickup->touchRect();
    EXPECT_TRUE(view.containsPoint(eng::Vec2(pick.getMidX(), pick.getMidY())))
        << "pick-up at x " << pick.getMidX() << ", the view " << view.getMinX() << ".." << view.getMaxX();
    tapRect(pick);
    // The type sent must be that of the card touched: a button mixed up with its neighbour would
    // send 2002.
    EXPECT_TRUE(sawInOrder({{"posguide/pickOne", {{"bid", "2001"}}}}));
    ASSERT_EQ(s->cards().size(), 1u);
    EXPECT_EQ(s->cards().front()->bookType, 2002);
    EXPECT_EQ(s->shownPicked(), 1);
}

}  // namespace pgroad
