/*
 * Runs the chapter screen as a cycle of choice, request and answer. Choosing an area or paging a
 * chapter sets mChapter and asks for its stages, and the PT_WorldRoadGetInfo answer then refreshes
 * the ball-star button and replaces the stage cards. The parts share the open stage in
 * MatchRoadBlock and two fields of MyDatabase: mWTRaceIndex, sent with each chapter request, and
 * mWTTeamId, which the pre-match and sweep answers read back. Both fields must be written before
 * the request that depends on them goes out.
 */
#include "stadium/NewWorldTourLayer.h"
#include "eng/Numbers.h"

#include <algorithm>
#include <cstdlib>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "guide/GuideKey.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "stadium/WorldTourState.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

namespace {

constexpr const char* kTag = "NewWorldTourLayer";
// The area list's top, up from the background's foot.
constexpr float kAreasTop = 430;

// Hands out the shared block by reference, so each call reads the open stage as it is at that
// moment.
MatchRoadBlock& road() { return MNetData::share()->block<MatchRoadBlock>(); }

// The table's area at a 0-based index, or null.
Race_Area* areaAt(int index) {
    const std::vector<Race_Area*>& all = WorldTourData::share()->areas();
    // The sign is tested before the cast, since -1 as size_t would be a huge index. With 6 areas,
    // indexes 0 to 5 give an area, while -1 and 6 give null.
    return index >= 0 && static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)] : nullptr;
}

// The farthest open area when the table has it: the screen shows and asks
// for nothing else.
bool openAreaInTable() {
    const int open = road().mOpenStage.raceId;
    // raceId counts from 1, so the size itself is still valid: with 6 areas, 1 to 6 pass, 0 and 7
    // fail.
    return open >= 1 && static_cast<size_t>(open) <= WorldTourData::share()->areas().size();
}

Chapter* chapterOf(int id) { return WorldTourData::share()->getChapter(std::to_string(id)); }

// A missing chapter and a text without a leading number both give 0, which showChapter takes as a
// chapter without a ball star.
int starNeed(const Chapter* c) { return c ? std::atoi(c->str6.c_str()) : 0; }

// Checked once, when a list is built; a guide that ends later does not switch the touches back on
// from here. exists() is asked first, so share() is reached only when there is a guide.
void switchOffWhileGuiding(MTableView* table) {
    if (table && GuideKey::exists() && GuideKey::share()->guiding) table->setTouchSwitch(false);
}

// Returns the node it was given so that placing and addChild fit in one expression. The node must
// not be null.
eng::Node* anchored(eng::Node* n, float ax, float ay, float x, float y) {
    n->setAnchorPoint(eng::Vec2(ax, ay));
    n->setPosition(x, y);
    return n;
}

}  // namespace

// ---------------------------------------------------------------- areas

LeftItemOption* LeftItemOption::create() { return finishCreate(new LeftItemOption()); }

LeftItemOption::~LeftItemOption() { screenart::removeSheet(NewWorldTourLayer::kSheet); }

// Three areas give 270, five or more give 450, and a negative count gives 0. The screen uses the
// same function to place the list, so position and height agree.
int LeftItemOption::viewHeightFor(int areas) { return std::min(std::max(areas, 0), kMaxRowsInView) * kCellHeight; }

void LeftItemOption::CreateLayer() {
    screenart::addSheet(NewWorldTourLayer::kSheet);
    // An open area the table lacks counts as none: the list gets no rows and mHighlighted becomes
    // -1, which matches no row.
    const int areas = openAreaInTable() ? road().mOpenStage.raceId : 0;
    mHighlighted = areas - 1;
    if (!addTable({areas, kViewWidth, viewHeightFor(areas), kCellWidth, kCellHeight},
                  eng::ScrollViewDirection::VERTICAL, eng::TableViewVerticalFillOrder::BOTTOM_UP))
        return;
    switchOffWhileGuiding(mTable);
    // Up to five rows fit in view and need no arrows, so the per-frame update is scheduled only
    // beyond that. The direct update(0) sets the arrows for the first frame instead of waiting for
    // the scheduler.
    if (mCellCount > kMaxRowsInView) {
        mArrows.add(this, kViewWidth / 2.f, static_cast<float>(mViewHeight), 10);
        scheduleUpdate();
        update(0);
    }
}

void LeftItemOption::update(float) {
    if (!mTable) return;
    // Passes the scroll offset with the view and content heights; seven areas make 630 of content
    // against 450 in view.
    mArrows.follow(mTable->getContentOffset().y, static_cast<float>(mViewHeight),
                   static_cast<float>(mCellCount * kCellHeight));
}

eng::TableViewCell* LeftItemOption::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = emptyCell(table);
    const Race_Area* area = areaAt(static_cast<int>(idx));
    if (!area) return cell;
    cell->addChild(anchored(screenart::frame("nwt_leftIten_down.png"), 0, 0, 0, 0));
    eng::Sprite* highlight = screenart::frame("nwt_leftIten_up.png");
    anchored(highlight, 0, 0, 0, -10);
    highlight->setVisible(false);
    cell->addChild(highlight, 1, kTagHighlight);
    addSelectItem(highlight);
    const int i = static_cast<int>(idx);
    // Until the farthest open area's row has been built, that row is the one to light: with raceId
    // 7 it is index 6. From then on mHighlighted decides, so a row rebuilt after scrolling gets
    // its highlight back.
    if ((mFirstBuild && i == road().mOpenStage.raceId - 1) || (!mFirstBuild && i == mHighlighted)) {
        highlight->setVisible(true);
        mFirstBuild = false;
        mHighlighted = i;
    }
    MLabel* name = screenart::label(area->str1, 20);
    anchored(name, 0, 0.5f, 5, highlight->getContentSize().height / 2);
    cell->addChild(name, 2, kTagName);
    return cell;
}

void LeftItemOption::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const int idx = static_cast<int>(cell->getIdx());
    if (!areaAt(idx)) return;
    AudioManager::share()->playEffectClickButton();
    mTouched = idx;
    // All highlights go off before this row's own is lit; the other way round the touched row
    // would end up dark.
    setVisibility(false);
    if (eng::Node* h = cell->getChildByTag(kTagHighlight)) h->setVisible(true);
    // Must come before refreshLeftItem, whose request to the server reads this index. Set
    // afterwards, the new area's chapter would be asked for under the old area.
    MyDatabase::share()->mWTRaceIndex = idx;
    if (NewWorldTourLayer* screen = MainLayer::share()->getNewWorldTourLayer()) screen->refreshLeftItem(idx);
    mHighlighted = idx;
}

// ---------------------------------------------------------------- stages

RightItemOption* RightItemOption::create(const std::string& chapterId) {
    RightItemOption* o = new RightItemOption();
    // CreateLayer counts the teams of this chapter, so the id is stored before finishCreate.
    o->mChapterId = chapterId;
    return finishCreate(o);
}

RightItemOption::~RightItemOption() = default;

void RightItemOption::CreateLayer() {
    // One card per team, 170 wide: three cards take 510 and fit the 600 in view, while five take
    // 850 and have to scroll.
    const int teams = static_cast<int>(WorldTourData::share()->getTeamVec(mChapterId).size());
    if (!addTable({teams, kViewWidth, kViewHeight, kCellWidth, kCellHeight}, eng::ScrollViewDirection::HORIZONTAL))
        return;
    switchOffWhileGuiding(mTable);
}

eng::TableViewCell* RightItemOption::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = emptyCell(table);
    const std::vector<Team*> teams = WorldTourData::share()->getTeamVec(mChapterId);
    if (idx >= teams.size() || !teams[idx]) return cell;
    const Team& team = *teams[idx];
    // The numeric team id looks up the stage's state and becomes the tag of the card's buttons.
    // Their callbacks learn the stage from that tag alone and need no cell index.
    const int id = std::atoi(team.id.c_str());

    eng::Sprite* card = screenart::frame("nwt_rightItem.png");
    anchored(card, 0, 0, 0, 60);
    cell->addChild(card);
    const eng::Size cs = card->getContentSize();
    const float mid = cs.width / 2;
    // A closed stage ends here with the card and its lock, so it has no button that could send a
    // request and shows neither name nor cost.
    if (!worldtour::stageOpen(id)) {
        card->addChild(anchored(screenart::frame("nwt_lock.png"), 0.5f, 0.5f, mid, cs.height / 2));
        return cell;
    }
    if (MButton* b = screenart::button(15, 20, "nwt_tzBtn_up.png", "nwt_tzBtn_down.png", this,
                                       menu_selector(RightItemOption::btn_changePage_Callback))) {
        b->setTag(id);
        cell->addChild(b, 10);
    }
    std::string cost = screenart::lang("c_wr_cost_energy");
    // Only the first {0} is replaced, and 3 is the length of that mark. A text without it is shown
    // unchanged.
    const size_t at = cost.find("{0}");
    if (at != std::string::npos) cost.replace(at, 3, team.str6);
    cell->addChild(anchored(screenart::label(cost, 16), 0.5f, 0, mid, 66), 10);
    if (MButton* b = screenart::button(0, 0, "nwt_jlBtn_up.png", "nwt_jlBtn_down.png", this,
                                       menu_selector(RightItemOption::btn_reward_Callback))) {
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        b->setPosition(mid + 45, 100);
        b->setTag(id);
        cell->addChild(b, 10);
    }
    const int stars = worldtour::stageStars(id);
    // Heights of a shallow arc, lowest in the middle, while x runs from 40 left of the centre to
    // 40 right of it in steps of 20. The unlit star is always drawn, and the lit one above it
    // shows for j below the count: 3 stars light j = 0, 1 and 2.
    static const float kArc[5] = {135, 130, 125, 130, 135};
    for (int j = 0; j < 5; ++j) {
        const float x = mid - 40 + 20.f * static_cast<float>(j);
        cell->addChild(anchored(screenart::frame("nwt_star_3.png"), 0.5f, 0.5f, x, kArc[j]), 10);
        eng::Sprite* lit = screenart::frame("nwt_star_1.png");
        anchored(lit, 0.5f, 0.5f, x, kArc[j]);
        lit->setVisible(j < stars);
        cell->addChild(lit, 12);
    }
    const std::string icon = "public/teamicon/" + team.str3 + ".bin";
    // A team without an icon name or file simply goes without the picture; the rest of the card is
    // still built.
    if (!team.str3.empty() && ResManager::share()->fileIsExsit(icon)) {
        if (eng::Sprite* s = eng::Sprite::create(ResManager::share()->getResPath(icon))) {
            s->setScale(0.8f);
            cell->addChild(anchored(s, 0.5f, 0.5f, mid, 180), 20);
        }
    }
    if (MButton* b = screenart::button(32, 90, "nwt_sdBtn_up.png", "nwt_sdBtn_down.png", this,
                                       menu_selector(RightItemOption::btn_changePage_Callback))) {
        // Sweep and challenge share one callback and the same tag, and this number is what tells
        // them apart there.
        b->mUserNumber = kSweepButton;
        b->setTag(id);
        b->setEnabled(worldtour::stageSweepable(id));
        cell->addChild(b, 10);
    }
    cell->addChild(anchored(screenart::label(team.str1, 18), 0.5f, 0, mid, 219), 10);
    return cell;
}

// Touching the card itself only records its index; requests are sent by its buttons.
void RightItemOption::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    AudioManager::share()->playEffectClickButton();
    mTouched = static_cast<int>(cell->getIdx());
}

void RightItemOption::btn_changePage_Callback(eng::Ref* sender) {
    MButton* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectClickButton();
    MyDatabase* db = MyDatabase::share();
    const int id = b->getTag();
    if (b->mUserNumber == kSweepButton) {
        // Level 19 is still refused and 20 passes. A refusal returns before mWTTeamId is written,
        // so the last team asked for stays recorded.
        if (MNetData::share()->mUserInfo.lv <= kSweepLevelAbove) {
            MainLayer::share()->showDialogWithString(screenart::lang("c_nwt_jl_xuyaodengji").c_str());
            return;
        }
        db->mWTTeamId = id;
        db->RSweepReadyPacker(id);
        return;
    }
    // Stored before sending because the answer handler takes the team from here, not from the
    // answer.
    db->mWTTeamId = id;
    db->RPreMatchReadyPacket(id);
}

void RightItemOption::btn_reward_Callback(eng::Ref* sender) {
    MButton* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoFellReward(b->getTag());
}

// ---------------------------------------------------------------- the screen

NewWorldTourLayer* NewWorldTourLayer::create() { return finishCreate(new NewWorldTourLayer()); }

NewWorldTourLayer::~NewWorldTourLayer() {
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kSheetStadium);
}

void NewWorldTourLayer::CreateLayer() {
    screenart::addSheet(kSheetStadium);
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_bluebackground.png", &size);
    // o is the upper-left corner and mBgOrigin the lower-left one, from which the parts further
    // down are measured.
    mBgOrigin = eng::Vec2(o.x, o.y - size.height);
    addChild(anchored(screenart::frame("st_word_world_tour.png"), 0.5f, 0.5f, o.x + size.width / 2, o.y - 27), 5);

    // The top buttons stand on the area list's top (430 up the background),
    // so the back button takes no part of the highest area row.
    mClose = screenart::button(0, 0, "public_blueLayerCloseBtn_up.png", "public_blueLayerCloseBtn_down.png", this,
                               menu_selector(NewWorldTourLayer::btn_Close_Callback));
    mBack = screenart::button(0, 0, "public_blueLayerBackBtn_up.png", "public_blueLayerBackBtn_down.png", this,
                              menu_selector(NewWorldTourLayer::btn_Back_Callback));
    // Both buttons are centred on this height, so half the back button's height puts its lower
    // edge on the list's top: a button 60 high is centred at 460 and ends at 430.
    const float buttonsY = mBgOrigin.y + kAreasTop + (mBack ? mBack->getContentSize().height / 2 : 0.f);
    if (mClose) {
        mClose->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        mClose->setPosition(o.x + size.width - 45, buttonsY);
        addChild(mClose, 10);
    }
    if (mBack) {
        mBack->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        mBack->setPosition(o.x + 50, buttonsY);
        addChild(mBack, 10);
    }

    MNetData* d = MNetData::share();
    const int open = d->block<MatchRoadBlock>().mOpenStage.raceId;
    // Turns the 1-based open area into the 0-based index, 3 into 2. It has to be set before the
    // first area is shown below, as that already sends a request with it.
    MyDatabase::share()->mWTRaceIndex = eng::satSub(open, 1);

    mAreas = LeftItemOption::create();
    if (mAreas) {
        // The list hangs from its top edge, so its origin sinks as it grows: three areas put it at
        // 430 - 270 = 160 above the background's foot.
        mAreas->setPosition(mBgOrigin.x, mBgOrigin.y + kAreasTop - static_cast<float>(LeftItemOption::viewHeightFor(open)));
        addChild(mAreas, 5);
    }

    eng::Sprite* page = screenart::frame("nwt_page_bg.png");
    anchored(page, 0.5f, 0.5f, mBgOrigin.x + 448, mBgOrigin.y + 382);
    addChild(page, 10);
    const eng::Size ps = page->getContentSize();
    const eng::Vec2 pc = page->getPosition();
    mPrevPage = screenart::button(0, 0, "nwt_page_left.png", "nwt_page_left.png", this,
                                  menu_selector(NewWorldTourLayer::btn_changePage_Callback));
    mNextPage = screenart::button(0, 0, "nwt_page_right.png", "nwt_page_right.png", this,
                                  menu_selector(NewWorldTourLayer::btn_changePage_Callback));
    if (mPrevPage) {
        mPrevPage->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        mPrevPage->setPosition(pc.x - ps.width / 2 - 20, pc.y);
        // The tag is all that tells the two page buttons apart, since they share one callback.
        addChild(mPrevPage, 11, kTagPrevious);
    }
    if (mNextPage) {
        mNextPage->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        mNextPage->setPosition(pc.x + ps.width / 2 + 20, pc.y);
        addChild(mNextPage, 11, kTagNext);
    }
    mChapterLabel = screenart::label("", 20);
    anchored(mChapterLabel, 0.5f, 0.5f, pc.x, pc.y);
    addChild(mChapterLabel, 11);

    mReward = screenart::button(mBgOrigin.x + 226, mBgOrigin.y + 350, "nwt_saiqujiangli_up.png",
                                "nwt_saiqujiangli_down.png", this,
                                menu_selector(NewWorldTourLayer::btn_jiangli_Callback));
    if (mReward) addChild(mReward, 10);
    mBallStar = screenart::button(mBgOrigin.x + 616, mBgOrigin.y + 350, "nwt_fuben.png", "nwt_fuben.png", this,
                                  menu_selector(NewWorldTourLayer::btn_qiuxingFB_Callback));
    if (mBallStar) {
        mStarLabel = screenart::label("", 20);
        anchored(mStarLabel, 0.5f, 0, 125, 29);
        // As a child of the button the label moves and hides with it. Without the button there is
        // no label either, so later uses test for null.
        mBallStar->addChild(mStarLabel, 10);
        mBallStar->setVisible(false);
        addChild(mBallStar, 10);
    }

    if (openAreaInTable()) {
        Race_Area* area = areaAt(open - 1);
        refreshBtn(area && !area->chapters.empty() ? area->chapters.front() : 0);
        firstrefreshLeftItem(open - 1);
    } else {
        ENG_LOGW(kTag, "NewWorldTourLayer --- open area %d is not in the world-tour table (%zu areas): no area "
                       "shown, nothing asked",
                 open, WorldTourData::share()->areas().size());
    }
    openWithMoveToRight();
}

// Found by tag rather than kept as a pointer, because each answer replaces the list. The result is
// null until the first answer has built one.
RightItemOption* NewWorldTourLayer::stageList() const {
    return dynamic_cast<RightItemOption*>(getChildByTag(kTagStages));
}

// An index outside the table changes nothing: area and chapter stay as they were and no request is
// sent.
void NewWorldTourLayer::showArea(int index, bool farthestChapter) {
    Race_Area* area = areaAt(index);
    if (!area) {
        ENG_LOGW(kTag, "NewWorldTourLayer --- area index %d is not in the world-tour table", index);
        return;
    }
    mArea = area;
    // The farthest chapter belongs to the farthest open area, so true is right only with that
    // area's index, which is what CreateLayer passes.
    if (farthestChapter)
        mChapter = road().mOpenStage.chapterId;
    else
        mChapter = area->chapters.empty() ? 0 : area->chapters.front();
    showChapter(mChapter);
}

// Label and ball-star visibility change at once, while the cards wait for the answer. An unknown
// chapter empties the label and hides the button, but the request still goes out.
void NewWorldTourLayer::showChapter(int chapter) {
    const Chapter* c = chapterOf(chapter);
    if (!c) ENG_LOGW(kTag, "NewWorldTourLayer --- chapter %d is not in the world-tour table", chapter);
    if (mChapterLabel) mChapterLabel->setString(c ? c->str1 : "");
    if (mBallStar) mBallStar->setVisible(starNeed(c) > 0);
    MyDatabase::share()->RWorldRoadGetInfoPacket(MyDatabase::share()->mWTRaceIndex, chapter);
}

void NewWorldTourLayer::firstrefreshLeftItem(int index) { showArea(index, true); }

void NewWorldTourLayer::refreshLeftItem(int index) { showArea(index, false); }

int NewWorldTourLayer::getUserStarNum(int chapter) { return worldtour::chapterStars(std::to_string(chapter)); }

// An empty label text stands for a chapter without a ball star, and the button is hidden with it.
void NewWorldTourLayer::refreshBtn(int chapter) {
    if (!mBallStar) return;
    const std::string label = worldtour::ballStarLabel(std::to_string(chapter), getUserStarNum(chapter));
    mBallStar->setVisible(!label.empty());
    if (mStarLabel) mStarLabel->setString(label);
}

void NewWorldTourLayer::createRightOption(const std::string& chapterId) {
    // Removing the old list first keeps at most one child under this tag, which stageList relies
    // on. If the new list can't be made, no cards remain.
    removeChildByTag(kTagStages, true);
    RightItemOption* stages = RightItemOption::create(chapterId);
    if (!stages) return;
    const float visibleWidth = eng::Director::getInstance()->getVisibleSize().width;
    // Centres an 800-wide layout and starts the cards 197 into it: a visible width of 960 gives 80
    // + 197 = 277.
    stages->setPosition((visibleWidth - 800) / 2 + 197, 0);
    addChild(stages, 6, kTagStages);
}

void NewWorldTourLayer::btn_changePage_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    if (!mArea || mArea->chapters.empty()) return;
    const eng::Node* n = dynamic_cast<eng::Node*>(sender);
    // Steps the id by one between the area's first and last page, so chapter ids within an area
    // are taken as consecutive. With pages 5 to 8, next on 5 gives 6, while previous on 5 changes
    // nothing and sends no request. A sender without the previous tag counts as next.
    const worldtour::PageRange pages = worldtour::chapterPages(*mArea);
    int chapter = mChapter;
    if (n && n->getTag() == kTagPrevious) {
        if (pages.first < mChapter) --chapter;
    } else if (mChapter < pages.last) {
        ++chapter;
    }
    if (chapter == mChapter) return;
    mChapter = chapter;
    showChapter(mChapter);
}

void NewWorldTourLayer::btn_jiangli_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (!mArea) {
        ENG_LOGW(kTag, "NewWorldTourLayer --- no area shown: no chapter reward to ask for");
        return;
    }
    // The request goes by the area's id, while the panel that opens on its answer is given the
    // chapter shown at that time.
    MyDatabase::share()->RshowAdPacket(std::atoi(mArea->id.c_str()));
}

void NewWorldTourLayer::btn_qiuxingFB_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RFootballStarGetInfoPacket(mChapter);
}

void NewWorldTourLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutNewWorldTourLayer();
}

void NewWorldTourLayer::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    // Leaving the screen may drop the last reference to this layer while its own callback is still
    // running. The retain keeps it alive, and autorelease gives that reference back later, not in
    // the middle of the function.
    retain();
    ml->goOutNewWorldTourLayer();
    ml->gotoMainStadium();
    autorelease();
}

// Picks the handler for the answer and runs it as an action of this layer, not inside the dispatch
// itself. Other types are ignored, and the data pointer is unused because the handlers read the
// shared state.
void NewWorldTourLayer::NetCmdReceived(MProtocolType type, void*) {
    void (NewWorldTourLayer::*cb)() = nullptr;
    switch (type) {
    case PT_WorldRoadGetInfo: cb = &NewWorldTourLayer::NetCmd_WorldRoad_GetInfo_Callback; break;
    case PT_PreMatchReady: cb = &NewWorldTourLayer::NetCmd_PreMatch_Ready_Callback; break;
    case PT_ShowAd: cb = &NewWorldTourLayer::NetCmd_ShowAd_Callback; break;
    case PT_SweepReady: cb = &NewWorldTourLayer::NetCmd_SweepReady_Callback; break;
    default: return;
    }
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void NewWorldTourLayer::NetCmd_WorldRoad_GetInfo_Callback() {
    // Uses the chapter shown now, not one named by the answer. If the player pages from 3 to 4
    // before the answer for 3 arrives, that answer already builds the cards of 4, and the next one
    // builds them again.
    refreshBtn(mChapter);
    createRightOption(std::to_string(mChapter));
}

void NewWorldTourLayer::NetCmd_PreMatch_Ready_Callback() {
    MyDatabase* db = MyDatabase::share();
    const Team* team = WorldTourData::share()->getTeam(db->mWTTeamId);
    if (!team) {
        // Nothing to show the match against: the chapter screen stays.
        ENG_LOGW(kTag, "NewWorldTourLayer --- stage team %d is not in the world-tour table: no pre-match screen",
                 db->mWTTeamId);
        return;
    }
    // The three numbers are taken before the screen is left, and race and chapter come from the
    // team's own table row, not from the page being shown.
    const int race = std::atoi(team->str5.c_str());
    const int chapter = std::atoi(team->chapter.c_str());
    const int stage = db->mWTTeamId;
    MainLayer* ml = MainLayer::share();
    // Held for the same reason as in btn_Back_Callback: the layer is taken down while its handler
    // still runs.
    retain();
    ml->goOutNewWorldTourLayer();
    ml->gotoPreMatchReadyFromWorldRoad(race, chapter, stage);
    AudioManager::share()->playMatchReadyMusic();
    autorelease();
}

void NewWorldTourLayer::NetCmd_ShowAd_Callback() { MainLayer::share()->gotoNWTJLLayer(mChapter); }

void NewWorldTourLayer::NetCmd_SweepReady_Callback() {
    // The team is the one the sweep button stored before its request.
    MainLayer::share()->gotoWorldTourFast(MyDatabase::share()->mWTTeamId);
}

GAME_SCREEN(gotoNewWorldTourLayer, &NewWorldTourLayer::create);
