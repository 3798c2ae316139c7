// The middleman's calls: the URLs their builders queue ("&dbc=" after the
// parameters), what their parsers keep, the exchange text and the broker
// table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "scout/MiddlemanState.h"
#include "support/CallsFixture.h"

namespace {

// Tests here call the builders and parsers on db directly and then read the result from
// middleman::block(). b() fetches the block anew at each use, so no test holds a reference to it
// across a parse or an MNetData::destroy().
class MiddlemanCallsTest : public testsupport::CallsFixture {
protected:
    // The broker table is shared by the whole process. It is dropped here so that rows loaded by
    // one test cannot answer a lookup in the next.
    void TearDown() override {
        MiddlemanConfig::destory();
        CallsFixture::TearDown();
    }
    static MiddlemanBlock& b() { return middleman::block(); }
};

// Sets just the two fields the exchange text is tested against: how many options the plan has, and
// their filters joined by '#'.
MiddlemanConfigInfo plan(int options, const std::string& filters) {
    MiddlemanConfigInfo p;
    p.optionCount = options;
    p.optionFilters = filters;
    return p;
}

}  // namespace

// Each row gives a call, the packet type it must be queued under and the exact text. A parameter
// value is escaped, so ':' goes out as %3A and ',' as %2C, while a plain value such as RY stays as
// it is.
TEST_F(MiddlemanCallsTest, BuildersQueueTheirUrls) {
    testsupport::expectQueuedUrls({
        // The plan alone has "&dbc=" right after "&sid=".
        {[this] { db->RMiddlemanPlanLegendHeartPacket(); }, PT_MiddlemanPlanInfo, "c=qiutan/hHero&sid=s1&dbc=7"},
        {[this] { db->RMiddlemanRefPlanPacket(); }, PT_MiddlemanRefInfo, "c=qiutan/rehHero&sid=s1&dbc=7"},
        {[this] { db->RMiddlemanUserLegendHeartPacket("RY"); }, PT_MiddlemanUserLegendHeart,
         "c=qiutan/hearts&sid=s1&type=RY&dbc=7"},
        {[this] { db->RMiddlemanUserLegendHeartPacket("A:1"); }, PT_MiddlemanUserLegendHeart,
         "c=qiutan/hearts&sid=s1&type=A%3A1&dbc=7"},
        {[this] { db->RMiddlemanChooseLegendHeartPacket("31", 7); }, PT_MiddlemanChooseHert,
         "c=qiutan/hopHeart&sid=s1&key=31&pos=7&dbc=7"},
        {[this] { db->RMiddlemanExchangeLegendHeartPacket("A:7,B:3:9,C"); }, PT_MiddlemanExchangeHeart,
         "c=qiutan/exHero&sid=s1&item=A%3A7%2CB%3A3%3A9%2CC&dbc=7"},
        // The translation carries "&dbc=" after "&sid=" and again after its parameters.
        {[this] { db->RPlayerlegendTranslationPacket(1, 2); }, PT_PlayerLegendTranslation,
         "c=qiutan/exHeart&sid=s1&dbc=7&pos=1&hps=2&dbc=7"},
    });
}

// The chosen map is keyed by option * 10 + slot, both counted from 1, and holds the heart's pos.
// Each option gives its filter up to the ':' and then the pos of its filled slots; options are
// joined by commas.
TEST_F(MiddlemanCallsTest, ExchangeText) {
    struct Case { MiddlemanConfigInfo plan; std::map<int, int> chosen; const char* text; };
    // In the first row option 1 has slot 11 filled with 7, giving "A:7"; option 2 has 21 and 22,
    // giving "B:3:9" in slot order although 22 is listed first; option 3 has none and leaves the
    // bare "C". In the second row key 21 is dropped because the plan has one option. A count of 0
    // or 4 gives an empty text even with a heart chosen.
    const std::vector<Case> cases = {
        {plan(3, "A:1#B:2#C:3"), {{11, 7}, {22, 9}, {21, 3}}, "A:7,B:3:9,C"},
        {plan(1, "A:1"), {{11, 4}, {21, 5}}, "A:4"},
        {plan(2, "A#B:2"), {{12, 1}, {11, 2}}, "A:2:1,B"},
        {plan(2, "A:1"), {}, "A,"},  // a filter the row lacks: an empty key
        {plan(0, ""), {{11, 1}}, ""},
        {plan(4, "A#B#C#D"), {{11, 1}}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(middleman::exchangeText(c.plan, c.chosen), c.text) << c.text;
}

// Two stores are followed through one sequence: the latest list, read by index, and all hearts
// seen so far, read by their pos. The steps build on each other, so their order matters.
TEST_F(MiddlemanCallsTest, HeartListsKeepWhatWasChosen) {
    MNetData::share()->money.qiubi = 5;
    db->ParseMiddlemanUserLegendHeartInfo(std::string(R"({"code":0,"data":[
        {"id":31,"hid":900,"GJ":3,"QD":40,"WZ":2,"pos":7,"ico":1203},
        {"id":32,"hid":901,"pos":9,"ico":"55"}],"upsert":{"M":"M:qiubi:70"}})"));
    ASSERT_EQ(b().mLegendHearts.size(), 2u);
    const SPlayerLegendHeartInfo h = b().getPlayerLegendHeartInfo(0);
    EXPECT_EQ(h.id, 31);
    EXPECT_EQ(h.hid, 900);
    EXPECT_EQ(h.GJ, 3);
    EXPECT_EQ(h.QD, 40);
    EXPECT_EQ(h.WZ, 2);
    // The icon arrives as a number in the first heart and as a string in the second; both must end
    // up as text.
    EXPECT_EQ(h.ico, "1203");
    EXPECT_FALSE(h.chosen);
    EXPECT_EQ(b().getPlayerLegendHeartInfo(1).ico, "55");
    EXPECT_EQ(MNetData::share()->money.qiubi, 5);  // the upsert is not applied

    db->ParseMiddlemanChooseLegendHeartInfo(std::string(
        R"({"code":0,"data":{"heart":{"id":31,"hid":900,"pos":7}},"upsert":{"M":"M:qiubi:80","mail":2}})"));
    EXPECT_EQ(MNetData::share()->money.qiubi, 5);
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 0);
    EXPECT_TRUE(b().mMiddlemanChosenHeart.chosen);
    EXPECT_EQ(b().mMiddlemanChosenHeart.id, 31);
    // The key is the heart's pos, 7, and not its id, 31.
    EXPECT_TRUE(b().getAllPlayerLegendHeartBykey(7).chosen);

    // The list again: the chosen heart stays marked, the other does not.
    db->ParseMiddlemanUserLegendHeartInfo(std::string(R"({"code":0,"data":[{"id":32,"pos":9},{"id":31,"pos":7}]})"));
    // The second list comes in the opposite order, so the mark has to follow the heart and not its
    // index.
    EXPECT_FALSE(b().getPlayerLegendHeartInfo(0).chosen);
    EXPECT_TRUE(b().getPlayerLegendHeartInfo(1).chosen);

    // An unreadable list leaves no list, but every heart seen stays known.
    for (const char* bad : {"nope", R"({"code":0,"data":{"id":1}})", R"({"code":0})"}) {
        // Three kinds of bad list: text that is no JSON, data that is an object instead of an
        // array, and no data at all.
        SCOPED_TRACE(bad);
        db->ParseMiddlemanUserLegendHeartInfo(std::string(bad));
        EXPECT_TRUE(b().mLegendHearts.empty());
        EXPECT_TRUE(b().getAllPlayerLegendHeartBykey(7).chosen);
    }
    // A choose answer without its heart marks nothing.
    db->ParseMiddlemanChooseLegendHeartInfo(std::string(R"({"code":0,"data":{"heart":null}})"));
    db->ParseMiddlemanChooseLegendHeartInfo(std::string(R"({"code":0,"data":[1]})"));
    // Still the hearts at pos 7 and 9. A choose answer without a heart must not add an entry with
    // default values.
    EXPECT_EQ(b().mAllLegendHearts.size(), 2u);
    EXPECT_EQ(b().mMiddlemanChosenHeart.id, 31);
}

// The answers run from full to partial to broken within each round, so every check also shows what
// the earlier answer left in place.
TEST_F(MiddlemanCallsTest, PlanAnswersAndTheExchange) {
    // 127 and 128 answer the same plan.
    for (const bool refresh : {false, true}) {
        const auto parse = [this, refresh](const char* body) {
            if (refresh)
                db->ParseMiddlemanRefPlanInfo(std::string(body));
            else
                db->ParseMiddlemanPlanLegendHeartInfo(std::string(body));
        };
        // MNetData starts anew in each round, so the zeros expected below are its defaults and not
        // left over from the round before.
        MNetData::destroy();
        parse(R"({"code":0,"data":{"id":900,"time":5000,"sub":"M:qiubi:10",
            "hero":{"id":900,"name":"Old"}},"upsert":{"M":"M:qiubi:10","mail":4}})");
        EXPECT_EQ(MNetData::share()->money.qiubi, 0);  // the upsert is not applied
        EXPECT_EQ(MNetData::share()->counts.unreadMail, 0);
        EXPECT_EQ(b().mMiddlemanPlanId, 900);
        EXPECT_EQ(b().mMiddlemanPlanTime, 5000);
        // The price is kept as the raw text of the answer; nothing is taken from the money when it
        // arrives.
        EXPECT_EQ(b().mMiddlemanPlanSub, "M:qiubi:10");
        EXPECT_EQ(b().mMiddlemanLegend.name, "Old");
        // Without `hero` the legend stays; a broken answer changes nothing.
        parse(R"({"code":0,"data":{"id":901,"time":6000}})");
        EXPECT_EQ(b().mMiddlemanPlanId, 901);
        EXPECT_EQ(b().mMiddlemanLegend.name, "Old");
        parse(R"({"code":0,"data":null})");
        parse("}");
        // 6000 came with the partial answer; neither the null data nor the unparsable text may
        // overwrite it.
        EXPECT_EQ(b().mMiddlemanPlanTime, 6000);
    }

    MNetData::share()->money.qiubi = 5;
    db->ParseMiddlemanExchangeLegendHeartInfo(std::string(R"({"code":0,"data":{"hero":{"id":900,"key":77,
        "name":"Old"}},"upsert":{"M":"M:qiubi:3"}})"));
    // The new player is filed in the squad under the answer's key, 77, and not under the legend's
    // id, 900.
    EXPECT_EQ(MNetData::share()->squad.players.count(77), 1u);
    EXPECT_EQ(MNetData::share()->money.qiubi, 5);  // nor here
    for (const char* bad : {R"({"code":0,"data":{"hero":5}})", R"({"code":0,"data":[]})", "x"})
        db->ParseMiddlemanExchangeLegendHeartInfo(std::string(bad));
    // A hero that is no object, data that is an array and plain rubbish add no player.
    EXPECT_EQ(MNetData::share()->squad.players.size(), 1u);
}

// A row is read by the position of its cells, so the order of the nine cells is what the field
// checks below pin down.
TEST_F(MiddlemanCallsTest, BrokerTable) {
    // A full row, a repeated id (the first wins), a short row, a row
    // without its id, and a second full row.
    const std::string row = "<r><c>900</c><c>bubble</c><c>says</c><c>one#two#three</c><c>1#2#1</c>"
                            "<c>A:1#B:2#C:3</c><c>Legend</c><c>h900</c><c>x</c></r>";
    ASSERT_TRUE(MiddlemanConfig::share()->loadFromBytes(
        "<root>" + row +
        "<r><c>900</c><c>later</c><c>s</c><c>n</c><c>1</c><c>A</c><c>L</c><c>h</c><c>x</c></r>"
        "<r><c>901</c><c>short</c></r>"
        "<r><c></c><c>b</c><c>s</c><c>n</c><c>1</c><c>A</c><c>L</c><c>h</c><c>x</c></r>"
        "<r><c>902</c><c>b</c><c>s</c><c>one</c><c>1</c><c>Z:9</c><c>L2</c><c>h2</c><c></c></r></root>"));
    MiddlemanConfig* t = MiddlemanConfig::share();
    EXPECT_TRUE(t->isLoaded());
    // Of the five rows, the first 900 and 902 remain. An empty last cell does not cost 902 its
    // place, whereas an empty id drops the row.
    ASSERT_EQ(t->rows().size(), 2u);
    const MiddlemanConfigInfo* r = t->getMiddlemanData(900);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->bubbleText, "bubble");
    EXPECT_EQ(r->middlemanText, "says");
    EXPECT_EQ(r->optionNames, "one#two#three");
    // The count has no cell of its own: it is derived from a '#' list, and "one#two#three" makes
    // 3.
    EXPECT_EQ(r->optionCount, 3);
    EXPECT_EQ(r->optionHearts, "1#2#1");
    EXPECT_EQ(r->optionFilters, "A:1#B:2#C:3");
    EXPECT_EQ(r->legendName, "Legend");
    EXPECT_EQ(r->headIcon, "h900");
    EXPECT_EQ(r->extra, "x");
    EXPECT_EQ(t->getMiddlemanData(901), nullptr);
    ASSERT_NE(t->getMiddlemanData(902), nullptr);
    EXPECT_EQ(t->getMiddlemanData(902)->optionCount, 1);

    t->clear();
    EXPECT_EQ(t->getMiddlemanData(900), nullptr);
    // Clearing removes the rows but leaves the loaded flag set, so isLoaded() does not tell
    // whether there are rows to find.
    EXPECT_TRUE(t->isLoaded());
}
