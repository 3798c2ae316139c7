/*
 * Shows one chapter of a world-tour area as team panels, with arrows between chapters and an entry
 * that depends on the stars gained. CreateLayer draws it all once from the tour tables and
 * MatchRoadBlock. After that many buttons only send a request, and NetCmdReceived schedules the
 * handler that redraws or leaves the screen when the answer comes. The shared state is mChapterId:
 * paging changes it before asking, and the redraw reads it. The handlers take no data from the
 * packet and read MNetData instead.
 */
#include "stadium/WorldRoad.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Log.h"
#include "eng/Numbers.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "stadium/StadiumArt.h"
#include "stadium/WorldTourState.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {

constexpr const char* kTag = "WorldRoad";
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kBlack(0, 0, 0);
const eng::Vec2 kCentre(0.5f, 0.5f);

// Fetched at each use rather than kept, so that a redraw sees what the latest answer stored.
const MatchRoadBlock& road() { return MNetData::share()->block<MatchRoadBlock>(); }
// The table is keyed by the id as text. Callers must test for null, which stands for a chapter the
// table does not have.
const Chapter* chapterOf(int id) { return WorldTourData::share()->getChapter(std::to_string(id)); }

// Offsets from mOrigin, y being negative because it runs down from the top edge. Three panels form
// the upper row, and the two below sit midway between them: (42 + 271) / 2 is about 157, and (271
// + 500) / 2 about 385.
const float kPanelX[WorldRoad::kMaxPanels] = {42, 271, 500, 157, 385};
const float kPanelY[WorldRoad::kMaxPanels] = {-152, -152, -152, -288, -288};
// The ball-star entry's button centre, from the background's top-left: in
// the corner the second row of panels leaves free, under the third panel
// and above the formation button, so that it covers no panel's buttons.
const float kBallStarX = 650, kBallStarY = -324;


}  // namespace

// The ids the screen was last opened with. They outlive the screen, and paging does not touch
// them, since it moves only mChapterId.
int WorldRoad::m_nStepRaceId = 0;
int WorldRoad::m_nStepChapterId = 0;

WorldRoad* WorldRoad::create(int raceId, int chapterId) {
    m_nStepRaceId = raceId;
    m_nStepChapterId = chapterId;
    WorldRoad* w = new WorldRoad();
    // Both ids must be in place before the layer is built, because CreateLayer looks up the
    // chapter's name, panels and star entry by them.
    w->mRaceId = raceId;
    w->mChapterId = chapterId;
    return finishCreate(w);
}

WorldRoad::~WorldRoad() {
    // Balances the retain in CreateLayer, as the three sheet removals balance the sheets added
    // there.
    if (mPlayerBook) mPlayerBook->release();
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kSheetStadium);
    screenart::removeSheet(kSheetFrames);
}

// The order matters: the sheets come before the pictures cut from them, and mOrigin before
// everything placed relative to it, which includes the panels and the star entry.
void WorldRoad::CreateLayer() {
    screenart::addSheet(kSheet);
    screenart::addSheet(kSheetStadium);
    screenart::addSheet(kSheetFrames);
    eng::Size size;
    mOrigin = screenart::centredBackground(this, "public_background.png", &size, kTagBackground);
    const eng::Vec2& o = mOrigin;
    screenart::placePicture(this, "st_word_world_road.png", kCentre, o.x + size.width / 2, o.y - 30, 5);
    screenart::placeButton(this, "btn_close_up.png", "btn_close_down.png", this,
                           menu_selector(WorldRoad::btn_Close_Callback), o.x + size.width - 30, o.y - 30, kCentre, 10);
    screenart::placeButton(this, "btn_back_up.png", "btn_back_down.png", this,
                           menu_selector(WorldRoad::btn_Back_Callback), o.x + 30, o.y - 30, kCentre, 10);
    screenart::placePicture(this, "wr_match_name_base.png", kCentre, o.x + size.width / 2, o.y - 75, 5);
    const Chapter* chapter = chapterOf(mChapterId);
    // An unknown chapter is only logged. The screen still opens, with an empty name, and can be
    // closed or left as usual.
    if (!chapter) ENG_LOGW(kTag, "WorldRoad --- chapter %d is not in the world-tour table", mChapterId);
    mChapterName = screenart::placeText(this, chapter ? chapter->str1 : "", "Arial", 21, kWhite, kCentre,
                                        o.x + size.width / 2, o.y - 75, 6);
    if (mChapterName) mChapterName->setTag(kTagChapterName);
    mPrevious = screenart::placeButton(this, "pb_btn_toleft_up.png", "pb_btn_toleft_down.png", this,
                                       menu_selector(WorldRoad::btn_LM_ToLeft_Callback), o.x + size.width / 2 - 130,
                                       o.y - 75, kCentre, 6);
    if (mPrevious) mPrevious->setTag(kTagPrevious);
    mNext = screenart::placeButton(this, "pb_btn_toright_up.png", "pb_btn_toright_down.png", this,
                                   menu_selector(WorldRoad::btn_LM_ToRight_Callback), o.x + size.width / 2 + 130,
                                   o.y - 75, kCentre, 6);
    if (mNext) mNext->setTag(kTagNext);
    // Has to follow both arrows, since it does nothing while either pointer is null.
    updateLMBtnEnabled();

    screenart::placePicture(this, "wr_des_base.png", eng::Vec2(0, 1), o.x + 20, o.y - 395, 5);
    const char* lines[] = {"c_match_des_content1", "c_match_des_content2", "c_match_des_content3"};
    for (int i = 0; i < 3; ++i)
        screenart::placeText(this, screenart::lang(lines[i]), "Arial Bold", 13, kBlack, eng::Vec2(0, 1), o.x + 30,
                             o.y - 401 - 16.f * static_cast<float>(i), 6);
    const float fx = o.x + size.width - 70, fy = o.y - size.height + 50;
    mPlayerBook = MButton::create(fx, fy, "btn_player_book_up.png", "btn_player_book_down.png", nullptr, this,
                                  menu_selector(WorldRoad::btn_PlayerBook_Callback), true);
    // No parent takes this button here, so this reference is what keeps the pointer valid until
    // the destructor.
    if (mPlayerBook) mPlayerBook->retain();
    mFormation = screenart::placeButton(this, "wr_Btn_formation_up.png", "wr_Btn_formation_down.png", this,
                                        menu_selector(WorldRoad::btn_Formation_Callback), fx, fy, kCentre, 6);
    if (mFormation) mFormation->setScale(1.3f);
    updateChapterTeam();
    footballStarEntry();
    openWithMoveToRight();
}

void WorldRoad::onEnter() {
    LBase::onEnter();
    // Checked on every entry, not just at creation, so the guide opens whenever failItem is filled
    // as the screen comes up.
    if (!road().failItem.empty()) MainLayer::share()->gotoFailGuide();
}

// Gives the lit stars of the whole chapter, or 0 for a chapter the table lacks. It also writes
// mChapterId back from the table row, so it is not a pure query.
int WorldRoad::getUserStarNum() {
    const Chapter* c = chapterOf(mChapterId);
    if (!c) return 0;
    mChapterId = datatext::toInt(c->id);
    return worldtour::chapterLitStars(std::to_string(mChapterId));
}

// ---------------------------------------------------------------- paging

void WorldRoad::preChapter() {
    const Race_Area* area = WorldTourData::share()->getRaceArea(mRaceId);
    if (!area || area->chapters.empty()) return;
    // The step is made on the id and then held between the area's first and last chapter. With
    // chapters 3 to 7, going back from 3 gives max(3, min(2, 7)) = 3, so the screen stays where it
    // is.
    mChapterId = std::max(area->chapters.front(), std::min(mChapterId - 1, area->chapters.back()));
    footballStarEntry();
}

void WorldRoad::nextChapter() {
    const Race_Area* area = WorldTourData::share()->getRaceArea(mRaceId);
    if (!area || area->chapters.empty()) return;
    // The same clamp upwards: from 7 in an area of 3 to 7, min(8, 7) keeps 7. How far the player
    // has got is not tested here; updateLMBtnEnabled limits that through the arrow.
    mChapterId = std::max(area->chapters.front(), std::min(mChapterId + 1, area->chapters.back()));
    footballStarEntry();
}

// Paging ends at the furthest opened chapter or the area's last one, whichever comes first. For
// chapters 4 to 8 with 6 opened, last is 6: chapter 4 has only the next arrow, 5 has both and 6
// only the previous one. With just 4 opened, first equals last and both are off.
void WorldRoad::updateLMBtnEnabled() {
    const Race_Area* area = WorldTourData::share()->getRaceArea(mRaceId);
    if (!area || area->chapters.empty() || !mPrevious || !mNext) return;
    const int first = area->chapters.front();
    const int last = std::min(area->chapters.back(), road().mOpenStage.chapterId);
    if (mChapterId == first && first == last) {
        mPrevious->setEnabled(false);
        mNext->setEnabled(false);
    } else if (last != 0 && mChapterId == first) {
        mPrevious->setEnabled(false);
        mNext->setEnabled(true);
    } else {
        mPrevious->setEnabled(true);
        mNext->setEnabled(mChapterId != last);
    }
}

// ---------------------------------------------------------------- panels

TeamPanelSC& WorldRoad::panelAt(size_t i) {
    // Panels are made on demand and kept for reuse by later chapters. Each root stands at the
    // panel's top-left corner, so children use negative y. Finish with the returned reference
    // before asking for a further panel, as growing mPanels may move its elements.
    while (mPanels.size() <= i) {
        TeamPanelSC p;
        p.root = eng::Node::create();
        addChild(p.root, 5);
        p.panel = screenart::placePicture(p.root, "wr_team_panel.png", eng::Vec2(0, 1), 0, 0);
        const eng::Size s = p.panel->getContentSize();
        screenart::placePicture(p.root, "wr_team_name_base.png", kCentre, s.width / 2, 0, 1);
        p.name = screenart::placeText(p.root, "", "Arial", 14, kWhite, kCentre, s.width / 2, 0, 2);
        screenart::placePicture(p.root, "wr_word_stage_score.png", kCentre, s.width * 3 / 4, -s.height / 2 + 20, 1);
        p.frameAni = eng::Node::create();
        p.frameAni->setPosition(s.width / 2, -s.height / 2);
        p.root->addChild(p.frameAni, 3);
        mPanels.push_back(p);
    }
    return mPanels[i];
}

// Redraws the panels for mChapterId, reusing those already built. Teams up to the furthest opened
// get an icon button and an energy cost, and the one after it a lock. With team 12 opened, 11 and
// 12 can be touched, 13 is locked and 14 ends the loop.
void WorldRoad::updateChapterTeam() {
    // A chapter with fewer teams than the one before would otherwise leave the surplus panels on
    // view.
    for (TeamPanelSC& p : mPanels) p.root->setVisible(false);
    const int open = road().mOpenStage.teamId;
    const int next = eng::satAdd(open, 1);  // the stage after the furthest opened
    size_t i = 0;
    for (const Team* team : WorldTourData::share()->getTeamVec(std::to_string(mChapterId))) {
        if (!team) continue;
        const int id = datatext::toInt(team->id);
        // Stopping here, rather than skipping, relies on getTeamVec giving the teams in ascending
        // id order.
        if (id > next) break;
        TeamPanelSC& p = panelAt(i);
        p.root->setVisible(true);
        p.teamId = id;
        // The index test keeps the reads inside the two tables; a panel past them is put at the
        // background's corner.
        p.root->setPosition(mOrigin.x + (i < kMaxPanels ? kPanelX[i] : 0), mOrigin.y + (i < kMaxPanels ? kPanelY[i] : 0));
        p.name->setString(team->str1);
        const eng::Size s = p.panel->getContentSize();
        if (id == next) {
            // A reused panel may have been an open team's before. Each pointer is cleared along
            // with the removal, because the parent's reference is gone and a later redraw tests
            // it.
            if (p.icon) p.icon->removeFromParent();
            if (p.energy) p.energy->removeFromParent();
            p.icon = nullptr;
            p.energy = nullptr;
            if (!p.lock) p.lock = screenart::placePicture(p.root, "wr_lock.png", kCentre, s.width / 4, -s.height / 2, 2);
        } else {
            if (p.lock) p.lock->removeFromParent();
            p.lock = nullptr;
            // The icon is rebuilt on each redraw because its picture belongs to the team, while
            // the energy label below is kept and only gets new text.
            if (p.icon) p.icon->removeFromParent();
            p.icon = screenart::placeFileButton(p.root, "public/teamicon/" + team->str3 + ".bin", this,
                                                menu_selector(WorldRoad::btn_Team_Callback), s.width / 4,
                                                -s.height / 2, 2);
            if (p.icon) {
                p.icon->setScale(0.8f);
                // The team id travels on the button, and btn_Team_Callback reads it back from
                // there.
                p.icon->mUserNumber = id;
            }
            std::string cost;
            if (!team->str6.empty()) {
                cost = screenart::lang("c_wr_cost_energy");
                const size_t at = cost.find("{0}");
                // Replaces the three characters of the placeholder, so "x{0}" with a cost of 6
                // becomes "x6". A text without it is shown as it is, and a team without a cost
                // gets an empty label.
                if (at != std::string::npos) cost.replace(at, 3, team->str6);
            }
            if (!p.energy) p.energy = screenart::placeText(p.root, "", "Arial", 15, kWhite, kCentre, s.width / 4, -s.height + 20, 2);
            p.energy->setString(cost);
        }
        // Cleared before the lookup, so that a team without a page entry shows no stars or reward
        // button left by the panel's previous team.
        for (MButton* b : p.stars) b->removeFromParent();
        p.stars.clear();
        if (p.reward) p.reward->removeFromParent();
        p.reward = nullptr;
        p.frameAni->setVisible(false);
        auto page = road().page.find(team->id);
        if (page != road().page.end()) {
            const std::vector<int>& val = page->second.val;
            // One star is drawn per entry of val, and the first lit of them are enabled. With
            // three entries and lit at 2, stars 0 and 1 are enabled and star 2 is not.
            const int lit = worldtour::litStars(val);
            for (size_t j = 0; j < val.size(); ++j) {
                // Three stars go in the upper row and the rest in a lower one, moved right by half
                // a step of 22. The fifth star, j = 4, lands at 0.6 of the width plus 11 + 22 =
                // 33.
                const float sx = j < 3 ? s.width * 0.6f + 22.f * static_cast<float>(j)
                                       : s.width * 0.6f + 11.f + 22.f * static_cast<float>(j - 3);
                const float sy = j < 3 ? -s.height / 2 - 10 : -s.height / 2 - 32;
                // A star the size of its picture, drawn as a placeholder where
                // the art is missing: a button without a picture keeps a
                // layer's window size and answers touches far beyond it.
                MButton* star = screenart::button(sx, sy, "public_star_yellow.png", "public_star_yellow.png",
                                                  nullptr, nullptr, "public_star_gray.png");
                if (!star) continue;
                star->setEnabled(static_cast<int>(j) < lit);
                p.root->addChild(star, 2);
                p.stars.push_back(star);
            }
            p.reward = screenart::placeButton(p.root, "wr_btn_getstar_demand_up.png", "wr_btn_getstar_demand_down.png",
                                              this, menu_selector(WorldRoad::btn_Reward_Callback), s.width * 3 / 4,
                                              -s.height + 25, kCentre, 2);
            if (p.reward) p.reward->mUserNumber = id;
            if (id == open) {
                p.frameAni->setVisible(true);
                // The animation is started once per panel. Later redraws only show or hide its
                // node, so a second sprite is not stacked on the first.
                if (p.frameAni->getChildrenCount() == 0) {
                    eng::Sprite* ani = screenart::frame("teamframe_ani_1.png");
                    p.frameAni->addChild(ani);
                    if (eng::Animate* a = MainLayer::createAnimateForFrameAni(14, 0.1f, "teamframe_ani_"))
                        ani->runAction(eng::RepeatForever::create(a));
                }
            }
        }
        ++i;
    }
}

// At most one of the two exists, since footballStarEntry removes one before it makes the other.
// Null until that entry has been built.
MButton* WorldRoad::ballStarButton() const { return mReachedButton ? mReachedButton : mBelowButton; }

// Brings the ball-star entry in line with mChapterId. The node and its labels are built the first
// time a chapter needs them and updated afterwards, so it can be called after every change of
// chapter or stars.
void WorldRoad::footballStarEntry() {
    const Chapter* c = chapterOf(mChapterId);
    const int need = c ? datatext::toInt(c->str6) : 0;
    // Comes before the early return, so that paging to a chapter whose requirement is "0" hides
    // the entry built for another.
    if (mStarEntry) mStarEntry->setVisible(c && c->str6 != "0");
    if (!c || need <= 0) return;
    const int stars = getUserStarNum();
    const eng::Vec2& o = mOrigin;
    if (!mStarEntry) {
        mStarEntry = eng::Node::create();
        mStarEntry->setPosition(o.x, o.y);
        addChild(mStarEntry, 7);
        const float x = kBallStarX, y = kBallStarY;
        mDiscount = screenart::placePicture(mStarEntry, "ftbs_discount.png", kCentre, x + 36, y + 36, 3);
        mStarIcon = screenart::placePicture(mStarEntry, "public_star_yellow.png", kCentre, x + 62, y + 18, 2);
        mStarLabel = screenart::placeText(mStarEntry, "", "Arial", 20, kWhite, eng::Vec2(0, 0.5f), x + 77, y + 18, 2);
        mStarTitle = screenart::placeText(mStarEntry, screenart::lang("c_fstar_lable_copy_player"), "Arial", 16,
                                          kWhite, kCentre, x + 95, y - 12, 2);
    }
    mStarEntry->setVisible(true);
    if (mStarLabel) mStarLabel->setString(worldtour::ballStarLabel(c->id, stars));
    // The requirement is met at equality: with need at 10, 9 stars give the first button and 10
    // the second. Both lead to the same callback, and the one already in place is kept across
    // redraws.
    if (stars < need) {
        if (mReachedButton) mReachedButton->removeFromParent();
        mReachedButton = nullptr;
        if (!mBelowButton)
            mBelowButton = screenart::placeButton(mStarEntry, "wr_btn_playerstar_module_down.png",
                                                  "wr_btn_playerstar_module_up.png", this,
                                                  menu_selector(WorldRoad::btn_Bit_Contract_Callback), kBallStarX,
                                                  kBallStarY, kCentre, 1);
        if (mDiscount) mDiscount->setVisible(false);
    } else {
        if (mBelowButton) mBelowButton->removeFromParent();
        mBelowButton = nullptr;
        if (!mReachedButton)
            mReachedButton = screenart::placeButton(mStarEntry, "wr_btn_playerstar_open_down.png",
                                                    "wr_btn_playerstar_open_up.png", this,
                                                    menu_selector(WorldRoad::btn_Bit_Contract_Callback), kBallStarX,
                                                    kBallStarY, kCentre, 1);
        // The discount has its own threshold, tested only once the chapter's requirement is met.
        if (mDiscount) mDiscount->setVisible(road().off <= stars);
    }
    if (eng::Sprite* portrait = stadium::fileSprite("public/bust/" + c->str3 + ".bin")) {
        if (mPortrait) mPortrait->removeFromParent();
        mPortrait = portrait;
        mPortrait->setScaleX(0.75f);
        mPortrait->setScaleY(0.73f);
        mPortrait->setPosition(kBallStarX, kBallStarY);
        // Order 0 puts the portrait beneath the button at 1, with the star icon, label and
        // discount mark above both.
        mStarEntry->addChild(mPortrait, 0);
    }
}

// ---------------------------------------------------------------- buttons

void WorldRoad::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutWorldRoad();
}

void WorldRoad::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    // Closing the screen drops the reference that keeps it alive, so one is held until the
    // callback is done. autorelease then gives it back after this function has returned.
    retain();
    ml->goOutWorldRoad();
    ml->gotoNewWorldTourLayer();
    autorelease();
}

void WorldRoad::btn_LM_ToLeft_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Only the star entry follows at once. The name, arrows and panels still show the old chapter
    // until the answer reaches NetCmd_WR_GetInfo.
    preChapter();
    MyDatabase::share()->RWorldRoadGetInfoPacket(mRaceId, mChapterId);
}

void WorldRoad::btn_LM_ToRight_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    nextChapter();
    MyDatabase::share()->RWorldRoadGetInfoPacket(mRaceId, mChapterId);
}

void WorldRoad::btn_Formation_Callback(eng::Ref*) {
    // No click sound here, because NetCmd_Formation_Callback plays it when the answer arrives.
    MyDatabase::share()->RFormationGetInfoPacket(MNetData::share()->mUserInfo.team);
}

void WorldRoad::btn_Bit_Contract_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Marks the coming answer as this screen's own; NetCmd_Football_Star_GetInfo_Callback ignores
    // it otherwise.
    mBallStarPending = true;
    MyDatabase::share()->RFootballStarGetInfoPacket(mChapterId);
}

void WorldRoad::btn_Team_Callback(eng::Ref* sender) {
    const MButton* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectClickButton();
    // Kept in a member because NetCmd_Pre_MatchReady_Callback needs it once the answer is in.
    mTeamChosen = b->mUserNumber;
    const Team* team = WorldTourData::share()->getTeam(mTeamChosen);
    if (!team) {
        ENG_LOGW(kTag, "WorldRoad --- stage team %d is not in the world-tour table", mTeamChosen);
        return;
    }
    const MNetData* d = MNetData::share();
    MainLayer* ml = MainLayer::share();
    // Level is tested before energy, so a manager short of both is told about the level. Energy
    // equal to the cost is enough: with a cost of 6, 6 passes and 5 brings up the dialog.
    if (d->mUserInfo.lv < team->value) {
        ml->showDialogWithString(screenart::lang("c_manager_level_low").c_str());
    } else if (d->mUserInfo.curJingli >= datatext::toInt(team->str6)) {
        MyDatabase::share()->mWTTeamId = mTeamChosen;
        MyDatabase::share()->RPreMatchReadyPacket(mTeamChosen);
    } else {
        const std::string text = screenart::lang("c_need_energy") + team->str6 + "," +
                                 screenart::lang("c_not_enough_energy");
        ml->showDialogWithString(text.c_str());
    }
}

void WorldRoad::btn_Reward_Callback(eng::Ref* sender) {
    const MButton* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoFellReward(b->mUserNumber);
}

void WorldRoad::btn_PlayerBook_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Sends the world-tour stage answer to the player book rather than to the tour map.
    mPlayerBookPending = true;
    MyDatabase::share()->RWorldTourStagePacket();
}

// ---------------------------------------------------------------- answers

void WorldRoad::runNext(void (WorldRoad::*cb)()) {
    // Runs the handler as an action of this node instead of inside the packet's delivery, since
    // several handlers close the screen. The action belongs to the node, which keeps the captured
    // pointer valid while it waits.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void WorldRoad::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
    case PT_WorldTourGetStage: runNext(&WorldRoad::NetCmd_WorldTour_GetStage_Callback); break;
    case PT_WorldRoadGetInfo: runNext(&WorldRoad::NetCmd_WR_GetInfo); break;
    case PT_FootballStarGetInfo: runNext(&WorldRoad::NetCmd_Football_Star_GetInfo_Callback); break;
    case PT_PreMatchReady: runNext(&WorldRoad::NetCmd_Pre_MatchReady_Callback); break;
    case PT_FormationGetInfo: runNext(&WorldRoad::NetCmd_Formation_Callback); break;
    default: break;
    }
}

void WorldRoad::NetCmd_WorldTour_GetStage_Callback() {
    MainLayer* ml = MainLayer::share();
    // Read before the screen is closed. The flag needs no reset, because both branches leave this
    // screen.
    const bool book = mPlayerBookPending;
    retain();
    ml->goOutWorldRoad();
    if (book) ml->gotoPlayerBook(500);
    else ml->gotoNewWorldTourLayer();
    autorelease();
}

void WorldRoad::NetCmd_WR_GetInfo() {
    const Chapter* c = chapterOf(mChapterId);
    // A chapter missing from the table leaves the previous name standing.
    if (c && mChapterName) mChapterName->setString(c->str1);
    updateLMBtnEnabled();
    updateChapterTeam();
    footballStarEntry();
}

void WorldRoad::NetCmd_Football_Star_GetInfo_Callback() {
    // Without a request from this screen the answer must not close it. The flag is cleared first,
    // so a repeated answer does nothing.
    if (!mBallStarPending) return;
    mBallStarPending = false;
    retain();
    MainLayer::share()->goOutWorldRoad();
    autorelease();
}

void WorldRoad::NetCmd_Pre_MatchReady_Callback() {
    // Closing destroys this screen: what the pre-match screen needs is copied first.
    const int race = mRaceId, chapter = mChapterId, team = mTeamChosen;
    MainLayer* ml = MainLayer::share();
    retain();
    ml->goOutWorldRoad();
    ml->gotoPreMatchReadyFromWorldRoad(race, chapter, team);
    autorelease();
}

void WorldRoad::NetCmd_Formation_Callback() {
    MainLayer::share()->getFormation();
    AudioManager::share()->playEffectClickButton();
}

GAME_SCREEN(gotoWorldRoad, &WorldRoad::create);
