/*
 * Plays a timed intro as a chain in which the end of one animation starts the next step. Two bars
 * grow out from the centre, two columns of player names slide in from the sides, and the screen
 * then gives way to the match. page_Two_Over_Callback finds the bars by the tags gotoPageTwo gave
 * them, so it must not run first.
 */
#include "matchroad/MatchReady.h"

#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "eng/Actions.h"
#include "eng/ProgressTimer.h"
#include "framework/ScreenRect.h"
#include "match/GameVideo.h"
#include "matchroad/MatchScreens.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetUtil.h"

GAME_SCREEN(gotoMatchReady, &MatchReady::create);

MatchReady* MatchReady::create() { return finishCreate(new MatchReady()); }

MatchReady::~MatchReady() { matchscreens::removeSheet(kSheet); }

void MatchReady::CreateLayer() {
    matchscreens::addSheet(kSheet);
    gotoPageTwo();
}

void MatchReady::gotoPageTwo() {
    const eng::Vec2 c = ScreenRect::Center();
    auto bar = [this, &c](const char* frame, float anchorX, int tag) {
        eng::ProgressTimer* p = eng::ProgressTimer::create(widgetutil::pictureOrPlaceholder(frame, true));
        p->setType(eng::ProgressTimerType::BAR);
        // The same x serves as fill origin and anchor: 1 puts the left bar's right edge on the
        // centre and fills it leftwards, 0 mirrors that for the right bar. The change rate leaves
        // the height alone.
        p->setMidpoint(eng::Vec2(anchorX, 0));
        p->setBarChangeRate(eng::Vec2(1, 0));
        p->setAnchorPoint(eng::Vec2(anchorX, 0.5f));
        p->setPosition(c);
        p->setPercentage(0);
        addChild(p, 0, tag);
        return p;
    };
    eng::ProgressTimer* left = bar("bg_left_dk.png", 1, kTagLeftBar);
    eng::ProgressTimer* right = bar("bg_right_dk.png", 0, kTagRightBar);
    right->runAction(eng::ProgressTo::create(0.5f, 100));
    // Both bars take 0.5 s, but only the left one carries the callback, so the rows are built
    // once.
    left->runAction(eng::Sequence::create(eng::ProgressTo::create(0.5f, 100),
                                          eng::CallFunc::create([this] { page_Two_Over_Callback(); })));
    eng::Sprite* vs = matchscreens::addFrame(this, "icon_vs.png", c, eng::Vec2(0.5f, 0.5f), 1, kTagVs);
    vs->setOpacity(0);
    vs->runAction(eng::FadeIn::create(0.5f));
}

void MatchReady::page_Two_Over_Callback() {
    const eng::Rect vis = ScreenRect::GetScreenRect();
    const float W = vis.size.width, H = vis.size.height;
    const float wL = getChildByTag(kTagLeftBar)->getContentSize().width;
    const float wR = getChildByTag(kTagRightBar)->getContentSize().width;
    const std::vector<PlayerInitialData>& lineup = GameVideo::share()->getPlayerInitialDataVec();
    for (int i = 0; i < kRows; ++i) {
        for (int side = 0; side < 2; ++side) {
            eng::Sprite* row = widgetutil::pictureOrPlaceholder("bg_xk.png", true);
            const float h = row->getContentSize().height;
            const float y = H - h / 2 - 10 - i * h;
            // Row i starts i + 1 bar widths out and travels for 0.1 * (i + 1) s, so a side's rows
            // move sideways at one speed and arrive one after another.
            const float startX = side == 0 ? W / 2 - wL / 2 - (i + 1) * wL : W / 2 + wR / 2 + (i + 1) * wR;
            const float endX = side == 0 ? W / 2 - wL / 2 : W / 2 + wR / 2;
            // Home players fill the first kRows entries and away players the next; where the
            // lineup is shorter, the label is blank.
            const size_t entry = static_cast<size_t>(side * kRows + i);
            row->setPosition(eng::Vec2(startX, y));
            addChild(row, 2, (side == 0 ? kTagHomeRow : kTagAwayRow) + i);
            const float t = 0.1f * (i + 1);
            row->runAction(eng::MoveTo::create(t, eng::Vec2(endX, y - 50)));
            const std::string name = entry < lineup.size() ? lineup[entry].name : std::string();
            MLabel* label = MLabel::create(name, "Arial Bold", 20);
            if (entry < lineup.size()) label->setColor(MainLayer::getStarLevelColor(lineup[entry].starLevel));
            label->setPosition(eng::Vec2(startX, y));
            addChild(label, 3, (side == 0 ? kTagHomeLabel : kTagAwayLabel) + i);
            // No label slides longer than the last away one, so it carries the next step, 1 s
            // after it lands.
            if (side == 1 && i == kRows - 1)
                label->runAction(eng::Sequence::create(eng::MoveTo::create(t, eng::Vec2(endX, y - 50)),
                                                       eng::DelayTime::create(1.0f),
                                                       eng::CallFunc::create([this] { gotoPageThree(); })));
            else
                label->runAction(eng::MoveTo::create(t, eng::Vec2(endX, y - 50)));
        }
    }
}

void MatchReady::gotoPageThree() { ready_Over_Callback(); }

void MatchReady::ready_Over_Callback() {
    MainLayer* root = MainLayer::share();
    // Keeps this screen alive until the match has been opened, even if leaving drops its last
    // other reference.
    retain();
    root->goOutMatchReady();
    root->gotoMatch(10);
    autorelease();
}
