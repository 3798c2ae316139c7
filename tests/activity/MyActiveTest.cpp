// The daily activity over a root layer with nothing on the wire: the boxes
// at 39 and 100 points and a claim, the tiles in key order with their
// milestones, the open level, the sign-in slots before and after the flip,
// a refused sign-in, the quick jumps that wait for their answer and a
// second acInfo answer with the screen open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activity/ActivityWorld.h"
#include "app/LoaderWork.h"
#include "eng/ProgressTimer.h"
#include "items/ItemsBlock.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "support/Layout.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

using screens::Op;

class MyActive : public activityworld::Fixture {
protected:
    static ActiveState& day() { return MNetData::share()->block<ActiveState>(); }
    CMyActive* open() {
        ml->gotoMyActive();
        CMyActive* a = arrived<CMyActive>(1137);
        EXPECT_EQ(calls(), (std::vector<std::string>{"mystic/refresh"}));  // the free refresh, answer ignored
        answered();
        return a;
    }
    static const CMyActive::SActiveTypeInfo* tile(const CMyActive* a, const std::string& key) {
        for (const auto& t : a->tiles())
            if (t.key == key) return &t;
        return nullptr;
    }
};

}  // namespace

TEST_F(MyActive, BoxesOpenByThePointsAndAClaimedOneSendsNothing) {
    day().mActivePoints = 39;
    day().mActiveBoxesGot = {};
    CMyActive* a = open();
    EXPECT_TRUE(a->box(1).box->isEnabled());
    for (int i = 2; i <= 5; ++i) EXPECT_FALSE(a->box(i).box->isEnabled()) << i;
    EXPECT_TRUE(a->box(1).badge->isVisible());
    EXPECT_EQ(a->box(1).badgeImage, "active_canGetReward.png");
    EXPECT_FALSE(a->box(2).badge->isVisible());
    EXPECT_FLOAT_EQ(a->pointsBar()->getPercentage(), 39);

    tapButton(a->box(1).box);
    EXPECT_EQ(queued(), (std::vector<std::string>{"active/getAward&sid=s1&dbc=7&id=1"}));
    activityworld::marker<Op::gotoViewGetAwardItemDes>();
    day().mActiveBoxAward = "P:1001:1";
    answer(PT_ActiveGetReward);
    EXPECT_EQ(day().mActiveBoxesGot, (std::vector<int>{1}));
    EXPECT_EQ(a->box(1).badgeImage, "active_getActiveRewardImg.png");
    EXPECT_FLOAT_EQ(a->box(1).badge->getPosition().y, 58);
    EXPECT_NE(ml->getChildByTag(1138), nullptr);
    tapButton(a->box(1).box);
    EXPECT_TRUE(queued().empty());
    ml->goOutMyActive();

    day().mActivePoints = 100;
    a = open();
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(a->box(i).box->isEnabled()) << i;
    EXPECT_FLOAT_EQ(a->pointsBar()->getPercentage(), 100);
}

TEST_F(MyActive, TilesInKeyOrderWithTheirMilestones) {
    MNetData::share()->mUserInfo.lv = 30;
    day().mActiveTypeValues = {{"b", 2}, {"a", 2}, {"c", 3}};
    CMyActive* a = open();
    ASSERT_EQ(a->tiles().size(), 4u);  // the short row is not a tile
    std::vector<std::string> keys;
    for (const auto& t : a->tiles()) keys.push_back(t.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "sign"}));

    // b: 5 points at count 1, 10 at count 3, done twice.
    const CMyActive::SActiveTypeInfo* b = tile(a, "b");
    EXPECT_TRUE(b->labels[0]->isVisible());
    EXPECT_TRUE(b->labels[1]->isVisible());
    EXPECT_FALSE(b->labels[2]->isVisible());
    EXPECT_EQ(b->labels[0]->getString(), "5" + lang("c_Active_string"));
    EXPECT_EQ(b->labels[1]->getString(), "/   10" + lang("c_Active_string"));
    EXPECT_EQ(b->labels[0]->getColor(), eng::Color3B(255, 170, 0));
    EXPECT_EQ(b->labels[1]->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_EQ(b->caption->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_FLOAT_EQ(b->light->getPercentage(), 50);
    // c: three milestones all reached: an orange caption and a full strip.
    const CMyActive::SActiveTypeInfo* c = tile(a, "c");
    EXPECT_EQ(c->labels[2]->getString(), "/10" + lang("c_Active_string"));
    EXPECT_EQ(c->caption->getColor(), eng::Color3B(255, 170, 0));
    EXPECT_FLOAT_EQ(c->light->getPercentage(), 100);
    // A row without an open condition has no jump.
    EXPECT_EQ(c->tile->mUserText, "");
    EXPECT_EQ(tile(a, "a")->tile->mUserText, "friendMatch");
    // Three milestones share the strip without running into each other.
    EXPECT_EQ(layout::overprints(a), std::vector<std::string>{});
}

TEST_F(MyActive, AnOpenLevelGatesTheJump) {
    struct Case {
        int level;
        const char* image;
        std::vector<std::string> sent;
    };
    const Case cases[] = {{19, "active_notOpenImg.png", {}}, {20, "active_type2.png", {"init/hedge"}}};
    activityworld::marker<Op::gotoWorldClubArena>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        MNetData::share()->mUserInfo.lv = c.level;
        CMyActive* a = open();
        const CMyActive::SActiveTypeInfo* b = tile(a, "b");
        EXPECT_EQ(b->image, c.image);
        tapButton(b->tile);
        EXPECT_EQ(calls(), c.sent);
        if (c.level == 20) {
            answer(PT_InitHedge);  // the arena's answer closes the screen and opens the arena
            EXPECT_EQ(screen<CMyActive>(1137), nullptr);
            EXPECT_NE(ml->getChildByTag(1038), nullptr);
        }
        ml->goOutMyActive();
    }
}

// After the flip the panel is mirrored, and each slot still opens the item
// of the entry it shows.
TEST_F(MyActive, SignInSlotsBeforeAndAfterTheFlip) {
    activityworld::marker<Op::gotoPublicItemDes>();
    struct Case {
        const char* award;
        int shown;
        std::vector<int> items;
    };
    const Case cases[] = {{"P:1001:2", 1, {1001, 0}},
                          {"P:1001:2,P:1101:1", 2, {1001, 1101}},
                          {"P:1001:2,P:1101:1,P:2101:3", 2, {1001, 1101}},
                          {"P:4242:1,P:1101", 0, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.award);
        day() = ActiveState();
        day().mActiveSignAward = c.award;
        day().mActivePoints = 15;
        CMyActive* a = open();
        int shown = 0;
        for (int s = 1; s <= 2; ++s) shown += a->slot(s).slot->isVisible();
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(a->signButton()->isVisible());
        tapButton(a->signButton());
        EXPECT_FALSE(a->signButton()->isVisible());
        EXPECT_EQ(queued(), (std::vector<std::string>{"active/signin&sid=s1&dbc=7"}));
        day().mActiveSigned = true;
        answer(PT_ActiveSignin);
        EXPECT_EQ(day().mActivePoints, 25);  // the "sign" row's ten points
        EXPECT_EQ(day().getActiveTypeValue("sign"), 1);
        frames(60);  // the flip
        EXPECT_TRUE(a->mirrored());
        EXPECT_FLOAT_EQ(a->signPanel()->getScaleX(), -1);
        for (int s = 1; s <= 2; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(a->slot(s).itemId, c.items[static_cast<size_t>(s - 1)]);
            tapButton(a->slot(s).slot);
            EXPECT_EQ(ml->getChildByTag(1129) != nullptr, c.items[static_cast<size_t>(s - 1)] != 0);
            ml->goOutPublicItemDes();
        }
        ml->goOutMyActive();
    }
}

// The sign-in panel's controls each take their own face, and the flip turns
// the panel in its place: its slots stay over it, clear of the tiles.
TEST_F(MyActive, SignPanelControlsKeepTheirPlacesThroughTheFlip) {
    activityworld::marker<Op::gotoPublicItemDes>();
    day() = ActiveState();
    day().mActiveSignAward = "P:1001:2,P:1101:1";
    day().mActiveShowSign = true;
    CMyActive* a = open();
    frames(70);  // the opening movement has ended
    const eng::Rect panel = scenequery::worldRect(a->signPanel());
    const eng::Rect sign = a->signButton()->touchRect();
    for (int s = 1; s <= 2; ++s) {
        SCOPED_TRACE(s);
        const eng::Rect slot = a->slot(s).slot->touchRect();
        touchinjector::tap(slot.getMidX(), slot.getMinY() + 1);  // the slot's foot, over the sign button
        frames(1);
        EXPECT_NE(ml->getChildByTag(1129), nullptr);
        ml->goOutPublicItemDes();
        EXPECT_TRUE(queued().empty());
    }
    touchinjector::tap(sign.getMidX(), sign.getMaxY() - 1);
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"active/signin&sid=s1&dbc=7"}));
    day().mActiveSigned = true;
    answer(PT_ActiveSignin);
    frames(60);  // the flip
    ASSERT_TRUE(a->mirrored());
    for (int s = 1; s <= 2; ++s) EXPECT_TRUE(layout::inside(a->slot(s).slot->touchRect(), panel)) << s;
    EXPECT_EQ(layout::overprints(a), std::vector<std::string>{});
    // No slot lies over a tile.
    for (const auto& t : a->tiles()) {
        const eng::Rect r = t.tile->touchRect();
        for (int s = 1; s <= 2; ++s) EXPECT_FALSE(layout::overlap(r, a->slot(s).slot->touchRect())) << t.key;
    }
}

TEST_F(MyActive, ARefusedSignInKeepsTheButtonHidden) {
    CMyActive* a = open();
    tapButton(a->signButton());
    (void)queued();
    EXPECT_FALSE(a->signButton()->isVisible());
    db->DispatchFailed(PT_ActiveSignin);
    frames(2);
    EXPECT_FALSE(a->signButton()->isVisible());
}

TEST_F(MyActive, JumpsThatWaitForTheirAnswer) {
    MNetData::share()->mUserInfo.lv = 30;
    MNetData::share()->mUserInfo.stage = "3|7|2";
    activityworld::marker<Op::gotoNewWorldTourLayer>();
    activityworld::marker<Op::gotoEquipmentReform>();
    CMyActive* a = open();
    // The world road: the stage answer asks the stage pages of the player's area and chapter.
    answer(PT_WorldTourGetStage);
    EXPECT_EQ(queued(), (std::vector<std::string>{"stage/getInfo&sid=s1&dbc=7&P1=3&P2=7"}));
    // The equipment: three configuration answers, then the screen.
    answer(PT_GetEquipmentConfigInfo);
    answer(PT_GetEquipmentCostConfigInfo);
    EXPECT_EQ(calls(), (std::vector<std::string>{"init/config", "houqin/getcd"}));
    answer(PT_GetStrengthenEquipmentCDTime);
    EXPECT_EQ(screen<CMyActive>(1137), nullptr);
    EXPECT_NE(ml->getChildByTag(1115), nullptr);
    (void)a;
}

// The root layer opens the screen for every acInfo answer: one stays, the new one.
TEST_F(MyActive, ASecondActivityAnswerLeavesOneScreen) {
    open()->signPanel()->setScaleX(5);  // marks the first
    answer(PT_ActiveInfo);
    (void)queued();
    EXPECT_EQ(countUnder(1137), 1);
    ASSERT_NE(screen<CMyActive>(1137), nullptr);
    EXPECT_FLOAT_EQ(screen<CMyActive>(1137)->signPanel()->getScaleX(), 1);
}

TEST(ActivityTable, TheCityLoaderReadsItAtStep70) {
    int count = 0;
    const loader::StepInfo* steps = loader::steps(&count);
    const loader::StepInfo* line = nullptr;
    for (int i = 0; i < count; ++i)
        if (steps[i].work == LoadWork::CDailyRegisterConfig) line = &steps[i];
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->mode, 1);
    EXPECT_EQ(line->step, 70);
    EXPECT_TRUE(static_cast<bool>(loader::slot(LoadWork::CDailyRegisterConfig)));
}
