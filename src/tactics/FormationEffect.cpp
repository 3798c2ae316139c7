/*
 * Shows one formation in detail from two sources: the server's effect block gives level,
 * experience and state, while the config table gives name, intros and ball numbers. CreateLayer
 * copies the id and level into members, lays out the fixed art and leaves the changing parts to
 * refreshButtons, updatePage and takeBallList. From then on update flashes the lights named by the
 * ball list. The research and level-up buttons only send a request, and NetCmdReceived acts on the
 * answer. Paging through the levels needs no request, since the intros come from the config table.
 */
#include "tactics/FormationEffect.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/StaticTable.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "tactics/TacticsArt.h"
#include "tactics/TacticsBlock.h"
#include "tactics/TacticsRules.h"
#include "tactics/TacticsTables.h"
#include "widgets/MButton.h"
#include "widgets/MDoubleProgressBar.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {

// Returns the shared block itself, so after a new answer refreshButtons reads the new state and
// level. mFormationId and mLightLevel are copies and do not follow it.
const TacticsFormationEffectSC& effect() { return MNetData::share()->block<TacticsBlock>().effect; }
const eng::Color3B kHeading(225, 255, 255);

// Height 0 lets the label grow with its wrapped lines, and the top-left anchor makes it grow
// downwards from y. Returns null and adds nothing when the label cannot be made.
MLabel* wrapped(eng::Node* parent, const std::string& shown, float size, float width, float x, float y) {
    MLabel* l = MLabel::create(shown, "Arial", size, eng::Size(width, 0), eng::TextHAlignment::LEFT);
    if (!l) return nullptr;
    l->setColor(eng::Color3B::BLACK);
    l->setAnchorPoint(eng::Vec2(0, 1));
    l->setPosition(x, y);
    parent->addChild(l, 2);
    return l;
}

}  // namespace

// The sheets go in before the layer is created, because building it looks pictures up by frame
// name. The destructor takes the same two out again.
FormationEffect* FormationEffect::create() {
    screenart::addSheet(kSheet);
    screenart::addSheet(kBigSheet);
    return eng::createAutoreleased<FormationEffect>();
}

FormationEffect::~FormationEffect() {
    // Frees only the FLevelSC records. The sprites and labels they point to are child nodes and
    // belong to the node tree.
    DeletePointerFromVector(mRows);
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kBigSheet);
}

// Gives the sprite standing in the slot at this moment. update replaces lit sprites as they flash,
// so a caller must not keep the pointer.
eng::Sprite* FormationEffect::light(int slot) const {
    auto it = mLights.find(slot);
    return it == mLights.end() ? nullptr : it->second;
}

// A row that has not been needed so far has no entry in mRows and counts as not shown.
bool FormationEffect::rowShown(int r) const {
    return r >= 0 && static_cast<size_t>(r) < mRows.size() && mRows[static_cast<size_t>(r)]->container &&
           mRows[static_cast<size_t>(r)]->container->isVisible();
}

void FormationEffect::CreateLayer() {
    const tacticsart::Page p = tacticsart::page(this, "formation_effect_title.png", this,
                                                menu_selector(FormationEffect::btn_Close_Callback), nullptr);
    mTopLeft = p.topLeft;
    const float x0 = p.topLeft.x, y0 = p.topLeft.y;
    const eng::Vec2 topLeft(0, 1), left(0, 0.5f), centre(0.5f, 0.5f);
    eng::Sprite* frame1 = tacticsart::picture(this, "formation_effect_frame1.png", topLeft, x0 + 20, y0 - 65, 1);
    tacticsart::picture(this, "formation_effect_frame2.png", topLeft, x0 + 410, y0 - 65, 1);

    const TacticsFormationEffectSC& e = effect();
    mFormationId = e.id;
    // The id may have no row in the table. The screen then still opens, but without name, intros
    // or way of play, with a single page and no ball list.
    const FormationDevelopItem* item = FormationDevelopConfig::share()->getFormationDevelopItem(mFormationId);
    if (item)
        tacticsart::text(this, item->name, "Arial Bold", 22, eng::Color3B(230, 187, 108), centre,
                         x0 + 20 + frame1->getContentSize().width / 2, y0 - 83);
    tacticsart::picture(this, "formationDevelop_word_formation_level.png", left, x0 + 204, y0 - 120, 2);
    mLevel = tacticsart::text(this, std::to_string(e.lv), "Arial", 20, eng::Color3B::BLACK, left, x0 + 304, y0 - 120);
    mLightLevel = e.lv;
    tacticsart::picture(this, "formation_effect_word_skilled_degree.png", left, x0 + 204, y0 - 165, 2);
    if (MDoubleProgressBar* bar = tacticsart::bar(this, "formation_effect_progressbar_lower.png",
                                                  "formation_effect_progressbar_upper.png",
                                                  eng::Rect(x0 + 204, y0 - 205, 191, 18), e.exp, e.maxexp))
        bar->setPosition(x0 + 204, y0 - 205);
    tacticsart::text(this, tacticsart::degreeText(e.exp, e.maxexp), "Arial", 15, eng::Color3B::WHITE, centre, x0 + 299,
                     y0 - 195, 3);
    mPicture = eng::Vec2(x0 + 34, y0 - 124);
    if (const char* pic = tactics::effectPicture(mFormationId))
        tacticsart::picture(this, pic, topLeft, mPicture.x, mPicture.y, 2);
    tacticsart::picture(this, "formation_effect_word_next_level_effect.png", topLeft, x0 + 205, y0 - 220, 2);
    // At level 4 this shows the intro of level 5. When the table has none for the next level, the
    // space under the heading stays empty.
    if (item)
        if (const std::string* next = item->getLevelIntro(e.lv + 1)) wrapped(this, *next, 16, 188, x0 + 205, y0 - 250);
    tacticsart::picture(this, "formation_effect_word_cur_formation_way.png", topLeft, x0 + 205, y0 - 330, 2);
    if (item) wrapped(this, item->way, 16, 188, x0 + 205, y0 - 360);
    refreshButtons();
    tacticsart::text(this, screenart::lang("c_td_formation_level_effect"), "Arial", 20, kHeading, centre, x0 + 605,
                     y0 - 85);
    tacticsart::text(this, screenart::lang("c_td_formation_level"), "Arial", 18, kHeading, centre, x0 + 455, y0 - 115);
    tacticsart::text(this, screenart::lang("c_td_formation_effect"), "Arial", 18, kHeading, centre, x0 + 635, y0 - 115);
    mPrev = tacticsart::button(this, "formation_effect_btn_pre_page_up.png", "formation_effect_btn_pre_page_down.png",
                               this, menu_selector(FormationEffect::btn_PrePage_Callback), x0 + 520, y0 - 428);
    mNext = tacticsart::button(this, "formation_effect_btn_next_page_up.png", "formation_effect_btn_next_page_down.png",
                               this, menu_selector(FormationEffect::btn_NextPage_Callback), x0 + 680, y0 - 428);
    tacticsart::picture(this, "formation_effect_word_hint.png", centre, x0 + 605, y0 - 458, 2);

    const int levels = item ? item->maxLevel : 0;
    // Rounds up to whole pages: 25 levels give (25 + 9) / 10 = 3 and 30 give 39 / 10 = 3. With no
    // levels the division gives 0, which max lifts to 1 so that page 0 stays valid.
    mPageCount = std::max(1, (levels + kRowsPerPage - 1) / kRowsPerPage);
    mPage = 0;
    updatePage();
    // The lights: hidden blue ones at the formation's ball positions.
    for (int k = 0; k <= 10; ++k) {
        float x = 0, y = 0;
        // The offset counts downwards from the picture's top-left corner, hence mPicture.y - y
        // below. The hidden sprites only hold the places; update puts visible ones there for the
        // positions in the ball list.
        tactics::lightPosition(mFormationId, k, &x, &y);
        mLights[k] = tacticsart::picture(this, "formation_effect_light_blue_1.png", centre, mPicture.x + x,
                                         mPicture.y - y, 4);
        mLights[k]->setVisible(false);
    }
    takeBallList();
    scheduleUpdate();
    openWithMoveToRight();
}

// mBalls points into the config table's data and is not owned. It depends on mLightLevel, so it
// must be taken again after that changes. Null stops update from drawing.
void FormationEffect::takeBallList() {
    const FormationDevelopItem* item = FormationDevelopConfig::share()->getFormationDevelopItem(mFormationId);
    mBalls = item ? item->getBallNumberVec(mLightLevel) : nullptr;
}

void FormationEffect::refreshButtons() {
    const TacticsFormationEffectSC& e = effect();
    // The button is rebuilt instead of altered, since research and level-up differ in both
    // pictures and callback. mAction is cleared at once because the new state may call for no
    // button.
    if (mAction) mAction->removeFromParentAndCleanup(true);
    mAction = nullptr;
    if (mLevel) mLevel->setString(std::to_string(e.lv));
    const float x = mTopLeft.x + 267, y = mTopLeft.y - 425;
    mActionIsResearch = e.state == 0;
    // State 0 offers research and state 1 the level-up. For another value no button is made and
    // mAction stays null.
    if (e.state == 0)
        mAction = tacticsart::button(this, "formationDevelop_btn_research_up.png",
                                     "formationDevelop_btn_research_down.png", this,
                                     menu_selector(FormationEffect::btn_Research_Callback), x, y);
    else if (e.state == 1)
        mAction = tacticsart::button(this, "formationDevelop_btn_levelup_up.png", "formationDevelop_btn_levelup_down.png",
                                     this, menu_selector(FormationEffect::btn_LevelUp_Callback), x, y);
}

void FormationEffect::updatePage() {
    const FormationDevelopItem* item = FormationDevelopConfig::share()->getFormationDevelopItem(mFormationId);
    const float x0 = mTopLeft.x, y0 = mTopLeft.y;
    for (int r = 0; r < kRowsPerPage; ++r) {
        // Pages count from 0 and levels from 1: row 0 of page 1 is level 10 * 1 + 0 + 1 = 11.
        const int level = kRowsPerPage * mPage + r + 1;
        const std::string* intro = item ? item->getLevelIntro(level) : nullptr;
        if (static_cast<size_t>(r) >= mRows.size()) {
            if (!intro) continue;  // made the first time a row is needed
            // Rows are appended in order, so index r fits row r as long as the intros of a page
            // run without a gap.
            auto* row = new FLevelSC();
            mRows.push_back(row);
            row->container = eng::Sprite::create();
            row->container->setAnchorPoint(eng::Vec2(0, 1));
            row->container->setPosition(x0, y0);
            addChild(row->container, 2);
            row->title = tacticsart::text(row->container, "", "Arial", 15, kHeading, eng::Vec2(0.5f, 0.5f), 455,
                                          -145 - 27.f * static_cast<float>(r));
            MLabel* l = MLabel::create("", "Arial", 15, eng::Size(220, 40), eng::TextHAlignment::LEFT,
                                       eng::TextVAlignment::CENTER);
            if (l) {
                l->setAnchorPoint(eng::Vec2(0, 1));
                l->setPosition(x0 + 505, y0 - 126 - 27.f * static_cast<float>(r));
                // The intro hangs on the layer and not on the row's container, so hiding the
                // container does not hide it. Its visibility is set separately below.
                addChild(l, 2);
            }
            // Pushed even when null, to keep mIntros in step with mRows: index r must mean the
            // same row in both.
            mIntros.push_back(l);
        }
        FLevelSC* row = mRows[static_cast<size_t>(r)];
        MLabel* introLabel = mIntros[static_cast<size_t>(r)];
        // A short last page hides the rows it does not use: with 25 levels, page 2 fills rows 0 to
        // 4 and hides 5 to 9.
        row->container->setVisible(intro != nullptr);
        if (introLabel) introLabel->setVisible(intro != nullptr);
        if (!intro) continue;
        if (row->title) row->title->setString(screenart::lang("c_cl_lv") + std::to_string(level));
        if (introLabel) introLabel->setString(*intro);
    }
    if (mPrev) mPrev->setEnabled(mPage > 0);
    if (mNext) mNext->setEnabled(mPage < mPageCount - 1);
}

void FormationEffect::update(float dt) {
    // At level 0 nothing flashes and the lights stay hidden.
    if (mLightLevel <= 0) return;
    mLightTime += dt;
    // The picture number runs 1 to 5 and wraps, as 5 % 5 + 1 = 1. Time beyond the 0.1 s step is
    // dropped, so a long pause still advances it by only one.
    if (mLightTime >= 0.1f) {
        mLightTime = 0;
        mLightFrame = mLightFrame % 5 + 1;
    }
    // The lists are compared by address, so taking the list of another level brings a redraw even
    // within the same light frame.
    if (!mBalls || (mBalls == mDrawnBalls && mLightFrame == mDrawnFrame)) return;
    mDrawnBalls = mBalls;
    mDrawnFrame = mLightFrame;
    for (const std::string& n : *mBalls) {
        // Ball numbers are text counted from 1 while lights are keyed from 0, so ball 3 is key 2.
        // Text that is no number gives atoi 0 and key -1, for which there is no light.
        const int k = std::atoi(n.c_str()) - 1;
        const char* prefix = tactics::lightPrefix(mFormationId, k);
        auto it = mLights.find(k);
        if (!prefix || it == mLights.end()) continue;
        eng::Sprite* old = it->second;
        eng::Sprite* lit = screenart::frame(std::string(prefix) + std::to_string(mLightFrame) + ".png");
        // The position is copied while the old sprite still exists. The map entry must then move
        // to the new sprite, or the next step would work on a removed one.
        lit->setPosition(old->getPosition());
        lit->setVisible(true);
        addChild(lit, 4);
        old->removeFromParentAndCleanup(true);
        it->second = lit;
    }
}

void FormationEffect::NetCmdReceived(MProtocolType type, void*) {
    std::function<void()> work;
    switch (type) {
    case PT_TacticsFormationResearch:
        // A research takes two answers: this one only asks for fresh effect data, and the
        // PT_TacticsFormationEffect case then redraws the button and level.
        work = [this] { MyDatabase::share()->RTacticsFormationEffectPacket(mFormationId); };
        break;
    case PT_TacticsFormationLevelUp: work = [] { MainLayer::share()->goOutTacticsFormationEffect(); }; break;
    case PT_TacticsFormationEffect:
        work = [this] {
            refreshButtons();
            // The light level is counted up here and not read from the block. A screen opened at
            // level 0 moves to 1, which lets update past its first test. takeBallList has to
            // follow, as it looks the list up by this level.
            ++mLightLevel;
            takeBallList();
        };
        break;
    default: return;
    }
    runAction(eng::CallFunc::create(work));
}

void FormationEffect::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTacticsFormationEffect();
}

void FormationEffect::btn_Research_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTacticsFormationResearchPacket(mFormationId);
}

void FormationEffect::btn_LevelUp_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTacticsFormationLevelUpPacket(mFormationId);
}

void FormationEffect::btn_PrePage_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Keeps mPage at 0 or above even if the call does not come from an enabled button;
    // btn_NextPage_Callback guards the other end.
    if (mPage <= 0) return;
    --mPage;
    updatePage();
}

void FormationEffect::btn_NextPage_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (mPage >= mPageCount - 1) return;
    ++mPage;
    updatePage();
}

GAME_SCREEN(gotoTacticsFormationEffect, &FormationEffect::create);
