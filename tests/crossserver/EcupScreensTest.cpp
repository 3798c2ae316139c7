// The e-cup's screens with nothing on the wire: the main screen's bracket,
// winner lines, stage countdown and doors; the sign-up; the group page; the
// records, champions and rules. Answers are played by dispatching their
// numbers over a game state the test fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EcupWorld.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// Fills the shared e-cup block by hand, opens a screen or dispatches an answer's number, taps
// buttons and then reads the node tree by tag and the requests through sent(). Dispatching parses
// nothing, so whatever a screen should show has to be in the block before answer() is called.
// sent() hands over only the requests since its last call, so each check covers the taps just
// before it. Side screens for sign-up, records and champions open from answers only while the main
// screen, tag 1141, is up.
class EcupScreens : public ecupworld::Fixture {
protected:
    // Touches the centre of the button's touch rectangle through the injector, so the tap takes a
    // finger's path and not a direct call of the handler. The two frames afterwards let its effect
    // run.
    template <class B>
    void tap(const B* b) {
        // A null button ends only this helper. The failure is recorded, but the calling test goes
        // on with its next line.
        ASSERT_NE(b, nullptr);
        const eng::Rect r = b->touchRect();
        touchinjector::tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
        frames(2);
    }
    EcupLayer* openMain() { return open<EcupLayer>(1141); }
    // Bracket keys start at 0 and tags at one step, so key 0 has the tag kTagIconStep and key 30
    // has 31 times that. The result is null for a slot without a club button.
    static MButton* iconOf(EcupLayer* w, int key) {
        return dynamic_cast<MButton*>(w->background()->getChildByTag((key + 1) * EcupLayer::kTagIconStep));
    }
    // Line tags run from 88889 as 88889 + 2 * pair + side. Pair 0 has 88889 and 88890, and the
    // final, pair 14, has 88917 and 88918.
    static eng::Node* line(EcupLayer* w, int tag) { return w->background()->getChildByTag(tag); }
    // A missing label gives "(none)", which keeps it apart from a label that is there but empty.
    static std::string text(eng::Node* parent, int tag) {
        auto* l = dynamic_cast<MLabel*>(parent->getChildByTag(tag));
        return l ? l->getString() : "(none)";
    }
    // Searches below the tagged node for a picture of that name. A missing node also gives false.
    static bool pictured(eng::Node* parent, int tag, const std::string& name) {
        eng::Node* n = parent->getChildByTag(tag);
        return n && !scenequery::findByDescription(n, name).empty();
    }
    // False means hidden or not there at all; a test that must tell the two apart has to look the
    // node up itself.
    static bool shown(eng::Node* parent, int tag) {
        eng::Node* n = parent->getChildByTag(tag);
        return n && n->isVisible();
    }
};

}  // namespace

// ---------------------------------------------------------------- main screen

TEST_F(EcupScreens, SixteenClubsFillTheOuterColumnsAtHalfSizeWithNoLine) {
    // Only keys 0 to 15 are filled. Without an entry from 16 up no pair has a winner, so every
    // line must stay dark.
    for (int k = 0; k < 16; ++k) e().mEcupShowInfo.map[k] = ecupworld::club(100 + k, "Club" + std::to_string(k));
    EcupLayer* w = openMain();
    ASSERT_NE(w, nullptr);
    const eng::Size bg = w->background()->getContentSize();
    // The clubs have taken circles 1 to 16, so the size slotPosition needs is measured on circle
    // 17, the first one still standing.
    ASSERT_NE(w->background()->getChildByTag(17 * 10000), nullptr);
    const eng::Size circle = w->background()->getChildByTag(17 * 10000)->getContentSize();
    for (int k = 0; k < 16; ++k) {
        MButton* icon = iconOf(w, k);
        ASSERT_NE(icon, nullptr) << k;
        EXPECT_FLOAT_EQ(icon->getButtonScale(), 0.5f);
        EXPECT_EQ(icon->mUserNumber, 100 + k);
        // Slots count from 1 while bracket keys count from 0, hence k + 1.
        const eng::Vec2 at = EcupLayer::slotPosition(k + 1, bg, circle);
        EXPECT_FLOAT_EQ(icon->getPositionX(), at.x) << k;
        EXPECT_FLOAT_EQ(icon->getPositionY(), at.y) << k;
        // The circle a club takes is gone.
        EXPECT_EQ(w->background()->getChildByTag((k + 1) * EcupLayer::kTagSlotStep), nullptr);
    }
    EXPECT_NE(scenequery::findByText(w, "Club3"), nullptr);
    // Slots 17 to 30 belong to the winner keys 16 to 29. The champion, key 30, has a circle with a
    // tag of its own.
    for (int s = 17; s <= 30; ++s) EXPECT_NE(w->background()->getChildByTag(s * 10000), nullptr) << s;
    EXPECT_NE(w->background()->getChildByTag(EcupLayer::kTagChampionCircle), nullptr);
    // Fifteen pairs with two lines each make the 30 tags from 88889 to 88918. The lines exist even
    // when nothing has been played, and a win only changes their visibility.
    for (int t = 88889; t <= 88918; ++t) {
        ASSERT_NE(line(w, t), nullptr) << t;
        EXPECT_FALSE(line(w, t)->isVisible()) << t;
    }
}

TEST_F(EcupScreens, WinnerLinesFollowTheBracket) {
    // Two pairs are decided. In pair 0 the winner under key 16 is the club of key 1, so the second
    // line, 88890, lights. In the final the champion under key 30 is the club of key 28, so the
    // first line, 88917, lights.
    std::map<int, EcupMap>& m = e().mEcupShowInfo.map;
    m[0] = ecupworld::club(11, "Alpha");
    m[1] = ecupworld::club(12, "Beta");
    m[16] = ecupworld::club(12, "Beta");
    m[28] = ecupworld::club(71, "Finalist L");
    m[29] = ecupworld::club(72, "Finalist R");
    m[30] = ecupworld::club(71, "Finalist L");
    EcupLayer* w = openMain();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(line(w, 88889)->isVisible());
    EXPECT_TRUE(line(w, 88890)->isVisible());
    EXPECT_TRUE(line(w, 88917)->isVisible());  // the champion's side of the final
    EXPECT_FALSE(line(w, 88918)->isVisible());
    // The champion keeps full size on the champion circle's place.
    MButton* champ = iconOf(w, 30);
    ASSERT_NE(champ, nullptr);
    EXPECT_FLOAT_EQ(champ->getButtonScale(), 1.f);
    const eng::Size bg = w->background()->getContentSize();
    EXPECT_FLOAT_EQ(champ->getPositionX(), bg.width / 2 - 4);
    EXPECT_FLOAT_EQ(champ->getPositionY(), bg.height / 2 + 90);
    EXPECT_EQ(w->background()->getChildByTag(EcupLayer::kTagChampionCircle), nullptr);
    // Each line pair's flips: the second of a pair flipped vertically, the
    // right-hand pairs mirrored too.
    auto* second = dynamic_cast<eng::Sprite*>(line(w, 88890));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isFlippedY());
    EXPECT_FALSE(second->isFlippedX());
    // 88889 + 2 * 4 is the first line of pair 4, the clubs under keys 8 and 9, on the right-hand
    // side.
    auto* right = dynamic_cast<eng::Sprite*>(line(w, 88889 + 2 * 4));
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->isFlippedX());
}

TEST_F(EcupScreens, AnEmptySlotAndAMissingIcon) {
    e().mEcupShowInfo.map[0] = ecupworld::club(0, "nobody");  // uid 0: empty, whatever it holds
    e().mEcupShowInfo.map[1] = ecupworld::club(12, "Beta", "no_such_icon");
    EcupLayer* w = openMain();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(iconOf(w, 0), nullptr);
    // No club took slot 1, so its circle is still in place.
    EXPECT_NE(w->background()->getChildByTag(10000), nullptr);
    EXPECT_EQ(scenequery::findByText(w, "nobody"), nullptr);
    MButton* icon = iconOf(w, 1);
    ASSERT_NE(icon, nullptr);
    // An icon name without a picture falls back to teamicon_0, and the club keeps a button that
    // can be tapped.
    EXPECT_FALSE(scenequery::findByDescription(icon, "teamicon_0.bin").empty());
    tap(icon);
    EXPECT_EQ(sent(), std::vector<std::string>{"user/info&sid=s1&dbc=7&key=12"});
}

// The stage's end is a moment on the server clock; the label counts down
// from what is left of it, and nothing writes the moment back.
TEST_F(EcupScreens, StageCountdown) {
    // 3726 seconds are 1 hour, 2 minutes and 6 seconds, so one second later the label reads
    // 01:02:05. The second case shows that hours do not wrap at 24 or at 100. The last three end
    // at or before the moment of the check and must stay at zero instead of counting below it.
    struct Case {
        int endIn;  // seconds from now on the server clock
        int after;  // seconds let pass
        const char* shown;
    } cases[] = {
        {3726, 1, "01:02:05"},
        {360001, 1, "100:00:00"},
        {10, 12, "00:00:00"},
        {0, 3, "00:00:00"},
        {-50, 2, "00:00:00"},
    };
    for (const Case& c : cases) {
        e().mEcupShowInfo.time = serverNow() + c.endIn;
        ml->gotoEcup();
        EcupLayer* w = screen<EcupLayer>(1141);
        ASSERT_NE(w, nullptr);
        // A freshly opened screen shows zeros whatever time is left; the real value appears once
        // time has passed.
        EXPECT_EQ(w->countdownLabel()->getString(), "00:00:00");
        pass(c.after);
        EXPECT_EQ(w->countdownLabel()->getString(), c.shown) << c.endIn;
        // Closing the screen here makes the next case build a new one from its own end moment.
        ml->goOutEcup();
    }
    // Reopened later, the screen counts from the same end moment.
    const int end = serverNow() + 600;
    e().mEcupShowInfo.time = end;
    ml->gotoEcup();
    pass(100);
    EXPECT_EQ(e().mEcupShowInfo.time, end);
    ml->goOutEcup();
    ml->gotoEcup();
    EcupLayer* again = screen<EcupLayer>(1141);
    ASSERT_NE(again, nullptr);
    // 600 seconds less the 100 that passed leave 500. The rest is worked out from the end moment
    // and the server clock at each opening, so closing the screen neither stops nor restarts the
    // countdown.
    EXPECT_EQ(again->restTime(), 500);
}

TEST_F(EcupScreens, TheFiveDoors) {
    EcupLayer* w = openMain();
    ASSERT_NE(w, nullptr);
    std::vector<std::string> asked;
    // These doors send a request, and their screens are looked for only further down, once the
    // answers are dispatched. The rules and the group page are there right after the tap.
    for (EcupLayer::Door d : {EcupLayer::kSign, EcupLayer::kRecord, EcupLayer::kChampion}) {
        tap(w->door(d));
        for (const std::string& c : sent()) asked.push_back(c);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"ecup/signShow&sid=s1&dbc=7", "ecup/mine&sid=s1&dbc=7",
                                               "ecup/cham&sid=s1&dbc=7&page=1"}));
    tap(w->door(EcupLayer::kRule));
    EXPECT_NE(screen<EcupRuleLayer>(1144), nullptr);
    ml->goOutEcupRuleLayer();
    tap(w->door(EcupLayer::kLook));
    EXPECT_NE(screen<LookTournament>(1146), nullptr);
    // The group page asks for its own first group.
    EXPECT_EQ(sent(), std::vector<std::string>{"ecup/group&sid=s1&dbc=7&G=A"});
    ml->goOutEcupTournamentLayer();

    // The answers the main screen takes open their screens over it.
    answer(PT_EcupSignShow);
    EXPECT_NE(screen<SignEcupLayer>(1145), nullptr);
    answer(PT_EcupMine);
    EXPECT_NE(screen<EcupRecordLayer>(1143), nullptr);
    answer(PT_EcupCham);
    answer(PT_EcupCham);
    EXPECT_EQ(countUnder(1142), 1);  // a page answer replaces the open champions
    // The same pointer as at the start: opening side screens over the main screen does not rebuild
    // it.
    EXPECT_EQ(screen<EcupLayer>(1141), w);
}

TEST_F(EcupScreens, WithoutTheMainScreenNoAnswerOpensASideScreen) {
    for (MProtocolType t : {PT_EcupSignShow, PT_EcupMine, PT_EcupCham}) answer(t);
    for (int tag : {1142, 1143, 1145}) EXPECT_EQ(countUnder(tag), 0) << tag;
}

// ---------------------------------------------------------------- sign-up

TEST_F(EcupScreens, NotSignedUpTheSignUpOffersTheChosenGroup) {
    // Keys 0 to 7 stand for groups A to H. Two seeds are odd on purpose for the checks below: key
    // 3 has no icon and key 4 has a strength of 0.
    for (int k = 0; k < 8; ++k) {
        EcupSignShowList& s = e().mEcupSignList[k];
        s.uid = 200 + k;
        s.name = "Seed" + std::to_string(k);
        s.ico = k == 3 ? "" : "t2";
        s.AP = k == 4 ? 0 : 5000 + k;
    }
    SignEcupLayer* s = open<SignEcupLayer>(1145);
    ASSERT_NE(s, nullptr);
    eng::Node* bg = s->background();
    // Chosen groups count from 10, so toggle 0 gives 10 and toggle 2 gives 12. The same number
    // ends the seed's text key, c_ecup_seed_10.
    EXPECT_EQ(s->chosenGroup(), 10);
    EXPECT_TRUE(s->groupToggle(0)->isSelected());
    ASSERT_NE(s->signButton(), nullptr);
    EXPECT_TRUE(pictured(bg, SignEcupLayer::kTagCaption, "ecupsign_signbtn_0"));
    EXPECT_EQ(text(bg, SignEcupLayer::kTagSeedText), "c_ecup_seed_10");
    EXPECT_EQ(text(bg, SignEcupLayer::kTagSeedName), "Seed0");
    EXPECT_NE(bg->getChildByTag(SignEcupLayer::kTagSeedIcon), nullptr);

    tap(s->groupToggle(2));
    EXPECT_EQ(s->chosenGroup(), 12);
    EXPECT_TRUE(s->groupToggle(2)->isSelected());
    EXPECT_FALSE(s->groupToggle(0)->isSelected());
    EXPECT_EQ(text(bg, SignEcupLayer::kTagSeedName), "Seed2");
    EXPECT_EQ(text(bg, SignEcupLayer::kTagSeedStrength), "5002");
    EXPECT_TRUE(pictured(bg, SignEcupLayer::kTagCaption, "ecupsign_signbtn_2"));
    // The chosen group's toggle stays chosen when tapped again.
    tap(s->groupToggle(2));
    EXPECT_TRUE(s->groupToggle(2)->isSelected());

    // A group without a seed shows no icon; a strength of 0 is hidden.
    tap(s->groupToggle(3));
    EXPECT_EQ(bg->getChildByTag(SignEcupLayer::kTagSeedIcon), nullptr);
    tap(s->groupToggle(4));
    EXPECT_FALSE(shown(bg, SignEcupLayer::kTagSeedStrength));
    // Going back to a seed with a strength must show the label again that the 0 has just hidden.
    // It also makes C the chosen group, which the sign request below relies on.
    tap(s->groupToggle(2));
    EXPECT_TRUE(shown(bg, SignEcupLayer::kTagSeedStrength));

    tap(s->signButton());
    EXPECT_EQ(sent(), std::vector<std::string>{"ecup/sign&sid=s1&dbc=7&G=C"});
    answer(PT_EcupSign);
    EXPECT_EQ(countUnder(1145), 0);
}

TEST_F(EcupScreens, SignedUpTheSignUpShowsTheGroupAndNoButton) {
    e().mEcupSignGroup = "E";
    e().mEcupSignList[4].name = "Seed E";
    e().mEcupSignList[1].name = "Seed B";
    SignEcupLayer* s = open<SignEcupLayer>(1145);
    ASSERT_NE(s, nullptr);
    eng::Node* bg = s->background();
    // "E" is the fifth letter, so toggle 4 is selected and the chosen group is 10 + 4.
    EXPECT_EQ(s->chosenGroup(), 14);
    EXPECT_TRUE(s->groupToggle(4)->isSelected());
    EXPECT_EQ(s->signButton(), nullptr);
    // Texts come back as their keys here, so the caption reads as one key, the letter E and a
    // second key.
    EXPECT_EQ(text(bg, SignEcupLayer::kTagCaption), "c_ecup_sign_overEc_ecup_sign_group");
    // Looking at another group changes the seed shown, but the caption stays with E, the group
    // signed up for, and nothing is sent.
    tap(s->groupToggle(1));
    EXPECT_EQ(text(bg, SignEcupLayer::kTagSeedName), "Seed B");
    EXPECT_EQ(text(bg, SignEcupLayer::kTagCaption), "c_ecup_sign_overEc_ecup_sign_group");
    EXPECT_TRUE(sent().empty());
    // A refused sign-up leaves the screen as it was.
    refuse();
    EXPECT_EQ(countUnder(1145), 1);
}

// ---------------------------------------------------------------- group page

TEST_F(EcupScreens, GroupPageArrowsAndTable) {
    LookTournament* p = open<LookTournament>(1146);
    ASSERT_NE(p, nullptr);
    // Opening the page sends this request by itself. Taking it out here lets the next check see
    // only what the arrows send.
    EXPECT_EQ(sent(), std::vector<std::string>{"ecup/group&sid=s1&dbc=7&G=A"});
    EXPECT_EQ(p->groupIndex(), 1);
    EXPECT_EQ(p->roundPage(), 1);
    // Group A and round 1 are the lower ends. The previous arrows stop there and do not wrap round
    // to H or to the last round.
    tap(p->arrow(LookTournament::kTagPrevGroup));
    tap(p->arrow(LookTournament::kTagPrevRound));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(p->roundPage(), 1);

    // Four clubs, three rounds of two matches each.
    for (int i = 0; i < 4; ++i) {
        // Each column gets its own range of numbers, so swapped columns would be noticed: the
        // second row must read 2 wins, 11 draws, 21 losses and 31 points.
        GroupTeam& t = e().mEcupGroupTeams[i];
        t.uid = 300 + i;
        t.name = "Team" + std::to_string(i);
        t.wins = 1 + i;
        t.draws = 10 + i;
        t.losses = 20 + i;
        t.score = 30 + i;
    }
    for (int r = 1; r <= 3; ++r)
        for (int m = 0; m < 2; ++m) {
            // Rounds are keyed from 1 but matches from 0. Every name carries both numbers, so
            // finding "R2A1" proves that round 2 is on show.
            groupRecordInfo& g = e().mEcupGroupRecords[r][m];
            g.p1Name = "R" + std::to_string(r) + "H" + std::to_string(m);
            g.p2Name = "R" + std::to_string(r) + "A" + std::to_string(m);
            g.score = std::to_string(r) + ":" + std::to_string(m);
        }
    answer(PT_EcupGroup);
    eng::Node* left = p->leftFrame();
    // A row without a club keeps its node and only hides its labels.
    for (int i = 0; i < LookTournament::kRows; ++i) {
        eng::Node* row = left->getChildByTag(LookTournament::kTagFirstRow + i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(shown(row, LookTournament::kTagName), i < 4) << i;
        EXPECT_EQ(shown(row, LookTournament::kTagPoints), i < 4) << i;
    }
    eng::Node* row1 = left->getChildByTag(LookTournament::kTagFirstRow + 1);
    EXPECT_EQ(text(row1, LookTournament::kTagWins), "2");
    EXPECT_EQ(text(row1, LookTournament::kTagDraws), "11");
    EXPECT_EQ(text(row1, LookTournament::kTagLosses), "21");
    EXPECT_EQ(text(row1, LookTournament::kTagPoints), "31");
    // The score labels of a round share one tag, so a lookup by tag would find a single one;
    // counting the children shows that old ones were removed.
    auto countTag = [&](int tag) {
        int n = 0;
        for (eng::Node* c : p->rightFrame()->getChildren()) n += c->getTag() == tag;
        return n;
    };
    // Each pass checks the round and then steps on. The third tap comes when round 3 is already
    // showing and must change nothing.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(p->roundPage(), r);
        EXPECT_EQ(countTag(LookTournament::kTagScore), 2) << r;
        EXPECT_NE(scenequery::findByText(p->rightFrame(), "R" + std::to_string(r) + "A1"), nullptr) << r;
        tap(p->arrow(LookTournament::kTagNextRound));
    }
    EXPECT_EQ(p->roundPage(), 3);  // no round after the third

    // A name asks for that manager's card; with this page open the card
    // opens once, though the page and the root both open it.
    auto* name = dynamic_cast<MLabelButton*>(row1->getChildByTag(LookTournament::kTagName));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(touchinjector::tapNode(name));
    frames(1);
    EXPECT_EQ(sent(), std::vector<std::string>{"user/info&sid=s1&dbc=7&key=301"});
    answer(PT_UserInfo);
    EXPECT_EQ(countUnder(1045), 1);

    // Stepping through the groups asks for each; on H the next arrow stops.
    std::vector<std::string> asked;
    // Eight taps from group A give seven requests, B to H. The eighth comes on H and sends
    // nothing.
    for (int g = 2; g <= 9; ++g) {
        tap(p->arrow(LookTournament::kTagNextGroup));
        for (const std::string& c : sent()) asked.push_back(c);
    }
    ASSERT_EQ(asked.size(), 7u);
    EXPECT_EQ(asked.back(), "ecup/group&sid=s1&dbc=7&G=H");
    EXPECT_EQ(p->groupIndex(), 8);
    // A refused group answer keeps the old table while the index names the new group.
    refuse();
    EXPECT_TRUE(shown(row1, LookTournament::kTagName));
    // The next answer redraws the table and goes back to round 1.
    e().mEcupGroupTeams.erase(3);
    // With the last club gone from the block, its row must turn hidden and not keep the old name.
    answer(PT_EcupGroup);
    EXPECT_EQ(p->roundPage(), 1);
    EXPECT_FALSE(shown(left->getChildByTag(LookTournament::kTagFirstRow + 3), LookTournament::kTagName));
}

// ---------------------------------------------------------------- side screens

TEST_F(EcupScreens, ChampionsPages) {
    e().mEcupChamPage = 1;
    e().mEcupChamTotal = 2;
    for (int i = 0; i < 3; ++i) {
        ChamList& c = e().mEcupChamList[i];
        c.uid = 400 + i;
        c.name = "Champ" + std::to_string(i);
        c.sort = i + 1;
        c.AP = 7000 + i;
    }
    EcupChampionLayer* c = open<EcupChampionLayer>(1142);
    ASSERT_NE(c, nullptr);
    int filled = 0;
    for (int i = 0; i < EcupChampionLayer::kRows; ++i) {
        eng::Node* row = c->background()->getChildByTag(EcupChampionLayer::kTagFirstRow + i);
        ASSERT_NE(row, nullptr) << i;
        // A filled row holds a child tagged with the champion's uid, so row 0 has tag 400. Rows
        // past the third exist too but must not count.
        filled += row->getChildByTag(400 + i) != nullptr;
    }
    EXPECT_EQ(filled, 3);
    EXPECT_NE(scenequery::findByText(c, "7002"), nullptr);
    EXPECT_EQ(c->pageLabel()->getString(), "1/2");
    // Page 1 of 2 is the lower end, so back sends nothing, while forward asks for the current page
    // plus one.
    tap(c->pageButton(false));
    EXPECT_TRUE(sent().empty());
    tap(c->pageButton(true));
    EXPECT_EQ(sent(), std::vector<std::string>{"ecup/cham&sid=s1&dbc=7&page=2"});

    ml->goOutEcupChampionLayer();
    // A page and total of 0 are shown as 1/1, and neither button may ask for a page.
    e().mEcupChamPage = 0;
    e().mEcupChamTotal = 0;
    c = open<EcupChampionLayer>(1142);
    EXPECT_EQ(c->pageLabel()->getString(), "1/1");
    tap(c->pageButton(false));
    tap(c->pageButton(true));
    EXPECT_TRUE(sent().empty());
}

TEST_F(EcupScreens, ChampionPagingKeepsOneScreenAndOneCloseReturns) {
    e().mEcupChamPage = 1;
    e().mEcupChamTotal = 3;
    EcupLayer* w = openMain();
    answer(PT_EcupCham);
    for (int page = 2; page <= 3; ++page) {
        EcupChampionLayer* c = screen<EcupChampionLayer>(1142);
        ASSERT_NE(c, nullptr);
        // Each answer puts a new screen in place, which slides in. The frames let it come to rest
        // before the tap aims at the button.
        frames(70);
        tap(c->pageButton(true));
        EXPECT_EQ(sent(), std::vector<std::string>{"ecup/cham&sid=s1&dbc=7&page=" + std::to_string(page)});
        // The page is written by hand because dispatching the answer does not parse one. The new
        // screen takes its label from this value.
        e().mEcupChamPage = page;
        answer(PT_EcupCham);
        EXPECT_EQ(countUnder(1142), 1);
        EXPECT_EQ(screen<EcupChampionLayer>(1142)->pageLabel()->getString(), std::to_string(page) + "/3");
    }
    ml->goOutEcupChampionLayer();
    // One close is enough after three answers, since each replaced the open screen instead of
    // stacking on it.
    EXPECT_EQ(countUnder(1142), 0);
    EXPECT_EQ(screen<EcupLayer>(1141), w);
}

TEST_F(EcupScreens, RecordsListAndTheirReplay) {
    for (int i = 0; i < 5; ++i) {
        MineRecordList& r = e().mEcupMineList[i];
        r.name = "Opp" + std::to_string(i);
        r.score = "1:" + std::to_string(i);
        // Record 3 has no report, yet it must still get a playback button like the others.
        r.report = i == 3 ? "" : "rep" + std::to_string(i);
    }
    openMain();
    answer(PT_EcupMine);
    EcupRecordLayer* r = screen<EcupRecordLayer>(1143);
    ASSERT_NE(r, nullptr);
    frames(70);
    // The back button is the records' only way out.
    tap(r->backButton());
    EXPECT_EQ(countUnder(1143), 0);
    answer(PT_EcupMine);
    // The first screen is gone after the back button, so its pointer must not be used again and
    // the new one is fetched.
    r = screen<EcupRecordLayer>(1143);
    ASSERT_NE(r, nullptr);
    frames(70);
    EcupRecordOption* o = r->option();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->cellCount(), 5);
    for (unsigned i = 0; i < 5; ++i) EXPECT_NE(o->playbackButton(i), nullptr) << i;
    // The line is a text key, the opponent's name, a second key and the score; the keys stand in
    // for their texts.
    EXPECT_NE(scenequery::findByText(r, "c_ecup_mine_firstOpp2c_ecup_mine_secend1:2"), nullptr);
    // A record without a report still asks, with an empty key.
    tap(o->playbackButton(3));
    EXPECT_EQ(sent(), std::vector<std::string>{"battle/getReport&sid=s1&dbc=7&key=&step=0"});
    tap(o->playbackButton(1));
    EXPECT_EQ(sent(), std::vector<std::string>{"battle/getReport&sid=s1&dbc=7&key=rep1&step=0"});
    // A report that is refused leaves the records open.
    refuse();
    EXPECT_NE(screen<EcupRecordLayer>(1143), nullptr);
    answer(PT_GetReport);
    // The report's answer closes both the records and the main screen below them, and a single
    // match intro takes their place.
    EXPECT_EQ(countUnder(1143), 0);
    EXPECT_EQ(countUnder(1141), 0);
    EXPECT_EQ(countUnder(1029), 1);  // the match intro
}

TEST_F(EcupScreens, RulesShowTheFirstRewardOfEachPlacing) {
    // Only these two ids go into the item table, so a reward naming 9999 finds no item.
    for (int id : {1001, 1101}) {
        auto* item = new Item();
        item->id = id;
        item->name = "Item " + std::to_string(id);
        item->icon = "i" + std::to_string(id);
        ItemData::share()->addItem(std::to_string(id), item);
    }
    EcupShowInfo& s = e().mEcupShowInfo;
    s.award_1 = "P:1101:1,P:1001:9";  // only the first is shown
    s.award_2 = "P:1001:0";           // no count text for 0
    s.award_4 = "P:9999:3";           // not in the item table
    s.award_8 = "P:1001";             // too short
    s.award_16 = "";
    s.award_out = "M:1001:2.7";       // whatever the kind
    EcupRuleLayer* r = open<EcupRuleLayer>(1144);
    ASSERT_NE(r, nullptr);
    // Rows run from award_1 down through 2, 4, 8 and 16 to award_out. A reward reads
    // kind:id:count, and its count is cut to a whole number, so 2.7 gives X2. A count of 0 drops
    // only the text and keeps the icon, while an unknown item, a short entry or an empty reward
    // drops both.
    struct Row {
        int icon;  // 0: none
        const char* count;
    } rows[] = {{1101, "X1"}, {1001, nullptr}, {0, nullptr}, {0, nullptr}, {0, nullptr}, {1001, "X2"}};
    for (int k = 0; k < EcupRuleLayer::kPlacings; ++k) {
        ASSERT_NE(r->row(k), nullptr);
        if (rows[k].icon) {
            ASSERT_NE(r->rewardIcon(k), nullptr) << k;
            // The icon's tag is the item's id, which shows that the first reward in the list was
            // used.
            EXPECT_EQ(r->rewardIcon(k)->getTag(), rows[k].icon);
            EXPECT_FLOAT_EQ(r->rewardIcon(k)->getButtonScale(), 0.75f);
        } else {
            EXPECT_EQ(r->rewardIcon(k), nullptr) << k;
        }
        if (rows[k].count) {
            ASSERT_NE(r->rewardCount(k), nullptr) << k;
            EXPECT_EQ(r->rewardCount(k)->getString(), rows[k].count);
        } else {
            EXPECT_EQ(r->rewardCount(k), nullptr) << k;
        }
    }
    // Each row further right and lower than the one before.
    EXPECT_GT(r->row(1)->getPositionX(), r->row(0)->getPositionX());
    EXPECT_LT(r->row(1)->getPositionY(), r->row(0)->getPositionY());
    tap(r->rewardIcon(0));
    EXPECT_EQ(countUnder(1129), 1);
}
