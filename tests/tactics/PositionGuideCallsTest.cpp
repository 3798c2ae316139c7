// The position guide's and the special training's calls: the URLs their
// builders queue, what each parser keeps of good, partial and malformed
// answers, the bonus text, and the rules the screen draws by (page count,
// the equip cursor's walk, the slot requirement texts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "squad/PlayerTables.h"
#include "support/CallsFixture.h"
#include "tactics/PositionGuideBlock.h"
#include "tactics/PositionGuideConfig.h"

namespace {

// Names for the keys used in the bonus strings below, so "P1:5:a" is shown as "Shooting:+5". P9
// has no entry here, which makes it the unknown key of the cases.
const char* kAttrNames = "<attrs><list><P1>Shooting</P1><P2>Passing</P2><P3>Speed</P3></list></attrs>";

// The attribute names live behind a static share(), so they are destroyed on both sides of a test:
// a table loaded elsewhere cannot leak in, and this one cannot leak out. The queued calls and the
// parsers are reached through db, and the results are read back from the block in MNetData.
class PositionGuideCalls : public testsupport::CallsFixture {
protected:
    void SetUp() override {
        CallsFixture::SetUp();
        PlayerAttrInfoConfig::destroy();
        // A fatal failure in SetUp makes gtest skip the test body, so no case runs against an
        // empty name table.
        ASSERT_TRUE(PlayerAttrInfoConfig::share()->loadFromBytes(kAttrNames));
    }
    void TearDown() override {
        PlayerAttrInfoConfig::destroy();
        // Taken down in the reverse order of SetUp: the names first, then what the base fixture
        // built.
        CallsFixture::TearDown();
    }
    // Gives a reference into the shared data, so a test can both plant a starting state through it
    // and see what a parser wrote there.
    static PositionGuideBlock& b() { return MNetData::share()->block<PositionGuideBlock>(); }
};

using PgBonusText = PositionGuideCalls;
using SpecialTrainingCalls = PositionGuideCalls;

// Builds a slot whose pos differs from its id (id 2 gives pos 102), so the two cannot be mistaken
// for each other. State 2 is open, 0 and 1 are two kinds of closed, and bid 0 means that the slot
// holds no book.
PositionGuidePositionItem slot(int id, int state, int bid = 0) {
    PositionGuidePositionItem s;
    s.id = id;
    s.pos = 100 + id;
    s.state = state;
    s.bid = bid;
    return s;
}

}  // namespace

// The ";" is written in front of an entry that is shown, whenever that entry is not the first in
// the text. So "P1:5,P2:7:b" gives ";Passing:+7", while an unknown key in the middle leaves no
// second ";", and "P1:5,P2:7" gives nothing at all. Empty pieces between commas add nothing.
TEST_F(PgBonusText, EntriesBecomeNamedBonuses) {
    struct Case {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"P1:5:a,P2:7:b", "Shooting:+5;Passing:+7"},  // key:value:extra, as the server sends it
        {"P1:5:x:y,P2:7:z", "Shooting:+5;Passing:+7"},  // parts past the value are not read
        {"P1:5,P2:7:b", ";Passing:+7"},                 // two parts: left out, its ";" stays
        {"P9:5:a,P2:7:b", ";Passing:+7"},               // unknown key first: the ";" goes by place
        {"P1,P2:7:b", ";Passing:+7"},                   // one part only: left out
        {"P1:5:a,P9:3:b,P3:1:c", "Shooting:+5;Speed:+1"},
        {"P1:5:a,,P2:7:b", "Shooting:+5;Passing:+7"},
        {"P1:5,P2:7", ""},
        {"", ""},
        {",,", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(posguide::bonusText(c.raw), c.shown);
    }
}

// Each row pairs a builder with the packet type and the exact query it must queue. The order of
// the parameters counts as well, since whole strings are given: the call, then sid and dbc, then
// the builder's own arguments.
TEST_F(PositionGuideCalls, BuildersQueueTheirCalls) {
    // Text arguments are percent-encoded, so "3,5" goes out as 3%2C5. A negative number goes out
    // as it is, as in to=-1, the value that is also sent when a book is unloaded from its slot.
    testsupport::expectQueuedUrls({
        {[this] { db->RTacticsPositionGuideGetInfoPacket(); }, PT_TacticsPositionGuideGetInfo,
         "c=posguide/getInfo&sid=s1&dbc=7"},
        {[this] { db->RTacticsPositionGuideShowPositionPacket(3); }, PT_TacticsPositionGuideShowPosition,
         "c=posguide/showPos&sid=s1&dbc=7&type=3"},
        {[this] { db->RTacticsPositionGuideShowBooksPacket(2); }, PT_TacticsPositionGuideShowBooks,
         "c=posguide/showBooks&sid=s1&dbc=7&page=2"},
        {[this] { db->RTacticsPositionGuideSortBooksPacket(); }, PT_TacticsPositionGuideSortBooks,
         "c=posguide/sortBooks&sid=s1&dbc=7"},
        {[this] { db->RTacticsPositionGuideGotoUpBooksPacket(1234567); }, PT_TacticsPositionGuideGotoUpBooks,
         "c=posguide/goUp&sid=s1&dbc=7&key=1234567"},
        {[this] { db->RTacticsPositionGuideUpBooksPacket(1, 88); }, PT_TacticsPositionGuideUpBooks,
         "c=posguide/upBook&sid=s1&dbc=7&flag=1&key=88"},
        {[this] { db->RTacticsPositionGuideGotoBreakBooksPacket(9); }, PT_TacticsPositionGuideGotoBreakBooks,
         "c=posguide/goBreak&sid=s1&dbc=7&key=9"},
        {[this] { db->RTacticsPositionGuideBreakBookPacket("3,5"); }, PT_TacticsPositionGuideBreakBook,
         "c=posguide/breakBook&sid=s1&dbc=7&str=3%2C5"},
        {[this] { db->RTacticsPositionGuideSetPositionPacket(7, -1); }, PT_TacticsPositionGuideSetPosition,
         "c=posguide/setPos&sid=s1&dbc=7&from=7&to=-1"},
        {[this] { db->RTacticsPositionGuideUnlockPositionPacket(104); }, PT_TacticsPositionGuideUnlockPosition,
         "c=posguide/unlockPos&sid=s1&dbc=7&pos=104"},
        {[this] { db->RTacticsPositionGuideSpecialTrainingPacket(); }, PT_TacticsPositionGuideSpecialTraining,
         "c=posguide/goTexun&sid=s1&dbc=7"},
        {[this] { db->RTacticsPositionGuideClickIconPacket(4); }, PT_TacticsPositionGuideClickIcon,
         "c=posguide/clkIcon&sid=s1&dbc=7&icon=4"},
        {[this] { db->RTacticsPositionGuidePickupOnePacket(2003); }, PT_TacticsPositionGuidePickupOne,
         "c=posguide/pickOne&sid=s1&dbc=7&bid=2003"},
        {[this] { db->RTacticsPositionGuidePickupAllPacket(); }, PT_TacticsPositionGuidePickupAll,
         "c=posguide/pickAll&sid=s1&dbc=7"},
        {[this] { db->RTacticsPositionGuideMGTexunPacket(); }, PT_TacticsPositionGuideMGTexun,
         "c=posguide/mgTexun&sid=s1&dbc=7"},
    });
}

// Numbers may come as text ("jq":"12" is read as 12), and the bonus texts are turned into their
// shown form while parsing. The block therefore holds "Shooting:+5;Passing:+7" and not the raw
// "P1:5:a,P2:7:b".
TEST_F(PositionGuideCalls, GetInfoFillsTheStateAndKeepsListsTheAnswerLacks) {
    db->ParseTacticsPositionGuideGetInfo(std::string(
        R"({"code":0,"data":{"exp":300,"jq":"12","num":7,"page":1,"max":20,)"
        R"("pos":[{"id":1,"bid":2001,"lv":3,"pzhi":2,"buff":"P1:5:a,P2:7:b","nbuff":"P1:6:a","pos":11,"limit":"","cost":"c"},)"
        R"({"id":2,"state":0,"pos":12,"limit":"B:x:5"}],)"
        R"("book":[{"id":50,"bid":2002,"lv":1,"pzhi":1,"pos":1,"buff":"P3:2:a","nbuff":"P3:3:a"}]}})"));
    // A reference to the live state, not a copy.
    const PositionGuideGetInfoSC& s = b().info;
    EXPECT_EQ(s.exp, 300);
    EXPECT_EQ(s.jq, 12);
    EXPECT_EQ(s.num, 7);
    EXPECT_EQ(s.max, 20);
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(s.pos.size(), 2u);
    EXPECT_EQ(s.pos[0].state, 2);  // absent: open
    EXPECT_EQ(s.pos[0].buff, "Shooting:+5;Passing:+7");
    EXPECT_EQ(s.pos[0].nbuff, "Shooting:+6");
    EXPECT_EQ(s.pos[0].cost, "c");
    EXPECT_EQ(s.pos[1].state, 0);
    EXPECT_EQ(s.pos[1].limit, "B:x:5");
    ASSERT_EQ(s.book.size(), 1u);
    EXPECT_EQ(s.book[0].buff, "Speed:+2");

    // Without "pos" and "book" the lists stay; a null "data" or a broken text
    // changes nothing.
    for (const char* body : {R"({"code":0,"data":{"exp":1}})", R"({"code":0,"data":null})", "{\"code\":0,\"data\":{"}) {
        // The order of the bodies matters: the first one sets exp to 1, and the two after it must
        // leave that 1 in place, which is what the check after the loop shows.
        SCOPED_TRACE(body);
        db->ParseTacticsPositionGuideGetInfo(std::string(body));
        EXPECT_EQ(b().info.pos.size(), 2u);
        EXPECT_EQ(b().info.book.size(), 1u);
    }
    EXPECT_EQ(b().info.exp, 1);
    // A list that is sent but empty does replace the old one, unlike a list that is absent: the
    // two slots kept so far are gone after this answer.
    db->ParseTacticsPositionGuideShowPosition(std::string(R"({"code":0,"data":{"type":2,"pos":[]}})"));
    EXPECT_EQ(b().info.type, 2);
    EXPECT_TRUE(b().info.pos.empty());
}

// The opened slot takes the server's state (open when none is sent) and
// its bonuses shown like every other slot's.
TEST_F(PositionGuideCalls, UnlockAnswers) {
    // The rows give the closed slot's state, bonus text and book after the answer. The id and the
    // state are accepted as numbers or as text.
    struct Case {
        const char* data;
        int state;
        const char* buff;
        int bid;
    } cases[] = {
        {R"({"id":2,"state":0,"buff":"P1:5:a","bid":7})", 0, "Shooting:+5", 7},
        {R"({"id":2,"state":1,"buff":"P1:5:a","bid":7})", 1, "Shooting:+5", 7},
        {R"({"id":2,"state":2,"buff":"P1:5:a","bid":7})", 2, "Shooting:+5", 7},
        {R"({"id":2,"buff":"P2:1:a,P1:2:b","bid":8})", 2, "Passing:+1;Shooting:+2", 8},
        {R"({"id":"2","state":"2","buff":"P9:1:a"})", 2, "", 0},
        {R"({"id":9,"state":2,"buff":"P1:5:a","bid":7})", 0, "raw", 3},  // not in the list: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // The slot starts with marker values in its fields, so a field that was overwritten can be
        // told from one that was left alone.
        PositionGuidePositionItem closed = slot(2, 0, 3);
        closed.buff = "raw";
        closed.nbuff = "next";
        closed.limit = "B:x:4";
        closed.cost = "M:qiubi:10";
        // Both slots are set again for each case, so no case builds on the one before. The open
        // slot in front shows that the answer is matched by id and not by place.
        b().info.pos = {slot(1, 2), closed};
        db->ParseTacticsPositionGuideUnlockPosition(std::string(R"({"code":0,"data":)") + c.data + "}");
        const PositionGuidePositionItem& s = b().info.pos[1];
        EXPECT_EQ(s.state, c.state);
        EXPECT_EQ(s.buff, c.buff);
        // An answer for this slot without "bid" sets 0 and does not keep the old 3; the 3 survives
        // just when the id matches no slot.
        EXPECT_EQ(s.bid, c.bid);
        // These three are not part of the answers above, so they must come through unchanged even
        // when the slot opens.
        EXPECT_EQ(s.nbuff, "next");
        EXPECT_EQ(s.limit, "B:x:4");
        EXPECT_EQ(s.cost, "M:qiubi:10");
        EXPECT_EQ(b().info.pos[0].state, 2);
    }
}

// Where "data" is sent, the flag starts at the opposite of what is expected, so a parser that did
// nothing would fail. Where it is absent, both starting values are tried, to show that the flag is
// kept and not reset.
TEST_F(PositionGuideCalls, SetPositionFlagReadsTextRefusalsAsFalse) {
    struct Case {
        const char* data;  // null: no "data"
        bool before;
        bool after;
    } cases[] = {
        {"true", false, true},   {"1", false, true},        {"0", true, false},     {"\"0\"", true, false},
        {"\"false\"", true, false}, {"\"\"", true, false},  {nullptr, true, true},  {nullptr, false, false},
    };
    for (const Case& c : cases) {
        // The null row needs its own label, as data points to nothing there.
        SCOPED_TRACE(c.data ? c.data : "absent");
        b().setPosOk = c.before;
        // The null test comes before the text is joined, because adding a null char pointer to a
        // std::string is undefined.
        db->ParseTacticsPositionGuideSetPosition(c.data ? std::string(R"({"code":0,"data":)") + c.data + "}"
                                                        : std::string(R"({"code":0})"));
        EXPECT_EQ(b().setPosOk, c.after);
    }
}

// All steps work on the same block and must stay in this order: the page planted at the top is
// changed by the first strengthening, and the later checks rely on that change.
TEST_F(PositionGuideCalls, StrengthenAndResolveAnswers) {
    // The book starts at level 1, so the level 2 of the answer can be seen to reach the page.
    PositionGuideBook onPage;
    onPage.id = 50;
    onPage.lv = 1;
    b().info.book = {onPage};
    db->ParseTacticsPositionGuideGotoUpBooks(
        std::string(R"({"code":0,"data":{"njq":4,"nexp":120,"ratio":65,"key":50,"exp":300,"jq":9}})"));
    EXPECT_EQ(b().up.njq, 4);
    EXPECT_EQ(b().up.nexp, 120);
    EXPECT_EQ(b().up.ratio, 65);
    EXPECT_EQ(b().up.key, 50);

    // The answer's book is matched by id 50. It is stored in upBook and also written over the
    // entry on the page, with its bonus text already in the shown form.
    db->ParseTacticsPositionGuideUpBooks(std::string(
        R"({"code":0,"data":{"exp":180,"jq":9,"book":{"id":50,"bid":2002,"lv":2,"pos":1,"buff":"P1:9:a"}}})"));
    EXPECT_EQ(b().info.exp, 180);
    EXPECT_EQ(b().upBook.lv, 2);
    EXPECT_EQ(b().info.book[0].lv, 2);  // the page's copy too
    EXPECT_EQ(b().info.book[0].buff, "Shooting:+9");
    // A book not on this page fills only the strengthened book.
    db->ParseTacticsPositionGuideUpBooks(
        std::string(R"({"code":0,"data":{"exp":100,"jq":9,"book":{"id":77,"bid":2003,"lv":5}}})"));
    EXPECT_EQ(b().upBook.id, 77);
    EXPECT_EQ(b().info.book.size(), 1u);
    // Still the 2 of the previous answer: level 5 belongs to book 77 and must not land on the
    // page's one book.
    EXPECT_EQ(b().info.book[0].lv, 2);

    db->ParseTacticsPositionGuideGotoBreakBooks(std::string(R"({"code":0,"data":{"exp":40,"jq":0,"key":50}})"));
    EXPECT_EQ(b().brk.exp, 40);
    EXPECT_EQ(b().brk.key, 50);
    // "str" is split at its commas into numbers, so "50,51" becomes the keys 50 and 51 in that
    // order.
    db->ParseTacticsPositionGuideBreakBook(std::string(R"({"code":0,"data":{"exp":140,"jq":9,"str":"50,51"}})"));
    EXPECT_EQ(b().resolvedKeys, (std::vector<int>{50, 51}));
    EXPECT_EQ(b().info.exp, 140);
    db->ParseTacticsPositionGuideBreakBook(std::string(R"({"code":0,"data":{"exp":140,"jq":9}})"));
    EXPECT_EQ(b().resolvedKeys, (std::vector<int>{50, 51}));  // no "str": kept

    // A sort answer fills what a page answer fills.
    db->ParseTacticsPositionGuideSortBooks(std::string(
        R"({"code":0,"data":{"num":41,"page":3,"max":20,"book":[{"id":1,"pos":41},{"id":2,"pos":42}]}})"));
    EXPECT_EQ(b().info.num, 41);
    EXPECT_EQ(b().info.page, 3);
    ASSERT_EQ(b().info.book.size(), 2u);
    // The argument is a book's id and not its index: deleting 1 leaves book 2, whereas deleting
    // index 1 would leave book 1. An id that is not on the page, such as 99, does nothing.
    b().info.deleteBook(1);
    b().info.deleteBook(99);
    ASSERT_EQ(b().info.book.size(), 1u);
    EXPECT_EQ(b().info.book[0].id, 2);
}

// The count is num divided by max, rounded up, and at least 1: 20 by 10 gives 2 and 21 by 10 gives
// 3. A max of zero or less gives one page, which also keeps zero out of the division, and so does
// a num of zero or less.
TEST_F(PositionGuideCalls, PageCount) {
    struct Case {
        int num, max, pages;
    } cases[] = {{0, 0, 1}, {5, 0, 1}, {5, -3, 1}, {0, 10, 1}, {20, 10, 2}, {21, 10, 3}, {-4, 10, 1}, {1, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(posguide::pageCount(c.num, c.max), c.pages) << c.num << "/" << c.max;
}

// The equip target: the last empty open slot; with none, the cursor; then
// the cursor walks to the next open slot, going round.
TEST_F(PositionGuideCalls, EquipCursorWalk) {
    // Cursor, target and after are indexes from 0, while the ids in slot() start at 1. In "some
    // closed, one free" the single empty open slot is index 1; the walk then passes the closed
    // indexes 2 and 3 and stops at 4, although that slot holds a book. The walk looks for an open
    // slot, not for an empty one.
    struct Case {
        const char* name;
        std::vector<PositionGuidePositionItem> slots;
        int cursor, target, after;
    } cases[] = {
        {"all open and empty", {slot(1, 2), slot(2, 2), slot(3, 2), slot(4, 2), slot(5, 2)}, 0, 4, 0},
        {"some closed, one free", {slot(1, 2, 9), slot(2, 2), slot(3, 0), slot(4, 1), slot(5, 2, 9)}, 0, 1, 4},
        {"none free, cursor 0", {slot(1, 2, 9), slot(2, 0), slot(3, 2, 9), slot(4, 1), slot(5, 2, 9)}, 0, 0, 2},
        {"none free, cursor 2", {slot(1, 2, 9), slot(2, 0), slot(3, 2, 9), slot(4, 1), slot(5, 2, 9)}, 2, 2, 4},
        {"none free, wraps", {slot(1, 2, 9), slot(2, 0), slot(3, 2, 9), slot(4, 1), slot(5, 2, 9)}, 4, 4, 0},
        {"wraps past a closed first slot", {slot(1, 0), slot(2, 2, 9), slot(3, 2, 9)}, 2, 2, 1},
        {"cursor on a closed slot", {slot(1, 0), slot(2, 2, 9), slot(3, 2, 9)}, 0, 0, 1},
        {"cursor past the list", {slot(1, 2, 9), slot(2, 2, 9)}, 7, 0, 1},
        {"all closed", {slot(1, 0), slot(2, 1)}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int target = posguide::equipTarget(c.slots, c.cursor);
        EXPECT_EQ(target, c.target);
        // The walk starts from the target and not from the old cursor. With cursor 7 on a list of
        // two the target falls back to 0, and the cursor then moves to 1. With every slot closed
        // the walk still ends, here going from 1 to 0.
        EXPECT_EQ(posguide::cursorAfterEquip(c.slots, target), c.after);
    }
    // With no slots there is no index to give, so a caller has to test for -1 before it uses the
    // result.
    EXPECT_EQ(posguide::equipTarget({}, 0), -1);
}

// State 0 gives the touch text whatever level the limit names. For state 1 the limit is split at
// ":" and its first part picks the text: "B:x:3" puts its third part at the end of the key, giving
// "c_td_need_tactics_roomc_cl_lv3".
TEST_F(PositionGuideCalls, RequirementTexts) {
    struct Case {
        int state;
        const char* limit;
        bool drawn;
        const char* text;
    } cases[] = {
        {0, "B:x:3", true, "c_td_touch_open"},
        {1, "B:x:3", true, "c_td_need_tactics_roomc_cl_lv3"},
        {1, "I:rmb:x:4", true, "c_td_vip_limit"},  // no text store: the key, no hole to fill
        {1, "I:rmb:x", true, "c_td_vip_limit"},
        {1, "Q:y:z", true, ""},  // another first part: an empty text
        {1, "B:x", false, ""},   // too short: the drawing is left as it was
        {0, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        PositionGuidePositionItem s = slot(1, c.state);
        s.limit = c.limit;
        // A starting text that matches no expected one: the "Q" row has to overwrite it with an
        // empty text, which an untouched string would not show.
        std::string text = "old";
        EXPECT_EQ(posguide::requirementText(s, text), c.drawn);
        // When the function returns false the text is not to be drawn, so its content is not
        // checked.
        if (c.drawn) {
            EXPECT_EQ(text, c.text);
        }
    }
    // One hole is filled per call, chosen by its number: with index 1 the "{0}" stays for another
    // call.
    EXPECT_EQ(posguide::fillHole("From VIP {0}", 0, "4"), "From VIP 4");
    EXPECT_EQ(posguide::fillHole("Needs {0} x {1}", 1, "ball"), "Needs {0} x ball");
}

// The table is dropped before loading, so the five rows counted are those of the file. A row that
// was skipped is simply not found, and the lookup gives null for it.
TEST_F(PositionGuideCalls, BookTableSkipsShortRows) {
    PositionGuideConfig::destroy();
    ASSERT_TRUE(PositionGuideConfig::share()->loadFromFile(std::string(GAME_FIXTURES) +
                                                          "/tactics/postion_train_config.xml"));
    PositionGuideConfig* t = PositionGuideConfig::share();
    EXPECT_EQ(t->size(), 5u);
    ASSERT_NE(t->getPositionGuideItem(2001), nullptr);
    EXPECT_EQ(t->getPositionGuideItem(2001)->name, "Keeper's Manual");
    EXPECT_EQ(t->getPositionGuideItem(2001)->icon, "position_1");
    EXPECT_EQ(t->getPositionGuideItem(3001)->type, 2);
    EXPECT_EQ(t->getPositionGuideItem(9999), nullptr);  // the short row
    // The fixture's TearDown drops the attribute names but not the book table, so this test drops
    // it itself.
    PositionGuideConfig::destroy();
}

// A run of answers over one training state, each step starting from what the last one left. The
// third part of "V:vip:5" becomes the limit, and "P:3001:2" gives the item 3001 and the count 2.
TEST_F(SpecialTrainingCalls, AnswersFillTheTrainingState) {
    db->ParseTacticsPositionGuideSpecialTraining(std::string(
        R"({"code":0,"data":{"exp":70,"limit":"V:vip:5","cost":"P:3001:2","qiubi":900,"icon":[1,"3"],)"
        R"("mp":[{"id":2001,"lv":1,"buff":"P1:2:a","nbuff":"P1:3:a"},{"id":2002,"lv":2}],"tp":[{"id":2005,"lv":1}],)"
        R"("config":[{"id":1,"cost":"M:qiubi:100"},{"id":2,"cost":"x"}]}})"));
    const PGSpecialTrainingSC& t = b().training;
    EXPECT_EQ(t.exp, 70);
    EXPECT_EQ(t.limit, "5");
    EXPECT_EQ(t.costItem, 3001);
    EXPECT_EQ(t.costCount, 2);
    EXPECT_EQ(t.qiubi, 900);
    EXPECT_EQ(t.icon, (std::vector<int>{1, 3}));
    // isLit looks for the number among the icons sent and does not use it as an index: with 1 and
    // 3 in the list, 3 is lit and 2 is not.
    EXPECT_TRUE(t.isLit(3));
    EXPECT_FALSE(t.isLit(2));
    ASSERT_EQ(t.mp.size(), 2u);
    EXPECT_EQ(t.mp[0].bid, 2001);  // "id" is the book type
    EXPECT_EQ(t.mp[0].buff, "Shooting:+2");
    EXPECT_EQ(t.getMiddleBook(2002)->lv, 2);
    // The search covers mp alone; 2005 was sent in tp and is not found.
    EXPECT_EQ(t.getMiddleBook(2005), nullptr);
    ASSERT_EQ(t.tp.size(), 1u);
    ASSERT_EQ(t.config.size(), 2u);
    // The config costs are kept as they came, even when they do not have the usual form.
    EXPECT_EQ(t.config[1].cost, "x");

    // Short limit and cost texts keep the old values; absent lists stay.
    db->ParseTacticsPositionGuideSpecialTraining(
        std::string(R"({"code":0,"data":{"exp":71,"limit":"V:5","cost":"P:4001"}})"));
    // "V:5" and "P:4001" have two parts each. A short text is dropped whole, so 4001 does not
    // replace the item even though it stands in the right place.
    EXPECT_EQ(b().training.limit, "5");
    EXPECT_EQ(b().training.costItem, 3001);
    EXPECT_EQ(b().training.mp.size(), 2u);

    // A click sets the ball coins, lower too; an upsert after it wins.
    MNetData::share()->money.qiubi = 900;
    // Lists that are sent replace the old ones and are not merged: the icons go from 1 and 3 to
    // just 2, and the empty mp clears both cards.
    db->ParseTacticsPositionGuideClickIcon(
        std::string(R"({"code":0,"data":{"exp":80,"qiubi":800,"flag":"true","icon":[2],"mp":[]}})"));
    EXPECT_EQ(MNetData::share()->money.qiubi, 800);
    EXPECT_TRUE(b().training.flag);
    EXPECT_TRUE(b().training.mp.empty());
    EXPECT_EQ(b().training.icon, (std::vector<int>{2}));
    db->ParseTacticsPositionGuideClickIcon(std::string(
        R"({"code":0,"data":{"qiubi":700,"flag":"1"},"upsert":{"M":"M:qiubi:650"}})"));
    // The answer says 700 in "data" and 650 in "upsert"; ending at 650 shows that the upsert is
    // applied last.
    EXPECT_EQ(MNetData::share()->money.qiubi, 650);
    // The text "true" set the flag above, but the text "1" does not count as true here.
    EXPECT_FALSE(b().training.flag);
    // Without "qiubi" the manager's coins stay.
    db->ParseTacticsPositionGuideClickIcon(std::string(R"({"code":0,"data":{"exp":1}})"));
    EXPECT_EQ(MNetData::share()->money.qiubi, 650);

    db->ParseTacticsPositionGuidePickupAll(
        std::string(R"({"code":0,"data":{"exp":5,"max_stop":true,"mp":[],"tp":[{"id":1},{"id":2}]}})"));
    EXPECT_TRUE(b().training.max_stop);
    EXPECT_EQ(b().training.tp.size(), 2u);
    // Here "icon" is a list again and replaces the single icon left by the clicks; the next answer
    // sends a text in its place.
    db->ParseTacticsPositionGuideMGTexun(std::string(R"({"code":0,"data":{"icon":[1,2,3,4,5]}})"));
    EXPECT_EQ(b().training.icon.size(), 5u);
    db->ParseTacticsPositionGuideMGTexun(std::string(R"({"code":0,"data":{"icon":"lots"}})"));
    EXPECT_EQ(b().training.icon.size(), 5u);  // no list: kept
}
