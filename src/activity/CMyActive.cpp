/*
 * Builds the activity screen: a scrolling grid of activity tiles, a daily sign-in panel and a
 * points bar with reward boxes. CreateLayer makes the widgets once, and refreshTiles, refreshSign
 * and refreshBar then fill them from the shared ActiveState block, the user's level and the
 * activity table. A claim or sign-in is sent to the server, and its answer updates the shared
 * state before the affected parts are redrawn. A tile's tap goes through jump, which sends that
 * feature's request; the screen then closes either at once or when NetCmdReceived gets the answer.
 */
#include "activity/CMyActive.h"

#include "activity/ActivityArt.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/EquipmentRoad.h"
#include "competitions/ScreenBits.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/ProgressTimer.h"
#include "events/ActiveCalls.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoMyActive, &CMyActive::create);

namespace {

using screenart::lang;
constexpr const char* kFont = "Arial";
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kOrange(255, 170, 0);
const eng::Color3B kGreen(0, 255, 0);
constexpr float kTopOffset = -357;  // the container's offset with its top rows in view

// Not const, unlike a plain reader: onBoxClaimed and onSignedIn write their results into this
// shared block, so they are still there when the screen is built again.
ActiveState& state() { return MNetData::share()->block<ActiveState>(); }

// A free function without captures, so it can be handed to equipmentroad as the step that closes
// this screen.
void leave() { MainLayer::share()->goOutMyActive(); }

// The quick jumps: what a tile's tap sends, and whether the screen closes
// at once (the feature opens from its own answer) or waits for the answer
// it handles below.
struct JumpRow {
    const char* key;
    void (*send)();
    bool closeAtOnce;
};
// The keys are compared with the jump text of the activity table, so they must match it letter for
// letter. Rows that close at once have no entry in NetCmdReceived's table; the others close from
// their handler there.
const JumpRow kJumps[] = {
    {"BasicTrain", [] { MyDatabase::share()->RGetTrainInfo(); }, false},
    {"IntensiveTrain", [] { MyDatabase::share()->RGetStrengthenTrainInfo(); }, false},
    {"MemberExplore", [] { MyDatabase::share()->RSeekClubInfoPacket(); }, false},
    {"cupMatch", [] { MyDatabase::share()->RCupGetInfoPacket(); }, true},
    {"WorldRoad", [] { MyDatabase::share()->RWorldTourStagePacket(); }, false},
    {"EquipUpgrade", nullptr, false},  // its own road (jump)
    // The root layer opens the friendly screen on the log's answer.
    {"friendMatch", [] { MyDatabase::share()->RFriendlyGetLogPacket(); }, true},
    {"Arena", [] { MyDatabase::share()->RInitHedgePacket(); }, false},
    {"UFromationModule", [] { MyDatabase::share()->RTacticsGetFormationInfoPacket(); }, true},
    {"EveryTask", [] { MyDatabase::share()->RGetPetitionBoxInfo(); }, false},
    {"BrilliantRoad", [] { MyDatabase::share()->RGloryRoadGetInfoPacket(); }, true},
    {"SellMeet", [] { MyDatabase::share()->RGetSouvenirSellInfo(); }, false},
};

// The answers of the jumps' calls the screen handles itself.
struct AnswerRow {
    MProtocolType type;
    void (CMyActive::*callback)();
};

// The tile's milestone labels: where each stands along the strip, by their number.
float labelAt(size_t k, size_t n) {
    static const float kAt[3][3] = {{0.5f}, {0.25f, 0.5f}, {1.f / 6, 0.5f, 5.f / 6}};
    return kAt[n - 1][k];
}

eng::ProgressTimer* leftToRightBar(eng::Node* parent, const std::string& frame, float x, float y, int z) {
    eng::ProgressTimer* bar = eng::ProgressTimer::create(screenart::frame(frame));
    if (!bar) return nullptr;
    bar->setType(eng::ProgressTimerType::BAR);
    // A midpoint at the left edge with a change rate along x only makes the bar grow to the right
    // at full height. The left anchor makes x the bar's left edge, so it can lie on the strip
    // behind it.
    bar->setMidpoint(eng::Vec2(0, 0.5f));
    bar->setBarChangeRate(eng::Vec2(1, 0));
    bar->setAnchorPoint(eng::Vec2(0, 0.5f));
    bar->setPosition(x, y);
    parent->addChild(bar, z);
    return bar;
}

// Callers keep the name of the shown frame beside the button and call this only when it changes.
void setFrame(MButton* b, const std::string& frame) {
    if (!b) return;
    b->setNormalImg(screenart::frame(frame));
}

}  // namespace

CMyActive* CMyActive::create() { return finishCreate(new CMyActive()); }

CMyActive::~CMyActive() {
    for (const char* sheet : kSheets) screenart::removeSheet(sheet);
}

void CMyActive::CreateLayer() {
    // The sheets come first, since the pictures below are looked up as frames in them. The
    // destructor removes the same list.
    for (const char* sheet : kSheets) screenart::addSheet(sheet);
    // The server decides whether a free refresh is due; its answer is not ours.
    MyDatabase::share()->RMySteriousRefreshInfoPacker(0);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_newbackground.png", &size);
    screenart::placeButton(this, "public_newcloseBtn.png", "public_newcloseBtn2.png", this,
                           menu_selector(CMyActive::btn_Close_Callback), o.x + size.width - 30, o.y - 25,
                           eng::Vec2(0.5f, 0.5f), 10);
    screenart::placePicture(this, "active_titleImg.png", eng::Vec2(0.5f, 0.5f), o.x + size.width / 2, o.y - 25, 3);

    eng::Sprite* tiles = screenart::placePicture(this, "active_backGround1.png", eng::Vec2(0, 1), o.x + 15, o.y - 50, 1);
    addTiles(tiles);
    // Hung by its centre, so the sign-in flip turns the panel in its place
    // instead of over the tiles.
    eng::Sprite* sign = screenart::placePicture(this, "active_backGround2.png", eng::Vec2(0, 1), o.x + 550, o.y - 50, 1);
    // Changing the anchor alone would shift the panel, so it moves by half its size to stay where
    // its top left corner was placed. y grows upwards, hence the minus for the height.
    if (sign) {
        const eng::Size ss = sign->getContentSize();
        sign->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        sign->setPosition(o.x + 550 + ss.width / 2, o.y - 50 - ss.height / 2);
    }
    addSignPanel(sign);
    eng::Sprite* bar = screenart::placePicture(this, "active_backGround3.png", eng::Vec2(0, 1), o.x + 15, o.y - 355, 1);
    addBar(bar);
    // The first drawing uses whatever the shared block already holds; no answer is awaited.
    refreshTiles();
    refreshSign();
    refreshBar();
    // Starts the calls to update on each frame.
    scheduleUpdate();
    openWithMoveToRight();
}

void CMyActive::addTiles(eng::Node* panel) {
    // Tiles, captions and strips are all children of this layer, not of the panel, so that they
    // scroll together and are clipped by the view.
    mContainer = eng::Layer::create();
    mContainer->setContentSize(eng::Size(kViewWidth, kContentHeight));
    mView = eng::ScrollView::create(eng::Size(kViewWidth, kViewHeight), mContainer);
    mView->setDirection(eng::ScrollViewDirection::VERTICAL);
    mView->setContentSize(eng::Size(kViewWidth, kContentHeight));
    mView->setDelegate(this);
    mView->setTouchEnabled(false);  // the screen hands it its touches
    mView->setPosition(8, 8);
    panel->addChild(mView, 1);
    // A scroll view starts from the bottom of its content at offset 0, so it is moved to bring the
    // first rows into view.
    mView->setContentOffset(eng::Vec2(0, kTopOffset));
    mArrows.add(panel, kViewWidth, kViewHeight + 16, 5);

    const CDailyRegisterConfig* table = CDailyRegisterConfig::share();
    for (size_t i = 0; i < table->rowCount(); ++i) {
        const std::string key = table->getSActiveConfigKey(i);
        const SActiveConfigInfo* row = table->getSActiveConfigInfo(key);
        SActiveTypeInfo t;
        t.key = key;
        // Two columns, filled row by row, with whole-number division giving the row. Tile 5 is in
        // column 1 of row 2, so x is 247 + 55 = 302 and y is 590 - 180 = 410.
        const float x = static_cast<float>(i % 2) * 247 + 55, y = 590 - static_cast<float>(i / 2) * 90;
        t.image = "active_type" + row->image + ".png";
        t.tile = screenart::placeButton(mContainer, t.image.c_str(), nullptr, this,
                                        menu_selector(CMyActive::btn_Tile_Callback), x - 45, y, eng::Vec2(0, 0.5f), 1);
        t.caption = screenart::placeText(mContainer, row->name, kFont, 16, kBlack, eng::Vec2(0.5f, 0.5f), x + 112,
                                         y + 15, 3);
        // The number of milestones is part of the file name: three entries parted by bars use
        // active_part3.png and the matching light strip.
        const size_t n = Utils::split(row->milestones, "|").size();
        t.strip = screenart::placePicture(mContainer, "active_part" + std::to_string(n) + ".png", eng::Vec2(0, 0.5f),
                                          x + 42, y - 5, 2);
        t.light = leftToRightBar(mContainer, "active_partLight" + std::to_string(n) + ".png", x + 42, y - 5, 3);
        const float w = t.strip->getContentSize().width;
        // All three labels are made whatever the count and start hidden; refreshTiles shows the
        // ones it fills.
        for (size_t k = 0; k < 3; ++k) {
            // Two milestones: the second reads on from the middle.
            const eng::Vec2 anchor = n == 2 && k == 1 ? eng::Vec2(0, 0.5f) : eng::Vec2(0.5f, 0.5f);
            // labelAt has no entry for an unused label or an odd count, so those stand at the
            // middle, unseen.
            const float at = n >= 1 && n <= 3 && k < n ? labelAt(k, n) : 0.5f;
            // The share is measured from the strip's left edge at x + 42. On a strip 120 wide the
            // last of three labels is centred 100 to the right of it.
            t.labels[k] = screenart::placeText(mContainer, "", kFont, 16, kBlack, anchor, x + 42 + w * at, y - 23, 3);
            if (t.labels[k]) t.labels[k]->setVisible(false);
        }
        mTiles.push_back(t);
    }
}

void CMyActive::addSignPanel(eng::Node* panel) {
    // Kept for onSignedIn, which turns the whole panel.
    mSignPanel = panel;
    const eng::Size s = panel->getContentSize();
    const float mid = s.width / 2;
    screenart::placePicture(panel, "active_xiaoMei.png", eng::Vec2(0.5f, 1), mid, s.height - 8, 1);
    // Bottom up: the sign button, the reward slots clear of it, their
    // caption, the count line, the run caption under the picture.
    screenart::placePicture(panel, "active_continueSignImg.png", eng::Vec2(0.5f, 0.5f), mid, 186, 2);
    screenart::placePicture(panel, "active_dayGetImg.png", eng::Vec2(0.5f, 0.5f), mid, 132, 2);
    mSignCaption = screenart::placePicture(panel, "active_curSignImg.png", eng::Vec2(1, 0.5f), mid + 10, 160, 2);
    mSignCount = screenart::placeText(panel, "", kFont, 20, kOrange, eng::Vec2(0, 0.5f), mid + 14, 160, 3);
    for (int i = 0; i < 2; ++i) {
        SRewardInfoFrame& f = mSlots[i];
        // The two slots lie evenly about the middle, at mid - 35 and mid + 35.
        const float x = mid - 35 + 70.f * i;
        f.slot = screenart::placeButton(panel, "public_iconFrame.png", nullptr, this,
                                        menu_selector(CMyActive::btn_Slot_Callback), x, 86, eng::Vec2(0.5f, 0.5f), 3);
        if (!f.slot) continue;
        // Numbered from 1; btn_Slot_Callback subtracts one again.
        f.slot->mUserNumber = i + 1;
        // The count is a child of the slot, so hiding the slot hides it too.
        f.count = screenart::placeText(f.slot, "", kFont, 20, kGreen, eng::Vec2(1, 0), 28, -28, 5);
        f.slot->setVisible(false);
    }
    mSignBtn = screenart::placeButton(panel, "active_signBtn.png", "active_signBtn2.png", this,
                                      menu_selector(CMyActive::btn_Sign_Callback), mid, 30, eng::Vec2(0.5f, 0.5f), 4);
    mNoSign = screenart::placePicture(panel, "active_noSignImg.png", eng::Vec2(0, 1), 4, s.height - 4, 4);
}

void CMyActive::addBar(eng::Node* panel) {
    screenart::placePicture(panel, "active_progressBar1.png", eng::Vec2(0, 0.5f), 5, 18, 1);
    mBar = leftToRightBar(panel, "active_progressBar2.png", 6, 18, 2);
    mPoints = MNumber::create(0, "active_allNumImg.png", 20, 30, true);
    if (mPoints) {
        mPoints->setPosition(45, 55);
        panel->addChild(mPoints, 3);
    }
    for (int i = 1; i <= active::kBoxes; ++i) {
        SBoxInfo& b = mBoxes[i - 1];
        // The boxes stand 138 apart from 133: box 1 at 133, box 2 at 271. They are numbered from 1
        // for the server and the shared state, while mBoxes counts from 0.
        const float x = 133 + 138.f * (i - 1);
        b.image = "active_boxImg.png";
        b.box = screenart::placeButton(panel, b.image.c_str(), nullptr, this, menu_selector(CMyActive::btn_Box_Callback),
                                       x, 50, eng::Vec2(0.5f, 0.5f), 3);
        if (b.box) b.box->mUserNumber = i;
        b.number = screenart::placePicture(panel, "active_numberImg" + std::to_string(i) + ".png",
                                           eng::Vec2(0.5f, 0.5f), x, 30, 4);
        // This name must agree with the picture just below, as refreshBar compares against it to
        // decide whether to replace the badge.
        b.badgeImage = "active_canGetReward.png";
        b.badge = screenart::placePicture(panel, b.badgeImage, eng::Vec2(0.5f, 0.5f), x, 87, 5);
        b.badge->setVisible(false);
    }
}

void CMyActive::refreshTiles() {
    const ActiveState& a = state();
    const int level = MNetData::share()->mUserInfo.lv;
    const CDailyRegisterConfig* table = CDailyRegisterConfig::share();
    for (SActiveTypeInfo& t : mTiles) {
        const SActiveConfigInfo* row = table->getSActiveConfigInfo(t.key);
        // A tile whose row or button is missing keeps its last look.
        if (!row || !t.tile) continue;
        const int need = active::openLevel(row->open);
        std::string image = t.image;
        // Cleared before the level test, so a closed tile holds no jump. Its tap then reaches jump
        // with an empty key, which matches no row.
        t.tile->mUserText.clear();
        // With a needed level of 10, a user at 9 gets the not-open picture and no jump, and one at
        // 10 gets the tile's own picture and its jump. A negative level leaves the picture as it
        // is and the tile without a jump.
        if (need >= 0) {
            image = level < need ? "active_notOpenImg.png" : "active_type" + row->image + ".png";
            if (level >= need) t.tile->mUserText = row->jump;
        }
        if (image != t.image) {
            setFrame(t.tile, image);
            t.image = image;
        }
        const int value = a.getActiveTypeValue(t.key);
        const std::vector<active::Milestone> ms = active::milestones(row->milestones);
        // The last milestone counts as the goal of the activity: the caption turns orange once the
        // value reaches it. Without milestones the goal is 0.
        const int lastCount = ms.empty() ? 0 : ms.back().count;
        if (t.caption) t.caption->setColor(value < lastCount ? kBlack : kOrange);
        for (MLabel* l : t.labels)
            if (l) l->setVisible(false);
        const size_t n = ms.size();
        if (n >= 1 && n <= 3) {
            for (size_t k = 0; k < n; ++k) {
                MLabel* l = t.labels[k];
                if (!l) continue;
                // The labels read as one line, such as 5, /10 and /15, each followed by the same
                // unit text. With two milestones the slash has spaces after it, as that label
                // begins right at the middle.
                const std::string lead = k == 0 ? "" : (n == 2 ? "/   " : "/");
                l->setString(lead + ms[k].points + lang("c_Active_string"));
                // Each milestone keeps its share of the strip, clear of the next.
                if (t.strip) textfit::toWidth(l, t.strip->getContentSize().width / static_cast<float>(n) - 2);
                // Labels turn orange one by one as the value passes them, even while the caption
                // is still black.
                l->setColor(value >= ms[k].count ? kOrange : kBlack);
                l->setVisible(true);
            }
        }
        if (t.light) t.light->setPercentage(active::stripPercent(ms, value));
    }
}

void CMyActive::refreshBar() {
    const ActiveState& a = state();
    if (mPoints) mPoints->setNumber(a.mActivePoints);
    // The points serve directly as the percentage, so 100 points fill the bar.
    if (mBar) mBar->setPercentage(static_cast<float>(a.mActivePoints));
    for (int i = 1; i <= active::kBoxes; ++i) {
        SBoxInfo& b = mBoxes[i - 1];
        if (!b.box) continue;
        // Reaching the exact number of points is enough to open a box.
        const bool open = a.mActivePoints >= active::boxPoints(i);
        const std::string image = open ? "active_boxLightImg.png" : "active_boxImg.png";
        if (image != b.image) {
            setFrame(b.box, image);
            b.image = image;
        }
        // A box that is not open yet takes no taps, so btn_Box_Callback needs no points check of
        // its own.
        b.box->setEnabled(open);
        if (!open) {
            b.badge->setVisible(false);
            continue;
        }
        const bool got = a.boxGot(i);
        const std::string badge = got ? "active_getActiveRewardImg.png" : "active_canGetReward.png";
        if (badge != b.badgeImage) {
            // Parent and x are read before the removal, because the old badge may be freed by it.
            eng::Node* parent = b.badge->getParent();
            const float x = b.badge->getPosition().x;
            b.badge->removeFromParentAndCleanup(true);
            b.badge = screenart::placePicture(parent, badge, eng::Vec2(0.5f, 0.5f), x, 87, 5);
            b.badgeImage = badge;
        }
        // The height is set on every pass: a badge is always created at 87, and the one for a
        // claimed box belongs lower, at 58.
        b.badge->setPositionY(got ? 58 : 87);
        b.badge->setVisible(true);
    }
}

void CMyActive::refreshSign() {
    const ActiveState& a = state();
    if (mSignBtn) mSignBtn->setVisible(!a.mActiveSigned);
    if (mNoSign) mNoSign->setVisible(!a.mActiveSigned);
    if (mSignCaption) mSignCaption->setVisible(a.mActiveShowSign);
    if (mSignCount) {
        mSignCount->setVisible(a.mActiveShowSign);
        mSignCount->setString(std::to_string(a.mActiveSignNum) + "/" + std::to_string(a.mActiveSignNeed));
    }
    // An award of a:12:3,b:7:1 fills slot 1 with item 12 and the count 3, and slot 2 with item 7
    // and the count 1. The first field is not used here, and entries after the second are ignored.
    const std::vector<std::string> entries = Utils::split(a.mActiveSignAward, ",");
    for (int s = 0; s < 2; ++s) {
        SRewardInfoFrame& f = mSlots[s];
        if (!f.slot) continue;
        // The slot is emptied first, so each early exit below leaves it hidden with item id 0,
        // which btn_Slot_Callback refuses.
        f.slot->setVisible(false);
        f.itemId = 0;
        if (static_cast<size_t>(s) >= entries.size()) continue;
        const std::vector<std::string> t = Utils::split(entries[static_cast<size_t>(s)], ":");
        if (t.size() < 3) continue;
        const Item* row = ItemData::share()->getItem(t[1]);
        if (!row) continue;
        f.itemId = row->id;
        // The panel is refreshed again after a sign-in, so the former icon has to go or the new
        // one would be laid over it.
        if (f.icon) f.icon->removeFromParentAndCleanup(true);
        const std::string file = activityart::itemIconFile(row);
        f.icon = eng::Sprite::create(ResManager::share()->getResPath(file));
        // A picture that cannot be loaded is replaced by a placeholder 56 wide and high, so the
        // slot still shows its item and can be tapped.
        if (!f.icon) f.icon = eng::Sprite::createPlaceholder(file, eng::Size(56, 56));
        f.icon->setPosition(0, 0);  // the frame's centre: the slot is placed by its centre
        f.slot->addChild(f.icon, 1);
        if (f.count) f.count->setString(t[2]);
        f.slot->setVisible(true);
    }
}

// Runs each frame once scheduled, so the arrows follow the scroll offset as it moves.
void CMyActive::update(float) {
    if (!mView) return;
    const float y = mView->getContentOffset().y;
    eng::Sprite* up = mArrows.up();
    eng::Sprite* down = mArrows.down();
    if (!up || !down) return;
    up->setVisible(y != 0.f);
    down->setVisible(y != kTopOffset);
}

void CMyActive::btn_Close_Callback(eng::Ref*) { MainLayer::share()->goOutMyActive(); }

void CMyActive::btn_Box_Callback(eng::Ref* sender) {
    const int b = static_cast<MButton*>(sender)->mUserNumber;
    // A claimed box stays enabled for its look, but a tap on it only clicks and sends nothing.
    if (state().boxGot(b)) {
        AudioManager::share()->playEffectClickButton();
        return;
    }
    // NetCmdReceived drops the answer's data, so the box asked for is remembered here until
    // onBoxClaimed runs.
    mClaiming = b;
    MyDatabase::share()->RActiveGetReward(b);
}

void CMyActive::onBoxClaimed() {
    AudioManager::share()->playEffectGetReward();
    ActiveState& a = state();
    // The box is marked as claimed before refreshBar, which reads this list to pick the badge. The
    // test keeps a number from entering the list twice.
    if (mClaiming > 0 && !a.boxGot(mClaiming)) a.mActiveBoxesGot.push_back(mClaiming);
    refreshBar();
    // Back to 0, the value for no claim pending, so a further answer marks no box.
    mClaiming = 0;
    MainLayer::share()->gotoViewGetAwardItemDes(a.mActiveBoxAward);
}

void CMyActive::btn_Sign_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RActiveSignin();
    // Hidden until the screen is built again, also when the sign-in is
    // refused: the day's state comes back with the next acInfo answer.
    if (mSignBtn) mSignBtn->setVisible(false);
}

void CMyActive::onSignedIn() {
    ActiveState& a = state();
    // The gain is added locally instead of asking for the whole state again, and only when the
    // table has a sign row. The type's value is set to 1 so that its tile moves on as well.
    if (CDailyRegisterConfig::share()->getSActiveConfigInfo("sign")) {
        a.mActivePoints += active::signPoints();
        a.mActiveTypeValues["sign"] = 1;
    }
    refreshBar();
    refreshTiles();
    if (!mSignPanel) return;
    // A turn still running is stopped, so that two of them never act on the panel together.
    mSignPanel->stopAllActions();
    // The first turn takes the panel from 0 to 90 degrees, where it stands edge-on and the change
    // of scale cannot be seen. The second goes on to 180, and only then does refreshSign draw the
    // signed state.
    mSignPanel->runAction(eng::Sequence::create(
        eng::OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0), eng::CallFunc::create([this] {
            mMirrored = true;
            mSignPanel->setScaleX(-1);
        }),
        eng::OrbitCamera::create(0.25f, 1, 0, 90, 90, 0, 0), eng::CallFunc::create([this] { refreshSign(); })));
}

// A slot opens the item of the entry it shows, mirrored or not.
void CMyActive::btn_Slot_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const int s = static_cast<MButton*>(sender)->mUserNumber;
    // Refuses a number outside the two slots and a slot without an item.
    if (s < 1 || s > 2 || mSlots[s - 1].itemId <= 0) return;
    MainLayer::share()->gotoPublicItemDes(mSlots[s - 1].itemId, false);
}

void CMyActive::btn_Tile_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The text is empty unless refreshTiles found the activity open for the user's level.
    jump(static_cast<MButton*>(sender)->mUserText);
}

void CMyActive::jump(const std::string& key) {
    // This feature needs several answers in turn, so equipmentroad leads it and is given leave to
    // close the screen when it opens. onEquipConfig, onEquipCost and onEquipCd carry it on.
    if (key == "EquipUpgrade") {
        retain();  // opened at once, the screen closes first
        equipmentroad::open(leave);
        release();
        return;
    }
    for (const JumpRow& j : kJumps) {
        // An unknown or empty key matches no row, and the tap has no effect.
        if (key != j.key || !j.send) continue;
        j.send();
        // Closing comes after the send and right before the return. key refers to text inside the
        // tapped tile, so it must not be read once the screen is gone.
        if (j.closeAtOnce) MainLayer::share()->goOutMyActive();
        return;
    }
}

void CMyActive::closeThen(void (*open)()) {
    // Closing may drop the last other reference to this screen while its own method is still
    // running. The extra reference keeps it alive until open has returned, and release comes last
    // because it may delete the screen.
    retain();
    MainLayer::share()->goOutMyActive();
    open();
    release();
}

void CMyActive::onArena() { closeThen([] { MainLayer::share()->gotoWorldClubArena(); }); }
// The middle step of the world road jump: the stage answer leads to a second request, and
// onWorldRoad closes the screen when that one is answered. A stage of 3|12 asks for 3 and 12, and
// a missing part is sent as 0.
void CMyActive::onWorldStage() {
    const std::vector<std::string> stage = Utils::split(MNetData::share()->mUserInfo.stage, "|");
    MyDatabase::share()->RWorldRoadGetInfoPacket(stage.size() > 0 ? datatext::toIntTrunc(stage[0]) : 0,
                                                 stage.size() > 1 ? datatext::toIntTrunc(stage[1]) : 0);
}
void CMyActive::onWorldRoad() { closeThen([] { MainLayer::share()->gotoNewWorldTourLayer(); }); }
void CMyActive::onSeek() { closeThen([] { MainLayer::share()->gotoPlayerSeek(); }); }
void CMyActive::onBaseTrain() { closeThen([] { MainLayer::share()->gotoBaseTrain(); }); }
void CMyActive::onStrengthenTrain() { closeThen([] { MainLayer::share()->gotoStrengthenTrain(); }); }
void CMyActive::onEquipConfig() { equipmentroad::next(PT_GetEquipmentConfigInfo, leave); }
void CMyActive::onEquipCost() { equipmentroad::next(PT_GetEquipmentCostConfigInfo, leave); }
void CMyActive::onEquipCd() {
    // Held for the same reason as in closeThen: this step is given leave and may close the screen
    // during the call.
    retain();
    equipmentroad::next(PT_GetStrengthenEquipmentCDTime, leave);
    release();
}
void CMyActive::onPetitionBox() { closeThen([] { MainLayer::share()->gotoPetitionBox(); }); }
void CMyActive::onSouvenirSell() { closeThen([] { MainLayer::share()->gotoSouvenirSell(); }); }

void CMyActive::NetCmdReceived(MProtocolType type, void*) {
    // Besides the claim and the sign-in, these are the answers to jumps that keep the screen open
    // until the server has replied. A new jump of that kind needs a row both here and in kJumps.
    static const AnswerRow kAnswers[] = {
        {PT_ActiveGetReward, &CMyActive::onBoxClaimed},
        {PT_ActiveSignin, &CMyActive::onSignedIn},
        {PT_InitHedge, &CMyActive::onArena},
        {PT_WorldTourGetStage, &CMyActive::onWorldStage},
        {PT_WorldRoadGetInfo, &CMyActive::onWorldRoad},
        {PT_SeekClubInfo, &CMyActive::onSeek},
        {PT_GetTrainInfo, &CMyActive::onBaseTrain},
        {PT_GetStrengthenTrainInfo, &CMyActive::onStrengthenTrain},
        {PT_GetEquipmentConfigInfo, &CMyActive::onEquipConfig},
        {PT_GetEquipmentCostConfigInfo, &CMyActive::onEquipCost},
        {PT_GetStrengthenEquipmentCDTime, &CMyActive::onEquipCd},
        {PT_GetPetitionBoxInfo, &CMyActive::onPetitionBox},
        {PT_GetSouvenirSellInfo, &CMyActive::onSouvenirSell},
    };
    for (const AnswerRow& r : kAnswers)
        if (r.type == type) screenbits::later(this, r.callback);
}

bool CMyActive::onTouchBegan(eng::Touch* touch) {
    // The view's own touch handling is off, so the list scrolls only through these four forwards.
    // The view's result is ignored and true returned, which claims the touch and brings its later
    // phases here.
    if (mView) mView->onTouchBegan(touch);
    return true;
}
void CMyActive::onTouchMoved(eng::Touch* touch) {
    if (mView) mView->onTouchMoved(touch);
}
void CMyActive::onTouchEnded(eng::Touch* touch) {
    if (mView) mView->onTouchEnded(touch);
}
void CMyActive::onTouchCancelled(eng::Touch* touch) {
    // Passed on like an end, so the view does not go on with a drag the system has broken off.
    if (mView) mView->onTouchCancelled(touch);
}
