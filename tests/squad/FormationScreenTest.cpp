// The line-up screen on the root layer's real pump against the stand-in
// game server: opened by the city's formation button on answer 117, a bench
// slot bought, players swapped and moved by taps, the save sent once with
// its line-up and followed by one effect-group request; the windows, tabs
// and dialogs as a player meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "city/CityHooks.h"
#include "city/FunctionButtons.h"
#include "framework/LoadManager.h"
#include "framework/MLanguage.h"
#include "framework/ScreenRect.h"
#include "data/FormationData.h"
#include "squad/Formation.h"
#include "squad/SquadBlock.h"
#include "support/Layout.h"
#include "support/PictureSizes.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

const char* kTeamInfo = R"({"code":0,"data":{"key":77,"tid":1,"wage":2000,"num":2,"buy":0,"buyMax":5,
    "buywageitem":"P:5001:20","cost":"P:5002:3","hero":[1,2,3,4,5,6,7,8,9,10,11,12],"zx":[77,78]}})";

class FormationScreen : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/city/res");
        ASSERT_TRUE(FormationData::share()->loadFromFile(GAME_FIXTURES "/squad/teamFormation_config.xml"));
        city::bindToRoot();
        screens::fill<screens::Op::gotoFormation>(&Formation::create);
        MNetData* d = MNetData::share();
        d->mUserInfo.team = 2;
        d->mUserInfo.lv = 30;
        // Keys 1..16: 1 a keeper, 2..5 backs, 6..9 midfielders, the rest forwards.
        for (int k = 1; k <= 16; ++k) {
            SPlayerBaseInfo p;
            p.key = k;
            p.pt = k == 1 ? 1 : k <= 5 ? 2 : k <= 9 ? 3 : 4;
            p.AP = 1000 + k;
            p.pay = 10;
            p.fname = "P" + std::to_string(k);
            if (k <= 2) p.group = {5, 6};
            d->squad.players[k] = p;
        }
        server.answer("team/getInfo", kTeamInfo);
        server.answer("team/buyPos", R"({"code":0,"data":{"num":3,"buy":1,"buyMax":5,"cost":"P:5002:4"}})");
        server.answer("team/setInfo", R"({"code":0,"data":1,"upsert":{"I":{"AP":7777}}})");
        server.answer("team/effectGroup", R"({"code":0,"data":[5]})");
        startRoot();
        buttons = FunctionButtons::create();
        ml->addChild(buttons, -1);
        frames(2);
    }
    void TearDown() override {
        FormationData::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    Formation* open() {
        tap(buttons->getFormationButton());
        settle();
        return ml->getFormation();
    }
    // A tap in the middle of what a button answers, then a frame for its effects.
    template <class B>
    void tap(const B* b) {
        ASSERT_NE(b, nullptr);
        const eng::Rect r = b->touchRect();
        touchinjector::tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
        frames(1);
    }
    // The shown button under `root` whose own text is `text`.
    static MButton* buttonNamed(eng::Node* root, const std::string& text) {
        for (MButton* b : scenequery::findAll<MButton>(root))
            if (b->getLabel() && b->getLabel()->getString() == text && scenequery::isShown(b)) return b;
        return nullptr;
    }
    void tap(const eng::Node* n) {
        ASSERT_NE(n, nullptr);
        touchinjector::tapNode(n);
        frames(1);
    }
    int count(const std::string& call) const {
        const std::vector<std::string> c = calls();
        return static_cast<int>(std::count(c.begin(), c.end(), call));
    }
    testsupport::RecordedRequest lastOf(const std::string& call) const {
        testsupport::RecordedRequest found;
        for (const auto& r : server.requests())
            if (r.call == call) found = r;
        return found;
    }
    // The confirm dialog once it has grown in.
    Dialog* confirmDialog() {
        frames(30);
        return dynamic_cast<Dialog*>(ml->getChildByTag(DialogOps::kTagTwoButtonDialog));
    }

    FunctionButtons* buttons = nullptr;
};

}  // namespace

TEST_F(FormationScreen, CityButtonSwapSave) {
    LoadManager::share()->loadPublic();  // every control at its size, where a finger finds it
    Formation* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getTag(), 1072);
    EXPECT_EQ(calls(), (std::vector<std::string>{"team/getInfo"}));
    frames(70);  // slid in
    EXPECT_EQ(f->lineupModel().bench, (std::vector<int>{12, 0}));
    EXPECT_EQ(f->pageCount(), 1);  // 13..16

    // A locked slot offers its price, and the confirm buys it.
    tap(f->benchSlot(2).slot);
    Dialog* dialog = confirmDialog();
    ASSERT_NE(dialog, nullptr);
    tap(static_cast<const eng::Node*>(dialog->getRightButton()));
    settle();
    EXPECT_EQ(count("team/buyPos"), 1);
    EXPECT_EQ(f->lineupModel().bench, (std::vector<int>{12, 0, 0}));

    // Keeper 1 and substitute 12 change places; other 13 goes onto open slot 1.
    tap(f->starterSlot(0).slot);
    EXPECT_TRUE(f->starterSlot(0).mark->isVisible());
    tap(f->benchSlot(0).slot);
    EXPECT_FALSE(f->starterSlot(0).mark->isVisible());
    tap(f->head(0).frame);
    tap(f->benchSlot(1).slot);
    EXPECT_EQ(f->lineupModel().first[0], 12);
    EXPECT_EQ(f->lineupModel().bench, (std::vector<int>{1, 13, 0}));
    EXPECT_EQ(f->lineupModel().others, (std::vector<int>{14, 15, 16}));

    tap(f->saveButton());
    settle();
    EXPECT_EQ(calls(), (std::vector<std::string>{"team/getInfo", "team/buyPos", "team/setInfo", "team/effectGroup"}));
    const testsupport::RecordedRequest save = lastOf("team/setInfo");
    EXPECT_EQ(save.param("team"), "12,2,3,4,5,6,7,8,9,10,11,1,13,");
    EXPECT_EQ(save.param("id"), "2");
    EXPECT_EQ(save.param("key"), "77");
    EXPECT_EQ(save.param("tid"), "1");
    // Written back as the saved line-up; one effect-group request.
    const FormationState& saved = MNetData::share()->formation;
    EXPECT_EQ(saved.lineup, (std::vector<int>{12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 13, 0}));
    EXPECT_EQ(MNetData::share()->mUserInfo.AP, 7777);
    EXPECT_EQ(MNetData::share()->squad.players.at(1).grp, (std::vector<int>{5}));
    EXPECT_EQ(count("team/effectGroup"), 1);

    // The screen swallows what its buttons do not take: a tap where the
    // city's formation button lies under it sends nothing.
    const std::vector<eng::Node*> cityButton = scenequery::findByDescription(buttons, "desk_btn_formation_up");
    ASSERT_FALSE(cityButton.empty());
    const size_t before = server.requestCount();
    eng::Node* b = cityButton.front();
    while (b && !dynamic_cast<MButton*>(b)) b = b->getParent();
    tap(dynamic_cast<MButton*>(b));
    frames(3);
    EXPECT_EQ(server.requestCount(), before);
}

// The other players' row stands at the foot of the screen: every head's
// frame, strength and name lie above the screen's bottom edge, and a tap on
// a head's name end still reaches it.
TEST_F(FormationScreen, OtherHeadsKeepTheirNamesAndStrengthsOnScreen) {
    LoadManager::share()->loadPublic();  // the background and the head frame at their sizes
    Formation* f = open();
    ASSERT_NE(f, nullptr);
    frames(70);  // slid in
    const eng::Rect screen = ScreenRect::GetScreenRect();
    for (int n = 0; n < 4; ++n) {  // 13..16
        SCOPED_TRACE(n);
        const SOtherPlayerHeadInfo& h = f->head(n);
        ASSERT_TRUE(h.box->isVisible());
        EXPECT_EQ(h.name->getString(), "P" + std::to_string(13 + n));
        EXPECT_EQ(h.ap->getString(), std::to_string(1013 + n));
        for (const eng::Node* part : {static_cast<const eng::Node*>(h.frame), static_cast<const eng::Node*>(h.ap),
                                      static_cast<const eng::Node*>(h.name)}) {
            const eng::Rect r = scenequery::worldRect(part);
            EXPECT_GE(r.getMinY(), screen.getMinY());
            EXPECT_LE(r.getMaxY(), screen.getMaxY());
        }
        // The row's place is each head's foot, 95 apart.
        EXPECT_FLOAT_EQ(h.box->getPositionY(), f->head(0).box->getPositionY());
        EXPECT_FLOAT_EQ(h.box->getPositionX() - f->head(0).box->getPositionX(), 95.f * n);
        EXPECT_NEAR(scenequery::worldRect(h.box).getMinY(), h.box->convertToWorldSpace(eng::Vec2()).y, 0.01);
    }
    // A tap just above the name selects the head.
    const eng::Rect name = scenequery::worldRect(f->head(1).name);
    touchinjector::tap(name.getMidX(), name.getMaxY() + 2);
    frames(1);
    EXPECT_TRUE(f->head(1).mark->isVisible());
}

// The other players' row lies under the bench: no head reaches into a
// bench slot, so a finger on a substitute's name picks him, and with a
// starter picked swaps the two; the row's and the bench's texts stand clear
// of one another.
TEST_F(FormationScreen, BenchSlotsAnswerTheirWholeRectangle) {
    LoadManager::share()->loadPublic();
    // The line names as a player reads them, not their keys.
    for (const auto& [key, text] : {std::pair<const char*, const char*>{"c_goal_keeper", "GK"},
                                    {"c_behind", "DEF"}, {"c_center", "MID"}, {"c_front", "FWD"}})
        MLanguage::share()->recordLocalLang(key, text);
    Formation* f = open();
    ASSERT_NE(f, nullptr);
    frames(70);  // slid in
    const eng::Rect screen = ScreenRect::GetScreenRect();
    for (int i = 0; i < Formation::kBenchSlots; ++i) {
        const eng::Rect slot = f->benchSlot(i).slot->touchRect();
        for (int n = 0; n < Formation::kHeads; ++n) {
            SCOPED_TRACE(testing::Message() << "bench " << i << " head " << n);
            const eng::Rect head = f->head(n).frame->touchRect();
            EXPECT_FALSE(layout::overlap(slot, head)) << layout::describe(slot) << " " << layout::describe(head);
            // The frame answers where it is drawn, inside the screen.
            const eng::Rect drawn = scenequery::worldRect(f->head(n).frame->getNormalImg());
            EXPECT_NEAR(head.getMinY(), drawn.getMinY(), 0.5);
            EXPECT_NEAR(head.size.height, drawn.size.height, 0.5);
            EXPECT_GE(head.getMinY(), screen.getMinY());
        }
    }
    std::vector<const eng::Node*> rows;
    for (int i = 0; i < Formation::kBenchSlots; ++i) rows.push_back(f->benchSlot(i).box);
    for (int n = 0; n < Formation::kHeads; ++n) rows.push_back(f->head(n).box);
    EXPECT_EQ(layout::overprints(f, rows), std::vector<std::string>{});

    // A starter picked, then the name band of bench slot 0 (substitute 12):
    // keeper 1 and 12 change places, the others' row untouched.
    const eng::Rect name = scenequery::worldRect(f->benchSlot(0).name);
    ASSERT_TRUE(f->benchSlot(0).slot->touchRect().containsPoint(eng::Vec2(name.getMidX(), name.getMidY())));
    tap(f->starterSlot(0).slot);
    touchinjector::tap(name.getMidX(), name.getMidY());
    frames(1);
    EXPECT_EQ(f->starterSlot(0).name->getString(), "P12");
    EXPECT_EQ(f->benchSlot(0).name->getString(), "P1");
    for (int n = 0; n < 4; ++n) EXPECT_EQ(f->head(n).name->getString(), "P" + std::to_string(13 + n));
    // With nothing picked the same band picks bench slot 0, not a head.
    touchinjector::tap(name.getMidX(), name.getMidY());
    frames(1);
    EXPECT_TRUE(f->benchSlot(0).mark->isVisible());
    EXPECT_TRUE(f->removeButton()->isVisible());
    for (int n = 0; n < Formation::kHeads; ++n) EXPECT_FALSE(f->head(n).mark->isVisible());
}

// With the demo's picture sizes, the controls at the screen's left foot
// (the sort tabs, the left arrow, the remove button a picked substitute
// shows, the first head and bench slot) and the relation plate's view
// button over the pitch answer apart from one another and from every slot,
// in both layouts (whose slots the window over the pitch leaves in place);
// a tap on the talent tab's right end sorts by stars.
TEST_F(FormationScreen, FootAndRelationControlsAnswerApart) {
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    LoadManager::share()->loadPublic();
    Formation* f = open();
    ASSERT_NE(f, nullptr);
    frames(70);  // slid in
    tap(f->benchSlot(0).slot);
    ASSERT_TRUE(f->removeButton()->isVisible());
    MButton* view = taps::buttonShowing(f, "formation_viewBtn.png");
    ASSERT_NE(view, nullptr);

    auto controls = [&] {
        std::vector<std::pair<std::string, eng::Rect>> out = {
            {"tab 1", f->sortTab(1)->touchRect()},   {"tab 2", f->sortTab(2)->touchRect()},
            {"tab 3", f->sortTab(3)->touchRect()},   {"left arrow", f->pageArrow(false)->touchRect()},
            {"remove", f->removeButton()->touchRect()}, {"view", view->touchRect()},
            {"head 0", f->head(0).frame->touchRect()}, {"bench 0", f->benchSlot(0).slot->touchRect()}};
        for (int i = 0; i < lineup::kStarters; ++i)
            out.push_back({"starter " + std::to_string(i), f->starterSlot(i).slot->touchRect()});
        return out;
    };
    for (int layout : {77, 78}) {
        if (layout == 78) {
            tap(buttonNamed(f, "c_MyFormation_formationChoose"));
            tap(scenequery::findByText(f->formationWindow(), "3-5-2"));
            ASSERT_EQ(f->formationId(), 78);
        }
        const auto c = controls();
        for (size_t i = 0; i < c.size(); ++i)
            for (size_t j = i + 1; j < c.size(); ++j)
                EXPECT_FALSE(layout::overlap(c[i].second, c[j].second))
                    << layout << ": " << c[i].first << " " << layout::describe(c[i].second) << " and " << c[j].first
                    << " " << layout::describe(c[j].second);
    }

    const eng::Rect talent = f->sortTab(3)->touchRect();
    touchinjector::tap(talent.getMaxX() - 2, talent.getMidY());
    frames(1);
    EXPECT_TRUE(f->sortTab(3)->isSelected());
    EXPECT_FALSE(f->head(0).mark->isVisible());
}

TEST_F(FormationScreen, SideWindowsTabsAndStrength) {
    SPlayerBaseInfo extra;
    extra.key = 17;
    extra.pt = 4;
    extra.AP = 500;
    MNetData::share()->squad.players[17] = extra;  // five others: one page
    Formation* f = open();
    ASSERT_NE(f, nullptr);
    frames(70);
    // Keeper 1 in goal counts twice, everyone else in his line.
    int expected = 2 * 1001;
    for (int k = 2; k <= 11; ++k) expected += 1000 + k;
    EXPECT_EQ(f->teamStrength(), expected);
    EXPECT_EQ(f->totals().wage, 120);
    EXPECT_EQ(f->totals().groupedPlayers, 2);
    EXPECT_EQ(f->totals().allRelations, 4);

    // The layout window: 3-5-2 moves slot 5 from the backs to the midfield.
    EXPECT_EQ(f->slotTypes()[4], 2);
    tap(buttonNamed(f, "c_MyFormation_formationChoose"));
    ASSERT_NE(f->formationWindow(), nullptr);
    EXPECT_TRUE(f->formationWindow()->isVisible());
    eng::Node* choice = scenequery::findByText(f->formationWindow(), "3-5-2");
    ASSERT_NE(choice, nullptr);
    tap(choice);
    EXPECT_EQ(f->formationId(), 78);
    EXPECT_EQ(f->slotTypes()[4], 3);
    // Back 5 now plays in midfield: 1005 x 0.8.
    EXPECT_EQ(f->teamStrength(), expected - 1005 + 804);
    EXPECT_EQ(f->tacticId(), 1);  // unchanged by the layout

    // The tactics window brings the saved tactic's index back; layout 78
    // has no tactic 1, so its first method is taken.
    tap(buttonNamed(f, "c_MyFormation_tacticsChoose"));
    EXPECT_FALSE(f->formationWindow()->isVisible());
    EXPECT_TRUE(f->tacticsWindow()->isVisible());
    EXPECT_EQ(f->tacticId(), 2);
    EXPECT_EQ(f->tacticNameLabel()->getString(), "Counter-attack");

    // Sort tab 2: the others by strength, highest first; page and selection reset.
    tap(f->starterSlot(3).slot);
    tap(f->sortTab(2));
    EXPECT_FALSE(f->selection().any());
    EXPECT_EQ(f->lineupModel().others, (std::vector<int>{16, 15, 14, 13, 17}));
    EXPECT_TRUE(f->sortTab(2)->isSelected());
    EXPECT_FALSE(f->sortTab(1)->isSelected());

    // A removed substitute joins the others and the page count follows.
    tap(f->benchSlot(0).slot);
    EXPECT_TRUE(f->removeButton()->isVisible());
    tap(f->removeButton());
    EXPECT_EQ(f->lineupModel().others.back(), 12);
    EXPECT_EQ(f->pageCount(), 2);
    EXPECT_TRUE(f->pageArrow(true)->isEnabled());
    EXPECT_FALSE(f->removeButton()->isVisible());
    // The second page shows the sixth other player alone.
    tap(f->pageArrow(true));
    EXPECT_EQ(f->page(), 2);
    EXPECT_TRUE(f->head(0).box->isVisible());
    EXPECT_FALSE(f->head(1).box->isVisible());
    EXPECT_FALSE(f->pageArrow(true)->isEnabled());

    // The wage dialog names an item the table lacks by its id, and a cancel buys nothing.
    tap(taps::buttonShowing(f, "formation_addBtn.png"));
    Dialog* dialog = confirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(scenequery::findByText(dialog, "c_MyFormation_cost20c_item_ge5001c_MyFormation_addWage"), nullptr);
    tap(static_cast<const eng::Node*>(dialog->getLeftButton()));
    settle();
    EXPECT_EQ(count("team/buywage"), 0);
}

TEST_F(FormationScreen, AnUnknownLayoutLeavesThePitchAndWindowsEmpty) {
    server.answer("team/getInfo", R"({"code":0,"data":{"key":5,"tid":0,"num":1,"hero":[1],"zx":[5,77]}})");
    Formation* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->slotTypes().empty());
    EXPECT_EQ(f->teamStrength(), 0);
    tap(buttonNamed(f, "c_MyFormation_tacticsChoose"));
    EXPECT_EQ(f->tacticNameLabel()->getString(), "");
    tap(buttonNamed(f, "c_MyFormation_formationChoose"));
    EXPECT_EQ(scenequery::findByText(f->formationWindow(), "4-4-2") != nullptr, true);
    // A save with tactic 0 sends 1.
    tap(f->saveButton());
    settle();
    EXPECT_EQ(lastOf("team/setInfo").param("tid"), "1");
    EXPECT_EQ(lastOf("team/setInfo").param("team"), "1,0,0,0,0,0,0,0,0,0,0,");
}
