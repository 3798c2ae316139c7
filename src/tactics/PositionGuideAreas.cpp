// The position guide's lower areas: strengthening one chosen book with
// special-training experience (knack for a sure success), and collecting up
// to five books to resolve. The server computes costs, chances and yields.
#include <string>

#include "data/MNetData.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "tactics/PositionGuide.h"
#include "tactics/PositionGuideArt.h"
#include "tactics/PositionGuideBlock.h"
#include "tactics/PositionGuideConfig.h"
#include "tactics/TacticsArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

using posguideart::drop;

namespace {

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kTopLeft(0, 1);
const eng::Vec2 kLeftCentre(0, 0.5f);

// Returns a reference into the shared data block, not a copy, so what this code writes through it
// (zeroing a counted preview, resetting the upgraded book) changes the state seen by every other
// reader of the block.
PositionGuideBlock& state() { return MNetData::share()->block<PositionGuideBlock>(); }

eng::Sprite* cellFrame(eng::Node* parent, float x, float y) {
    eng::Sprite* f = tacticsart::picture(parent, "public_packItemFrame.png", kCentre, x, y);
    f->setScale(0.8f);
    return f;
}

// A book's icon (when its picture exists) and level label in a small cell;
// false without a book-table row.
bool drawBookCell(eng::Node* parent, const PositionGuideBook& book, float x, float y, eng::Sprite*& icon,
                  MLabel*& level) {
    // The table check comes before the drops: on false the cell keeps whatever icon and label it
    // already had. A caller that needs an empty cell must drop them itself.
    if (!PositionGuideConfig::share()->getPositionGuideItem(book.bid)) return false;
    drop(icon);
    drop(level);
    // A missing picture leaves the icon null while the level label is still made and true is
    // returned, so true does not promise an icon.
    icon = posguideart::filePicture(posguide::bookPicture(book.bid, false), false);
    if (icon) {
        icon->setPosition(x, y);
        icon->setScale(0.8f);
        parent->addChild(icon, 1);
    }
    level = posguideart::levelLabel(parent, book.lv, x + 23, y - 24);
    return true;
}

// Both areas hang from the background's top-left corner, so child x runs right and child y is
// negative going down: -358 lies 358 below that corner.
eng::Node* areaPanel(eng::Node* screen, const eng::Vec2& origin) {
    eng::Node* p = eng::Node::create();
    p->setAnchorPoint(kTopLeft);
    p->setPosition(origin);
    screen->addChild(p, 1);
    return p;
}

}  // namespace

// Builds the nodes once. The panel pointer is the guard, so later calls return at once and
// switching areas only hides or shows what exists. Texts start empty and drawStrengthen fills
// them.
void PositionGuide::buildStrengthen() {
    ResolveStrengthenSC& a = mStrengthen;
    if (a.panel) return;
    a.panel = areaPanel(this, mOrigin);
    a.frame = tacticsart::picture(a.panel, "posGuide_frame_strengthen.png", kTopLeft, 440, -293);
    a.tab = tacticsart::button(a.panel, "posGuide_btn_table_up.png", "posGuide_btn_table_down.png", this,
                               menu_selector(PositionGuide::btn_ToResolve_Callback), 624, -293, kTopLeft);
    // The open area's title sits 4 lower than the other one (-313 against -309). buildResolve
    // swaps the two heights, so a change here needs its counterpart there.
    a.strengthenTitle = tacticsart::picture(a.panel, "posGuide_word_strengthen.png", kCentre, 527, -313, 2);
    a.resolveTitle = tacticsart::picture(a.panel, "posGuide_word_resolve.png", kCentre, 702, -309, 2);
    a.chosenFrame = cellFrame(a.panel, 482, -358);
    a.plus = tacticsart::picture(a.panel, "posGuide_sign_add.png", kCentre, 522, -358);
    a.plus->setScale(0.8f);
    a.expFrame = cellFrame(a.panel, 562, -358);
    a.arrow = posguideart::frameButton(652, -358, "posGuide_btn_arrow_levelup_up.png",
                                       "posGuide_btn_arrow_levelup_down.png", "posGuide_btn_arrow_levelup_over.png", this,
                                       menu_selector(PositionGuide::btn_LevelUp_Callback));
    if (a.arrow) {
        a.arrow->setScale(0.8f);
        a.panel->addChild(a.arrow, 2);
    }
    a.resultFrame = cellFrame(a.panel, 742, -358);
    a.needExp = MLabel::create("", "Arial", 10, eng::Size(50, 50), eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
    if (a.needExp) {
        a.needExp->setColor(eng::Color3B::BLACK);
        a.needExp->setAnchorPoint(kTopLeft);
        a.needExp->setPosition(538, -383);
        a.panel->addChild(a.needExp, 2);
    }
    a.rateTitle = tacticsart::picture(a.panel, "posGuide_word_success_rate.png", kLeftCentre, 613, -393);
    a.rate = tacticsart::text(a.panel, "", "Arial", 15, eng::Color3B::BLACK, kLeftCentre, 673, -393);
    a.knack = screenart::toggle(454, -428, "public_smallUnSelectBtn.png", "public_smallSelectBtn.png", this,
                                menu_selector(PositionGuide::btn_Knack_Callback));
    if (a.knack) {
        // The handler reads the toggle's selected state and deals with both outcomes, so turning
        // the knack off has to reach it as well; otherwise the flag would stay at 1.
        a.knack->mClickOnUnselect = true;
        a.panel->addChild(a.knack, 2);
    }
    a.knackHint = tacticsart::text(a.panel, "", "Arial", 12, eng::Color3B::BLACK, eng::Vec2(0, 0), 504, -428);
}

void PositionGuide::buildResolve() {
    ResolveStrengthenSC& a = mResolve;
    if (a.panel) return;
    a.panel = areaPanel(this, mOrigin);
    a.tab = tacticsart::button(a.panel, "posGuide_btn_table_up.png", "posGuide_btn_table_down.png", this,
                               menu_selector(PositionGuide::btn_ToStrengthen_Callback), 440, -293, kTopLeft);
    a.frame = tacticsart::picture(a.panel, "posGuide_frame_resolve.png", kTopLeft, 440, -293);
    a.strengthenTitle = tacticsart::picture(a.panel, "posGuide_word_strengthen.png", kCentre, 527, -309, 2);
    a.resolveTitle = tacticsart::picture(a.panel, "posGuide_word_resolve.png", kCentre, 702, -313, 2);
    // The cell views must already be in mCells before this runs, since they are indexed without a
    // check; only their frames are made here. With a step of 65 they stand at x 481, 546, 611, 676
    // and 741, the same formula drawResolve uses for the icons.
    for (int k = 0; k < kResolveCells; ++k) mCells[static_cast<size_t>(k)]->frame = cellFrame(a.panel, 481 + 65 * k, -358);
    a.resolve = tacticsart::button(a.panel, "posGuide_btn_resolve_up.png", "posGuide_btn_resolve_down.png", this,
                                   menu_selector(PositionGuide::btn_Resolve_Callback), 452, -429, eng::Vec2(0, 0));
    // The hint is placed from the button's size: 15 past its right edge and level with its middle.
    // A button 80 wide and 30 high puts it at x 547, y -414.
    const eng::Rect r = a.resolve ? a.resolve->touchRect() : eng::Rect();
    a.hint = tacticsart::text(a.panel, "", "Arial", 15, eng::Color3B::BLACK, kLeftCentre, 452 + r.size.width + 15,
                              r.size.height / 2 - 429);
}

// The wanted panel is built first because it is then used without a null check, and drawn last
// because the draw methods return early without a panel. Nothing is cleared here; the tab handlers
// do that before calling.
void PositionGuide::showStrengthen(bool on) {
    if (on) {
        buildStrengthen();
        if (mResolve.panel) mResolve.panel->setVisible(false);
        mStrengthen.panel->setVisible(true);
        drawStrengthen();
    } else {
        buildResolve();
        if (mStrengthen.panel) mStrengthen.panel->setVisible(false);
        mResolve.panel->setVisible(true);
        drawResolve();
    }
}

void PositionGuide::drawStrengthen() {
    ResolveStrengthenSC& a = mStrengthen;
    if (!a.panel) return;
    PositionGuideBlock& b = state();
    // Without a choice the old book has to be dropped explicitly, as drawBookCell only replaces
    // nodes when it has a new book to draw.
    if (!mChosen) {
        drop(a.chosenIcon);
        drop(a.chosenLevel);
    } else if (const PositionGuideBook* book = b.info.getPositionGuideBook(mChosen->bookId)) {
        drawBookCell(a.panel, *book, 482, -358, a.chosenIcon, a.chosenLevel);
    }
    // The icon decides whether the area counts as filled. It drives the grey or coloured
    // experience icon, the arrow, the knack reset and the visibility of the texts below.
    const bool chosenShown = a.chosenIcon != nullptr;
    drop(a.expIcon);
    a.expIcon = chosenShown ? screenart::frame("posGuide_icon_exp.png") : posguideart::greyFrame("posGuide_icon_exp.png");
    a.expIcon->setPosition(562, -358);
    a.expIcon->setScale(0.8f);
    a.panel->addChild(a.expIcon, 1);
    // Exactly the needed experience is enough: with 200 needed, 200 enables the arrow and 199 does
    // not.
    if (a.arrow) a.arrow->setEnabled(chosenShown && b.up.exp >= b.up.nexp);
    // Runs at every drawing, so the result reappears for as long as the block holds an upgraded
    // book with a table row. That is why clearResultCell resets the book as well as the nodes.
    drawBookCell(a.panel, b.upBook, 742, -358, a.resultIcon, a.resultLevel);
    if (a.needExp) a.needExp->setString(screenart::lang("c_td_need_spe_exp") + ":" + std::to_string(b.up.nexp));
    // The knack is switched off before the rate is written below, so a flag left from an earlier
    // book cannot show 100% or go out with the next request.
    if (!chosenShown) {
        if (a.knack) a.knack->unSelected();
        mKnackFlag = 0;
    }
    // With a ratio of 45 this shows 45%, or 100% while the knack is on. Only the text changes; the
    // held ratio stays, so switching the knack off brings 45% back.
    if (a.rate) a.rate->setString((mKnackFlag == 1 ? std::string("100") : std::to_string(b.up.ratio)) + "%");
    if (a.knackHint)
        a.knackHint->setString(screenart::lang("c_td_use_hint1") + std::to_string(b.up.njq) +
                               screenart::lang("c_td_use_hint2"));
    // The casts give the braced list one common element type, which the loop needs to compile.
    // Widgets that could not be made are skipped.
    for (eng::Node* n : {static_cast<eng::Node*>(a.knack), static_cast<eng::Node*>(a.knackHint),
                         static_cast<eng::Node*>(a.needExp), static_cast<eng::Node*>(a.rateTitle),
                         static_cast<eng::Node*>(a.rate)})
        if (n) n->setVisible(chosenShown);
}

void PositionGuide::drawResolve() {
    ResolveStrengthenSC& a = mResolve;
    if (!a.panel) return;
    PositionGuideBlock& b = state();
    // The cursor is -1 after the resolve area has been emptied, so the range check keeps it from
    // being used as an index. With no choice or no valid cursor, only the totals and the button
    // are refreshed.
    if (mChosen && mResolveCursor >= 0 && mResolveCursor < kResolveCells) {
        OperateItemSC& cell = *mCells[static_cast<size_t>(mResolveCursor)];
        const float x = 481 + 65 * mResolveCursor;
        if (const PositionGuideBook* book = b.info.getPositionGuideBook(mChosen->bookId)) {
            // The ids are recorded only once the book has been drawn. A cell left at id 0 is
            // treated as empty by btn_Resolve_Callback.
            if (drawBookCell(a.panel, *book, x, -358, cell.icon, cell.level)) {
                cell.bookId = book->id;
                cell.bookType = book->bid;
                cell.exp = b.brk.exp;
                cell.jq = b.brk.jq;
            }
        }
    }
    // A preview's yield is counted once: experience first, knack at the
    // next drawing.
    std::string text = screenart::lang("c_td_resolve_hint1");
    // Zeroing the preview after adding it stops a plain redraw from counting it again. With a
    // total of 30 and a preview of 20 the text shows 50, and the next drawing still finds 50 in
    // the total. When neither yield is pending, the text is the bare first hint.
    if (b.brk.exp >= 1) {
        mExpTotal += b.brk.exp;
        b.brk.exp = 0;
        text += std::to_string(mExpTotal) + screenart::lang("c_td_resolve_hint2");
    } else if (b.brk.jq >= 1) {
        mJqTotal += b.brk.jq;
        b.brk.jq = 0;
        text += std::to_string(mJqTotal) + screenart::lang("c_td_pos_knack");
    }
    if (a.hint) a.hint->setString(text);
    bool any = false;
    for (const OperateItemSC* c : mCells) any = any || c->icon;
    if (a.resolve) a.resolve->setEnabled(any);
    if (a.hint) a.hint->setVisible(any);
}

// Redraws from the current choice and does not clear it, so a caller that wants the chosen book
// gone must null mChosen first.
void PositionGuide::clearStrengthenState() {
    if (!mStrengthen.panel) return;
    resetPackCells(false);
    updatePositionPack();
    drawStrengthen();
}

// Both halves are needed: dropping the nodes empties the cell now, and resetting the held book
// keeps drawStrengthen from putting it back.
void PositionGuide::clearResultCell() {
    if (!mStrengthen.panel) return;
    drop(mStrengthen.resultIcon);
    drop(mStrengthen.resultLevel);
    state().upBook = PositionGuideBook();
}

// The totals restart with the selection, so a new collection never adds
// to the yield of books already resolved or dropped.
void PositionGuide::clearResolveState() {
    if (!mResolve.panel) return;
    for (OperateItemSC* c : mCells) {
        drop(c->icon);
        drop(c->level);
        c->bookId = c->bookType = c->exp = c->jq = 0;
    }
    mExpTotal = 0;
    mJqTotal = 0;
    resetPackCells(false);
    updatePositionPack();
    // This redraw would fill the cell under the cursor again if a book were still chosen, so
    // callers here null mChosen before clearing.
    drawResolve();
}

// Paging and sorting drop the choice (the chosen cell will show another
// book) and start the emptied resolve cells from the first.
void PositionGuide::clearAreas() {
    // Must come first, because both clearing methods below redraw their area from mChosen.
    mChosen = nullptr;
    // The cursor is moved only while the resolve area is open; with the strengthen area showing it
    // keeps its value.
    if (mResolve.panel && mResolve.panel->isVisible()) mResolveCursor = -1;
    clearStrengthenState();
    clearResolveState();
}

// The choice and the held result go before clearStrengthenState, whose redraw would otherwise show
// them again. The cursor goes to -1, meaning no resolve cell is filled yet.
void PositionGuide::btn_ToResolve_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    mChosen = nullptr;
    mResolveCursor = -1;
    clearResultCell();
    clearStrengthenState();
    showStrengthen(false);
}

// The mirror of the switch above: the collected books and their totals are dropped, so returning
// to the resolve area starts from nothing.
void PositionGuide::btn_ToStrengthen_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    mChosen = nullptr;
    mResolveCursor = 0;
    clearResolveState();
    showStrengthen(true);
}

void PositionGuide::btn_LevelUp_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Sends the chosen book's own id, not its type, together with the knack flag. Nothing is
    // changed locally.
    if (mChosen) MyDatabase::share()->RTacticsPositionGuideUpBooksPacket(mKnackFlag, mChosen->bookId);
}

void PositionGuide::btn_Knack_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* t = dynamic_cast<MToggleButton*>(sender);
    // A sender that is not a toggle counts as knack off. The redraw that follows updates the rate,
    // and resets the flag again if no book is shown.
    mKnackFlag = t && t->isSelected() ? 1 : 0;
    drawStrengthen();
}

// Joins the ids of the filled cells with commas and skips empty ones wherever they stand: cells
// 12, 0, 15, 0, 0 give "12,15". With no book collected, no request is sent.
void PositionGuide::btn_Resolve_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    std::string str;
    for (const OperateItemSC* c : mCells) {
        if (c->bookId == 0) continue;
        if (!str.empty()) str += ',';
        str += std::to_string(c->bookId);
    }
    if (!str.empty()) MyDatabase::share()->RTacticsPositionGuideBreakBookPacket(str);
}
