/*
 * Shows one page of the ladder's ranking at a time, with the player's own place, name and score
 * beneath it. The lines come from the shared ladder state: CreateLayer draws the page already
 * stored there, and the arrows only request another one. When a PT_TiantisaiSort answer arrives,
 * the lines are redrawn and the page number is taken over from the state. Closing the screen leads
 * back to the main ladder screen.
 */
#include "crossserver/TiantisaiSortLayer.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "crossserver/TiantisaiArt.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoTiantisaiSortLayer, &TiantisaiSortLayer::create);

namespace {
using tiantisaiart::kWhite;
using tiantisaiart::kYellow;
const char* const kSheets[] = {TiantisaiSortLayer::kSheet};
constexpr float kLineDy = 32;
}  // namespace

TiantisaiSortLayer* TiantisaiSortLayer::create() { return finishCreate(new TiantisaiSortLayer()); }

TiantisaiSortLayer::~TiantisaiSortLayer() { tiantisaiart::release(kSheets, 1); }

void TiantisaiSortLayer::CreateLayer() {
    const tiantisaiart::Frame f = tiantisaiart::open(this, kSheets, 1, "paihang_title.png",
                                                     menu_selector(TiantisaiSortLayer::btn_Close_Callback));
    const eng::Vec2 o = f.origin;
    // The panel hangs from its top centre, so mPanelTop.x is worked out by taking half the width
    // off the middle. A panel 600 wide centred on 480 would start at 180. The rows' columns are
    // measured from that left edge.
    eng::Sprite* panel =
        screenart::placePicture(this, "paihang_bg.png", eng::Vec2(0.5f, 1), o.x + f.size.width / 2, o.y - 56, 1);
    mPanelSize = panel->getContentSize();
    mPanelTop = eng::Vec2(o.x + f.size.width / 2 - mPanelSize.width / 2, o.y - 56);
    mRows = eng::Node::create();
    addChild(mRows, 3);
    const float barY = o.y - 56 - mPanelSize.height - 28, mid = o.x + f.size.width / 2;
    screenart::placePicture(this, "paihang_btn_jiantou2_bg.png", eng::Vec2(0.5f, 0.5f), mid, barY, 1);
    mPrevious = screenart::placeButton(this, "paihang_btn_jiantou2_up.png", "paihang_btn_jiantou2_down.png", this,
                                       menu_selector(TiantisaiSortLayer::btn_changePage_Callback), mid - 90, barY);
    mNext = screenart::placeButton(this, "paihang_btn_jiantou1_up.png", "paihang_btn_jiantou1_down.png", this,
                                   menu_selector(TiantisaiSortLayer::btn_changePage_Callback), mid + 90, barY);
    // Both arrows share one callback, which tells them apart by these tags alone.
    if (mPrevious) mPrevious->setTag(kPrevious);
    if (mNext) mNext->setTag(kNext);

    const LadderBlock& b = ladder::state();
    page = b.mLadderSortPage;
    // The number of pages is worked out here from the stored total and page size, and then limits
    // the next arrow. CreateLayer is the one place that sets it.
    pageCount = ladder::pageCount(b.mLadderSortTot, b.mLadderSortSize);
    mPageLabel = tiantisaiart::text(this, std::to_string(page) + "/" + std::to_string(pageCount), 24, mid, barY);
    refreshSortLine();
    openWithMoveToRight();
}

// Clears and redraws the lines together with the player's own line, since both hang under mRows.
// mOwnPlace is assigned anew on each call because the label it pointed to has just been removed.
// Needs mPanelTop and mPanelSize, which CreateLayer sets first.
void TiantisaiSortLayer::refreshSortLine() {
    if (!mRows) return;
    mRows->removeAllChildrenWithCleanup(true);
    const float x = mPanelTop.x, w = mPanelSize.width;
    const float rankX = x + 50, nameX = x + w / 2, scoreX = x + w - 70;
    const int n = static_cast<int>(ladder::state().mLadderSortRows.size());
    for (int i = 0; i < n; ++i) {
        const TTsortRowMap row = getRowMapByKey(i);
        // Rows step down 32 apart from 24 under the panel's top, so the third row (i = 2) lies at
        // 24 + 64 = 88 below it.
        const float y = mPanelTop.y - 24 - kLineDy * i;
        // Each line is numbered by its place on the page; the first three wear crowns.
        if (i < 3)
            screenart::placePicture(mRows, "paihang_pic_huangguan" + std::to_string(i + 1) + ".png",
                                    eng::Vec2(0.5f, 0.5f), rankX, y, 2);
        else
            tiantisaiart::text(mRows, std::to_string(i + 1), 24, rankX, y);
        tiantisaiart::nameButton(mRows, row.name, row.uid, 24, kWhite, nameX, y, this,
                                 menu_selector(TiantisaiSortLayer::btn_Name_Callback));
        tiantisaiart::text(mRows, std::to_string(row.score), 24, scoreX, y, kYellow);
    }
    mLines = n;
    const LadderBlock& b = ladder::state();
    const MNetData* d = MNetData::share();
    // At the panel's foot, one line under a full page's last line, so the
    // own name never reaches into the ninth row's.
    const float ownY = mPanelTop.y - 24 - kLineDy * static_cast<float>(kPageSize);
    // The stored place counts from 0, so a value of 0 is drawn as 1. This line is drawn on every
    // page, whether or not the player is among the rows above.
    mOwnPlace = tiantisaiart::text(mRows, std::to_string(b.mLadderSort1 + 1), 24, rankX, ownY);
    tiantisaiart::nameButton(mRows, d->mUserInfo.name, d->mUserInfo.uid, 24, tiantisaiart::kRed, nameX, ownY, this,
                             menu_selector(TiantisaiSortLayer::btn_Name_Callback));
    tiantisaiart::text(mRows, std::to_string(b.mLadderScore), 24, scoreX, ownY, kYellow);
}

// Asks for the neighbouring page but leaves page as it is; the number moves when the answer
// arrives. On page 1 of 5 the previous arrow does nothing and the next one asks for page 2, while
// on page 5 the next arrow does nothing.
void TiantisaiSortLayer::btn_changePage_Callback(eng::Ref* sender) {
    const auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    if (b->getTag() == kPrevious && page != 1)
        MyDatabase::share()->RTiantisaiSortPacket(1, 0, page - 1, kPageSize);
    else if (b->getTag() == kNext && page < pageCount)
        MyDatabase::share()->RTiantisaiSortPacket(1, 0, page + 1, kPageSize);
}

void TiantisaiSortLayer::btn_Name_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    tiantisaiart::openCard(sender);
}

// Leaves this screen first and then reopens the main one through a free function, so no member of
// this layer is used after it has been told to go.
void TiantisaiSortLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTiantisaiSortLayer();
    ladder::reopenMain();
}

// The page number comes from the answer's state, not from the tapped arrow, so the label matches
// the lines on show. The redraw does not read page, so it may run before page is updated.
void TiantisaiSortLayer::NetCmd_refreshLine_Callback() {
    refreshSortLine();
    page = ladder::state().mLadderSortPage;
    if (mPageLabel) mPageLabel->setString(std::to_string(page) + "/" + std::to_string(pageCount));
}

void TiantisaiSortLayer::NetCmdReceived(MProtocolType type, void*) {
    // Queued as an action on this layer, so the rows, whose buttons take taps, are not rebuilt
    // inside the network callback itself.
    if (type == PT_TiantisaiSort) runAction(eng::CallFunc::create([this] { NetCmd_refreshLine_Callback(); }));
}
