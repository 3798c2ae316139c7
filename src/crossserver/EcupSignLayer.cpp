/*
 * Builds two e-cup pages, one to pick a group and sign up for it, the other to browse a group's
 * table and its rounds. CreateLayer lays out the frames, arrows and empty labels under fixed tags,
 * and the refresh methods later find those nodes by tag and fill them from the shared
 * ecup::state(). Taps either redraw from that state or send a request through MyDatabase; the
 * answer comes back through NetCmdReceived, which passes the matching callback to
 * screenbits::later. Because the refresh methods work on nodes made in CreateLayer, they must not
 * run before it.
 */
#include "crossserver/EcupSignLayer.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "crossserver/EcupArt.h"
#include "crossserver/EcupBlock.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"
#include "widgets/WidgetUtil.h"
#include "worldclub/LeagueArt.h"

GAME_SCREEN(gotoEcupSignLayer, &SignEcupLayer::create);
GAME_SCREEN(gotoEcupTournamentLayer, &LookTournament::create);

namespace {
using screenart::lang;
// Each sheet name is used twice, when the background is built and when the destructor drops the
// sheet, so both uses must keep naming the same file.
constexpr const char* kSignSheet = "mainui/deskcontroller/ecup/ecupsign/ecupsign_1.plist";
constexpr const char* kLookSheet = "mainui/deskcontroller/ecup/ecuplook/ecuplook_1.plist";
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kYellow(254, 249, 124);
const eng::Color3B kDarkGrey(45, 45, 45);
const eng::Vec2 kCentre(0.5f, 0.5f);

// The seed row of the group with toggle tag t (an empty row when none).
EcupSignShowList seedOf(int t) {
    // The list is keyed from 0 while the toggles' tags start at 10, so tag 13 looks up key 3.
    const auto& list = ecup::state().mEcupSignList;
    const auto it = list.find(t - SignEcupLayer::kTagFirstGroup);
    return it == list.end() ? EcupSignShowList() : it->second;
}

// Puts a frame picture under `tag` in `parent`, replacing what was there.
void replacePicture(eng::Node* parent, int tag, const std::string& name, float x, float y, int z) {
    while (eng::Node* old = parent->getChildByTag(tag)) old->removeFromParentAndCleanup(true);
    // The old picture is already gone at this point, so when no new sprite comes back the tag
    // stays empty instead of showing a stale picture.
    if (eng::Sprite* s = screenart::placePicture(parent, name, kCentre, x, y, z)) s->setTag(tag);
}
}  // namespace

// ---------------------------------------------------------------- sign-up

SignEcupLayer* SignEcupLayer::create() { return finishCreate(new SignEcupLayer()); }

SignEcupLayer::~SignEcupLayer() { ecupart::dropSheet(kSignSheet); }

// The labels and toggles have to exist before the refreshBgiFrame call near the end, which looks
// the labels up by tag and sets the state of the toggles.
void SignEcupLayer::CreateLayer() {
    eng::Size size;
    mBackground = ecupart::background(this, kSignSheet, "ecupsign_title.png", &size, this,
                                      menu_selector(SignEcupLayer::btn_Close_Callback));
    eng::Node* bg = mBackground;
    const float W = size.width, H = size.height;
    screenart::placePicture(bg, "ecupsign_Bg.png", eng::Vec2(0, 0), 5, 0, 1);
    screenart::placePicture(bg, "ecupsign_playFrame.png", eng::Vec2(0, 0.5f), W / 2 - 10, H / 2 + 10, 1);
    const struct {
        int tag;
        float y;
    } kLabels[] = {{kTagSeedText, 380}, {kTagSeedName, 180}, {kTagSeedStrength, 150}};
    // The seed labels start empty and hidden; refreshBgiFrame fills them through their tags once a
    // group is chosen.
    for (const auto& l : kLabels)
        if (MLabel* t = screenart::placeText(bg, "", "Arial", 18, kYellow, kCentre, 495, l.y, 10)) {
            t->setTag(l.tag);
            t->setVisible(false);
        }
    screenart::placePicture(bg, "ecupsign_girl.png", eng::Vec2(0, 0), 5, 0, 10);

    for (int k = 0; k < ecup::kGroups; ++k) {
        const bool left = k < 4;
        // Groups 0 to 3 run down the left column and 4 to 7 down the right, 80 apart: k = 3 lands
        // at (300, 130), and k = 4 starts again at the top at (685, 370).
        const float x = left ? 300 : 685, y = 370 - 80.f * (left ? k : k - 4);
        // The group's picture shares its centre with the toggle but has z 2 against the toggle's
        // 1, so it stays visible on top of the button.
        screenart::placePicture(bg, "ecupsign_" + std::to_string(k) + ".png", kCentre, x, y, 2);
        MToggleButton* t = screenart::toggle(0, 0, left ? "ecupsign_rightbtn_up.png" : "ecupsign_leftbtn_up.png",
                                             left ? "ecupsign_rightbtn_down.png" : "ecupsign_leftbtn_down.png", this,
                                             menu_selector(SignEcupLayer::btn_Group_Callback));
        mToggles[k] = t;
        if (!t) continue;
        t->setAnchorPoint(kCentre);
        t->setPosition(x, y);
        t->mLockOffMode = true;  // a tap on the chosen group keeps it chosen
        bg->addChild(t, 1, kTagFirstGroup + k);
    }

    const std::string& signedGroup = ecup::state().mEcupSignGroup;
    // An empty group name means the club has not signed up. The sign button is created in this
    // case alone, so mSign stays null for a club that has.
    if (signedGroup.empty()) {
        mSign = screenart::placeButton(bg, "ecupsign_signbtn_up.png", "ecupsign_signbtn_down.png", this,
                                       menu_selector(SignEcupLayer::btn_Sign_Callback), 490, 60, kCentre, 4);
        refreshBgiFrame(kTagFirstGroup);
    } else {
        // A group the server names outside A to H opens on group A.
        refreshBgiFrame(kTagFirstGroup + std::max(ecup::groupIndex(signedGroup) - 1, 0));
    }
    openWithMoveToRight();
}

// Redraws the page for one group: toggles, seed club and caption. A tag outside 10 to 17 returns
// before anything changes, so mChosenGroup always names a real group.
void SignEcupLayer::refreshBgiFrame(int t) {
    if (t < kTagFirstGroup || t >= kTagFirstGroup + ecup::kGroups) return;
    mChosenGroup = t;
    // The toggles know nothing of each other, so the choice is made exclusive here by selecting
    // one and unselecting the rest. Creation may have left a slot null, hence the check.
    for (int k = 0; k < ecup::kGroups; ++k) {
        if (!mToggles[k]) continue;
        if (kTagFirstGroup + k == t)
            mToggles[k]->selected();
        else
            mToggles[k]->unSelected();
    }
    eng::Node* bg = mBackground;
    if (auto* l = dynamic_cast<MLabel*>(bg->getChildByTag(kTagSeedText))) {
        // The text key is built from the tag itself, not from the group's index: the first group
        // reads c_ecup_seed_10 and the last c_ecup_seed_17. Changing kTagFirstGroup would
        // therefore also change which texts are looked up.
        l->setString(lang("c_ecup_seed_" + std::to_string(t)));
        l->setVisible(true);
    }
    const EcupSignShowList seed = seedOf(t);
    while (eng::Node* old = bg->getChildByTag(kTagSeedIcon)) old->removeFromParentAndCleanup(true);
    // The previous group's icon has been removed by now, so a seed without an icon name leaves the
    // spot blank.
    if (!seed.ico.empty()) {
        eng::Sprite* icon = widgetutil::pictureOrPlaceholder(
            ResManager::share()->getResPath(leagueart::clubIconFile(seed.ico)), false);
        icon->setPosition(495, 250);
        bg->addChild(icon, 5, kTagSeedIcon);
    }
    if (auto* l = dynamic_cast<MLabel*>(bg->getChildByTag(kTagSeedName))) {
        l->setString(seed.name);
        l->setVisible(true);
    }
    if (auto* l = dynamic_cast<MLabel*>(bg->getChildByTag(kTagSeedStrength))) {
        l->setString(std::to_string(seed.AP));
        // A strength of 0 hides the label rather than showing "0"; the next group with a real
        // value makes it visible again.
        l->setVisible(seed.AP != 0);
    }
    const std::string& signedGroup = ecup::state().mEcupSignGroup;
    // Before sign-up the caption follows the group being looked at: tag 12 gives
    // ecupsign_signbtn_2.png, drawn at z 5 over the sign button at z 4. After sign-up it is a
    // sentence naming the signed group, whichever group is being browsed.
    if (signedGroup.empty()) {
        replacePicture(bg, kTagCaption, "ecupsign_signbtn_" + std::to_string(t - kTagFirstGroup) + ".png", 490, 60, 5);
    } else {
        while (eng::Node* old = bg->getChildByTag(kTagCaption)) old->removeFromParentAndCleanup(true);
        if (MLabel* l = screenart::placeText(bg, lang("c_ecup_sign_over") + signedGroup + lang("c_ecup_sign_group"),
                                             "Arial", 18, kBlack, kCentre, 490, 60, 5))
            l->setTag(kTagCaption);
    }
}

void SignEcupLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutEcupSignLayer();
}

void SignEcupLayer::btn_Group_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The cast relies on this handler being wired to the group toggles alone; the toggle's tag is
    // what identifies the group.
    refreshBgiFrame(static_cast<MToggleButton*>(sender)->getTag());
}

void SignEcupLayer::btn_Sign_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Tags count groups from 10 and groupLetter counts from 1, so tag 12 becomes 12 - 10 + 1 = 3,
    // the third group.
    MyDatabase::share()->REcupSignPacket(ecup::groupLetter(mChosenGroup - kTagFirstGroup + 1));
}

void SignEcupLayer::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_EcupSign) screenbits::later(this, &SignEcupLayer::NetCmd_Sign_Callback);
}

// The answer to the sign-up closes the page, so the caption is not redrawn here for the newly
// signed group.
void SignEcupLayer::NetCmd_Sign_Callback() { MainLayer::share()->goOutEcupSignLayer(); }

// ---------------------------------------------------------------- group page

LookTournament* LookTournament::create() { return finishCreate(new LookTournament()); }

LookTournament::~LookTournament() { ecupart::dropSheet(kLookSheet); }

// Returns a copy, and a default GroupTeam when the key is missing, so callers can read its fields
// without testing for a hit.
GroupTeam LookTournament::getGroupTeamByKey(int key) {
    const auto& teams = ecup::state().mEcupGroupTeams;
    const auto it = teams.find(key);
    return it == teams.end() ? GroupTeam() : it->second;
}

MButton* LookTournament::arrow(int tag) const {
    // The slots follow the order in which CreateLayer hands out the tags; reordering mArrows means
    // changing both places.
    switch (tag) {
    case kTagPrevGroup: return mArrows[0];
    case kTagNextGroup: return mArrows[1];
    case kTagPrevRound: return mArrows[2];
    case kTagNextRound: return mArrows[3];
    default: return nullptr;
    }
}

// Lays out an empty table and the paging controls, then asks for the first group. The rows stay
// hidden until the answer arrives and refreshLeftFrame fills them.
void LookTournament::CreateLayer() {
    eng::Size size;
    eng::Node* bg = ecupart::background(this, kLookSheet, "ecuplook_title.png", &size, this,
                                        menu_selector(LookTournament::btn_Close_Callback));
    const float W = size.width;
    mLeft = screenart::placePicture(bg, "ecuplook_bg1.png", eng::Vec2(0, 0), 10, 15, 1);
    mLeft->setTag(kTagLeftFrame);
    mRight = screenart::placePicture(bg, "ecuplook_bg2.png", eng::Vec2(1, 0), W - 10, 15, 1);
    mRight->setTag(kTagRightFrame);
    const float w1 = mLeft->getContentSize().width, h1 = mLeft->getContentSize().height;
    const float w2 = mRight->getContentSize().width;

    const eng::SEL_MenuHandler onArrow = menu_selector(LookTournament::btn_Arrow_Callback);
    screenart::placePicture(mLeft, "ecuplook_tagBg.png", eng::Vec2(1, 1), w1 - 5, h1 - 6, 1);
    screenart::placePicture(mLeft, "ecuplook_pageBg.png", kCentre, 78, 395, 1);
    // This picture and the round heading below start at 1 to match the initial values of
    // mGroupIndex and mRoundPage.
    replacePicture(mLeft, kTagLetter, "ecuplook_letter_1.png", 78, 395, 3);
    mArrows[0] = screenart::placeButton(mLeft, "ecuplook_pageLeft.png", "ecuplook_pageLeft.png", this, onArrow, 26,
                                        395, kCentre, 2);
    mArrows[1] = screenart::placeButton(mLeft, "ecuplook_pageRight.png", "ecuplook_pageRight.png", this, onArrow, 139,
                                        395, kCentre, 2);

    float rowTop = h1 - 36;
    for (int i = 0; i < kRows; ++i) {
        const char* frame = i == 0 ? "ecuplook_bottomFrame_1.png" : "ecuplook_bottomFrame_2.png";
        eng::Sprite* row = screenart::placePicture(mLeft, frame, eng::Vec2(1, 1), w1 - 5, rowTop, 1);
        row->setTag(kTagFirstRow + i);
        // Rows hang from their top right corner, so lowering the top by the height of the row just
        // placed stacks them without gaps even if the first frame's picture differs in height from
        // the others.
        rowTop -= row->getContentSize().height;
        screenart::placePicture(row, "ecuplook_num_" + std::to_string(i + 1) + ".png", eng::Vec2(0, 0.5f), 26, 23, 1);
        MLabelButton* name = MLabelButton::create("", "Arial", 20, kBlack, kDarkGrey, this,
                                                  menu_selector(LookTournament::btn_Name_Callback));
        if (name) {
            name->setAnchorPoint(eng::Vec2(0, 0));
            name->setPosition(74, 11);
            name->setUnderLineVisibility(true);
            name->setVisible(false);
            row->addChild(name, 2, kTagName);
        }
        const struct {
            int tag;
            float x;
        } kColumns[] = {{kTagWins, 230}, {kTagDraws, 285}, {kTagLosses, 355}, {kTagPoints, 420}};
        for (const auto& c : kColumns)
            if (MLabel* l = screenart::placeText(row, "", "Arial", 22, kDarkGrey, kCentre, c.x, 25, 2)) {
                l->setTag(c.tag);
                l->setVisible(false);
            }
    }

    eng::Sprite* bar = screenart::placePicture(mRight, "ecuplook_pageBg.png", kCentre, w2 / 2, 313, 1);
    const float barWidth = bar->getContentSize().width;
    mArrows[2] = screenart::placeButton(bar, "ecuplook_pageLeft.png", "ecuplook_pageLeft.png", this, onArrow, 7, -3,
                                        eng::Vec2(1, 0), 2);
    mArrows[3] = screenart::placeButton(bar, "ecuplook_pageRight.png", "ecuplook_pageRight.png", this, onArrow,
                                        barWidth - 7, -3, eng::Vec2(0, 0), 2);
    replacePicture(mRight, kTagRound, "ecuplook_rightPage_1.png", w2 / 2, 313, 3);
    // Same order as mArrows. All four arrows share one handler, which tells them apart by these
    // tags.
    const int tags[4] = {kTagPrevGroup, kTagNextGroup, kTagPrevRound, kTagNextRound};
    for (int a = 0; a < 4; ++a)
        if (mArrows[a]) mArrows[a]->setTag(tags[a]);

    MyDatabase::share()->REcupGroupPacket(ecup::groupLetter(1));
    openWithMoveToRight();
}

// Runs when a group's data has arrived: refills the table in place, then goes on to the right
// side, since the rounds belong to the same group.
void LookTournament::refreshLeftFrame() {
    replacePicture(mLeft, kTagLetter, "ecuplook_letter_" + std::to_string(mGroupIndex) + ".png", 78, 395, 3);
    const std::map<int, GroupTeam>& teams = ecup::state().mEcupGroupTeams;
    const int filled = std::min(static_cast<int>(teams.size()), kRows);
    for (int i = 0; i < kRows; ++i) {
        eng::Node* row = mLeft->getChildByTag(kTagFirstRow + i);
        if (!row) continue;
        // A row shows when its index is below the number of teams and a team is stored under that
        // key. With four teams under keys 0 to 3, rows 0 to 3 appear and 4 to 7 are hidden, which
        // also covers leftovers from a fuller group.
        const bool shown = i < filled && teams.count(i) > 0;
        const GroupTeam t = getGroupTeamByKey(i);
        if (auto* name = dynamic_cast<MLabelButton*>(row->getChildByTag(kTagName))) {
            name->setString(t.name);
            name->setVisible(shown);
        }
        const struct {
            int tag;
            int value;
        } kCells[] = {{kTagWins, t.wins}, {kTagDraws, t.draws}, {kTagLosses, t.losses}, {kTagPoints, t.score}};
        for (const auto& c : kCells)
            if (auto* l = dynamic_cast<MLabel*>(row->getChildByTag(c.tag))) {
                l->setString(std::to_string(c.value));
                l->setVisible(shown);
            }
    }
    // A newly loaded group opens on its first round, whatever round was on view before.
    mRoundPage = 1;
    refreshRightFrame();
}

void LookTournament::refreshRightFrame() {
    const float w2 = mRight->getContentSize().width;
    replacePicture(mRight, kTagRound, "ecuplook_rightPage_" + std::to_string(mRoundPage) + ".png", w2 / 2, 313, 3);
    // Match rows are rebuilt from scratch on each call. The loop counts from 9990 to 9993, so the
    // four match tags must stay consecutive, and no lasting child of the right frame may take a
    // tag in that range.
    for (int tag = kTagScoreBg; tag <= kTagP2; ++tag)
        while (eng::Node* old = mRight->getChildByTag(tag)) old->removeFromParentAndCleanup(true);
    const std::map<int, GroupRecord>& rounds = ecup::state().mEcupGroupRecords;
    const auto round = rounds.find(mRoundPage);
    // With no data for this round the page keeps its heading and shows no matches, the old ones
    // having been cleared above.
    if (round == rounds.end()) return;
    int i = 0;
    for (const auto& m : round->second) {
        if (i >= kMatchRows) break;
        // Nine matches fit, 31 apart: the first sits at y = 276 and the ninth at 276 - 31 * 8 =
        // 28. Further ones are not drawn.
        const float y = 276 - 31.f * i++;
        const groupRecordInfo& g = m.second;
        screenart::placePicture(mRight, "ecuplook_scoreBg.png", kCentre, w2 / 2, y, 1)->setTag(kTagScoreBg);
        // The first name ends 20 left of the centre and the second starts 20 right of it, so long
        // names grow outwards, away from the score between them.
        const struct {
            const std::string& shown;
            eng::Vec2 anchor;
            float x;
            int tag;
        } kTexts[] = {{g.p1Name, eng::Vec2(1, 0.5f), w2 / 2 - 20, kTagP1},
                      {g.score, kCentre, w2 / 2, kTagScore},
                      {g.p2Name, eng::Vec2(0, 0.5f), w2 / 2 + 20, kTagP2}};
        for (const auto& t : kTexts)
            if (MLabel* l = screenart::placeText(mRight, t.shown, "Arial", 16, kBlack, t.anchor, t.x, y, 2))
                l->setTag(t.tag);
    }
}

void LookTournament::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutEcupTournamentLayer();
}

void LookTournament::btn_Arrow_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    switch (static_cast<MButton*>(sender)->getTag()) {
    case kTagPrevGroup:
        // Paging stops at the ends instead of wrapping round. The check comes before the index
        // moves, so no request goes out for a group beyond the first or last.
        if (mGroupIndex < 2 || mGroupIndex > ecup::kGroups) return;
        // The index moves as the request is sent, but the letter and table change when the answer
        // comes: from group 3 this asks for group 2 and leaves group 3 on view until then.
        MyDatabase::share()->REcupGroupPacket(ecup::groupLetter(--mGroupIndex));
        break;
    case kTagNextGroup:
        if (mGroupIndex < 1 || mGroupIndex >= ecup::kGroups) return;
        MyDatabase::share()->REcupGroupPacket(ecup::groupLetter(++mGroupIndex));
        break;
    case kTagPrevRound:
        if (mRoundPage < 2 || mRoundPage > kRounds) return;
        // Rounds need no request, because all rounds held for the group are already in the shared
        // state; the right side is simply redrawn.
        --mRoundPage;
        refreshRightFrame();
        break;
    case kTagNextRound:
        if (mRoundPage < 1 || mRoundPage >= kRounds) return;
        ++mRoundPage;
        refreshRightFrame();
        break;
    default: break;
    }
}

void LookTournament::btn_Name_Callback(eng::Ref* sender) {
    eng::Node* row = static_cast<eng::Node*>(sender)->getParent();
    if (!row) return;
    // The button carries no team of its own; its parent row's tag gives the key. Row 22224 means
    // key 2, whose uid is then requested.
    const GroupTeam t = getGroupTeamByKey(row->getTag() - kTagFirstRow);
    MyDatabase::share()->RUserInfoPacket(std::to_string(t.uid));
}

void LookTournament::NetCmdReceived(MProtocolType type, void*) {
    // Group data refreshes both halves of the page, while the user info asked for by a tap on a
    // name leads on to the manager screen.
    if (type == PT_EcupGroup) screenbits::later(this, &LookTournament::NetCmd_ecupGroup_Callback);
    if (type == PT_UserInfo) screenbits::later(this, &LookTournament::NerCmd_UserInfo_Callback);
}

void LookTournament::NetCmd_ecupGroup_Callback() { refreshLeftFrame(); }

void LookTournament::NerCmd_UserInfo_Callback() { MainLayer::share()->gotoManagerInfo(); }
