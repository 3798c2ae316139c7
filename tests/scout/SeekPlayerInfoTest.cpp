// The player card: the player each source gives (an index outside its list
// gives the default player), the star row, the frame, the highlighted
// attribute groups, the relation panels and the tab road.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "scout/NegotiationRoomState.h"
#include "scout/SeekPlayerInfo.h"
#include "scout/SeekState.h"
#include "framework/MLanguage.h"
#include "squad/CGroupConfig.h"
#include "support/Layout.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "support/RootWorld.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"

namespace {

namespace ti = touchinjector;

// Names the picture a sprite shows: its frame name, or its placeholder name when the frame name is
// empty. A null sprite gives an empty string, so a comparison with a file name fails as a mismatch
// instead of crashing.
std::string pictureOf(const eng::Sprite* s) {
    if (!s) return "";
    return s->getFrameName().empty() ? s->getPlaceholderName() : s->getFrameName();
}

SPlayerBaseInfo named(const std::string& name) {
    SPlayerBaseInfo p;
    p.name = name;
    return p;
}

// Opens cards through the root layer, so both forms of the goto call run as they do in the game.
// SetUp and TearDown clear the shared group table, and TearDown also puts back a market reader
// that a test replaced.
class SeekPlayerInfoTest : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        NoWireFixture::SetUp();
        // Two slots lead to the same class: this one takes an index and a source number, the next
        // a whole player. The source test uses the first, open() the second.
        screens::fill<screens::Op::gotoSeekPlayerInfo>(
            [](int index, int source) { return SeekPlayerInfo::create(index, source); });
        screens::fill<screens::Op::gotoSeekPlayerInfoByCard>(
            [](SPlayerBaseInfo p) { return SeekPlayerInfo::create(std::move(p)); });
        // Cleared before loading, so groups left by an earlier test cannot mix with the fixture's.
        // The relation test needs ids 1 and 3 in this table and 9 absent from it.
        CGroupConfig::destroy();
        ASSERT_TRUE(CGroupConfig::share()->loadFromFile(GAME_FIXTURES "/squad/group_config.xml"));
    }
    void TearDown() override {
        if (mMarketReader) seekcard::setBlackMarketReader(std::move(*mMarketReader));  // the market's own again
        CGroupConfig::destroy();
        NoWireFixture::TearDown();
    }
    // Runs 70 frames before handing the card back, then finds it by its tag. The result can be
    // null, so callers assert on it before use.
    SeekPlayerInfo* open(const SPlayerBaseInfo& p) {
        ml->gotoSeekPlayerInfo(p);
        frames(70);
        return screen<SeekPlayerInfo>(1089);
    }
    // Null counts as not shown, so EXPECT_FALSE(shown(x)) also passes for a node that was never
    // made. Where that matters, the test needs a matching EXPECT_TRUE at another step.
    static bool shown(const eng::Node* n) { return n && n->isVisible(); }
    // A test's own reader of the market's players, in place of the market's until the test ends.
    void readMarketWith(std::function<SPlayerBaseInfo(int)> reader) {
        std::function<SPlayerBaseInfo(int)> old = seekcard::setBlackMarketReader(std::move(reader));
        // Only the first replaced reader is kept. On a second call in one test the old reader
        // would be the test's own, and TearDown would then restore that one instead of the
        // market's.
        if (!mMarketReader) mMarketReader = std::move(old);
    }
    // Empty until a test replaces the reader, which tells TearDown whether there is anything to
    // restore. A plain function could not tell "never replaced" from "the old reader was itself
    // empty".
    std::optional<std::function<SPlayerBaseInfo(int)>> mMarketReader;
    // A failed ASSERT here returns from press() only; the calling test goes on with its next line,
    // so later failures may just follow from this one.
    void press(eng::Node* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(ti::tapNode(button));
        frames(1);
    }
};

}  // namespace

TEST_F(SeekPlayerInfoTest, EachSourceGivesItsListsPlayer) {
    MNetData* d = MNetData::share();
    SNegotiationRoomInfo room;
    room.hero = named("In a room");
    // Room 0 stays empty and room 1 holds the hero, so index 1 is the last valid place and 2 the
    // first one past the end.
    rooms::block().mNegotiationRooms = {SNegotiationRoomInfo(), room};
    SPlayerBaseInfo own = named("Own");
    // Sources 3 and 8 look a player up by this key, not by position, hence index 501 in their
    // cases.
    own.key = 501;
    d->squad.players[501] = own;
    d->squad.playerBook = {named("Book 0"), named("Book 1")};
    d->block<ManagerInfoSC>().hero[2] = named("Viewed");
    seek::state().member = {named("Sought 0"), named("Sought 1")};
    readMarketWith([](int i) { return i == 4 ? named("Market") : SPlayerBaseInfo(); });

    // An empty name marks a case that must give the default player. The list sources are tried at
    // their last valid index, one past the end and at -1. Source 6 is in the table but gives the
    // default player here, while 4 and 99 are not in it at all.
    struct Case {
        int index, source;
        const char* name;
    } cases[] = {
        {1, 0, "Sought 1"},  {2, 0, ""},  {-1, 0, ""},
        {1, 2, "In a room"}, {2, 2, ""}, {-1, 2, ""},
        {501, 3, "Own"},     {501, 8, "Own"}, {502, 3, ""},
        {1, 5, "Book 1"},    {2, 5, ""},  {-1, 5, ""},
        {2, 7, "Viewed"},    {9, 7, ""},
        {4, 1, "Market"},    {3, 1, ""},
        {0, 6, ""},          {0, 4, ""},  {1, 99, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + "/" + std::to_string(c.index));
        ml->gotoSeekPlayerInfo(c.index, c.source);
        SeekPlayerInfo* card = screen<SeekPlayerInfo>(1089);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->player().name, c.name);
        // The name alone would not tell the default player from some other unnamed one, so its
        // level is checked too.
        if (c.name[0] == '\0') {
            EXPECT_EQ(card->player().slv, 1);  // the default player
        }
        // Closed, with a frame run, before the next case opens its card, because every card is
        // looked up under the same tag.
        ml->goOutSeekPlayerInfo();
        frames(1);
    }
    EXPECT_EQ(d->block<ManagerInfoSC>().hero.count(9), 1u);  // a missing entry is added empty
    // Every source number appears once in the table.
    std::vector<int> numbers;
    // Comparing whole vectors fixes the order as well as the numbers, and would catch a duplicate.
    for (const seekcard::Source& s : seekcard::sources()) numbers.push_back(s.source);
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
}

// The expected rows have qlv + adv stars, of which slv are lit: yellow up to qlv, the break
// picture beyond it, gray for the rest. With qlv 3, adv 2 and slv 4 that makes three yellow, one
// break and one gray. The frame number follows slv, but 12 and -3 both give frame 1, and -3 also
// gives the star row of level 1. The highlights depend on pt, and 7 lights none.
TEST_F(SeekPlayerInfoTest, StarsFrameAndHighlights) {
    struct Case {
        int qlv, adv, slv, pt;
        std::vector<std::string> stars;
        const char* frame;
        std::vector<bool> lit;  // attack, organisation, defence, quality, goalkeeping
    } cases[] = {
        {3, 2, 4, 4,
         {"public_star_yellow.png", "public_star_yellow.png", "public_star_yellow.png", "public_breakStarImg.png",
          "public_star_gray.png"},
         "public_playerBaseFrame4.png", {true, false, false, true, false}},
        {1, 0, 12, 1, {"public_star_yellow.png"}, "public_playerBaseFrame1.png", {false, false, false, false, true}},
        {0, 0, 0, 2, {}, "public_playerBaseFrame0.png", {false, false, true, true, false}},
        {2, 0, 1, 3, {"public_star_yellow.png", "public_star_gray.png"}, "public_playerBaseFrame1.png",
         {false, true, true, false, false}},
        {2, 0, -3, 7, {"public_star_yellow.png", "public_star_gray.png"}, "public_playerBaseFrame1.png",
         {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // The pt values differ from case to case, so pt alone identifies the failing one.
        SCOPED_TRACE(c.pt);
        SPlayerBaseInfo p;
        p.qlv = c.qlv;
        p.adv = c.adv;
        p.slv = c.slv;
        p.pt = c.pt;
        SeekPlayerInfo* card = open(p);
        ASSERT_NE(card, nullptr);
        std::vector<std::string> stars;
        for (eng::Sprite* s : card->stars()) stars.push_back(pictureOf(s));
        EXPECT_EQ(stars, c.stars);
        EXPECT_EQ(pictureOf(card->framePanel()), c.frame);
        std::vector<bool> lit;
        for (eng::Sprite* h : card->highlights()) lit.push_back(h->isVisible());
        EXPECT_EQ(lit, c.lit);
        ml->goOutSeekPlayerInfo();
        frames(1);
    }
}

TEST_F(SeekPlayerInfoTest, RelationsShowTheFirstSixAndMarkTheActiveOnes) {
    SPlayerBaseInfo p;
    // Six panels take the ids 1, 3, 9, 1, 3, 1 in order. Repeated ids keep their own panels, and
    // the unknown 9 still uses up a place.
    p.group = {1, 3, 9, 1, 3, 1, 3, 1};  // eight ids; 9 is not in the table
    // Relations whose id is listed here are active: the 3s at places 1 and 4. The third 3, at
    // place 6, is past the cut.
    p.grp = {3};
    SeekPlayerInfo* card = open(p);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->relationPanels().size(), 6u);
    EXPECT_EQ(card->activeRelations(), (std::vector<bool>{false, true, false, false, true, false}));
    EXPECT_EQ(pictureOf(card->relationPanels()[1]), "seekPlayerInfo_relationActivateFrame.png");
    EXPECT_EQ(pictureOf(card->relationPanels()[0]), "seekPlayerInfo_relationUnActivateFrame.png");
    EXPECT_EQ(card->relationPanels()[2]->getChildren().size(), 0u);  // an unknown id: an empty panel
    EXPECT_EQ(card->noRelationPicture(), nullptr);
    ml->goOutSeekPlayerInfo();
    frames(1);

    card = open(SPlayerBaseInfo());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->relationPanels().empty());
    ASSERT_NE(card->noRelationPicture(), nullptr);
    // The picture exists as soon as there are no relations, but stays hidden because a card opens
    // on the information tab.
    EXPECT_FALSE(card->noRelationPicture()->isVisible());
}

TEST_F(SeekPlayerInfoTest, TabsSwitchAndRelationsReturnToInformation) {
    SPlayerBaseInfo p;
    // One relation is enough to give relationPanels()[0], which the checks below index without
    // testing the size.
    p.group = {1};
    SeekPlayerInfo* card = open(p);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->currentTab(), 1);
    EXPECT_TRUE(card->tabButton(1)->isSelected());
    EXPECT_TRUE(shown(card->informationSprites()[0]));
    EXPECT_FALSE(shown(card->introductionPanel()));

    press(card->tabButton(2));
    EXPECT_EQ(card->currentTab(), 2);
    EXPECT_TRUE(shown(card->introductionPanel()));
    // The frame belongs to both the information and the introduction tab; only the relations view
    // hides it.
    EXPECT_TRUE(shown(card->framePanel()));
    EXPECT_FALSE(shown(card->informationSprites()[0]));
    EXPECT_TRUE(card->tabButton(2)->isSelected());
    EXPECT_FALSE(card->tabButton(1)->isSelected());
    press(card->tabButton(2));  // the current tab again: nothing changes
    EXPECT_EQ(card->currentTab(), 2);
    EXPECT_TRUE(card->tabButton(2)->isSelected());

    // The relations view covers the tabs without becoming the current one: currentTab() stays 2,
    // the three tab buttons disappear and the back button takes their place.
    press(card->tabButton(3));
    EXPECT_EQ(card->currentTab(), 2);  // unchanged
    EXPECT_FALSE(shown(card->framePanel()));
    EXPECT_FALSE(shown(card->introductionPanel()));
    EXPECT_TRUE(shown(card->relationPanels()[0]));
    EXPECT_TRUE(shown(card->relationsBack()));
    for (int t = 1; t <= 3; ++t) EXPECT_FALSE(shown(card->tabButton(t))) << t;

    // Back leads to the information tab, not to the introduction tab from which the relations were
    // opened.
    press(card->relationsBack());
    EXPECT_EQ(card->currentTab(), 1);
    EXPECT_TRUE(shown(card->framePanel()));
    EXPECT_TRUE(shown(card->informationSprites()[0]));
    EXPECT_FALSE(shown(card->relationPanels()[0]));
    EXPECT_FALSE(shown(card->relationsBack()));
    for (int t = 1; t <= 3; ++t) EXPECT_TRUE(shown(card->tabButton(t))) << t;
    EXPECT_TRUE(card->tabButton(1)->isSelected());
}

// The introduction tab with the demo's pictures and English texts: no
// caption runs into its value, even where the room before the value is
// narrower than the word.
TEST_F(SeekPlayerInfoTest, IntroductionCaptionsEndShortOfTheirValues) {
    // A named local, so it lasts until the test ends; a temporary would be gone before the card is
    // opened and measured.
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    MLanguage::share()->ReadLangClient(false);
    SPlayerBaseInfo p;
    p.height = 188;
    p.weight = 0;
    p.pos = "CF";
    SeekPlayerInfo* card = open(p);
    ASSERT_NE(card, nullptr);
    press(card->tabButton(2));
    ASSERT_TRUE(shown(card->introductionPanel()));
    // Compared with an empty list rather than tested with empty(), so a failure prints the entries
    // that overlap.
    EXPECT_EQ(layout::overprints(card->introductionPanel()), std::vector<std::string>{});
}
