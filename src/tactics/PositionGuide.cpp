/*
 * Runs the position guide: slots of one position on the left, the paged book pack on the right,
 * and a work area for strengthening or resolving books. What is drawn comes from the shared
 * PositionGuideBlock; buttons and touches mostly send a request, and NetCmdReceived redraws from
 * the block when the answer arrives. A touch on a book stores it in mChosen and opens the book
 * dialog, which calls back into gotoPositionItem, gotoStrengthenItem or gotoResolveItem. Pack
 * cells are kept by absolute book position, so setupPage must set page and page size before
 * updatePositionPack draws.
 */
#include "tactics/PositionGuide.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "tactics/PositionGuideArt.h"
#include "tactics/PositionGuideBlock.h"
#include "tactics/PositionGuideConfig.h"
#include "tactics/TacticsArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

using posguideart::drop;

namespace {

constexpr int kBackgroundTag = 3756;
constexpr int kExpTag = 3757;
constexpr int kJqTag = 3758;
// Room for four rows of five above the pack's buttons; a larger page size
// from the server is drawn only this far.
constexpr int kMaxCells = 20;
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kTopLeft(0, 1);
const eng::Vec2 kLeftCentre(0, 0.5f);
const eng::Color3B kYellow(255, 255, 0);
const eng::Color3B kGreyText(180, 180, 180);
const eng::Color3B kGreen(0, 255, 0);

// The four positions by type - 1: their frame, tier keys and tab pictures.
struct PositionArt {
    const char* frame;
    const char* tierKey;  // + "1".."4"
    const char* tabUp;
    const char* tabDown;
};
const PositionArt kPositions[4] = {
    {"posGuide_frame_goal_keeper.png", "c_pg_goalkeeper_attr", "posGuide_btn_goal_keeper_up.png",
     "posGuide_btn_gloal_keeper_down.png"},
    {"posGuide_frame_behind.png", "c_pg_behind_attr", "posGuide_btn_behind_up.png", "posGuide_btn_behind_down.png"},
    {"posGuide_frame_center.png", "c_pg_center_attr", "posGuide_btn_center_up.png", "posGuide_btn_center_down.png"},
    {"posGuide_frame_front.png", "c_pg_front_attr", "posGuide_btn_front_up.png", "posGuide_btn_front_down.png"},
};
// The five slot places of a position panel.
const eng::Vec2 kSlotPlaces[PositionGuide::kSlots] = {{88, -256}, {223, -156}, {354, -255}, {302, -395}, {147, -395}};

// Returns the live block, not a copy: answerResolved deletes books through it, and the drawing
// methods see the latest answer.
PositionGuideBlock& state() { return MNetData::share()->block<PositionGuideBlock>(); }

// Tests in the node's own space, so the 0.6 scale of a slot base is accounted for and its unscaled
// content size can be used. The edges count as inside. Visibility is not looked at.
bool contains(const eng::Node* node, const eng::Vec2& world) {
    if (!node) return false;
    const eng::Vec2 p = node->convertToNodeSpace(world);
    const eng::Size s = node->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

// Tabs are toggle buttons and slot books plain buttons, so both types are tried. Another sender
// gives 0, which btn_Tab_Callback rejects as outside 1 to 4.
int userNumber(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (b) return b->mUserNumber;
    auto* t = dynamic_cast<MToggleButton*>(sender);
    return t ? t->mUserNumber : 0;
}

}  // namespace

void PackItem::setVisible(bool on) {
    if (icon) icon->setVisible(on);
    if (level) level->setVisible(on);
}

PositionGuide* PositionGuide::create() {
    screenart::addSheet(kSheet);
    screenart::addSheet(kBigSheet);
    return eng::createAutoreleased<PositionGuide>();
}

PositionGuide::~PositionGuide() {
    --sLive;
    // The slot, pack and cell records come from new and are freed here. The nodes they point to
    // are children in the node tree.
    for (PositionPanel& p : mPanels)
        for (PositionItemSC*& s : p.slots) {
            delete s;
            s = nullptr;
        }
    DeletePointerFromVector(mPack);
    DeletePointerFromVector(mCells);
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kBigSheet);
}

// A wrong type or index, or a panel not drawn yet, gives a shared empty record, so the caller gets
// a valid reference in each case.
const PositionItemSC& PositionGuide::slot(int type, int i) const {
    static const PositionItemSC kNone;
    if (type < 1 || type > 4 || i < 0 || i >= kSlots) return kNone;
    const PositionItemSC* s = mPanels[type - 1].slots[i];
    return s ? *s : kNone;
}

MLabel* PositionGuide::tierLabel(int type, int k) const {
    if (type < 1 || type > 4 || k < 1 || k > 4) return nullptr;
    return mPanels[type - 1].tiers[k - 1];
}

eng::Node* PositionGuide::panel(int type) const { return type >= 1 && type <= 4 ? mPanels[type - 1].node : nullptr; }

const PackItem* PositionGuide::packCell(int pos) const { return cellAtPos(pos); }

void PositionGuide::CreateLayer() {
    const tacticsart::Page p = tacticsart::page(this, "posGuide_title.png", this,
                                                menu_selector(PositionGuide::btn_Close_Callback),
                                                menu_selector(PositionGuide::btn_Back_Callback));
    if (eng::Node* bg = getChildByTag(7654)) bg->setTag(kBackgroundTag);
    mOrigin = p.topLeft;
    mSize = p.size;
    const float x0 = mOrigin.x, y0 = mOrigin.y;
    // Front, centre, behind, goalkeeper from the left.
    for (int i = 0; i < 4; ++i) {
        // i = 0 is type 4 at x0 + 20 and i = 3 is type 1 at x0 + 320. The first tab made is
        // therefore type 4, which is why mTabs.front() is selected together with mType = 4 below.
        const int type = 4 - i;
        const PositionArt& art = kPositions[type - 1];
        MToggleButton* tab = screenart::toggle(x0 + 20 + 100 * i, y0 - 96, art.tabUp, art.tabDown, this,
                                               menu_selector(PositionGuide::btn_Tab_Callback));
        if (!tab) continue;
        tab->setAnchorPoint(eng::Vec2(0, 0));
        tab->mLockOffMode = true;
        tab->mUserNumber = type;
        addChild(tab, 3);
        mTabs.push_back(tab);
    }
    if (!mTabs.empty()) mTabs.front()->selected();
    mType = 4;
    showPosition(mType);

    // Must run before updatePositionPack, which works out the book positions from mPage and
    // mPerPage. The page buttons do not exist yet, so updatePageButtons passes over them here and
    // is called again once they are made.
    setupPage();
    updatePositionPack();
    for (int k = 0; k < kResolveCells; ++k) mCells.push_back(new OperateItemSC());
    buildStrengthen();
    showStrengthen(true);

    tacticsart::picture(this, "posGuide_icon_smallExp.png", kCentre, x0 + 454, y0 - 456, 2);
    tacticsart::picture(this, "posGuide_word_special_training_exp.png", kLeftCentre, x0 + 466, y0 - 456, 2);
    mExpLabel = tacticsart::text(this, "", "Arial", 18, eng::Color3B::WHITE, kLeftCentre, x0 + 539, y0 - 456, 2);
    if (mExpLabel) mExpLabel->setTag(kExpTag);
    tacticsart::picture(this, "posGuide_icon_position_knack.png", kCentre, x0 + 630, y0 - 453, 2);
    tacticsart::picture(this, "posGuide_word_position_knack.png", kLeftCentre, x0 + 642, y0 - 456, 2);
    mJqLabel = tacticsart::text(this, "", "Arial", 18, eng::Color3B::WHITE, kLeftCentre, x0 + 717, y0 - 456, 2);
    if (mJqLabel) mJqLabel->setTag(kJqTag);
    refreshLabels();
    openWithMoveToRight();
}

void PositionGuide::refreshLabels() {
    const PositionGuideGetInfoSC& s = state().info;
    if (mExpLabel) mExpLabel->setString(std::to_string(s.exp));
    if (mJqLabel) mJqLabel->setString(std::to_string(s.jq));
}

// ---------------------------------------------------------------- positions

void PositionGuide::showPosition(int type) {
    if (type < 1 || type > 4) return;
    for (PositionPanel& p : mPanels)
        if (p.node) p.node->setVisible(false);
    // Panels are built on first use and kept. The block holds one list of slots, so the panel is
    // redrawn from it on showing and must be shown only when that list belongs to this type.
    drawPanel(type);
    if (mPanels[type - 1].node) mPanels[type - 1].node->setVisible(true);
}

void PositionGuide::drawPanel(int type) {
    PositionPanel& p = mPanels[type - 1];
    const PositionArt& art = kPositions[type - 1];
    if (!p.node) {
        p.node = eng::Node::create();
        p.node->setAnchorPoint(kTopLeft);
        p.node->setPosition(mOrigin);
        addChild(p.node, 1);
        p.frame = tacticsart::picture(p.node, art.frame, kTopLeft, 20, -100);
    }
    const std::vector<PositionGuidePositionItem>& slots = state().info.pos;
    // drawSlot counts the open slots here; the tier texts below depend on the total.
    int openCount = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (!p.slots[i]) p.slots[i] = new PositionItemSC();
        PositionItemSC& view = *p.slots[i];
        const eng::Vec2 at = kSlotPlaces[i];
        if (!view.base) {
            view.base = tacticsart::picture(p.node, "icon_team_base.png", kCentre, at.x, at.y);
            view.base->setScale(0.6f);
        }
        // Places past the list's end keep their old drawing.
        if (static_cast<size_t>(i) < slots.size()) drawSlot(view, slots[static_cast<size_t>(i)], at, openCount);
    }
    // The frame's left edge is at 20, so half its width plus 20 centres the tier texts on it: a
    // width of 360 gives x = 200.
    const float frameWidth = p.frame ? p.frame->getContentSize().width : 0;
    const float ys[4] = {-230, -248, -266, -284};
    // With three slots open, openCount == k + 2 holds for k = 1 alone, so the second text turns
    // yellow and the others keep the colour they had. The first text needs two open slots, the
    // fourth all five.
    for (int k = 0; k < 4; ++k) {
        if (!p.tiers[k])
            p.tiers[k] = tacticsart::text(p.node, screenart::lang(art.tierKey + std::to_string(k + 1)), "Arial", 12,
                                          eng::Color3B::WHITE, eng::Vec2(0.5f, 1), frameWidth / 2 + 20, ys[k]);
        // A tier the open slots have reached is lit, and stays lit while
        // the screen lives: a tier once reached is not taken back.
        if (p.tiers[k] && openCount == k + 2) p.tiers[k]->setColor(kYellow);
    }
}

void PositionGuide::drawSlot(PositionItemSC& view, const PositionGuidePositionItem& slot, const eng::Vec2& at,
                             int& openCount) {
    eng::Node* parent = view.base->getParent();
    // State 2 is an open slot, which may hold a book. Other states show the text of what the slot
    // requires in place of a book, so each branch drops what the other may have drawn.
    if (slot.state == 2) {
        drop(view.requirement);
        ++openCount;
        view.shownState = 2;
        const std::string picture = posguide::bookPicture(slot.bid, false);
        if (picture.empty()) {
            drop(view.book);
        } else if (!view.book) {
            view.book = posguideart::fileButton(at.x, at.y, picture, this,
                                                menu_selector(PositionGuide::btn_Unload_Callback));
            if (view.book) parent->addChild(view.book, 2);
        } else if (view.shownBid != slot.bid) {
            // The button is kept and only its two pictures are changed, and only when another book
            // has come into the slot.
            view.book->setNormalImg(eng::Sprite::create(picture));
            view.book->setSelectedImg(eng::Sprite::create(picture));
        }
        // btn_Unload_Callback finds the slot by this id. It is set again on redrawing, because the
        // place may now stand for another slot of the list.
        if (view.book) view.book->mUserNumber = slot.id;
    } else {
        std::string text;
        if (!posguide::requirementText(slot, text)) return;  // too short a limit: left as drawn
        view.shownState = slot.state;
        drop(view.book);
        if (!view.requirement) {
            view.requirement = MLabel::create(text, "Arial", 12, eng::Size(48, 44), eng::TextHAlignment::LEFT,
                                              eng::TextVAlignment::CENTER);
            if (view.requirement) {
                view.requirement->setPosition(at.x, at.y);
                parent->addChild(view.requirement, 2);
            }
        } else {
            view.requirement->setString(text);
        }
    }
    // Remembered so that the next redraw can tell whether the picture has to change. The early
    // return above skips this, leaving the record in line with what is still drawn.
    view.shownBid = slot.bid;
}

// ---------------------------------------------------------------- the pack

void PositionGuide::setupPage() {
    const PositionGuideGetInfoSC& s = state().info;
    // The server's page number wins over the one turnPage set, and a value below 1 becomes 1.
    // mPerPage is kept as received and is limited where it is used.
    mPage = std::max(1, s.page);
    mPerPage = s.max;
    mPageCount = posguide::pageCount(s.num, s.max);
    updatePageButtons();
}

void PositionGuide::updatePageButtons() {
    if (mPageLabel) mPageLabel->setString(std::to_string(mPage) + "/" + std::to_string(mPageCount));
    const bool first = mPage <= 1, last = mPage >= mPageCount;
    // With a single page both tests hold and both arrows are disabled.
    if (mPageLeft) mPageLeft->setEnabled(!first);
    if (mPageRight) mPageRight->setEnabled(!last);
}

// Looks cells up by book position over the whole pack, not by place on the screen; null means that
// position has not been drawn so far.
PackItem* PositionGuide::cellAtPos(int pos) const {
    for (PackItem* c : mPack)
        if (c->pos == pos) return c;
    return nullptr;
}

void PositionGuide::updatePositionPack() {
    if (!mPackPanel) {
        mPackPanel = eng::Node::create();
        mPackPanel->setAnchorPoint(kTopLeft);
        mPackPanel->setPosition(mOrigin);
        addChild(mPackPanel, 1);
        mPackFrame = tacticsart::picture(mPackPanel, "posGuide_pack_frame.png", kTopLeft, 440, -62);
    }
    // mPack also holds the cells of pages drawn earlier, which share the same screen places. They
    // are hidden first, and only the current page's cells are shown again.
    for (PackItem* c : mPack) c->setVisible(false);
    const bool samePage = mPage == mPageDrawn;
    const int cells = std::min(std::max(mPerPage, 0), kMaxCells);
    if (mPerPage > kMaxCells)
        ENG_LOGW("PositionGuide", "a page of %d books: only %d cells are drawn", mPerPage, kMaxCells);
    for (int k = 0; k < cells; ++k) {
        // Five to a row: k = 7 is column 2 of row 1, so x = 446 + 136 = 582 and y = -65 - 62 =
        // -127. The frames are made once for each place and serve whichever page is shown.
        const float x = 446 + 68 * (k % 5), y = -65 - 62 * (k / 5);
        if (static_cast<size_t>(k) >= mCellFrames.size())
            mCellFrames.push_back(tacticsart::picture(mPackPanel, "public_packItemFrame.png", kTopLeft, x, y));
        // Positions count from 1 across pages: with 20 to a page, k = 4 on page 3 is 20 * 2 + 4 +
        // 1 = 45. The product is taken in long long because page and page size come from the
        // server and might overflow an int.
        const long long at = static_cast<long long>(mPerPage) * (mPage - 1) + k + 1;
        if (at > INT_MAX) break;
        const int pos = static_cast<int>(at);
        PackItem* cell = cellAtPos(pos);
        if (!cell) {
            cell = new PackItem();
            cell->pos = pos;
            mPack.push_back(cell);
        }
        drawPackCell(*cell, mCellFrames[static_cast<size_t>(k)], samePage);
        // Comes after drawPackCell, because that may have made a new icon or level label.
        cell->setVisible(true);
    }
    // mSpecial also marks whether the whole button row has been made, so the row is built on the
    // first call only.
    if (!mSpecial) {
        mSpecial = tacticsart::button(mPackPanel, "posGuide_btn_position_special_training_up.png",
                                      "posGuide_btn_position_special_training_down.png", this,
                                      menu_selector(PositionGuide::btn_SpecialTraining_Callback), 449, -275,
                                      kLeftCentre);
        mSort = tacticsart::button(mPackPanel, "posGuide_btn_sortout_up.png", "posGuide_btn_sortout_down.png", this,
                                   menu_selector(PositionGuide::btn_Sort_Callback), 686, -275, kLeftCentre);
        const float midX = (mPackFrame ? mPackFrame->getContentSize().width / 2 : 0) + 440;
        mPageFrame = tacticsart::picture(mPackPanel, "playercurPageFrame.png", kCentre, midX, -275);
        mPageFrame->setScale(0.8f);
        mPageLabel = tacticsart::text(mPackPanel, "", "Arial", 20, eng::Color3B::WHITE, kCentre, midX, -275, 3);
        mPageLeft = tacticsart::button(mPackPanel, "btn_yellowLeft_up.png", "btn_yellowLeft_down.png", this,
                                       menu_selector(PositionGuide::btn_PageLeft_Callback), 542, -275, kLeftCentre);
        mPageRight = tacticsart::button(mPackPanel, "btn_yellowRight_up.png", "btn_yellowRight_down.png", this,
                                        menu_selector(PositionGuide::btn_PageRight_Callback), 645, -275, kLeftCentre);
        if (mPageLeft) mPageLeft->setScale(0.7f);
        if (mPageRight) mPageRight->setScale(0.7f);
        updatePageButtons();
    }
    // Set last, since samePage above compares with the page of the previous drawing.
    mPageDrawn = mPage;
}

// On the page drawn last a disabled cell turns grey and an enabled one gets
// its colours back; on another page every cell is drawn normal.
void PositionGuide::drawPackCell(PackItem& cell, eng::Sprite* frame, bool samePage) {
    const PositionGuideBook* book = nullptr;
    for (const PositionGuideBook& b : state().info.book)
        if (b.pos == cell.pos) {
            book = &b;
            break;
        }
    const std::string picture = book ? posguide::bookPicture(book->bid, false) : std::string();
    // An empty position, or a book without a picture, loses its icon. packCellAt skips cells
    // without one, so they cannot be touched.
    if (picture.empty()) {
        drop(cell.icon);
        drop(cell.level);
        cell.bookId = 0;
        cell.bookType = 0;
        return;
    }
    const bool grey = samePage && !cell.enabled;
    // normalLook == grey means the icon has the opposite look to the one wanted: a normal icon
    // that should be grey, or a grey one that should be normal. Otherwise only a missing icon or
    // another kind of book makes a new picture necessary.
    const bool redraw = !cell.icon || cell.normalLook == grey || cell.bookType != book->bid;
    const eng::Vec2 place = frame->getPosition();
    const eng::Size fs = frame->getContentSize();
    if (redraw) {
        drop(cell.icon);
        cell.icon = posguideart::filePicture(picture, grey);
        if (cell.icon) {
            // The frame is anchored at its top-left corner, so half its size leads to the centre.
            // Integer halves keep the offset whole: a width of 65 gives 32.
            cell.icon->setPosition(place.x + static_cast<int>(fs.width) / 2, place.y - static_cast<int>(fs.height) / 2);
            mPackPanel->addChild(cell.icon, 1);
        }
        cell.normalLook = !grey;
    }
    if (!cell.level) cell.level = posguideart::levelLabel(mPackPanel, book->lv, place.x + fs.width - 4, place.y - fs.height + 4);
    // Set even when the icon is kept, because a book can gain a level without changing its
    // picture.
    posguideart::setLevelText(cell.level, book->lv);
    if (cell.level) cell.level->setColor(cell.normalLook ? kGreen : kGreyText);
    cell.bookId = book->id;
    cell.bookType = book->bid;
}

// Stays on the page when the step would leave the range: page 3 of 3 plus 1 is still 3. The label
// and arrows change at once, but the books are redrawn only when the answer reaches setupPage and
// updatePositionPack.
void PositionGuide::turnPage(int delta) {
    mPage = std::min(std::max(1, mPage + delta), mPageCount);
    updatePageButtons();
    MyDatabase::share()->RTacticsPositionGuideShowBooksPacket(mPage);
}

// Covers the cells of the other pages too, not just those in view. It changes flags only; nothing
// is redrawn until updatePositionPack runs.
void PositionGuide::resetPackCells(bool clearIds) {
    for (PackItem* c : mPack) {
        c->enabled = true;
        c->selected = false;
        if (clearIds) {
            c->normalLook = true;
            c->bookId = 0;
            // With the type at 0, drawPackCell sees a different book and makes a new icon, even
            // though normalLook was set to true without touching the old one.
            c->bookType = 0;
        }
    }
}

// Every cell enabled and unselected but the chosen one, drawn grey.
void PositionGuide::chooseOnly(PackItem* cell) {
    // The flags are reset before the one cell is marked, so the cell chosen earlier becomes usable
    // again. A null cell leaves the whole pack enabled.
    resetPackCells(false);
    if (cell) {
        cell->enabled = false;
        cell->selected = true;
    }
    updatePositionPack();
}

// ---------------------------------------------------------------- touches

PackItem* PositionGuide::packCellAt(const eng::Vec2& world) const {
    const int cells = std::min(std::max(mPerPage, 0), kMaxCells);
    for (int k = 0; k < cells; ++k) {
        const long long at = static_cast<long long>(mPerPage) * (mPage - 1) + k + 1;
        if (at > INT_MAX) break;
        // Only positions on the current page are tried: hidden cells of other pages lie at the
        // same places and would match as well. Disabled cells are passed over, so a book already
        // in the work area cannot be picked again.
        PackItem* c = cellAtPos(static_cast<int>(at));
        if (c && c->icon && c->enabled && contains(c->icon, world)) return c;
    }
    return nullptr;
}

int PositionGuide::slotAt(const eng::Vec2& world) const {
    // mType is always 1 to 4, since btn_Tab_Callback checks it before storing, so the index is in
    // range.
    const PositionPanel& p = mPanels[mType - 1];
    for (int i = 0; i < kSlots; ++i)
        if (p.slots[i] && contains(p.slots[i]->base, world)) return i;
    return -1;
}

bool PositionGuide::onTouchBegan(eng::Touch* touch) {
    const eng::Vec2 at = touch->getLocation();
    mTouchCell = packCellAt(at);
    mTouchSlot = slotAt(at);
    return true;
}

// A touch acts only on the cell or slot it began on, so a drag onto a
// closed slot opens nothing (an unlock may cost money).
void PositionGuide::onTouchEnded(eng::Touch* touch) {
    const eng::Vec2 at = touch->getLocation();
    // The start of the touch is copied and cleared before anything is done, so nothing is left
    // over for the next touch. A book counts before a slot.
    PackItem* began = mTouchCell;
    const int beganSlot = mTouchSlot;
    mTouchCell = nullptr;
    mTouchSlot = -1;
    if (began && packCellAt(at) == began) {
        mChosen = began;
        MainLayer::share()->gotoTacticsPGPropDialog(began->bookId, this);
        return;
    }
    if (beganSlot < 0 || slotAt(at) != beganSlot) return;
    const std::vector<PositionGuidePositionItem>& slots = state().info.pos;
    // Only state 0 sends the unlock request; a touch on a slot in another state does nothing here.
    if (static_cast<size_t>(beganSlot) < slots.size() && slots[static_cast<size_t>(beganSlot)].state == 0)
        MyDatabase::share()->RTacticsPositionGuideUnlockPositionPacket(slots[static_cast<size_t>(beganSlot)].pos);
}

void PositionGuide::onTouchCancelled(eng::Touch*) {
    mTouchCell = nullptr;
    mTouchSlot = -1;
}

// ---------------------------------------------------------------- the dialog's actions

// Into the last empty open slot, else into the slot under the cursor, which
// then walks on through the open slots; a closed slot is never a target.
void PositionGuide::gotoPositionItem() {
    const std::vector<PositionGuidePositionItem>& slots = state().info.pos;
    // Without this check there would be no valid target to index below; the list is empty until
    // the server has sent slots.
    if (slots.empty()) return;
    const int target = posguide::equipTarget(slots, mEquipCursor);
    mEquipCursor = target;
    const PositionGuidePositionItem& slot = slots[static_cast<size_t>(target)];
    // The book is looked up again by id, as the pack may have changed since the touch. When it is
    // gone nothing is sent.
    const PositionGuideBook* book = mChosen ? state().info.getPositionGuideBook(mChosen->bookId) : nullptr;
    if (book && slot.state == 2)
        MyDatabase::share()->RTacticsPositionGuideSetPositionPacket(book->pos, slot.pos);
    else if (book)
        ENG_LOGW("PositionGuide", "equip into closed slot %d not sent", slot.id);
    // The cursor moves on even when no request went out, so the next equip starts from the
    // following place.
    mEquipCursor = posguide::cursorAfterEquip(slots, target);
}

void PositionGuide::gotoStrengthenItem() {
    mResolveCursor = 0;
    // If the area already shows strengthening, only its content is renewed. Coming from resolving,
    // the state of both areas is cleared before the panels are switched.
    if (mStrengthen.panel && mStrengthen.panel->isVisible()) {
        clearResultCell();
        drawStrengthen();
    } else {
        clearResolveState();
        clearStrengthenState();
        clearResultCell();
        showStrengthen(true);
    }
    chooseOnly(mChosen);
    // The preview figures come with the answer, on which drawStrengthen runs again.
    if (mChosen) MyDatabase::share()->RTacticsPositionGuideGotoUpBooksPacket(mChosen->bookId);
}

void PositionGuide::gotoResolveItem() {
    if (mResolve.panel && mResolve.panel->isVisible()) {
        // The cursor counts from 0, so kResolveCells - 1 is the last cell. A further book is
        // refused before anything changes or is sent.
        if (mResolveCursor >= kResolveCells - 1) {
            ENG_LOGW("PositionGuide", "the resolve cells are full");
            return;
        }
        // Moves to the next free cell. After a completed resolve the cursor is -1, so this step
        // brings the next book back to cell 0.
        ++mResolveCursor;
        drawResolve();
    } else {
        mResolveCursor = 0;
        clearResolveState();
        clearStrengthenState();
        clearResultCell();
        showStrengthen(false);
    }
    // For the moment only the latest book is grey. answerBreakPreview greys the others in the
    // resolve cells again when the answer arrives.
    chooseOnly(mChosen);
    if (mChosen) MyDatabase::share()->RTacticsPositionGuideGotoBreakBooksPacket(mChosen->bookId);
}

// ---------------------------------------------------------------- answers

void PositionGuide::NetCmdReceived(MProtocolType type, void*) {
    std::function<void()> work;
    switch (type) {
    case PT_TacticsPositionGuideShowPosition:
        work = [this] {
            // The sort request that follows brings the book list, so a change of slots also renews
            // the pack through the SortBooks case.
            showPosition(mType);
            MyDatabase::share()->RTacticsPositionGuideSortBooksPacket();
        };
        break;
    case PT_TacticsPositionGuideShowBooks:
    case PT_TacticsPositionGuideSortBooks:
        work = [this] {
            setupPage();
            updatePositionPack();
        };
        break;
    case PT_TacticsPositionGuideGotoUpBooks: work = [this] { drawStrengthen(); }; break;
    case PT_TacticsPositionGuideUpBooks: work = [this] { answerUpgraded(); }; break;
    case PT_TacticsPositionGuideGotoBreakBooks: work = [this] { answerBreakPreview(); }; break;
    case PT_TacticsPositionGuideBreakBook: work = [this] { answerResolved(); }; break;
    case PT_TacticsPositionGuideSetPosition:
        work = [this] {
            // An accepted equip or unload starts a chain: the position is asked for again, its
            // answer redraws the slots and asks for the sorted books, and that answer redraws the
            // pack. A refused one changes nothing on the screen.
            if (state().setPosOk) MyDatabase::share()->RTacticsPositionGuideShowPositionPacket(mType);
        };
        break;
    case PT_TacticsPositionGuideUnlockPosition: work = [this] { showPosition(mType); }; break;
    case PT_TacticsPositionGuideSpecialTraining:
        work = [] {
            // The screen closes itself here, so the work uses only the local MainLayer pointer and
            // no member.
            MainLayer* ml = MainLayer::share();
            ml->goOutTacticsPositionGuide();
            ml->gotoTacticsPGSpecialTraining();
        };
        break;
    default: return;
    }
    runAction(eng::CallFunc::create(work));
}

void PositionGuide::answerUpgraded() {
    refreshLabels();
    clearStrengthenState();
}

void PositionGuide::answerBreakPreview() {
    drawResolve();
    // Starts from a clean pack and then marks those books that sit in a resolve cell. Empty cells
    // and empty pack places both have bookId 0, so 0 must not count as a match.
    resetPackCells(false);
    for (PackItem* c : mPack)
        for (const OperateItemSC* cell : mCells)
            if (cell->bookId != 0 && c->bookId == cell->bookId) {
                c->enabled = false;
                c->selected = true;
            }
    updatePositionPack();
}

void PositionGuide::answerResolved() {
    // -1 means no cell is taken, so that gotoResolveItem's increment lands on the first one.
    mResolveCursor = -1;
    refreshLabels();
    PositionGuideBlock& b = state();
    // The resolved books are taken out of the local list by key, without asking the server for the
    // pack again.
    for (int key : b.resolvedKeys) b.info.deleteBook(key);
    resetPackCells(true);
    clearResolveState();
}

// ---------------------------------------------------------------- buttons

void PositionGuide::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTacticsPositionGuide();
}

void PositionGuide::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->goOutTacticsPositionGuide();
    ml->gotoTacticsDepartment();
}

void PositionGuide::btn_Tab_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const int type = userNumber(sender);
    if (type < 1 || type > 4) return;
    mType = type;
    // The pressed tab is left as it is and the other three are released. The equip cursor returns
    // to 0 because it indexes the slots of the previous position.
    for (MToggleButton* t : mTabs)
        if (t != sender) t->unSelected();
    mEquipCursor = 0;
    // The panel is not switched here; the ShowPosition answer does it, when the block holds the
    // slots of the new type.
    MyDatabase::share()->RTacticsPositionGuideShowPositionPacket(type);
}

void PositionGuide::btn_Unload_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const PositionGuidePositionItem* slot = state().info.getPositionItem(userNumber(sender));
    // The slot's position goes in the first argument and -1 in the second, where gotoPositionItem
    // passes the book and then the slot. The book leaves the screen only after the answer.
    if (slot) MyDatabase::share()->RTacticsPositionGuideSetPositionPacket(slot->pos, -1);
}

void PositionGuide::btn_SpecialTraining_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTacticsPositionGuideSpecialTrainingPacket();
}

void PositionGuide::btn_Sort_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The work areas are cleared before the request, since sorting can give the books new
    // positions; the page buttons clear them before turning too.
    clearAreas();
    MyDatabase::share()->RTacticsPositionGuideSortBooksPacket();
}

void PositionGuide::btn_PageLeft_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    clearAreas();
    turnPage(-1);
}

void PositionGuide::btn_PageRight_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    clearAreas();
    turnPage(1);
}

GAME_SCREEN(gotoTacticsPositionGuide, &PositionGuide::create);
