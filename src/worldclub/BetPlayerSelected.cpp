/*
 * Shows the clubs of the hegemony block as a row of cards and keeps track of which one is
 * selected. CreateLayer builds the cells once, and the table then asks for them by index through
 * the delegate methods. A tap or an arrow ends in moveTo, which changes the index and the scroll
 * offset together and tells the owner. The new scale and lean of the cards wait for the next
 * update, which the mMoved flag triggers.
 */
#include "worldclub/BetPlayerSelected.h"

#include <string>

#include "competitions/ScreenBits.h"
#include "eng/Actions.h"
#include "eng/Scale9Sprite.h"
#include "framework/AudioManager.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"
#include "worldclub/HegemonyMatch.h"
#include "worldclub/HegemonyState.h"

namespace {
using screenbits::addFrame;
using screenbits::addText;

const eng::Color3B kBlack(0, 0, 0);
constexpr float kSideScale = 0.9f;
constexpr float kLean = 8;  // degrees the neighbours turn away

MLabel* blackText(eng::Node* parent, const std::string& shown, float x, float y, const eng::Vec2& anchor) {
    MLabel* l = addText(parent, shown, 16, x, y, anchor, 3);
    if (l) l->setColor(kBlack);
    return l;
}
}  // namespace

BetPlayerSelected* BetPlayerSelected::create(HegemonyMatch* owner) {
    return finishCreate(new BetPlayerSelected(owner));
}

BetPlayerSelected::~BetPlayerSelected() {
    // Balances the retain in CreateLayer; the gallery holds its own reference to each cell besides
    // the table's.
    for (eng::TableViewCell* c : mCells) c->release();
}

void BetPlayerSelected::CreateLayer() {
    const std::vector<HegemonyMatchQuizUserSC>& clubs = hegemony::state().mHegemonyQuizUsers;
    // The count is taken once: a later answer that changes the club list does not change the cards
    // already built.
    mCount = static_cast<int>(clubs.size());
    mCellWidth = kCellWidth;
    mCellHeight = kCellHeight;
    mViewWidth = kViewWidth;
    mViewHeight = kViewHeight;
    mCellCount = mCount;
    const float mid = kCellWidth / 2.f;
    for (const HegemonyMatchQuizUserSC& club : clubs) {
        eng::TableViewCell* cell = MTableViewCell::create();
        // Kept alive by the gallery, because the table asks for the same cell again whenever it
        // comes back into view.
        cell->retain();
        mCells.push_back(cell);
        CellSC card;
        eng::Sprite* base = addFrame(cell, "hm_player_base.png", mid, 15, eng::Vec2(0.5f, 0), 1);
        // styleCard finds the card in its cell by this tag.
        base->setTag(kTagCard);
        card.base = base;
        const eng::Size bs = base->getContentSize();
        const float cx = bs.width / 2;
        if (eng::Sprite* icon = screenbits::teamIcon(club.ico)) {
            icon->setPosition(cx, 160);
            base->addChild(icon, 2);
            card.icon = icon;
        }
        card.name = blackText(base, club.name, cx, 110, eng::Vec2(0.5f, 1));
        // Hung from its height like the name above it, so the two lines
        // stand one under the other.
        card.strength = blackText(base, screenart::lang("c_team_strength") + std::to_string(club.AP), cx, 92,
                                  eng::Vec2(0.5f, 1));
        card.countWord = addFrame(base, "hm_word_count.png", cx, 52, eng::Vec2(0.5f, 0.5f), 2);
        card.count = blackText(base, std::to_string(club.first), cx + 50, 52, eng::Vec2(0, 0.5f));
        card.fansWord = addFrame(base, "hm_word_fans.png", cx, 31, eng::Vec2(0.5f, 0.5f), 2);
        card.fans = blackText(base, std::to_string(club.fans), cx + 50, 31, eng::Vec2(0, 0.5f));
        // Without its artwork the frame stands in as a placeholder of its size.
        eng::Node* sel = nullptr;
        if (screenart::hasFrame("hm_frame_selected.png")) {
            eng::Scale9Sprite* nine = eng::Scale9Sprite::createWithSpriteFrameName("hm_frame_selected.png");
            // Stretched to the card's size, so the frame fits the base whatever the size of its
            // own picture.
            if (nine) nine->setContentSize(bs);
            sel = nine;
        } else {
            sel = screenart::frame("hm_frame_selected.png");
        }
        if (sel) {
            sel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            sel->setPosition(cx, bs.height / 2);
            base->addChild(sel, 4);
            card.selFrame = sel;
        }
        mCards.push_back(card);
    }
    // The frames are created visible; this leaves only the first card's frame on.
    setSelFrameVisibility(mIndex, true);

    mTable = MTableView::create(this, eng::Size(kViewWidth, kViewHeight));
    if (!mTable) return;
    mTable->setDirection(eng::ScrollViewDirection::HORIZONTAL);
    mTable->setDelegate(this);
    mTable->setAnchorPoint(eng::Vec2(0, 0));
    mTable->setPosition(0, 0);
    mTable->setCreated(false);  // moved by the arrows and taps only
    addChild(mTable);
    // Loading asks this object for the count and the cells, so mCount, mCells and the card tags
    // must be set by now.
    mTable->reloadData();
    // The selected cell's left edge always rests at 142 - 12 = 130, which leaves room for a
    // neighbour on its left. Card i therefore needs the offset 130 - 142 * i: card 2 needs -154.
    mOffset = eng::Vec2(kCellWidth - 12.f, 0);
    mTable->setContentOffset(mOffset, false);
    scheduleUpdate();
}

void BetPlayerSelected::showLocation(const eng::Vec2& point) {
    // Moves the table inside this layer; the layer itself stays where it is.
    if (mTable) mTable->setPosition(point);
}

eng::Size BetPlayerSelected::tableCellSizeForIndex(eng::TableView*, unsigned) {
    return eng::Size(kCellWidth, kCellHeight);
}

unsigned BetPlayerSelected::numberOfCellsInTableView(eng::TableView*) { return static_cast<unsigned>(mCount); }

eng::TableViewCell* BetPlayerSelected::tableCellAtIndex(eng::TableView*, unsigned idx) {
    if (idx >= mCells.size()) return MTableViewCell::create();
    eng::TableViewCell* cell = mCells[idx];
    // Cards that are neither selected nor next to the selected one are hidden here; no turn is
    // played when the table merely loads.
    cell->setVisible(styleCard(static_cast<int>(idx), false));
    return cell;
}

void BetPlayerSelected::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    if (!cell) return;
    AudioManager::share()->playEffectClickButton();
    const int i = static_cast<int>(cell->getIdx());
    // A tap moves one step towards the tapped card, however far away it is. A tap on the selected
    // card only plays the sound.
    if (i > mIndex)
        Gallery_Move_To_Left();
    else if (i < mIndex)
        Gallery_Move_To_Right();
}

void BetPlayerSelected::Gallery_Move_To_Left() {
    // Also stops an empty gallery, where 0 >= -1 holds.
    if (mIndex >= mCount - 1) return;
    moveTo(mIndex + 1, -static_cast<float>(kCellWidth));
}

void BetPlayerSelected::Gallery_Move_To_Right() {
    if (mIndex <= 0) return;
    moveTo(mIndex - 1, static_cast<float>(kCellWidth));
}

// index and dx must describe the same step: one card forward goes with one cell width to the left,
// or the offset no longer matches the selected card.
void BetPlayerSelected::moveTo(int index, float dx) {
    mIndex = index;
    mOffset.x += dx;
    mMoved = true;
    if (mTable) {
        // A slide still under way is dropped. The new one aims at mOffset and not at the current
        // position, so two quick steps from card 0 still end at 130 - 284 = -154.
        if (eng::Node* c = mTable->getContainer()) c->stopAllActions();
        mTable->setContentOffsetInDuration(mOffset, kMoveSeconds);
    }
    setSelFrameVisibility(mIndex, true);
    if (mOwner) mOwner->updateBetBtnEnabled();
}

// With visible false no card passes the test, so every frame goes off.
void BetPlayerSelected::setSelFrameVisibility(int index, bool visible) {
    for (int i = 0; i < static_cast<int>(mCards.size()); ++i)
        if (mCards[i].selFrame) mCards[i].selFrame->setVisible(i == index && visible);
}

bool BetPlayerSelected::styleCard(int i, bool animate) {
    if (i < 0 || i >= static_cast<int>(mCells.size())) return false;
    eng::Node* card = mCells[i]->getChildByTag(kTagCard);
    if (!card) return false;
    float scale = kSideScale, lean = 0;
    bool near = true;
    if (i == mIndex) {
        scale = 1;
    } else if (i == mIndex - 1) {
        lean = -kLean;
    } else if (i == mIndex + 1) {
        lean = kLean;
    } else {
        near = false;
    }
    // The scale changes at once, while the lean is played as an action and only when asked for.
    card->setScale(scale);
    // The orbit starts flat and turns by lean degrees; for the selected card lean is 0, so it ends
    // facing the viewer.
    if (animate && near) card->runAction(eng::OrbitCamera::create(kMoveSeconds, 1, 0, 0, lean, 0, 0));
    return near;
}

void BetPlayerSelected::update(float) {
    // The selected card on top, nearer cards over farther ones.
    for (int i = 0; i < static_cast<int>(mCells.size()); ++i) {
        // With 5 cards and card 2 selected, the orders are 9995, 9996, 10000, 9997, 9996: they
        // fall with the distance on both sides.
        const int z = i == mIndex ? 10000 : i < mIndex ? 10000 + i - mCount : 10000 - i;
        mCells[i]->setLocalZOrder(z);
    }
    // The drawing order is set every frame, the styling only once after a step.
    if (!mMoved) return;
    mMoved = false;
    for (int i = 0; i < static_cast<int>(mCells.size()); ++i) {
        // A step can bring in a card that tableCellAtIndex had hidden, so all are shown before the
        // turn starts.
        mCells[i]->setVisible(true);
        styleCard(i, true);
    }
}
