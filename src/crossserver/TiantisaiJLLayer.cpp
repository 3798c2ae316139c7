/*
 * Shows the honour waiting to be collected and the rank rewards of one zone at a time. The screen
 * owns the current zone and hangs a TiantisaiJLOption table into its frame; a step to another zone
 * sends a call, and its answer replaces the whole table. Both classes read the ladder block when
 * they draw, so the block must be filled before a table is built. Claims start in the table, while
 * a refusal reaches it through the screen.
 */
#include "crossserver/TiantisaiJLLayer.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "crossserver/CrossServiceFightConfig.h"
#include "crossserver/LadderBlock.h"
#include "crossserver/TiantisaiArt.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoTiantisaiJLLayer, &TiantisaiJLLayer::create);

namespace {
using screenart::lang;
using tiantisaiart::kBlack;
using tiantisaiart::kGrey;
using tiantisaiart::kWhite;
const char* const kSheets[] = {TiantisaiJLLayer::kSheet};
constexpr int kCellWidth = 540;
constexpr int kCellHeight = 65;
// Under four cells of 65 are seen at once (252 / 65 is about 3.9); the sixteen rows are 1040 high
// and scroll.
constexpr int kViewHeight = 252;

std::string zoneText(int zone) { return "S" + std::to_string(zone) + lang("c_tiantisai_jiangli_saiqu"); }
}  // namespace

// ---------------------------------------------------------------- the table

TiantisaiJLOption* TiantisaiJLOption::create(int zone) { return finishCreate(new TiantisaiJLOption(zone)); }

void TiantisaiJLOption::CreateLayer() {
    addTable(Geometry{kRows, kCellWidth, kViewHeight, kCellWidth, kCellHeight}, eng::ScrollViewDirection::VERTICAL);
}

// Two falling lines. Rows 0 to 4 give 1000, 900, 800, 700 and 600. At row 5 the first line reaches
// 500, which is not above 500, so the second takes over with 800 - 250 = 550 and goes down by 50 a
// row to 50 at row 15.
int TiantisaiJLOption::firstAmount(int row) { return 1000 - 100 * row > 500 ? 1000 - 100 * row : 800 - 50 * row; }
// Row 0 gives 1000000 and row 15 gives 50000, well inside an int.
int TiantisaiJLOption::otherAmount(int row) { return firstAmount(row) * 1000; }

eng::TableViewCell* TiantisaiJLOption::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = emptyCell(table);
    const int r = static_cast<int>(idx);
    screenart::placePicture(cell, "jiangli_pic_paimingframe.png", eng::Vec2(0, 0), 0, 0, 0);
    const float y = kCellHeight / 2.f;
    // The configuration counts its entries from 1 and the table its rows from 0. A row without an
    // entry or with an empty label still shows its amounts and button.
    const CrossFightInfo* info = CrossServiceFightConfig::share()->getEquipMakeConfigInfoByItemID(r + 1);
    if (info && !info->label.empty()) tiantisaiart::text(cell, info->label, 18, 70, y, kWhite);
    const int amounts[] = {firstAmount(r), otherAmount(r), otherAmount(r)};
    for (int k = 0; k < 3; ++k)
        tiantisaiart::text(cell, "x" + std::to_string(amounts[k]), 18, 190 + 95.f * k, y, kGrey, eng::Vec2(0, 0.5f));
    MButton* claim = screenart::placeButton(cell, "jiangli_btn_lingqu_normal.png", "jiangli_btn_lingqu_down.png", this,
                                            menu_selector(TiantisaiJLOption::btn_lingqu_Callback), kCellWidth - 50, y);
    if (claim) {
        const LadderBlock& b = ladder::state();
        claim->setTag(kTagClaim);
        // Three things must hold: no claim under way, a reward reported as claimable, and this
        // being the player's own row. Rank 37, for example, falls in row 7. Cells are built anew
        // through this method, so the claim under way has to be tested here and not just on the
        // tapped button.
        claim->setEnabled(!mClaiming && b.mLadderLogAward && r == ladder::rankRow(b.mLadderLogOrder));
    }
    return cell;
}

MButton* TiantisaiJLOption::claimButton(int row) const {
    eng::TableViewCell* cell = mTable ? mTable->cellAtIndex(static_cast<unsigned>(row)) : nullptr;
    return cell ? dynamic_cast<MButton*>(cell->getChildByTag(kTagClaim)) : nullptr;
}

void TiantisaiJLOption::btn_lingqu_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (b) b->setEnabled(false);
    // Stays set after a claim that went through; the parser of that answer also takes
    // mLadderLogAward down, so a table built later offers nothing either.
    mClaiming = true;
    MyDatabase::share()->RTiantisaiJLAwardPacket(mZone);
}

// Does nothing unless this table has a claim under way. Once the flag is down, the reload builds
// the cells again and the button of the player's row comes back on if the reward is still marked
// as claimable.
void TiantisaiJLOption::claimRefused() {
    if (!mClaiming) return;
    mClaiming = false;
    if (mTable) {
        // Kept over the reload and put back, so the list stays where the player had scrolled it.
        const eng::Vec2 offset = mTable->getContentOffset();
        mTable->reloadData();
        mTable->setContentOffset(offset);
    }
}

// ---------------------------------------------------------------- the screen

TiantisaiJLLayer* TiantisaiJLLayer::create() { return finishCreate(new TiantisaiJLLayer()); }

// Gives back what `open` took in CreateLayer, with the same sheet list.
TiantisaiJLLayer::~TiantisaiJLLayer() { tiantisaiart::release(kSheets, 1); }

void TiantisaiJLLayer::CreateLayer() {
    const tiantisaiart::Frame f = tiantisaiart::open(this, kSheets, 1, "jiangli_title.png",
                                                     menu_selector(TiantisaiJLLayer::btn_Close_Callback), kTagFrame);
    // Fetched by the tag given to `open`. It may be null; the table is then a child of the screen
    // itself.
    mFrame = dynamic_cast<eng::Sprite*>(getChildByTag(kTagFrame));
    const eng::Vec2 o = f.origin;
    const float mid = o.x + f.size.width / 2;
    eng::Sprite* panel = screenart::placePicture(this, "jiangli_Bg.png", eng::Vec2(0.5f, 1), mid, o.y - 56, 1);
    const eng::Size ps = panel->getContentSize();
    screenart::placePicture(this, "jiangli_pic_mm.png", eng::Vec2(0, 1), mid - ps.width / 2 + 6, o.y - 62, 2);

    const LadderBlock& b = ladder::state();
    mHonour = tiantisaiart::text(this, std::to_string(b.mLadderLogLryu), 24, mid + 40, o.y - 90, kWhite,
                                 eng::Vec2(1, 0.5f));
    mCollect = screenart::placeButton(this, "jiangli_btn_dalingqu_normal.png", "jiangli_btn_dalingqu_down.png", this,
                                      menu_selector(TiantisaiJLLayer::btn_Collect_Callback), mid + 120, o.y - 90);
    if (mCollect) mCollect->setEnabled(b.mLadderLogLryu > 0);

    // The table sits in the frame's own space, under the honour line.
    const eng::Vec2 frameAt = mFrame ? mFrame->getPosition() : eng::Vec2(0, 0);
    const eng::Vec2 frameAnchor = mFrame ? mFrame->getAnchorPoint() : eng::Vec2(0, 0);
    // The frame's lower left corner on the screen: its position less its anchor's share of its
    // size. A frame 800 wide at x 480 with anchor 0.5 starts at 80. Without a frame this stays at
    // zero, which suits the screen as parent.
    const eng::Vec2 frameOrigin(frameAt.x - frameAnchor.x * f.size.width, frameAt.y - frameAnchor.y * f.size.height);
    // Screen coordinates less the frame's corner give the place within the frame. The table is
    // centred, 270 to each side of the middle, and its bottom lies 120 + 252 below the frame's
    // top.
    mTableAt = eng::Vec2(mid - kCellWidth / 2.f - frameOrigin.x, o.y - 120 - kViewHeight - frameOrigin.y);
    // Must match the zone that the main screen asks for before it opens this one, or the table
    // would set another zone's rank beside this zone's name. Zone and position are both set before
    // addOption, which uses them.
    mZone = 5;
    addOption();

    const float barY = o.y - 120 - kViewHeight - 30;
    screenart::placePicture(this, "jiangli_btn_jiantou2_bg.png", eng::Vec2(0.5f, 0.5f), mid, barY, 1);
    mPrevious = screenart::placeButton(this, "jiangli_btn_jiantou2_up.png", "jiangli_btn_jiantou2_down.png", this,
                                       menu_selector(TiantisaiJLLayer::btn_changePage_Callback), mid - 100, barY);
    mNext = screenart::placeButton(this, "jiangli_btn_jiantou1_up.png", "jiangli_btn_jiantou1_down.png", this,
                                   menu_selector(TiantisaiJLLayer::btn_changePage_Callback), mid + 100, barY);
    if (mPrevious) mPrevious->setTag(kPrevious);
    if (mNext) mNext->setTag(kNext);
    mZoneLabel = tiantisaiart::text(this, zoneText(mZone), 20, mid, barY, kBlack);
    openWithMoveToRight();
}

// The old table is removed first, because `option` finds the table by its tag and two children
// with the same tag would make that ambiguous.
void TiantisaiJLLayer::addOption() {
    eng::Node* parent = mFrame ? static_cast<eng::Node*>(mFrame) : this;
    parent->removeChildByTag(kTagOption, true);
    TiantisaiJLOption* o = TiantisaiJLOption::create(mZone);
    if (!o) return;
    o->setPosition(mTableAt);
    parent->addChild(o, 5, kTagOption);
}

TiantisaiJLOption* TiantisaiJLLayer::option() const {
    const eng::Node* parent = mFrame ? static_cast<const eng::Node*>(mFrame) : this;
    return dynamic_cast<TiantisaiJLOption*>(parent->getChildByTag(kTagOption));
}

// Both arrows come here and are told apart by their tags. The zone stays within 1 to 5: a step
// past either end returns before the label changes or a call is sent. The label follows at once,
// the table when the answer comes.
void TiantisaiJLLayer::btn_changePage_Callback(eng::Ref* sender) {
    const auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    if (b->getTag() == kPrevious && mZone > 1)
        --mZone;
    else if (b->getTag() == kNext && mZone <= 4)
        ++mZone;
    else
        return;
    if (mZoneLabel) mZoneLabel->setString(zoneText(mZone));
    MyDatabase::share()->RTiantisaiJLPacket(mZone);
}

void TiantisaiJLLayer::btn_Collect_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTiantisaiJLGetPacket();
}

void TiantisaiJLLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTiantisaiJLLayer();
    // A free function, so it needs nothing from the screen that was just taken away.
    ladder::reopenMain();
}

void TiantisaiJLLayer::NetCmd_info_Callback() { addOption(); }

void TiantisaiJLLayer::NetCmd_getLryu_Callback() {
    if (mHonour) mHonour->setString(std::to_string(ladder::state().mLadderLogLryu));
    // Nothing in this class turns the button on again; that takes a screen built anew.
    if (mCollect) mCollect->setEnabled(false);
}

// The work runs as an action of the screen and not inside the delivery of the answer.
void TiantisaiJLLayer::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_TiantisaiJL)
        runAction(eng::CallFunc::create([this] { NetCmd_info_Callback(); }));
    else if (type == PT_TiantisaiJLGet)
        runAction(eng::CallFunc::create([this] { NetCmd_getLryu_Callback(); }));
}

// The table is no answer receiver: its screen tells it of a refused claim.
void TiantisaiJLLayer::NetCmdFailed(MProtocolType type) {
    if (type != PT_TiantisaiJLAward) return;
    runAction(eng::CallFunc::create([this] {
        // The table is looked up when the action runs, not when the claim was sent, because a
        // change of zone may have replaced it since. A new table has no claim under way and
        // ignores the refusal.
        if (TiantisaiJLOption* o = option()) o->claimRefused();
    }));
}
