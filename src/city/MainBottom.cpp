/*
 * Draws the city picture with its buildings and turns touches into scrolling or building clicks. A
 * touch first presses a building; if any move event then scrolls, the release only clears the
 * pressed state, otherwise it completes the click. All scrolling ends in movedWithCamera, which
 * keeps the offset within the picture and places the layer at its negative.
 */
#include "city/MainBottom.h"

#include <cstdlib>

#include "city/Building.h"
#include "eng/Image.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"

// All buildings share depth 0, so a later one is drawn over an earlier one. The two orders differ:
// type 1 is added fourth but asked last.
const int MainBottom::kAddOrder[7] = {4, 2, 3, 1, 6, 5, 7};
const int MainBottom::kHitOrder[7] = {4, 2, 3, 6, 7, 5, 1};

MainBottom* MainBottom::create() { return eng::createAutoreleased<MainBottom>(); }

void MainBottom::CreateLayer() {
    eng::Sprite* bg = eng::Sprite::create(ResManager::share()->getResPath(kBackground));
    if (!bg) bg = eng::Sprite::createPlaceholder(kBackground, eng::Image::pictureSize(kBackground));
    bg->setAnchorPoint(eng::Vec2(0, 0));
    bg->setPosition(0, 0);
    addChild(bg);
    mBgWidth = static_cast<int>(bg->getContentSize().width);
    mBgHeight = static_cast<int>(bg->getContentSize().height);

    // Indexed by type, 1 to 7; slot 0 stays empty, as does that of a building that could not be
    // made.
    Building* byType[8] = {};
    for (int type : kAddOrder) {
        byType[type] = Building::create(type);
        if (byType[type]) addChild(byType[type], 0);
    }
    for (int type : kHitOrder)
        if (byType[type]) addBuilding(byType[type]);
    const eng::Rect screen = ScreenRect::GetScreenRect();
    // The largest vertical offset: the city opens with the picture's top edge at the screen's top.
    movedWithCamera(113, mBgHeight - static_cast<int>(screen.size.height));
}

Building* MainBottom::getBuilding(int type) const {
    for (Building* b : mBuildings)
        if (b->getType() == type) return b;
    return nullptr;
}

// x, y is the picture point at the screen's lower left corner. With a picture 1400 wide and a
// screen of 960 the limit is 440, so x = 500 ends as 440 and the layer stands at -440.
void MainBottom::movedWithCamera(int x, int y) {
    const eng::Rect screen = ScreenRect::GetScreenRect();
    // The upper bound comes last: a picture narrower than the screen ends at
    // a negative offset.
    mOffsetX = x < 0 ? 0 : x;
    if (mOffsetX > mBgWidth - static_cast<int>(screen.size.width)) mOffsetX = mBgWidth - static_cast<int>(screen.size.width);
    mOffsetY = y < 0 ? 0 : y;
    if (mOffsetY > mBgHeight - static_cast<int>(screen.size.height))
        mOffsetY = mBgHeight - static_cast<int>(screen.size.height);
    setPosition(static_cast<float>(-mOffsetX), static_cast<float>(-mOffsetY));
}

// The picture follows the finger, so the offset goes the other way. A delta of (12, -5) takes
// offset 113 to 101 and leaves y alone; equal deltas move neither axis.
void MainBottom::moved(const eng::Vec2& d) {
    float x = static_cast<float>(mOffsetX);
    float y = static_cast<float>(mOffsetY);
    if (std::abs(d.x) > std::abs(d.y))
        x -= d.x;
    else if (std::abs(d.x) < std::abs(d.y))
        y -= d.y;
    movedWithCamera(static_cast<int>(x), static_cast<int>(y));
}

bool MainBottom::onTouchBegan(eng::Touch* touch) {
    mMoved = false;
    click_Down_Building(touch);
    return true;
}

void MainBottom::onTouchMoved(eng::Touch* touch) {
    const eng::Vec2 d = touch->getDelta();
    // Measured per event, not over the whole touch: a drag whose every step is under 5 on both
    // axes still ends as a tap.
    if (std::abs(d.x) < kMoveThreshold && std::abs(d.y) < kMoveThreshold) return;
    moved(d);
    mMoved = true;
}

void MainBottom::onTouchEnded(eng::Touch* touch) {
    if (mMoved)
        clear_Building_Click_State();
    else
        click_Up_Building(touch);
}

// The first building to accept ends the search, so kHitOrder decides between overlapping ones.
void MainBottom::click_Down_Building(eng::Touch* touch) {
    for (Building* b : mBuildings)
        if (b->clickDown(touch)) return;
}

void MainBottom::click_Up_Building(eng::Touch* touch) {
    for (Building* b : mBuildings)
        if (b->clickUp(touch)) return;
}

void MainBottom::clear_Building_Click_State() {
    for (Building* b : mBuildings) b->clear_Click_State();
}
